// Reads the presets of a library file as the plug-in does: sections
// Preset1, Preset2, ... until the first one that lacks a key.
#pragma once

#include "installer/check/decay_analysis.h"

#include <string>
#include <vector>

struct LibraryPreset {
    std::string name;
    std::string bank;
    decay::PresetValues values;
};

// False when the file cannot be read or a Data text does not hold 18 values.
bool readLibrary(const std::string& path, std::vector<LibraryPreset>* presets, std::string* error);
