// The order of the library: presets with a bank first, by bank name and then
// by name; presets without a bank last, by name. Texts compare byte by byte
// with only A to Z folded, and the empty text after every other.
#pragma once

#include "presets/preset_list.h"

// Negative, zero or positive as a sorts before, with or after b.
int comparePresetText(const char* a, const char* b);
int comparePresets(const PresetRecord& a, const PresetRecord& b);

// A stable sort: presets with equal keys keep their relative order, so the
// result is the one that repeated swapping of neighbours out of order gives.
void sortPresetList(PresetList& list);

// Equality as the duplicate check of importing sees it: A to Z folded.
bool equalIgnoringAsciiCase(const char* a, const char* b);
