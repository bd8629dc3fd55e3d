// The parameter table's derived columns against the single-precision
// constants of the conversions, bit for bit, and the off ends that the
// engine, the display texts and the editor read.
#include "model/parameter_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Checks the parameter table from two sides: the float columns must match known constants bit for
// bit, and the off test, the off value and the clamp must agree on where a range ends. Both tests
// fetch rows with paramRow and put the row's name in a trace, so that a failure inside the loop
// tells which parameter it belongs to.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    // Comparing the raw bits catches a difference in the last binary digit, which EXPECT_FLOAT_EQ
    // would let pass.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(ParameterTable, DerivedColumnsAreTheConversionConstants)
{
    // scale is max - min and addend is min + 0.5: Input runs from -361 to 60, which gives 421 and
    // -360.5.
    struct Case {
        int id;
        float scale, addend, reciprocal;
    };
    // The factors and addends are exact; each reciprocal is the float
    // nearest to 1 / (max - min), written with the digits it is known by.
    const Case cases[] = {
        {kInput, 421.0f, -360.5f, 0.0023752970f},
        {kLowCut, 2981.0f, 19.5f, 0.00033545791f},
        {kHighCut, 216.0f, 5.5f, 0.0046296297f},
        {kPredelay, 250.0f, 0.5f, 0.0040000002f},
        {kRoomSize, 99.0f, 1.5f, 0.010101010f},
        {kDiffusion, 100.0f, 0.5f, 0.0099999998f},
        {kBassMultiplier, 28.0f, 2.5f, 0.035714287f},
        {kCrossover, 1975.0f, 25.5f, 0.00050632912f},
        {kDecay, 199.0f, 1.5f, 0.0050251256f},
        {kHighDamping, 216.0f, 5.5f, 0.0046296297f},
        {kDry, 421.0f, -360.5f, 0.0023752970f},
        {kER, 421.0f, -360.5f, 0.0023752970f},
        {kReverb, 421.0f, -360.5f, 0.0023752970f},
        {kWidth, 200.0f, 0.5f, 0.0049999999f},
        {kMuteInput, 1.0f, 0.5f, 1.0f},
        {kMuteDry, 1.0f, 0.5f, 1.0f},
        {kMuteER, 1.0f, 0.5f, 1.0f},
        {kMuteReverb, 1.0f, 0.5f, 1.0f},
    };
    // A parameter added without a row here stops the build instead of going untested.
    static_assert(sizeof cases / sizeof cases[0] == kNumParams, "one case per parameter");
    for (const Case& c : cases) {
        const ParamRow& row = paramRow(c.id);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bitsOf(row.scale), bitsOf(c.scale));
        EXPECT_EQ(bitsOf(row.addend), bitsOf(c.addend));
        EXPECT_EQ(bitsOf(row.reciprocal), bitsOf(c.reciprocal));
    }
}

TEST(ParameterTable, OffEndsAndLimits)
{
    // off is judged on the raw value, before any limiting: HighDamping 900 counts as off and is
    // limited to 221, while Decay 0 is merely raised to 1.
    struct Case {
        int id;
        std::int32_t value;
        bool off;
        std::int32_t clamped;
    };
    const Case cases[] = {
        {kLowCut, 19, true, 19},        {kLowCut, 20, false, 20},   {kLowCut, 5, true, 19},
        {kLowCut, 3001, false, 3000},   {kHighCut, 221, true, 221}, {kHighCut, 220, false, 220},
        {kHighDamping, 900, true, 221}, {kInput, -361, true, -361}, {kReverb, -360, false, -360},
        {kDry, -9999, true, -361},      {kInput, 61, false, 60},    {kDecay, 0, false, 1},
        {kWidth, 201, false, 200},      {kMuteER, 7, false, 1},     {kRoomSize, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(paramRow(c.id).name);
        EXPECT_EQ(paramRow(c.id).isOff(c.value), c.off) << c.value;
        EXPECT_EQ(clampToRange(c.id, c.value), c.clamped) << c.value;
    }
    // The off value sits at the low end for LowCut and ER, but at the high end for HighCut.
    EXPECT_EQ(paramRow(kLowCut).offValue(), 19);
    EXPECT_EQ(paramRow(kHighCut).offValue(), 221);
    EXPECT_EQ(paramRow(kER).offValue(), -361);
}

} // namespace
