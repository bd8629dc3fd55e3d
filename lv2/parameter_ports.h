// A parameter as an LV2 control port: its value is what the plug-in shows
// (dB, Hz, kHz, ms, s, %, x), and every integer step of the parameter is one
// port value.
#pragma once

#include <cstdint>

namespace lv2reverb {

constexpr int kParameterCount = 18;

// One row of the parameter table, as far as a port needs it.
struct ParameterInfo {
    const char* name;  // what the plug-in calls the parameter
    const char* label; // its unit as the plug-in shows it: "dB", "kHz", "" ...
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t factoryValue;
    // Integer steps per shown unit: 10 where the integer counts tenths of what
    // is shown (-35 shows -3.5 dB, 40 shows 4.0 kHz), else 1.
    int stepsPerUnit;
    bool isSwitch; // 0 or 1: off or on
};

const ParameterInfo& parameterInfo(int id);

// The integer that a port value stands for: the nearest step, limited to the
// parameter's range. A switch is on for any value above 0, as a toggled port
// is read. A NaN stands for no value: the result is `current`.
std::int32_t integerFromPort(int id, float portValue, std::int32_t current);

// The port value of an integer, as a host holds it (a float).
float portFromInteger(int id, std::int32_t value);

} // namespace lv2reverb
