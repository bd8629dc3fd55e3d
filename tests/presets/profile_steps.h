// The library file's write and read steps made through the system's own
// private-profile functions, key by key, as the format describes them: the
// reference that the one-pass reader and writer are measured against.
#pragma once

#include "presets/preset_list.h"

#include <string>
#include <vector>

struct StepsIdentity {
    const char* pluginName;
    const char* identityText;
};

// Each returns false at the first call that fails.
bool fullSaveSteps(const std::string& path, const StepsIdentity& identity, const PresetList& list);
bool presetExportSteps(const std::string& path, const StepsIdentity& identity,
                       const PresetRecord& record);
bool bankExportSteps(const std::string& path, const StepsIdentity& identity, const PresetList& list,
                     const char* bank);

// "Preset1", "Preset2", ... read key by key until the first incomplete
// section, each key with the marker default and the format's limits.
void readPresetsBySteps(const std::string& path, PresetList& list);

// The section names the system lists, in file order.
std::vector<std::string> sectionNamesBySystem(const std::string& path);
