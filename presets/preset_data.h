// The Data text of a preset: the 18 integer values in the order of the
// parameter table's rows (ParamId order), written "%d,%d,...,%d". Reading is
// lenient as a scanf of that format is: it takes integers for as long as they
// parse, and a text of more than 18 uses the first 18.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

// Longest Data text this system writes: 18 values of 11 characters and 17
// commas. Texts read from files may be longer, up to kMaxDataTextRead.
constexpr int kDataTextSize = 256;
constexpr int kMaxDataTextRead = 4095;

// The presets of the first format store Width 50 times coarser.
constexpr std::int32_t kFirstFormatVersion = 1;
constexpr std::int32_t kCurrentPresetVersion = 3;
constexpr std::int32_t kFirstFormatWidthFactor = 50;

struct PresetValues {
    std::int32_t values[kNumParams];
    // Parameters 0..parsedCount-1 have a value; the others are to be left as
    // they are when the preset is applied.
    int parsedCount;

    bool has(int id) const { return id >= 0 && id < parsedCount; }
};

// Parses a Data text. Values beyond the int32 range are saturated; limiting
// each value to its parameter's range is the applier's job.
PresetValues parsePresetData(const char* text);

// The values to apply for a preset of the given Version: as parsed, with
// Width scaled for the first format.
PresetValues presetValuesForVersion(const char* text, std::int32_t version);

// Writes the 18 values into text, which holds kDataTextSize bytes.
void formatPresetData(const std::int32_t values[kNumParams], char* text);

// The leading integer of a text as the "Version" key is read: blanks, an
// optional sign and digits; 0 when it does not begin with a number.
std::int32_t parseLeadingInteger(const char* text);
