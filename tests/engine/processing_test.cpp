// The frame loop against the literal transcription of the frame steps, and
// the signal paths a listener hears: predelay, reflections, width, the two
// processing entries, dry, mutes and non-finite input.
#include "engine/reverb_engine.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/reference_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace engine_test;

// ---- the frame loop against the literal transcription

struct ExactCase {
    const char* what;
    float rate;
    bool accumulate;
    // Applied in order on top of the factory values; an empty list tests the factory sound.
    std::vector<std::pair<ParamId, std::int32_t>> settings;
};

// Audio alone could hide a wrong word that is heard only much later, so each block also compares
// line positions, delay memory and filter states.
TEST(FrameLoop, GivesTheBitsOfTheLiteralFrameSteps)
{
    const ExactCase cases[] = {
        {"factory, replacing", 44100.0f, false, {}},
        {"factory, accumulating", 48000.0f, true, {}},
        {"low cut off", 44100.0f, false, {{kLowCut, 19}}},
        {"reflections off", 44100.0f, true, {{kER, -361}}},
        {"both off", 96000.0f, false, {{kLowCut, 19}, {kER, -361}}},
        {"small room, long predelay", 8000.0f, false, {{kRoomSize, 1}, {kPredelay, 250}}},
        {"full room, no diffusion, filters off",
         384000.0f,
         false,
         {{kRoomSize, 100}, {kDiffusion, 0}, {kHighCut, 221}, {kHighDamping, 221}}},
        {"bass boost, long decay, wide",
         22050.0f,
         true,
         {{kBassMultiplier, 30}, {kDecay, 200}, {kWidth, 200}, {kCrossover, 2000}}},
        {"bass cut, loud, mono",
         32000.0f,
         false,
         {{kBassMultiplier, 2}, {kDecay, 1}, {kWidth, 0}, {kInput, 60}, {kReverb, 60}}},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.what);
        Plugin p(c.rate);
        for (const auto& setting : c.settings)
            p.set(setting.first, setting.second);
        // A quarter of a second at the case's own rate: 2000 frames at 8 kHz, 96000 at 384 kHz. It
        // runs through processReplacing even in the accumulating cases.
        p.run(noise(static_cast<int>(c.rate / 4), 7)); // a tank full of signal
        // A burst of full-scale noise with NaN and infinity among it.
        Stereo input = noise(2048, 99, 1.5f);
        // Frame 100 falls in the first block of 512 and frame 700 in the second, at its frame 188.
        // The last two blocks then show how the state goes on afterwards.
        input.left[100] = std::numeric_limits<float>::quiet_NaN();
        input.right[700] = -std::numeric_limits<float>::infinity();
        const int block = 512;
        for (int done = 0; done < input.frames(); done += block) {
            // Must be built before the plug-in processes the block, because it starts from the
            // engine's present state. A fresh one per block keeps a difference from being carried
            // into the next comparison.
            ReferenceNetwork reference(p.engine(), p.plugin.value(kWidth));
            // The 0.25 already in the buffers tells the entries apart: process has to add to it,
            // processReplacing has to overwrite it.
            Stereo expected(block, 0.25f), actual(block, 0.25f);
            for (int i = 0; i < block; ++i)
                reference.frame(c.accumulate, input.left[done + i], input.right[done + i],
                                expected.left[i], expected.right[i]);
            float* in[2] = {input.left.data() + done, input.right.data() + done};
            if (c.accumulate)
                p.plugin.process(in, actual.channels, block);
            else
                p.plugin.processReplacing(in, actual.channels, block);
            for (int i = 0; i < block; ++i) {
                // Compared as bits, so a zero of the wrong sign fails too.
                ASSERT_EQ(bitsOf(actual.left[i]), bitsOf(expected.left[i])) << done + i;
                ASSERT_EQ(bitsOf(actual.right[i]), bitsOf(expected.right[i])) << done + i;
            }
            const DelayNetwork& network = p.engine().delayNetwork();
            for (int line = 0; line < kNumLines; ++line)
                ASSERT_EQ(network.lines[line].index, reference.index[line]) << line;
            // Covers the whole memory, so a stray write outside the words a line should touch is
            // found as well.
            ASSERT_EQ(0, std::memcmp(network.memory, reference.memory.data(),
                                     reference.memory.size() * sizeof(float)));
            ASSERT_EQ(0,
                      std::memcmp(&p.engine().filterStates(), &reference.s, sizeof(FilterStates)));
            // The reference has seen this block alone, while the plug-in's meters have run since
            // the warm-up. A peak may therefore stand higher than the reference's maximum, and the
            // counter is checked only where the reference clipped in this block.
            for (int slot = 0; slot < 4; ++slot) {
                if (reference.clip[slot]) {
                    EXPECT_EQ(p.plugin.meters.clipCounters[slot].load(), 6) << slot;
                }
                EXPECT_GE(p.plugin.meters.peakLevels[slot].load(), reference.maxima[slot]);
            }
        }
    }
}

