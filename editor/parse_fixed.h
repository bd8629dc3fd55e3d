// Reads a typed number as a whole number of 10^places units: "3.5" with one
// place gives 35. Anything after the number is ignored; a text without a
// number gives 0.
#pragma once

#include <cstdint>

std::int32_t parseFixed(const char* text, int places);
