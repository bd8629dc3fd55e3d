// The Preset Manager's two small name dialogs: Rename for the selected preset
// or bank, and New Bank for the bank a preset moves to.
#pragma once

#include "presets/preset_list.h"

#include <windows.h>

struct PresetStore;

// Renames the selected preset or bank (every preset of the bank, A to Z
// folded), rebuilds the tree, selects the renamed preset and marks the store
// modified. False when cancelled or when neither is selected.
bool showRenameDialog(PresetStore& store, HWND manager);

// Asks for the name of the bank the selected preset moves to; true with the
// name in bank, false when cancelled.
bool showNewBankDialog(PresetStore& store, HWND manager, const PresetRecord& preset,
                       char (&bank)[kPresetTextSize]);
