#include "lv2/turtle/preset_library.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace lv2reverb {

namespace {

// The first format stored Width in units 50 times coarser.
constexpr int kWidthIndex = 13;
constexpr int kWidthScaleOfFirstFormat = 50;

using Section = std::map<std::string, std::string>;

std::string trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Section and key names compare without regard to case.
std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The library is written in the Windows code page 1252.
std::string utf8FromCp1252(const std::string& text)
{
    // 0x80..0x9F; 0 where the code page leaves a byte undefined.
    static const unsigned short kHighControls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (unsigned char byte : text) {
        unsigned code = byte;
        if (byte >= 0x80 && byte < 0xA0)
            code = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool parseData(const std::string& text, int version, std::int32_t (&values)[kParameterCount])
{
    std::istringstream items(text);
    std::string item;
    int count = 0;
    while (std::getline(items, item, ',')) {
        if (count == kParameterCount || item.empty())
            return false;
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(item.c_str(), &end, 10);
        if (errno != 0 || *end != '\0')
            return false;
        if (count == kWidthIndex && version == 1)
            value *= kWidthScaleOfFirstFormat;
        const ParameterInfo& info = parameterInfo(count);
        if (value < info.minValue || value > info.maxValue)
            return false;
        values[count++] = static_cast<std::int32_t>(value);
    }
    return count == kParameterCount && text.back() != ',';
}

} // namespace

bool readPresetLibrary(const std::string& path, std::vector<LibraryPreset>* presets,
                       std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::map<std::string, Section> sections;
    std::string line;
    Section* section = nullptr;
    while (std::getline(file, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = &sections[lower(trimmed(line.substr(1, line.size() - 2)))];
            continue;
        }
        std::size_t equals = line.find('=');
        if (section && equals != std::string::npos)
            section->emplace(lower(trimmed(line.substr(0, equals))),
                             trimmed(line.substr(equals + 1)));
    }

    for (int number = 1;; ++number) {
        auto found = sections.find("preset" + std::to_string(number));
        if (found == sections.end())
            break;
        Section& keys = found->second;
        if (!keys.count("version") || !keys.count("name") || !keys.count("bank") ||
            !keys.count("data"))
            break;
        LibraryPreset preset;
        preset.name = utf8FromCp1252(keys["name"]);
        preset.bank = utf8FromCp1252(keys["bank"]);
        int version = std::atoi(keys["version"].c_str());
        if (!parseData(keys["data"], version, preset.values)) {
            *error = path + ": preset " + std::to_string(number) + " \"" + preset.name +
                     "\" does not hold 18 values within their ranges";
            return false;
        }
        presets->push_back(preset);
    }
    return true;
}

} // namespace lv2reverb
