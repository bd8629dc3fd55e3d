// The two conversions between the host's normalized values (0..1) and the
// integer values in display units that the engine, the editor and the presets
// work in. Both read their constants from the parameter table.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

std::int32_t normalizedToInt(int id, float normalized);
float intToNormalized(int id, std::int32_t value);
