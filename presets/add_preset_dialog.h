// The Add dialog: names a new preset made of the current settings, in a new
// or an existing bank.
#pragma once

#include <windows.h>

struct PresetStore;

// Runs the dialog modally. True when a preset was added; it is then the
// store's current preset and the store is marked modified; a Preset Manager
// that is open shows it selected in its rebuilt tree. Sorting and saving are
// the caller's. When the editor closes while the dialog is open, the store
// may be gone by the time this returns.
bool showAddPresetDialog(PresetStore& store, HWND owner);
