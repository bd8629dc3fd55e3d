// The library's former path, kept as the peer the benchmark measures
// against: reading, saving and the duplicate check through the system's
// private-profile functions, section by section and key by key, and the
// preset menu that looked for each bank among the menu's items.
#pragma once

#include "presets/preset_list.h"

#include <windows.h>

#include <string>

void oldReadPresets(const char* path, PresetList& list, bool checkDuplicates);
bool oldFullSave(const char* path, const char* identity, const PresetList& list);
HMENU oldBuildMenu(const PresetList& list);
