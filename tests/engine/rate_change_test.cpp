// Sample-rate changes at any moment: while resumed or suspended, up and down
// across the sizes of the early-reflection memory, with refused rates between.
// Every accepted rate must leave the engine laid out for itself before the
// next block; a refused one must leave everything as it was.
#include "engine/reverb_engine.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace engine_test;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// What the delay memory serves: above 0 and at most 8 x 192 kHz.
bool servable(float rate)
{
    return rate > 0.0f && rate <= 1536000.0f;
}

bool allFinite(const Stereo& signal)
{
    for (int i = 0; i < signal.frames(); ++i)
        if (!std::isfinite(signal.left[i]) || !std::isfinite(signal.right[i]))
            return false;
    return true;
}

std::string describe(const std::vector<float>& rates)
{
    std::string text;
    for (float rate : rates)
        text += std::to_string(rate) + " ";
    return text;
}

// Each sequence starts resumed at its first rate; every later rate arrives
// between two blocks while the plug-in is resumed. The twin is told the same
// by the book: suspend, the rate, resume, and refused rates not at all.
const std::vector<float> kSequences[] = {
    // Down while resumed: the early-reflection memory shrinks 16 times.
    {500000.0f, 44100.0f},
    {821000.0f, 44100.0f},
    // Low, high, low; the ends of the range; small steps.
    {44100.0f, 384000.0f, 44100.0f},
    {1536000.0f, 8000.0f, 1536000.0f},
    {192000.0f, 44100.0f, 48000.0f, 96000.0f},
    // Refused rates between accepted ones.
    {48000.0f, kNaN, 0.0f, 500000.0f, 44100.0f},
    {500000.0f, -1.0f, kInf, 4.0e8f, 22050.0f},
};

TEST(RateChange, WhileResumedSoundsAsSuspendRateResume)
{
    for (const auto& rates : kSequences) {
        SCOPED_TRACE(describe(rates));
        Plugin resumed(rates[0]), byTheBook(rates[0]);
        for (Plugin* p : {&resumed, &byTheBook}) {
            p->set(kRoomSize, 100); // the latest reflections: the farthest reach
            p->set(kPredelay, 20);
        }
        std::uint32_t seed = 1;
        for (std::size_t step = 0; step < rates.size(); ++step) {
            float rate = rates[step];
            if (step > 0) {
                resumed.plugin.setSampleRate(rate);
                if (servable(rate)) {
                    byTheBook.plugin.suspend();
                    byTheBook.plugin.setSampleRate(rate);
                    byTheBook.plugin.resume();
                }
            }
            // Blocks of 64 as in a host, an impulse and noise to fill the tail.
            Stereo input = noise(1024, ++seed);
            input.left[0] = 1.0f;
            Stereo heard = resumed.run(input, false, 64);
            Stereo expected = byTheBook.run(input, false, 64);
            ASSERT_TRUE(allFinite(heard)) << "step " << step;
            ASSERT_EQ(heard.left, expected.left) << "step " << step;
            ASSERT_EQ(heard.right, expected.right) << "step " << step;
            float kept = servable(rate) ? rate : resumed.plugin.sampleRate();
            EXPECT_EQ(resumed.engine().sampleRate(), kept);
        }
        Stereo tail = resumed.run(Stereo(static_cast<int>(resumed.engine().sampleRate() / 10)));
        EXPECT_GT(std::fabs(tail.left.back()), 1e-6f) << "a tail, not silence";
    }
}

// The coefficients follow the new rate at once, without waiting for a resume
// or a parameter change: the engine's state equals a fresh update's.
TEST(RateChange, CoefficientsAndGeometryFollowTheRateAtOnce)
{
    Plugin p(500000.0f);
    p.set(kDecay, 40);
    p.run(noise(256, 3));
    p.plugin.setSampleRate(44100.0f);

    ReverbEngine fresh;
    ASSERT_TRUE(fresh.allocateDelayMemory(44100.0f));
    std::int32_t values[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        values[id] = p.plugin.value(id);
    fresh.updateCoefficients(values);

    const Coefficients& now = p.engine().coefficients();
    const Coefficients& expected = fresh.coefficients();
    EXPECT_EQ(0, std::memcmp(&now, &expected, sizeof now));
    const DelayNetwork& network = p.engine().delayNetwork();
    const DelayNetwork& expectedNetwork = fresh.delayNetwork();
    for (int line = 0; line < kNumLines; ++line)
        EXPECT_EQ(network.lines[line].length, expectedNetwork.lines[line].length) << line;
    for (int tap = 0; tap < kNumEarlyRight; ++tap)
        EXPECT_EQ(network.erTapRight[tap], expectedNetwork.erTapRight[tap]) << tap;
    EXPECT_TRUE(network.fitsFrameGroups);
}

// A stream of random host calls: rates (refused ones among them), suspends,
// resumes, parameter changes and blocks of every size through both entries.
// Two engines, one on the vector path and one on the scalar reference loop,
// must agree bit for bit: the vector path relies on a geometry that fits the
// memory, the scalar loop does not. Under AddressSanitizer a word read
// outside the memory ends the test.
TEST(RateChange, RandomCallsKeepBothFramePathsAlikeAndFinite)
{
    const float kRates[] = {44100.0f,  48000.0f,  8000.0f,   22050.0f,  96000.0f,
                            192000.0f, 384000.0f, 500000.0f, 821000.0f, 1536000.0f,
                            0.0f,      kNaN,      -48000.0f, kInf,      2.0e6f};
    Plugin vector(44100.0f), scalar(44100.0f);
    scalar.engine().setFramePath(FramePath::kScalarReference);
    std::uint32_t seed = 2027;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int call = 0; call < 3000; ++call) {
        std::uint32_t kind = next(10);
        if (kind == 0) {
            float rate = next(4) == 0 ? 1000.0f + static_cast<float>(next(1600000))
                                      : kRates[next(std::size(kRates))];
            vector.plugin.setSampleRate(rate);
            scalar.plugin.setSampleRate(rate);
        } else if (kind == 1) {
            vector.plugin.suspend();
            scalar.plugin.suspend();
        } else if (kind == 2) {
            vector.plugin.resume();
            scalar.plugin.resume();
        } else if (kind == 3) {
            static const ParamId kGeometry[] = {kRoomSize, kPredelay, kDecay, kER, kMuteER};
            ParamId id = kGeometry[next(std::size(kGeometry))];
            auto value = static_cast<std::int32_t>(
                paramRow(id).minValue +
                static_cast<std::int32_t>(next(paramRow(id).maxValue - paramRow(id).minValue + 1)));
            vector.set(id, value);
            scalar.set(id, value);
        } else {
            int frames = static_cast<int>(next(300));
            bool accumulate = next(2) == 0;
            Stereo input = noise(frames, seed);
            Stereo a = vector.run(input, accumulate);
            Stereo b = scalar.run(input, accumulate);
            ASSERT_TRUE(allFinite(a)) << "call " << call;
            ASSERT_EQ(a.left, b.left) << "call " << call;
            ASSERT_EQ(a.right, b.right) << "call " << call;
        }
    }
}

} // namespace
