// The preset menu of the editor's preset button: Add, Update current, the
// Preset Manager, and every preset of the library by bank.
#pragma once

#include <windows.h>

struct PresetStore;

// Labels of the fixed items in the product's language.
constexpr const char kAddPresetLabel[] = "Add Preset...";
constexpr const char kUpdatePresetLabel[] = "Update ";
constexpr const char kPresetManagerLabel[] = "Preset Manager...";

// The menu as the library stands: null when no menu can be made. The caller
// destroys it.
HMENU buildPresetMenu(const PresetStore& store);

// Shows the menu under the button (one pixel in from its left edge, one pixel
// above its bottom), owned by owner, and returns the chosen command, 0 when
// cancelled. The menu is destroyed afterwards.
int trackPresetMenu(HMENU menu, HWND button, HWND owner);
