// Data texts: parsing as the applier sees it, formatting, and the Version rule.
#include "presets/preset_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the way from a Data text to parameter values without any file or window. parsePresetData
// takes comma-separated integers until the first field that is not one, formatPresetData writes a
// full set back, and presetValuesForVersion parses and then scales the width of version 1 texts.
// The tables pair texts with the results the rest of the preset code relies on.
TEST(PresetData, ParsesLeadingIntegersAndReportsHowManyParsed)
{
    struct Case {
        const char* text;
        int parsedCount;
        int lastValue; // of the last parsed one
    } cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", 18, 18},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", 18, 18},
        {"-600,0,200", 3, 200},
        {"5,6,x,8", 2, 6},
        {"5,6,,8", 2, 6},
        {"5;6", 1, 5},
        {" 7, -8", 2, -8},
        {"", 0, 0},
        {"abc", 0, 0},
        {"99999999999,1", 2, 1},
    };
    for (const Case& c : cases) {
        PresetValues parsed = parsePresetData(c.text);
        EXPECT_EQ(c.parsedCount, parsed.parsedCount) << c.text;
        if (c.parsedCount > 0) {
            EXPECT_EQ(c.lastValue, parsed.values[c.parsedCount - 1]) << c.text;
        }
        // "5,6,x,8" yields two values, so has(2) is false although an 8 still follows: nothing
        // after a bad field counts.
        EXPECT_EQ(c.parsedCount > 2, parsed.has(2)) << c.text;
    }
    // A number beyond 32 bits is held at the limit, not wrapped, and still counts as parsed.
    EXPECT_EQ(INT32_MAX, parsePresetData("99999999999").values[0]);
    EXPECT_EQ(INT32_MIN, parsePresetData("-2147483648").values[0]);
}

TEST(PresetData, FormatsWhatItParses)
{
    std::int32_t values[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        values[id] = (id % 2 ? -1 : 1) * id * 37;
    // INT32_MIN gives the longest text a value can have, 11 characters.
    values[0] = INT32_MIN;
    char text[kDataTextSize];
    formatPresetData(values, text);
    EXPECT_EQ(std::string("-2147483648,-37,74,-111,148,-185,222,-259,296,-333,370,-407,444,-481,"
                          "518,-555,592,-629"),
              text);
    PresetValues parsed = parsePresetData(text);
    ASSERT_EQ(kNumParams, parsed.parsedCount);
    for (int id = 0; id < kNumParams; ++id)
        EXPECT_EQ(values[id], parsed.values[id]);
}

TEST(PresetData, FirstFormatWidthIsFiftyTimesCoarser)
{
    const char* text = "0,0,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,0";
    EXPECT_EQ(200, presetValuesForVersion(text, 1).values[kWidth]);
    EXPECT_EQ(4, presetValuesForVersion(text, 2).values[kWidth]);
    EXPECT_EQ(4, presetValuesForVersion(text, 3).values[kWidth]);
    // Version 0, which a text without a leading number converts to, is not scaled.
    EXPECT_EQ(4, presetValuesForVersion(text, 0).values[kWidth]);
    // Width is the fourteenth value, so this shorter text still reaches it: 3 * 50 = 150.
    EXPECT_EQ(150, presetValuesForVersion("0,0,0,0,0,0,0,0,0,0,0,0,0,3", 1).values[kWidth]);
    // Only Width changes; a text that stops before Width has nothing to scale.
    EXPECT_EQ(0, presetValuesForVersion(text, 1).values[kReverb]);
    EXPECT_FALSE(presetValuesForVersion("1,2,3", 1).has(kWidth));
}

TEST(PresetData, VersionTextsConvertFromTheirLeadingNumber)
{
    struct Case {
        const char* text;
        int version;
    } cases[] = {{"3", 3}, {"1", 1}, {"  2x", 2}, {"-4", -4}, {"+5", 5}, {"v3", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.version, parseLeadingInteger(c.text)) << c.text;
}

} // namespace
