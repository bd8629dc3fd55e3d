#include "installer/check/library_file.h"

#include "model/parameter_table.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

bool readLibrary(const std::string& path, std::vector<LibraryPreset>* presets, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::string line, section;
    while (std::getline(file, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = lower(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        size_t equals = line.find('=');
        if (equals != std::string::npos)
            sections[section].emplace(lower(trimmed(line.substr(0, equals))),
                                      trimmed(line.substr(equals + 1)));
    }
    for (int n = 1;; ++n) {
        auto found = sections.find("preset" + std::to_string(n));
        if (found == sections.end())
            break;
        auto& keys = found->second;
        if (!keys.count("version") || !keys.count("name") || !keys.count("bank") ||
            !keys.count("data"))
            break;
        LibraryPreset preset{keys["name"], keys["bank"], {}};
        std::istringstream data(keys["data"]);
        std::string item;
        while (std::getline(data, item, ',')) {
            char* end = nullptr;
            long value = std::strtol(item.c_str(), &end, 10);
            if (item.empty() || *end != '\0')
                break;
            preset.values.push_back(static_cast<std::int32_t>(value));
        }
        if (preset.values.size() != kNumParams) {
            *error = "preset \"" + preset.name + "\" does not hold 18 values";
            return false;
        }
        presets->push_back(preset);
    }
    return true;
}
