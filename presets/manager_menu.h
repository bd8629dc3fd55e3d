// The Preset Manager's right-click menu: Add, Update, Rename and Delete from
// menu 511, and for a preset the Move Preset submenu.
#pragma once

#include "presets/manager_tree.h"

#include <windows.h>

struct PresetStore;

constexpr const char kMovePresetLabel[] = "Move Preset";
constexpr const char kMoveToRootLabel[] = "to Root";
constexpr const char kMoveToNewBankLabel[] = "to New Bank...";

// Builds the menu for the selection and shows it at the screen point,
// tracked with the right button; the chosen command, or 0.
int trackManagerMenu(const PresetStore& store, const TreeSelection& selection, HWND manager,
                     POINT screenPoint);
