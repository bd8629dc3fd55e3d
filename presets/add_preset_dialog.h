// The Add dialog: names a new preset made of the current settings, in a new
// or an existing bank.
#pragma once

#include <windows.h>

struct PresetStore;

// Runs the dialog modally. True when a preset was added; it is then the
// store's current preset and the store is marked modified. Sorting and saving
// are the caller's.
bool showAddPresetDialog(PresetStore& store, HWND owner);
