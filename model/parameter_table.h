// The 18 parameters in one table: a row per parameter with its name, unit,
// integer range, how its values are written and read, what its off end
// means, its factory value and how the graphs scale it. The host
// conversions and display texts, the engine, the editor, the presets and
// the factory library generator read their facts from here; a range or a
// factory value is changed in this table and nowhere else.
//
// Standard library only: the layers above (engine, shell, editor, presets,
// tools) all include it, it includes nothing of theirs.
#pragma once

#include <cstdint>

// The parameters in the order of the host's indexes, of the program record
// and of a preset's Data text.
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

// How an integer value is written as text, and how a typed text is read.
enum class DisplayKind {
    Decibels, // tenths of a dB, a signed number with one decimal: -3.5
    Whole,    // a whole number: 250
    Tenths,   // tenths, with one decimal: 1.5
    OnOff,    // a switch: On, Off
};

// The end of a range that switches the parameter's stage off: the lowest
// LowCut filters nothing, the lowest level is silence, the highest HighCut
// and HighDamping leave the signal unfiltered.
enum class OffEnd { None, Lowest, Highest };

struct ParamRow {
    // The primary columns.
    const char* name;  // up to 14 characters
    const char* label; // the unit, up to 3 characters
    std::int32_t minValue;
    std::int32_t maxValue;
    DisplayKind display;
    OffEnd off;
    std::int32_t factoryValue; // the factory program's integer value, also Reset's
    std::uint32_t factoryBits; // the factory program's stored normalized value, as bits
    std::int32_t graphScale;   // the graphs take integer value x graphScale: Hz or ms

    // Derived from the range: the constants of the two conversions, all
    // exact single-precision values.
    float scale; // normalized to integer: floor(scale x v + addend)
    float addend;
    float reciprocal; // integer to normalized: (i - minValue) x reciprocal

    constexpr std::int32_t offValue() const { return off == OffEnd::Highest ? maxValue : minValue; }
    // True at (or beyond) the off end.
    constexpr bool isOff(std::int32_t value) const
    {
        return (off == OffEnd::Lowest && value <= minValue) ||
               (off == OffEnd::Highest && value >= maxValue);
    }
    constexpr std::int32_t clamp(std::int32_t value) const
    {
        return value < minValue ? minValue : (value > maxValue ? maxValue : value);
    }
    // An integer value in a graph's unit and back; the way back truncates.
    constexpr std::int32_t toGraph(std::int32_t value) const { return value * graphScale; }
    constexpr std::int32_t fromGraph(std::int32_t graphValue) const
    {
        return graphValue / graphScale;
    }
    constexpr std::int32_t graphLowest() const { return toGraph(minValue); }
    constexpr std::int32_t graphHighest() const { return toGraph(maxValue); }
    constexpr std::int32_t graphFactory() const { return toGraph(factoryValue); }
};

namespace parameter_table_detail {

// A row from its primary columns. The range width and its float reciprocal
// are computed here, in single precision: 1.0f / 421.0f is the float
// nearest to 1/421. The addends end in .5, so that rounding down after the
// scaling rounds to the nearest step.
constexpr ParamRow row(const char* name, const char* label, std::int32_t minValue,
                       std::int32_t maxValue, DisplayKind display, OffEnd off,
                       std::int32_t factoryValue, std::uint32_t factoryBits,
                       std::int32_t graphScale = 1)
{
    ParamRow result{name,         label,       minValue,   maxValue, display, off,
                    factoryValue, factoryBits, graphScale, 0.0f,     0.0f,    0.0f};
    float width = static_cast<float>(maxValue - minValue);
    result.scale = width;
    result.addend = static_cast<float>(minValue) + 0.5f;
    result.reciprocal = 1.0f / width;
    return result;
}

using D = DisplayKind;
using O = OffEnd;

// The factory normalized values are kept as the factory program has always
// stored them; those of HighCut, HighDamping and ER lie one float step from
// the conversion of their factory integers and still convert back to them.
// clang-format off
inline constexpr ParamRow rows[kNumParams] = {
    //  name              label  min   max   display      off         factory  factory bits  graph
    row("Input",          "dB",  -361, 60,   D::Decibels, O::Lowest,  0,       0x3F5B83F4),
    row("LowCut",         "Hz",  19,   3000, D::Whole,    O::Lowest,  75,      0x3C99E459,   1),
    row("HighCut",        "kHz", 5,    221,  D::Tenths,   O::Highest, 40,      0x3E25ED09,   100),
    row("Predelay",       "ms",  0,    250,  D::Whole,    O::None,    0,       0x00000000),
    row("RoomSize",       "",    1,    100,  D::Whole,    O::None,    50,      0x3EFD6A05),
    row("Diffusion",      "%",   0,    100,  D::Whole,    O::None,    100,     0x3F800000),
    row("BassMultiplier", "x",   2,    30,   D::Tenths,   O::None,    10,      0x3E924925,   1),
    row("Crossover",      "Hz",  25,   2000, D::Whole,    O::None,    500,     0x3E76474B,   1),
    row("Decay",          "s",   1,    200,  D::Tenths,   O::None,    15,      0x3D901495,   100),
    row("HighDamping",    "kHz", 5,    221,  D::Tenths,   O::Highest, 40,      0x3E25ED09,   100),
    row("Dry",            "dB",  -361, 60,   D::Decibels, O::Lowest,  0,       0x3F5B83F4),
    row("ER",             "dB",  -361, 60,   D::Decibels, O::Lowest,  -35,     0x3F463B97),
    row("Reverb",         "dB",  -361, 60,   D::Decibels, O::Lowest,  -120,    0x3F128BDC),
    row("Width",          "%",   0,    200,  D::Whole,    O::None,    100,     0x3F000000),
    row("MuteInput",      "",    0,    1,    D::OnOff,    O::None,    0,       0x00000000),
    row("MuteDry",        "",    0,    1,    D::OnOff,    O::None,    0,       0x00000000),
    row("MuteER",         "",    0,    1,    D::OnOff,    O::None,    0,       0x00000000),
    row("MuteReverb",     "",    0,    1,    D::OnOff,    O::None,    0,       0x00000000),
};
// clang-format on

} // namespace parameter_table_detail

// The table, indexed by ParamId. The graph column is 1 wherever no graph
// shows the parameter.
inline constexpr const ParamRow (&kParameterTable)[kNumParams] = parameter_table_detail::rows;

constexpr bool isValidParam(int id)
{
    return id >= 0 && id < kNumParams;
}

constexpr const ParamRow& paramRow(int id)
{
    return kParameterTable[id];
}

constexpr std::int32_t clampToRange(int id, std::int32_t value)
{
    return kParameterTable[id].clamp(value);
}

namespace parameter_table_detail {

constexpr int textLength(const char* text)
{
    int length = 0;
    while (text[length])
        ++length;
    return length;
}

// What the rest of the system relies on: texts that fit the host's buffers,
// ranges of at least two values, factory values inside them.
constexpr bool rowsAreSound()
{
    for (const ParamRow& entry : kParameterTable) {
        if (textLength(entry.name) > 14 || textLength(entry.label) > 3)
            return false;
        if (entry.minValue >= entry.maxValue ||
            entry.clamp(entry.factoryValue) != entry.factoryValue)
            return false;
        if (entry.graphScale < 1)
            return false;
    }
    return true;
}
static_assert(rowsAreSound(), "a row of the parameter table breaks its limits");

} // namespace parameter_table_detail
