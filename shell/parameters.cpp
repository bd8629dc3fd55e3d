#include "shell/parameters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Integer to normalized multiplies by the single-precision reciprocal of the
// range width; each constant below is the float nearest to 1/width.
constexpr float kRecip421 = 1.0f / 421.0f;
constexpr float kRecip2981 = 1.0f / 2981.0f;
constexpr float kRecip216 = 1.0f / 216.0f;

// clang-format off
const ParamSpec kParams[kNumParams] = {
    // name              label  min   max    scale  addend  reciprocal       display
    {"Input",            "dB",  -361, 60,    421,   -360.5f, kRecip421,       DisplayKind::Decibels},
    {"LowCut",           "Hz",  19,   3000,  2981,  19.5f,   kRecip2981,      DisplayKind::LowCutHz},
    {"HighCut",          "kHz", 5,    221,   216,   5.5f,    kRecip216,       DisplayKind::TenthsOrOff},
    {"Predelay",         "ms",  0,    250,   250,   0.5f,    1.0f / 250.0f,   DisplayKind::Whole},
    {"RoomSize",         "",    1,    100,   99,    1.5f,    1.0f / 99.0f,    DisplayKind::Whole},
    {"Diffusion",        "%",   0,    100,   100,   0.5f,    1.0f / 100.0f,   DisplayKind::Whole},
    {"BassMultiplier",   "x",   2,    30,    28,    2.5f,    1.0f / 28.0f,    DisplayKind::Tenths},
    {"Crossover",        "Hz",  25,   2000,  1975,  25.5f,   1.0f / 1975.0f,  DisplayKind::Whole},
    {"Decay",            "s",   1,    200,   199,   1.5f,    1.0f / 199.0f,   DisplayKind::Tenths},
    {"HighDamping",      "kHz", 5,    221,   216,   5.5f,    kRecip216,       DisplayKind::TenthsOrOff},
    {"Dry",              "dB",  -361, 60,    421,   -360.5f, kRecip421,       DisplayKind::Decibels},
    {"ER",               "dB",  -361, 60,    421,   -360.5f, kRecip421,       DisplayKind::Decibels},
    {"Reverb",           "dB",  -361, 60,    421,   -360.5f, kRecip421,       DisplayKind::Decibels},
    {"Width",            "%",   0,    200,   200,   0.5f,    1.0f / 200.0f,   DisplayKind::Whole},
    {"MuteInput",        "",    0,    1,     1,     0.5f,    1.0f,            DisplayKind::OnOff},
    {"MuteDry",          "",    0,    1,     1,     0.5f,    1.0f,            DisplayKind::OnOff},
    {"MuteER",           "",    0,    1,     1,     0.5f,    1.0f,            DisplayKind::OnOff},
    {"MuteReverb",       "",    0,    1,     1,     0.5f,    1.0f,            DisplayKind::OnOff},
};
// clang-format on

} // namespace

// clang-format off
const std::uint32_t kFactoryValueBits[kNumParams] = {
    0x3F5B83F4, // Input 0.0 dB
    0x3C99E459, // LowCut 75 Hz
    0x3E25ED09, // HighCut 4.0 kHz
    0x00000000, // Predelay 0 ms
    0x3EFD6A05, // RoomSize 50
    0x3F800000, // Diffusion 100 %
    0x3E924925, // BassMultiplier 1.0 x
    0x3E76474B, // Crossover 500 Hz
    0x3D901495, // Decay 1.5 s
    0x3E25ED09, // HighDamping 4.0 kHz
    0x3F5B83F4, // Dry 0.0 dB
    0x3F463B97, // ER -3.5 dB
    0x3F128BDC, // Reverb -12.0 dB
    0x3F000000, // Width 100 %
    0x00000000, // MuteInput off
    0x00000000, // MuteDry off
    0x00000000, // MuteER off
    0x00000000, // MuteReverb off
};
// clang-format on

const char kFactoryProgramName[] = "[1] Default Reverb";

bool isValidParam(int id)
{
    return id >= 0 && id < kNumParams;
}

const ParamSpec& paramSpec(int id)
{
    return kParams[id];
}

std::int32_t normalizedToInt(int id, float normalized)
{
    const ParamSpec& entry = kParams[id];
    double scaled = static_cast<double>(normalized) * static_cast<double>(entry.scale) +
                    static_cast<double>(entry.addend);
    return static_cast<std::int32_t>(std::floor(scaled));
}

float intToNormalized(int id, std::int32_t value)
{
    const ParamSpec& entry = kParams[id];
    return static_cast<float>(value - entry.minValue) * entry.reciprocal;
}

std::int32_t clampToRange(int id, std::int32_t value)
{
    const ParamSpec& entry = kParams[id];
    if (value < entry.minValue)
        return entry.minValue;
    if (value > entry.maxValue)
        return entry.maxValue;
    return value;
}

void formatDisplay(int id, std::int32_t value, char* text)
{
    const ParamSpec& entry = kParams[id];
    switch (entry.display) {
    case DisplayKind::Decibels:
        if (value <= entry.minValue)
            std::snprintf(text, kMaxDisplayText, "-Inf");
        else
            std::snprintf(text, kMaxDisplayText, "%s%d.%d", value < 0 ? "-" : "",
                          std::abs(value) / 10, std::abs(value) % 10);
        break;
    case DisplayKind::LowCutHz:
        if (value <= entry.minValue)
            std::snprintf(text, kMaxDisplayText, "OFF");
        else
            std::snprintf(text, kMaxDisplayText, "%d", value);
        break;
    case DisplayKind::TenthsOrOff:
        if (value >= entry.maxValue)
            std::snprintf(text, kMaxDisplayText, "OFF");
        else
            std::snprintf(text, kMaxDisplayText, "%d.%d", value / 10, value % 10);
        break;
    case DisplayKind::Whole:
        std::snprintf(text, kMaxDisplayText, "%d", value);
        break;
    case DisplayKind::Tenths:
        std::snprintf(text, kMaxDisplayText, "%d.%d", value / 10, value % 10);
        break;
    case DisplayKind::OnOff:
        std::snprintf(text, kMaxDisplayText, "%s", value != 0 ? "On" : "Off");
        break;
    }
}