// ---- signal paths

// Settings under which the impulse response is easy to follow: diffusers as
// plain delays, filters off, the reverb alone.
void plainDelays(Plugin& p)
{
    // Callers go on to mute either the reflections or the reverb, so that a single wet path is
    // left to measure.
    p.set(kDiffusion, 0);
    p.set(kLowCut, 19);
    p.set(kHighCut, 221);
    p.set(kHighDamping, 221);
    p.set(kBassMultiplier, 10);
    p.set(kRoomSize, 100);
    p.set(kPredelay, 0);
    p.set(kMuteDry, 1);
}

// Compares magnitudes, so a negative sample counts too. The result is a frame index, or -1 if no
// sample exceeds the threshold.
int firstAbove(const std::vector<float>& samples, float threshold)
{
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}

// Predicts the first frame of sound on each side by adding up the delays along the path, then
// looks for it in the output.
TEST(Paths, PredelayZeroReachesTheTankOneSampleLate)
{
    Plugin p;
    plainDelays(p);
    p.set(kMuteER, 1);
    Stereo impulse(30000);
    impulse.left[0] = impulse.right[0] = 1.0f;
    Stereo out = p.run(impulse);

    const DelayNetwork& n = p.engine().delayNetwork();
    // Lengths come from the running engine, so the expected frames follow its geometry instead of
    // fixed numbers.
    auto len = [&](int line) { return n.lines[line].length; };
    // With diffusion at 0 these four lines are plain delays in series, so their lengths simply add
    // up.
    int leavesDiffusers = len(0) + len(1) + len(2) + len(3);
    int tankInput = leavesDiffusers + 1; // the predelay line holds one word
    // Right: tank diffuser A1, then the first right tap on delay A1 (a tap
    // at offset k reads the word written k - 1 frames before).
    EXPECT_EQ(firstAbove(out.right, 1e-3f), tankInput + len(4) + n.tapRight[0] - 1);
    // Left: tank diffuser B1, then the first left tap on delay B1.
    EXPECT_EQ(firstAbove(out.left, 1e-3f), tankInput + len(8) + n.tapLeft[0] - 1);
    // At the factory width of 100 % a wet channel alone gives twice itself on its own side, hence
    // the factor 2 for an impulse that arrives at full height.
    float reverbGain = p.engine().coefficients().reverbGain;
    EXPECT_NEAR(out.right[firstAbove(out.right, 1e-3f)], 2.0f * reverbGain, 1e-6f);
}

