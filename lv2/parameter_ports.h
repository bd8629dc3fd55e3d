// A parameter as an LV2 control port: its value is what the plug-in shows
// (dB, Hz, kHz, ms, s, %, x), and every integer step of the parameter is one
// port value.
#pragma once

#include <cstdint>

namespace lv2reverb {

// The integer that a port value stands for: the nearest step, limited to the
// parameter's range. A switch is on for any value above 0, as a toggled port
// is read. A NaN stands for no value: the result is `current`.
std::int32_t integerFromPort(int id, float portValue, std::int32_t current);

// The port value of an integer, as a host holds it (a float).
float portFromInteger(int id, std::int32_t value);

} // namespace lv2reverb
