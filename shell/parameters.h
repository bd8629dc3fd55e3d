// The 18 parameters: their table, the two conversions between the host's
// normalized values (0..1) and the integer values in display units that the
// engine, the editor and the presets work in, and the display texts.
#pragma once

#include <cstdint>

enum ParamId : int {
    kInput,
    kLowCut,
    kHighCut,
    kPredelay,
    kRoomSize,
    kDiffusion,
    kBassMultiplier,
    kCrossover,
    kDecay,
    kHighDamping,
    kDry,
    kER,
    kReverb,
    kWidth,
    kMuteInput,
    kMuteDry,
    kMuteER,
    kMuteReverb,
    kNumParams
};

enum class DisplayKind {
    Decibels,    // tenths of a dB; "-Inf" at the silence floor
    LowCutHz,    // "OFF" at or below the off position, else "%d"
    TenthsOrOff, // "OFF" at or above the off position, else "%d.%d"
    Whole,       // "%d"
    Tenths,      // "%d.%d"
    OnOff,       // "On" / "Off"
};

struct ParamSpec {
    const char* name;  // up to 14 characters
    const char* label; // up to 3 characters
    std::int32_t minValue;
    std::int32_t maxValue;
    // Normalized to integer: floor(scale * v + addend), in double precision.
    float scale;
    float addend;
    // Integer to normalized: (i - minValue) * reciprocal, rounded once to float.
    float reciprocal;
    DisplayKind display;
};

const ParamSpec& paramSpec(int id);
bool isValidParam(int id);

std::int32_t normalizedToInt(int id, float normalized);
float intToNormalized(int id, std::int32_t value);
std::int32_t clampToRange(int id, std::int32_t value);

// Writes the display text of an integer value (at most 5 characters for values
// in range) into text, which must hold kMaxDisplayText bytes.
constexpr int kMaxDisplayText = 16;
void formatDisplay(int id, std::int32_t value, char* text);

// The factory values of the one program, as stored normalized bit patterns.
extern const std::uint32_t kFactoryValueBits[kNumParams];
extern const char kFactoryProgramName[];
