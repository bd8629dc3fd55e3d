// The Preset Manager: a modal dialog that edits the whole library as a tree
// of banks, on working copies that are saved or thrown away when it closes.
#pragma once

#include <windows.h>

#include <cstdint>

struct PresetStore;

// Runs the Manager owned by the store's editor window. The result is the id
// of the preset double-clicked to leave it, or 0 (also when the Manager is
// already open, and when the editor closed while it was open: the store may
// then be gone by the time this returns).
std::int32_t showPresetManager(PresetStore& store);

// Enables the Manager's buttons as the library and the selection allow.
void updateManagerButtons(const PresetStore& store);
