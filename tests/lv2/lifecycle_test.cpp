// The plug-in driven as LV2 hosts drive it, through lilv: instantiation at
// the host's rate, blocks of any size and shared buffers, deactivation, the
// enabled port and the meter outputs.
#include "tests/lv2/lilv_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace lv2test;

namespace {

constexpr double kRate = 44100.0;
// The enabled port fades over 10 ms.
constexpr std::size_t kFadeFrames = 441;

World& world()
{
    static World loaded(ZT_LV2_BUNDLE);
    return loaded;
}

// A burst of noise, different in each channel, followed by silence in which
// the reverb rings.
Stereo burst(std::size_t frames, std::size_t burstFrames, std::uint32_t seed)
{
    Stereo signal{std::vector<float>(frames), std::vector<float>(frames)};
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < burstFrames && i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        signal.left[i] = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        state = state * 1664525u + 1013904223u;
        signal.right[i] = 0.6f * (static_cast<float>(state >> 8) / 16777216.0f - 0.5f);
    }
    return signal;
}

Stereo slice(const Stereo& signal, std::size_t from, std::size_t count)
{
    return {std::vector<float>(signal.left.begin() + from, signal.left.begin() + from + count),
            std::vector<float>(signal.right.begin() + from, signal.right.begin() + from + count)};
}

Stereo joined(const Stereo& first, const Stereo& second)
{
    Stereo both = first;
    both.left.insert(both.left.end(), second.left.begin(), second.left.end());
    both.right.insert(both.right.end(), second.right.begin(), second.right.end());
    return both;
}

std::unique_ptr<Instance> activeInstance(double rate = kRate)
{
    auto instance = Instance::create(world(), rate);
    if (instance)
        instance->activate();
    return instance;
}

float largestDifference(const Stereo& a, const Stereo& b)
{
    float largest = 0.0f;
    for (std::size_t i = 0; i < a.frames() && i < b.frames(); ++i)
        largest = std::max(
            {largest, std::fabs(a.left[i] - b.left[i]), std::fabs(a.right[i] - b.right[i])});
    return largest;
}

void expectSameSamples(const Stereo& actual, const Stereo& expected)
{
    ASSERT_EQ(actual.frames(), expected.frames());
    EXPECT_EQ(actual.left, expected.left)
        << "largest difference " << largestDifference(actual, expected);
    EXPECT_EQ(actual.right, expected.right);
}

