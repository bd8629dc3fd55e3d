// The Preset Manager's Import and Export: the system's open and save file
// dialogs, and reading or writing the chosen file.
#pragma once

#include <windows.h>

#include <string>

struct PresetStore;

// Import: asks for a file and imports it, with the store's messages and
// duplicate question; on success the store is marked modified and the tree
// rebuilt.
void importPresets(PresetStore& store, HWND manager);

// Export by the tree's selection: the whole library (the safe full save), one
// bank or one preset (the partial export, over what the file held). Nothing
// happens while nothing is selected.
void exportPresets(PresetStore& store, HWND manager);

// The suggested export file name: text and ".ini", with the characters that
// file names cannot hold replaced by "_".
std::string suggestedExportName(const char* text);
