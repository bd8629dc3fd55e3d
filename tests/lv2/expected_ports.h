// The control ports as a host must see them, written out by hand: what the
// plug-in shows for each parameter, in the units it shows them in.
#pragma once

#include <cstdint>

namespace lv2test {

constexpr char kPluginUri[] = "urn:ztreverb:reverb";

enum class Stepping { Integer, Steps, Toggle };

struct ExpectedPort {
    std::uint32_t index;
    const char* symbol;
    const char* name;    // the name the VST build gives the parameter too
    const char* minimum; // as lv2info prints it
    const char* maximum;
    const char* defaultValue;
    const char* unit; // the units: name, "x" for our own, "" for none
    Stepping stepping;
    int stepsPerUnit;      // integer steps per shown unit
    const char* lowLabel;  // the scale point at the minimum, if any
    const char* highLabel; // and at the maximum
};

// clang-format off
constexpr ExpectedPort kParameterPorts[18] = {
    { 4, "input",           "Input",          "-36.099998", "6.000000",    "0.000000",   "db",  Stepping::Steps,   10, "-Inf", ""},
    { 5, "low_cut",         "LowCut",         "19.000000",  "3000.000000", "75.000000",  "hz",  Stepping::Integer, 1,  "OFF",  ""},
    { 6, "high_cut",        "HighCut",        "0.500000",   "22.100000",   "4.000000",   "khz", Stepping::Steps,   10, "",     "OFF"},
    { 7, "predelay",        "Predelay",       "0.000000",   "250.000000",  "0.000000",   "ms",  Stepping::Integer, 1,  "",     ""},
    { 8, "room_size",       "RoomSize",       "1.000000",   "100.000000",  "50.000000",  "",    Stepping::Integer, 1,  "",     ""},
    { 9, "diffusion",       "Diffusion",      "0.000000",   "100.000000",  "100.000000", "pc",  Stepping::Integer, 1,  "",     ""},
    {10, "bass_multiplier", "BassMultiplier", "0.200000",   "3.000000",    "1.000000",   "x",   Stepping::Steps,   10, "",     ""},
    {11, "crossover",       "Crossover",      "25.000000",  "2000.000000", "500.000000", "hz",  Stepping::Integer, 1,  "",     ""},
    {12, "decay",           "Decay",          "0.100000",   "20.000000",   "1.500000",   "s",   Stepping::Steps,   10, "",     ""},
    {13, "high_damping",    "HighDamping",    "0.500000",   "22.100000",   "4.000000",   "khz", Stepping::Steps,   10, "",     "OFF"},
    {14, "dry",             "Dry",            "-36.099998", "6.000000",    "0.000000",   "db",  Stepping::Steps,   10, "-Inf", ""},
    {15, "er",              "ER",             "-36.099998", "6.000000",    "-3.500000",  "db",  Stepping::Steps,   10, "-Inf", ""},
    {16, "reverb",          "Reverb",         "-36.099998", "6.000000",    "-12.000000", "db",  Stepping::Steps,   10, "-Inf", ""},
    {17, "width",           "Width",          "0.000000",   "200.000000",  "100.000000", "pc",  Stepping::Integer, 1,  "",     ""},
    {18, "mute_input",      "MuteInput",      "0.000000",   "1.000000",    "0.000000",   "",    Stepping::Toggle,  1,  "",     ""},
    {19, "mute_dry",        "MuteDry",        "0.000000",   "1.000000",    "0.000000",   "",    Stepping::Toggle,  1,  "",     ""},
    {20, "mute_er",         "MuteER",         "0.000000",   "1.000000",    "0.000000",   "",    Stepping::Toggle,  1,  "",     ""},
    {21, "mute_reverb",     "MuteReverb",     "0.000000",   "1.000000",    "0.000000",   "",    Stepping::Toggle,  1,  "",     ""},
};
// clang-format on

} // namespace lv2test