// The reflections are fed after the first diffuser in processReplacing and after the second in
// process; the loop measures both with a fresh plug-in each.
TEST(Paths, EarlyReflectionsLandAtTheirTapsOneDiffuserLaterInProcess)
{
    for (bool accumulate : {false, true}) {
        Plugin p;
        plainDelays(p);
        p.set(kMuteReverb, 1);
        Stereo impulse(20000);
        impulse.left[0] = impulse.right[0] = 1.0f;
        Stereo out = p.run(impulse, accumulate);

        const DelayNetwork& n = p.engine().delayNetwork();
        // The frame at which the impulse enters the reflection memory. Tap offsets count from here
        // without the -1 that the tank taps need.
        int fed = n.lines[0].length + (accumulate ? n.lines[1].length : 0);
        float earlyGain = p.engine().coefficients().earlyGain;
        EXPECT_EQ(firstAbove(out.right, 1e-6f), fed + n.erTapRight[0]);
        EXPECT_EQ(firstAbove(out.left, 1e-6f), fed + n.erTapLeft[0]);
        for (int tap = 0; tap < kNumEarlyLeft; ++tap) {
            // The signs are kept in a table apart from the gains, so both are needed to predict a
            // reflection.
            float sign = erNegativeLeft[tap] ? -1.0f : 1.0f;
            float wetL = earlyGain * sign * n.erGainLeft[tap];
            int frame = fed + n.erTapLeft[tap];
            // Width 100 %: the left reflection alone gives twice itself on
            // the left and nothing on the right.
            EXPECT_NEAR(out.left[frame], 2.0f * wetL, 1e-6f) << tap;
            // Exact zero also requires that no right reflection lands on the same frame as a left
            // one.
            EXPECT_EQ(out.right[frame], 0.0f) << tap;
        }
    }
}

TEST(Paths, WidthMixesTheWetChannels)
{
    // Each entry is the width, then the factors on the left and right output for a wet signal on
    // the left alone. They follow 1 + width / 100 and 1 - width / 100: width 50 gives 1.5 and 0.5,
    // width 200 gives 3 and -1.
    const std::pair<std::int32_t, std::pair<float, float>> cases[] = {
        {0, {1.0f, 1.0f}}, {100, {2.0f, 0.0f}}, {200, {3.0f, -1.0f}}, {50, {1.5f, 0.5f}}};
    for (const auto& c : cases) {
        Plugin p;
        plainDelays(p);
        p.set(kMuteReverb, 1);
        p.set(kWidth, c.first);
        Stereo impulse(4000);
        impulse.left[0] = impulse.right[0] = 1.0f;
        Stereo out = p.run(impulse);
        const DelayNetwork& n = p.engine().delayNetwork();
        int frame = n.lines[0].length + n.erTapLeft[0]; // a left-only reflection
        float wetL = p.engine().coefficients().earlyGain * n.erGainLeft[0];
        // The right factor is 0 at width 100, where a relative tolerance would shrink to nothing,
        // so that side is held to an absolute one.
        EXPECT_FLOAT_EQ(out.left[frame], c.second.first * wetL) << c.first;
        EXPECT_NEAR(out.right[frame], c.second.second * wetL, 1e-7f) << c.first;
    }
}

TEST(Paths, ProcessAndProcessReplacingShareTheTailNotTheReflections)
{
    Stereo impulse(44100);
    // Unequal channels that do not cancel: even their sum keeps 0.5, so the tank is not left
    // without signal.
    impulse.left[0] = 1.0f;
    impulse.right[0] = -0.5f;
    Plugin replacing, accumulating;
    for (Plugin* p : {&replacing, &accumulating}) {
        p->set(kMuteER, 1);
        p->set(kMuteDry, 1);
    }
    // Each entry has its own plug-in, since a second run on the same one would start with the
    // first run's tail.
    Stereo a = replacing.run(impulse, false);
    Stereo b = accumulating.run(impulse, true);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    // Above 0 rules out two results at once: -1 would mean silence, and 0 a dry sample at the
    // impulse itself.
    EXPECT_GT(firstAbove(a.left, 1e-4f), 0) << "a tail, and no dry sample";

    // New plug-ins with nothing muted. The entries now feed the reflections at different points,
    // so one differing sample is enough.
    Plugin replacingEarly, accumulatingEarly;
    Stereo c = replacingEarly.run(impulse, false);
    Stereo d = accumulatingEarly.run(impulse, true);
    EXPECT_NE(c.left, d.left);
}

