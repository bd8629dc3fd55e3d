/*
 * Pins the parameter table and the two conversions between a parameter's integer and its
 * normalized float, along with the display text. Most tests walk the ids from 0 to kNumParams - 1
 * and take the limits from paramRow, so they follow a changed range by themselves. The literal
 * lists do not, and must be edited together with the table.
 */
#include "core/value_conversion.h"
#include "core/value_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string display(int id, int value)
{
    char text[kMaxDisplayText];
    formatDisplay(id, value, text);
    return text;
}

// Copies the bytes, because reading an integer through a float pointer is undefined behavior.
// 0x3F000000 gives 0.5f.
float fromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The comparison is exact on purpose: the ends must come out as 0.0f and 1.0f themselves, not
// merely close to them.
TEST(ParameterConversion, RangeEndsMapToNormalizedEnds)
{
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& entry = paramRow(id);
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(normalizedToInt(id, 0.0f), entry.minValue);
        EXPECT_EQ(normalizedToInt(id, 1.0f), entry.maxValue);
        EXPECT_EQ(intToNormalized(id, entry.minValue), 0.0f);
        EXPECT_EQ(intToNormalized(id, entry.maxValue), 1.0f);
    }
}

TEST(ParameterConversion, EveryIntegerSurvivesTheRoundTrip)
{
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& entry = paramRow(id);
        // The upper limit is included. ASSERT ends the test at the first mismatch, so a broken
        // conversion does not report every integer of a wide range.
        for (int value = entry.minValue; value <= entry.maxValue; ++value)
            ASSERT_EQ(normalizedToInt(id, intToNormalized(id, value)), value)
                << entry.name << " " << value;
    }
}

TEST(ParameterConversion, ReciprocalsAreTheNearestFloats)
{
    struct Case {
        int id;
        std::uint32_t bits; // the float nearest to 1/width
    };
    // The width is maxValue - minValue, the number of steps and not of values: kInput runs from
    // -361 to 60, so its width is 421 and its reciprocal about 0.0023753.
    const Case cases[] = {
        {kInput, bitsOf(0.0023752970f)},         {kLowCut, bitsOf(0.00033545791f)},
        {kHighCut, bitsOf(0.0046296297f)},       {kPredelay, bitsOf(0.0040000002f)},
        {kRoomSize, bitsOf(0.010101010f)},       {kDiffusion, bitsOf(0.0099999998f)},
        {kBassMultiplier, bitsOf(0.035714287f)}, {kCrossover, bitsOf(0.00050632912f)},
        {kDecay, bitsOf(0.0050251256f)},         {kWidth, bitsOf(0.0049999999f)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitsOf(paramRow(c.id).reciprocal), c.bits) << paramRow(c.id).name;
}

TEST(ParameterConversion, WorkedValues)
{
    // Zero lies 361 steps above the minimum of -361, and 361 / 421 is about 0.8574822.
    EXPECT_FLOAT_EQ(intToNormalized(kInput, 0), 0.8574822f);
    // With a width of 1 the switch point is the middle, and exactly one half already counts as on.
    EXPECT_EQ(normalizedToInt(kMuteInput, 0.4999f), 0);
    EXPECT_EQ(normalizedToInt(kMuteInput, 0.5f), 1);
    EXPECT_EQ(intToNormalized(kMuteDry, 1), 1.0f);
}

TEST(ParameterDisplay, TextsOfTheTable)
{
    struct Case {
        int id;
        int value;
        const char* text;
    };
    // Several rows hold tenths, so 60 reads "6.0". The -5 case guards the sign, which is lost if
    // the whole part is printed from -5 / 10, that is 0. Some end values read as words: 19 for
    // kLowCut and 221 for kHighCut give "OFF", while their neighbors 20 and 220 are still numbers.
    const Case cases[] = {
        {kInput, -361, "-Inf"},       {kInput, 60, "6.0"},
        {kInput, 0, "0.0"},           {kInput, -5, "-0.5"},
        {kDry, -35, "-3.5"},          {kReverb, -360, "-36.0"},
        {kLowCut, 19, "OFF"},         {kLowCut, 20, "20"},
        {kLowCut, 3000, "3000"},      {kHighCut, 5, "0.5"},
        {kHighCut, 221, "OFF"},       {kHighCut, 220, "22.0"},
        {kHighDamping, 40, "4.0"},    {kPredelay, 250, "250"},
        {kRoomSize, 1, "1"},          {kDiffusion, 100, "100"},
        {kBassMultiplier, 10, "1.0"}, {kCrossover, 500, "500"},
        {kDecay, 200, "20.0"},        {kWidth, 0, "0"},
        {kMuteInput, 0, "Off"},       {kMuteReverb, 1, "On"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(display(c.id, c.value), c.text) << paramRow(c.id).name << " " << c.value;
}

TEST(ParameterTable, NamesAndLabels)
{
    // Indexed by id, so these lists also fix the order of the rows. An entry left out at the end
    // would be a null pointer, which EXPECT_STREQ reports as a mismatch.
    const char* names[kNumParams] = {
        "Input",          "LowCut",    "HighCut",   "Predelay",    "RoomSize", "Diffusion",
        "BassMultiplier", "Crossover", "Decay",     "HighDamping", "Dry",      "ER",
        "Reverb",         "Width",     "MuteInput", "MuteDry",     "MuteER",   "MuteReverb"};
    const char* labels[kNumParams] = {"dB",  "Hz", "kHz", "ms", "",  "%", "x", "Hz", "s",
                                      "kHz", "dB", "dB",  "dB", "%", "",  "",  "",   ""};
    for (int id = 0; id < kNumParams; ++id) {
        EXPECT_STREQ(paramRow(id).name, names[id]);
        EXPECT_STREQ(paramRow(id).label, labels[id]);
    }
}

TEST(ParameterTable, FactoryBitsGiveTheFactoryIntegers)
{
    // In the table's integer units: 40 for HighCut stands for 4.0 kHz. Entries left out at the end
    // would silently become 0.
    const int expected[kNumParams] = {0,  75, 40,  0,    50,  100, 10, 500, 15,
                                      40, 0,  -35, -120, 100, 0,   0,  0,   0};
    for (int id = 0; id < kNumParams; ++id)
        EXPECT_EQ(normalizedToInt(id, fromBits(paramRow(id).factoryBits)), expected[id])
            << paramRow(id).name;
}

// Each row holds its default twice, as float bits and as an integer. The two must agree, so a new
// default means changing both, and the list in the test above.
TEST(ParameterTable, FactoryIntegersAreWhatTheStoredProgramGives)
{
    for (int id = 0; id < kNumParams; ++id)
        EXPECT_EQ(normalizedToInt(id, fromBits(paramRow(id).factoryBits)),
                  paramRow(id).factoryValue)
            << paramRow(id).name;
}

} // namespace
