/*
 * Loads a preset library into plain integer vectors for the checks. The file's text goes through
 * the plug-in's section reader into a PresetList, and each record's comma-separated data is then
 * parsed into a LibraryPreset.
 */
#include "installer/check/library_file.h"

#include "model/parameter_table.h"
#include "presets/preset_file.h"
#include "presets/preset_list.h"
#include "presets/profile_document.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

// The file is read by the plug-in's own reading code.
bool readLibrary(const std::string& path, std::vector<LibraryPreset>* presets, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PresetList list;
    if (readPresetSections(ProfileDocument(text), list, nullptr).end != ReadEnd::Complete) {
        *error = "the presets of " + path + " do not fit in memory";
        return false;
    }
    // Presets are appended without clearing the vector, and those before a bad one stay in it on
    // failure. An empty list still returns true, so the caller tests for that itself.
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        LibraryPreset preset{record.name, record.bank, {}};
        std::istringstream data(record.data);
        std::string item;
        while (std::getline(data, item, ',')) {
            char* end = nullptr;
            long value = std::strtol(item.c_str(), &end, 10);
            // An empty item or trailing characters, as in "7x", end the parsing, and the count
            // below then comes up short.
            if (item.empty() || *end != '\0')
                break;
            preset.values.push_back(static_cast<std::int32_t>(value));
        }
        // Later code indexes values by parameter id without a bounds check, so the count must
        // match exactly.
        if (preset.values.size() != kNumParams) {
            *error = "preset \"" + preset.name + "\" does not hold 18 values";
            return false;
        }
        presets->push_back(preset);
    }
    return true;
}
