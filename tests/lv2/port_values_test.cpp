// Port values and parameter integers: every integer step of every parameter
// is one port value, reached from whatever value a host holds for it.
#include "lv2/parameter_ports.h"
#include "lv2/turtle/port_turtle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace lv2reverb;

namespace {

TEST(Lv2PortValues, EveryIntegerOfEveryParameterRoundTrips)
{
    for (int id = 0; id < kParameterCount; ++id) {
        const ParameterInfo& info = parameterInfo(id);
        SCOPED_TRACE(info.name);
        const int steps = info.maxValue - info.minValue + 1;
        for (std::int32_t value = info.minValue; value <= info.maxValue; ++value) {
            // As the plug-in holds it, as a preset or the description writes
            // it, and as a host that moves by steps of the range computes it.
            float held = portFromInteger(id, value);
            float written = std::stof(portValueText(id, value));
            float minimum = portFromInteger(id, info.minValue);
            float maximum = portFromInteger(id, info.maxValue);
            float stepped = minimum + (maximum - minimum) *
                                          static_cast<float>(value - info.minValue) /
                                          static_cast<float>(steps - 1);
            ASSERT_EQ(integerFromPort(id, held, 0), value) << held;
            ASSERT_EQ(integerFromPort(id, written, 0), value) << portValueText(id, value);
            ASSERT_EQ(integerFromPort(id, stepped, 0), value) << stepped;
        }
    }
}

TEST(Lv2PortValues, OtherValuesTakeTheNearestStepWithinTheRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int id;
        float portValue;
        std::int32_t expected;
    };
    // Parameters by their place in the table: 0 Input (dB), 1 LowCut (Hz),
    // 8 Decay (s), 13 Width (%), 14 MuteInput.
    const Case cases[] = {
        {8, 2.34f, 23},
        {8, 2.351f, 24},
        {8, 2.36f, 24},
        {8, 0.0f, 1},
        {8, 99.0f, 200},
        {8, -inf, 1},
        {8, inf, 200},
        {0, -3.46f, -35},
        {0, -3.44f, -34},
        {0, -100.0f, -361},
        {0, 6.04f, 60},
        {1, 74.5f, 75},
        {1, 74.49f, 74},
        {1, 1e9f, 3000},
        {13, -5.0f, 0},
        {13, 199.5f, 200},
        // A toggled port is on for any value above zero.
        {14, 0.3f, 1},
        {14, 0.0f, 0},
        {14, -1.0f, 0},
        {14, 7.0f, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(integerFromPort(test.id, test.portValue, 12345), test.expected)
            << parameterInfo(test.id).name << " " << test.portValue;
    // No value at all keeps what the parameter had.
    EXPECT_EQ(integerFromPort(8, nan, 77), 77);
    EXPECT_EQ(integerFromPort(14, nan, 1), 1);
}

} // namespace