TEST(Paths, ProcessAddsToTheOutputAndBothAcceptSharedBuffers)
{
    Stereo input = noise(1500, 3);
    // All start from the same state, so differences can come only from how the buffers are passed.
    Plugin separate, shared, adding;
    Stereo expected = separate.run(input);

    Stereo inPlace = input;
    float* channels[2] = {inPlace.left.data(), inPlace.right.data()};
    // One call of 1500 frames, against blocks of 256 in run, so equality also shows that the block
    // size does not change the sound.
    shared.plugin.processReplacing(channels, channels, inPlace.frames());
    EXPECT_EQ(inPlace.left, expected.left);
    EXPECT_EQ(inPlace.right, expected.right);

    // process with input and output the same memory: input + result. Its
    // reflections differ, so compare against itself with separate buffers.
    Plugin addingSeparate;
    // Starts at zero, so after process it holds the result alone, ready to be added to the input
    // below.
    Stereo sum(input.frames());
    float* in[2] = {input.left.data(), input.right.data()};
    addingSeparate.plugin.process(in, sum.channels, input.frames());
    Stereo accumulated = input;
    float* both[2] = {accumulated.left.data(), accumulated.right.data()};
    adding.plugin.process(both, both, accumulated.frames());
    for (int i = 0; i < input.frames(); ++i)
        ASSERT_EQ(accumulated.left[i], input.left[i] + sum.left[i]) << i;
}

// Equality without tolerance means that the wet parts at -361 add exactly nothing and the factory
// dry path does not scale: a gain of 0.9999 would fail.
TEST(Paths, DryAloneIsTheInputExactly)
{
    Plugin p;
    p.set(kER, -361);
    p.set(kReverb, -361);
    Stereo input = noise(3000, 11, 0.9f);
    Stereo out = p.run(input);
    EXPECT_EQ(out.left, input.left);
    EXPECT_EQ(out.right, input.right);
}

// Both plug-ins first take the same input and so hold the same tail. Then one gets signal while
// muted and the other zeros while open; equal output from the first frame on means the mute acts
// at once, without a fade.
TEST(Paths, MuteInputSilencesDryAndFeedButTheTailRings)
{
    Stereo input = noise(8000, 5);
    Plugin muted, silent;
    muted.run(input);
    silent.run(input);
    muted.set(kMuteInput, 1);
    Stereo mutedOut = muted.run(input);
    Stereo silentOut = silent.run(Stereo(input.frames()));
    EXPECT_EQ(mutedOut.left, silentOut.left);
    EXPECT_EQ(mutedOut.right, silentOut.right);
    // Two silent outputs would also be equal, so a frame halfway through has to carry some tail.
    EXPECT_GT(std::fabs(mutedOut.left[4000]) + std::fabs(mutedOut.right[4000]), 1e-4f);
}

TEST(Paths, NonFiniteInputIsTakenAsSilenceAndTheTailRecovers)
{
    Stereo clean = noise(20000, 8);
    Stereo faulty = clean;
    // 3.0e38 is still finite as a float, whose largest value is about 3.4e38. It overflows only
    // once the input gain is applied, so testing the raw sample would not catch it.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.0e38f};
    // Left is hit at 1000, 1007, 1014 and 1021, right three frames after each. The channels are
    // never bad in the same frame, so the good one beside a bad sample must come through
    // unchanged.
    for (int k = 0; k < 4; ++k) {
        faulty.left[1000 + 7 * k] = bad[k];
        faulty.right[1003 + 7 * k] = bad[k];
        clean.left[1000 + 7 * k] = 0.0f;
        clean.right[1003 + 7 * k] = 0.0f;
    }
    for (bool accumulate : {false, true}) {
        Plugin a, b;
        a.set(kInput, 60); // 3e38 at +6 dB overflows to infinity
        b.set(kInput, 60);
        Stereo outFaulty = a.run(faulty, accumulate);
        Stereo outClean = b.run(clean, accumulate);
        for (int i = 0; i < clean.frames(); ++i) {
            ASSERT_TRUE(std::isfinite(outFaulty.left[i]) && std::isfinite(outFaulty.right[i])) << i;
            ASSERT_EQ(outFaulty.left[i], outClean.left[i]) << i;
            ASSERT_EQ(outFaulty.right[i], outClean.right[i]) << i;
        }
        // Guards against both plug-ins having fallen silent, which the comparisons above would
        // accept.
        EXPECT_GT(std::fabs(outFaulty.left.back()), 0.0f);
    }
}

} // namespace
