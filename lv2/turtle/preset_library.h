// Reads the presets of a preset library file (the factory library the
// installer ships): sections Preset1, Preset2, ... up to the first that lacks
// one of its keys, each with a name, a bank and a Data text of 18 integers.
#pragma once

#include "lv2/parameter_ports.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv2reverb {

struct LibraryPreset {
    std::string name; // UTF-8
    std::string bank; // UTF-8; empty: the preset belongs to no bank
    // The values the preset sets, in parameter order (a first-format Width
    // already converted).
    std::int32_t values[kParameterCount];
};

// False with a message when the file cannot be read or a preset does not
// hold 18 values within their ranges.
bool readPresetLibrary(const std::string& path, std::vector<LibraryPreset>* presets,
                       std::string* error);

} // namespace lv2reverb
