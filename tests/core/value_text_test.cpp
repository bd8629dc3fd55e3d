// The one writer and reader of parameter texts: every value of every
// parameter reads back as itself from each of its texts.
#include "core/value_text.h"
#include "model/parameter_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns a std::string built from the stack buffer, so the result outlives it. The conversion
// reads up to the terminating zero, which formatValue therefore has to write within
// kMaxDisplayText characters.
std::string text(int id, std::int32_t value, TextStyle style)
{
    char buffer[kMaxDisplayText];
    formatValue(id, value, style, buffer, sizeof buffer);
    return buffer;
}

TEST(ValueText, EveryValueReadsBackFromEveryStyle)
{
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& row = paramRow(id);
        // Both ends of the range are included, since the end values are where a style may write a
        // word instead of a number.
        for (std::int32_t value = row.minValue; value <= row.maxValue; ++value) {
            for (TextStyle style :
                 {TextStyle::HostDisplay, TextStyle::EditorField, TextStyle::Number}) {
                std::string shown = text(id, value, style);
                std::int32_t back = 0;
                ASSERT_TRUE(parseValue(id, shown.c_str(), &back));
                // The parsed number is clamped before the comparison, so a text may read as a
                // number beyond the range and still pass if it clamps to the value it came from.
                ASSERT_EQ(clampToRange(id, back), value) << row.name << " \"" << shown << '"';
                // With the unit after it, as a host may hand the text back.
                std::string withUnit = shown + " " + row.label;
                ASSERT_TRUE(parseValue(id, withUnit.c_str(), &back));
                ASSERT_EQ(clampToRange(id, back), value) << row.name << " \"" << withUnit << '"';
            }
        }
    }
}

TEST(ValueText, TheStylesDifferOnlyInSilenceAndSwitches)
{
    struct Case {
        int id;
        std::int32_t value;
        const char* host;
        const char* field;
        const char* number;
    };
    // Values are stored as integers. In tenths, -361 gives "-36.1" and 221 gives "22.1", while
    // kLowCut counts whole units and 19 stays "19". Number never uses the words; EditorField keeps
    // "OFF" but writes switches as digits.
    const Case cases[] = {
        {kInput, -361, "-Inf", "-Inf.", "-36.1"},
        {kInput, -35, "-3.5", "-3.5", "-3.5"},
        {kLowCut, 19, "OFF", "OFF", "19"},
        {kHighCut, 221, "OFF", "OFF", "22.1"},
        {kHighCut, 40, "4.0", "4.0", "4.0"},
        {kPredelay, 250, "250", "250", "250"},
        {kMuteDry, 1, "On", "1", "1"},
        {kMuteDry, 0, "Off", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.id, c.value, TextStyle::HostDisplay), c.host);
        EXPECT_EQ(text(c.id, c.value, TextStyle::EditorField), c.field);
        EXPECT_EQ(text(c.id, c.value, TextStyle::Number), c.number);
    }
}

TEST(ValueText, WordsReadAsTheOffEndOrTheSwitch)
{
    struct Case {
        int id;
        const char* text;
        std::int32_t expected;
    };
    // "2.25" in tenths is 22.5 and must give 22, not 23. "offset" must not match as "off", and
    // text without a number, such as "x", still succeeds with 0.
    const Case cases[] = {
        {kDry, "-inf", -361},  {kDry, "-INF.", -361},   {kHighCut, "off", 221},
        {kLowCut, "OFF", 19},  {kMuteER, "on", 1},      {kMuteER, "Off", 0},
        {kMuteER, " 1", 1},    {kDecay, " 2.25 s", 22}, {kWidth, "x", 0},
        {kDecay, "offset", 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a parse that reports success without storing a value is caught.
        std::int32_t value = -1;
        ASSERT_TRUE(parseValue(c.id, c.text, &value));
        EXPECT_EQ(value, c.expected) << c.text;
    }
    std::int32_t value = 0;
    EXPECT_FALSE(parseValue(kNumParams, "1", &value));
    EXPECT_FALSE(parseValue(kDecay, nullptr, &value));
}

} // namespace