TEST(Lv2Lifecycle, InstantiatesAtTheRatesTheVstBuildAccepts)
{
    struct Case {
        double rate;
        bool accepted;
    };
    const Case cases[] = {
        {8000.0, true},
        {44100.0, true},
        {48000.0, true},
        {88200.0, true},
        {192000.0, true},
        {1536000.0, true},
        {0.0, false},
        {-48000.0, false},
        {1536001.0, false},
        {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& test : cases) {
        auto instance = Instance::create(world(), test.rate);
        EXPECT_EQ(instance != nullptr, test.accepted) << test.rate << " Hz";
        if (instance) {
            instance->activate();
            Stereo out = instance->process(burst(600, 300, 1), 256);
            EXPECT_TRUE(std::isfinite(out.left[599]) && std::isfinite(out.right[599]));
            instance->deactivate();
        }
    }
}

TEST(Lv2Lifecycle, BlockSizeAndSharedBuffersLeaveTheSoundAsItIs)
{
    const Stereo input = burst(30000, 4000, 7);
    const Stereo reference = activeInstance()->process(input, 512);

    for (std::uint32_t block : {1u, 97u, 256u, 257u, 8192u, 30000u}) {
        SCOPED_TRACE("blocks of " + std::to_string(block));
        expectSameSamples(activeInstance()->process(input, block), reference);
    }

    // In place, and each input sharing the other channel's output.
    for (bool crossed : {false, true}) {
        SCOPED_TRACE(crossed ? "crossed buffers" : "in place");
        auto instance = activeInstance();
        Stereo buffers = input;
        std::vector<float>& forLeft = crossed ? buffers.right : buffers.left;
        std::vector<float>& forRight = crossed ? buffers.left : buffers.right;
        const std::uint32_t block = 300;
        for (std::size_t done = 0; done < input.frames(); done += block) {
            auto count =
                static_cast<std::uint32_t>(std::min<std::size_t>(block, input.frames() - done));
            instance->connectAudio(kInLeft, buffers.left.data() + done);
            instance->connectAudio(kInRight, buffers.right.data() + done);
            instance->connectAudio(kOutLeft, forLeft.data() + done);
            instance->connectAudio(kOutRight, forRight.data() + done);
            instance->run(count);
        }
        expectSameSamples({forLeft, forRight}, reference);
    }
}

TEST(Lv2Lifecycle, ZeroFrameBlocksChangeNothingAudibleAndTakeNoBuffers)
{
    const Stereo input = burst(8000, 2000, 3);
    auto instance = activeInstance();
    for (std::uint32_t port : {kInLeft, kInRight, kOutLeft, kOutRight})
        instance->connectAudio(port, nullptr);
    instance->run(0);
    Stereo first = instance->process(slice(input, 0, 4000), 512);
    instance->run(0);
    Stereo second = instance->process(slice(input, 4000, 4000), 512);
    expectSameSamples(joined(first, second), activeInstance()->process(input, 512));
}

TEST(Lv2Lifecycle, DeactivationClearsTheTail)
{
    const Stereo loud = burst(20000, 20000, 11);
    const Stereo next = burst(20000, 1000, 12);
    auto instance = activeInstance();
    instance->process(loud, 512);
    instance->deactivate();
    instance->activate();
    Stereo after = instance->process(next, 512);
    // A new instance clears its tank to 0.0 and a reactivated one refills it
    // with 1e-30, which keeps the recursions out of denormals: the two differ
    // by no more than that, where a tail of the loud noise would show at
    // -40 dB and more.
    EXPECT_LT(largestDifference(after, activeInstance()->process(next, 512)), 1e-20f);
}

TEST(Lv2Lifecycle, DisabledFromTheStartPassesTheInputUnchanged)
{
    const Stereo input = burst(5000, 5000, 5);
    auto instance = Instance::create(world(), kRate);
    instance->control(kEnabled) = 0.0f;
    instance->activate();
    expectSameSamples(instance->process(input, 333), input);
    for (std::uint32_t meter = kFirstMeter; meter < kPortCount; ++meter)
        EXPECT_EQ(instance->control(meter), -60.0f);
}

// Disabling fades from the reverb to the input over 10 ms; the reverb runs
// through the fade and then stops where it is. Enabling fades back in from
// there, so that the tail rings on as if the disabled time had not been.
TEST(Lv2Lifecycle, TheEnabledPortFadesAndFreezesTheReverb)
{
    const std::size_t before = 6000, disabled = 5000, after = 6000;
    const Stereo input = burst(before + disabled + after, before + disabled + after / 2, 9);

    auto toggled = activeInstance();
    Stereo out = toggled->process(slice(input, 0, before), 512);
    toggled->control(kEnabled) = 0.0f;
    out = joined(out, toggled->process(slice(input, before, disabled), 700));
    toggled->control(kEnabled) = 1.0f;
    out = joined(out, toggled->process(slice(input, before + disabled, after), 128));

    // The same input without the frames that the frozen reverb never heard.
    Stereo heard =
        joined(slice(input, 0, before + kFadeFrames), slice(input, before + disabled, after));
    Stereo continuous = activeInstance()->process(heard, 512);

    for (std::size_t i = 0; i < before; ++i)
        ASSERT_EQ(out.left[i], continuous.left[i]) << i;
    for (std::size_t k = 0; k < kFadeFrames; ++k) {
        std::size_t i = before + k;
        float dry = input.left[i], wet = continuous.left[i];
        float gain = 1.0f - static_cast<float>(k + 1) / kFadeFrames;
        ASSERT_NEAR(out.left[i], dry + gain * (wet - dry), 1e-6f) << "fading out, frame " << k;
    }
    for (std::size_t i = before + kFadeFrames; i < before + disabled; ++i) {
        ASSERT_EQ(out.left[i], input.left[i]) << i;
        ASSERT_EQ(out.right[i], input.right[i]) << i;
    }
    for (std::size_t k = 0; k < after; ++k) {
        std::size_t i = before + disabled + k, j = before + kFadeFrames + k;
        float dry = input.left[i], wet = continuous.left[j];
        if (k + 1 < kFadeFrames) {
            float gain = static_cast<float>(k + 1) / kFadeFrames;
            ASSERT_NEAR(out.left[i], dry + gain * (wet - dry), 1e-6f) << "fading in, frame " << k;
        } else {
            ASSERT_EQ(out.left[i], wet) << "after the fade, frame " << k;
            ASSERT_EQ(out.right[i], continuous.right[j]) << "after the fade, frame " << k;
        }
    }
}

TEST(Lv2Lifecycle, MetersReadEachBlocksPeaksInDecibels)
{
    auto instance = Instance::create(world(), kRate);
    instance->control(kFirstParameter + 0) = -6.0f; // Input -6.0 dB
    instance->activate();
    Stereo block{std::vector<float>(512), std::vector<float>(512)};
    block.left[100] = 0.5f;
    block.right[200] = -0.25f;
    Stereo out = instance->process(block, 512);

    double inputGain = std::pow(10.0, -6.0 / 20.0);
    EXPECT_NEAR(instance->control(kFirstMeter + 0), 20 * std::log10(0.5 * inputGain), 1e-4);
    EXPECT_NEAR(instance->control(kFirstMeter + 1), 20 * std::log10(0.25 * inputGain), 1e-4);
    float peakLeft = 0.0f, peakRight = 0.0f;
    for (std::size_t i = 0; i < 512; ++i) {
        peakLeft = std::max(peakLeft, std::fabs(out.left[i]));
        peakRight = std::max(peakRight, std::fabs(out.right[i]));
    }
    EXPECT_NEAR(instance->control(kFirstMeter + 2), 20 * std::log10(peakLeft), 1e-4);
    EXPECT_NEAR(instance->control(kFirstMeter + 3), 20 * std::log10(peakRight), 1e-4);

    // Each block reads its own peaks: silence after the burst reads the
    // floor at the inputs, and far above full scale reads the top.
    instance->process(Stereo{std::vector<float>(512), std::vector<float>(512)}, 512);
    EXPECT_EQ(instance->control(kFirstMeter + 0), -60.0f);
    EXPECT_EQ(instance->control(kFirstMeter + 1), -60.0f);
    block.left[100] = 8.0f;
    instance->process(block, 512);
    EXPECT_EQ(instance->control(kFirstMeter + 0), 6.0f);
}

} // namespace
