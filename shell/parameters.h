// The parameters as the host sees them: the two conversions between the
// host's normalized values (0..1) and the integer values in display units
// that the engine, the editor and the presets work in, and the display texts.
// Both read their constants from the parameter table.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

std::int32_t normalizedToInt(int id, float normalized);
float intToNormalized(int id, std::int32_t value);

// Writes the display text of an integer value (at most 5 characters for values
// in range) into text, which must hold kMaxDisplayText bytes.
constexpr int kMaxDisplayText = 16;
void formatDisplay(int id, std::int32_t value, char* text);
