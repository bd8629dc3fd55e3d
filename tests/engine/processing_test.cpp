// The processing entries in-process: the frame loop against the literal
// transcription, and the behaviours a host and the editor rely on.
#include "engine/reverb_engine.h"
#include "shell/reverb_plugin.h"
#include "tests/engine/reference_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

vst::VstIntPtr VST_CALL quietHost(vst::AEffect*, vst::VstInt32 opcode, vst::VstInt32,
                                  vst::VstIntPtr, void*, float)
{
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Two channels of audio and the channel pointers a host passes.
struct Stereo {
    std::vector<float> left, right;
    float* channels[2];
    explicit Stereo(int frames, float fill = 0.0f) : left(frames, fill), right(frames, fill)
    {
        channels[0] = left.data();
        channels[1] = right.data();
    }
    int frames() const { return static_cast<int>(left.size()); }
};

Stereo noise(int frames, std::uint32_t seed, float amplitude = 0.5f)
{
    Stereo signal(frames);
    for (int i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        signal.left[i] = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        seed = seed * 1664525u + 1013904223u;
        signal.right[i] = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return signal;
}

struct Plugin {
    ReverbPlugin plugin{quietHost};
    explicit Plugin(float rate = 44100.0f)
    {
        plugin.setSampleRate(rate);
        plugin.resume();
    }
    void set(ParamId id, std::int32_t value) { plugin.setParameterInt(id, value); }
    ReverbEngine& engine() { return plugin.reverbEngine(); }
    Stereo run(const Stereo& input, bool accumulate = false, int block = 256)
    {
        Stereo output(input.frames());
        for (int done = 0; done < input.frames(); done += block) {
            int count = std::min(block, input.frames() - done);
            float* in[2] = {const_cast<float*>(input.left.data()) + done,
                            const_cast<float*>(input.right.data()) + done};
            float* out[2] = {output.left.data() + done, output.right.data() + done};
            if (accumulate)
                plugin.process(in, out, count);
            else
                plugin.processReplacing(in, out, count);
        }
        return output;
    }
};

// ---- the frame loop against the literal transcription

struct ExactCase {
    const char* what;
    float rate;
    bool accumulate;
    std::vector<std::pair<ParamId, std::int32_t>> settings;
};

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
        p.run(noise(static_cast<int>(c.rate / 4), 7)); // a tank full of signal
        // A burst of full-scale noise with NaN and infinity among it.
        Stereo input = noise(2048, 99, 1.5f);
        input.left[100] = std::numeric_limits<float>::quiet_NaN();
        input.right[700] = -std::numeric_limits<float>::infinity();
        const int block = 512;
        for (int done = 0; done < input.frames(); done += block) {
            ReferenceNetwork reference(p.engine(), p.plugin.getParameterInt(kWidth));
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
                ASSERT_EQ(bitsOf(actual.left[i]), bitsOf(expected.left[i])) << done + i;
                ASSERT_EQ(bitsOf(actual.right[i]), bitsOf(expected.right[i])) << done + i;
            }
            const DelayNetwork& network = p.engine().delayNetwork();
            for (int line = 0; line < kNumLines; ++line)
                ASSERT_EQ(network.lines[line].index, reference.index[line]) << line;
            ASSERT_EQ(0, std::memcmp(network.memory, reference.memory.data(),
                                     reference.memory.size() * sizeof(float)));
            ASSERT_EQ(0,
                      std::memcmp(&p.engine().filterStates(), &reference.s, sizeof(FilterStates)));
            for (int slot = 0; slot < 4; ++slot) {
                if (reference.clip[slot]) {
                    EXPECT_EQ(p.engine().clipCounters[slot].load(), 6) << slot;
                }
                EXPECT_GE(p.engine().peakLevels[slot].load(), reference.maxima[slot]);
            }
        }
    }
}

// ---- signal paths

// Settings under which the impulse response is easy to follow: diffusers as
// plain delays, filters off, the reverb alone.
void plainDelays(Plugin& p)
{
    p.set(kDiffusion, 0);
    p.set(kLowCut, 19);
    p.set(kHighCut, 221);
    p.set(kHighDamping, 221);
    p.set(kBassMultiplier, 10);
    p.set(kRoomSize, 100);
    p.set(kPredelay, 0);
    p.set(kMuteDry, 1);
}

int firstAbove(const std::vector<float>& samples, float threshold)
{
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}

TEST(Paths, PredelayZeroReachesTheTankOneSampleLate)
{
    Plugin p;
    plainDelays(p);
    p.set(kMuteER, 1);
    Stereo impulse(30000);
    impulse.left[0] = impulse.right[0] = 1.0f;
    Stereo out = p.run(impulse);

    const DelayNetwork& n = p.engine().delayNetwork();
    auto len = [&](int line) { return n.lines[line].length; };
    int leavesDiffusers = len(0) + len(1) + len(2) + len(3);
    int tankInput = leavesDiffusers + 1; // the predelay line holds one word
    // Right: tank diffuser A1, then the first right tap on delay A1 (a tap
    // at offset k reads the word written k - 1 frames before).
    EXPECT_EQ(firstAbove(out.right, 1e-3f), tankInput + len(4) + n.tapRight[0] - 1);
    // Left: tank diffuser B1, then the first left tap on delay B1.
    EXPECT_EQ(firstAbove(out.left, 1e-3f), tankInput + len(8) + n.tapLeft[0] - 1);
    float reverbGain = p.engine().coefficients().reverbGain;
    EXPECT_NEAR(out.right[firstAbove(out.right, 1e-3f)], 2.0f * reverbGain, 1e-6f);
}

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
        int fed = n.lines[0].length + (accumulate ? n.lines[1].length : 0);
        float earlyGain = p.engine().coefficients().earlyGain;
        EXPECT_EQ(firstAbove(out.right, 1e-6f), fed + n.erTapRight[0]);
        EXPECT_EQ(firstAbove(out.left, 1e-6f), fed + n.erTapLeft[0]);
        for (int tap = 0; tap < kNumEarlyLeft; ++tap) {
            float sign = erNegativeLeft[tap] ? -1.0f : 1.0f;
            float wetL = earlyGain * sign * n.erGainLeft[tap];
            int frame = fed + n.erTapLeft[tap];
            // Width 100 %: the left reflection alone gives twice itself on
            // the left and nothing on the right.
            EXPECT_NEAR(out.left[frame], 2.0f * wetL, 1e-6f) << tap;
            EXPECT_EQ(out.right[frame], 0.0f) << tap;
        }
    }
}

TEST(Paths, WidthMixesTheWetChannels)
{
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
        EXPECT_FLOAT_EQ(out.left[frame], c.second.first * wetL) << c.first;
        EXPECT_NEAR(out.right[frame], c.second.second * wetL, 1e-7f) << c.first;
    }
}

TEST(Paths, ProcessAndProcessReplacingShareTheTailNotTheReflections)
{
    Stereo impulse(44100);
    impulse.left[0] = 1.0f;
    impulse.right[0] = -0.5f;
    Plugin replacing, accumulating;
    for (Plugin* p : {&replacing, &accumulating}) {
        p->set(kMuteER, 1);
        p->set(kMuteDry, 1);
    }
    Stereo a = replacing.run(impulse, false);
    Stereo b = accumulating.run(impulse, true);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_GT(firstAbove(a.left, 1e-4f), 0) << "a tail, and no dry sample";

    Plugin replacingEarly, accumulatingEarly;
    Stereo c = replacingEarly.run(impulse, false);
    Stereo d = accumulatingEarly.run(impulse, true);
    EXPECT_NE(c.left, d.left);
}

TEST(Paths, ProcessAddsToTheOutputAndBothAcceptSharedBuffers)
{
    Stereo input = noise(1500, 3);
    Plugin separate, shared, adding;
    Stereo expected = separate.run(input);

    Stereo inPlace = input;
    float* channels[2] = {inPlace.left.data(), inPlace.right.data()};
    shared.plugin.processReplacing(channels, channels, inPlace.frames());
    EXPECT_EQ(inPlace.left, expected.left);
    EXPECT_EQ(inPlace.right, expected.right);

    // process with input and output the same memory: input + result. Its
    // reflections differ, so compare against itself with separate buffers.
    Plugin addingSeparate;
    Stereo sum(input.frames());
    float* in[2] = {input.left.data(), input.right.data()};
    addingSeparate.plugin.process(in, sum.channels, input.frames());
    Stereo accumulated = input;
    float* both[2] = {accumulated.left.data(), accumulated.right.data()};
    adding.plugin.process(both, both, accumulated.frames());
    for (int i = 0; i < input.frames(); ++i)
        ASSERT_EQ(accumulated.left[i], input.left[i] + sum.left[i]) << i;
}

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
    EXPECT_GT(std::fabs(mutedOut.left[4000]) + std::fabs(mutedOut.right[4000]), 1e-4f);
}

TEST(Paths, NonFiniteInputIsTakenAsSilenceAndTheTailRecovers)
{
    Stereo clean = noise(20000, 8);
    Stereo faulty = clean;
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.0e38f};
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
        EXPECT_GT(std::fabs(outFaulty.left.back()), 0.0f);
    }
}

// ---- block steps, bypass and meters

TEST(Blocks, BypassPassesTheInputAndFreezesTheReverb)
{
    Stereo input = noise(2000, 4);
    Plugin bypassed, reference;
    bypassed.run(input);
    reference.run(input);
    bypassed.plugin.bypass = 1;
    bypassed.set(kDecay, 100); // stays pending while bypassed
    Stereo held(input.frames(), 0.5f);
    float* in[2] = {input.left.data(), input.right.data()};
    bypassed.plugin.processReplacing(in, held.channels, input.frames());
    EXPECT_EQ(held.left, input.left);
    EXPECT_EQ(held.right, input.right);
    for (auto& peak : bypassed.engine().peakLevels)
        EXPECT_EQ(peak.load(), 0.0f);
    Stereo added(input.frames(), 0.5f);
    bypassed.plugin.process(in, added.channels, input.frames());
    EXPECT_EQ(added.left[17], input.left[17] + 0.5f);
    EXPECT_TRUE(bypassed.plugin.parameters().dirty.load());

    // Switched back on, the tail resumes where it stopped.
    bypassed.plugin.bypass = 0;
    bypassed.set(kDecay, 15);
    reference.set(kDecay, 15);
    Stereo after = noise(1000, 6);
    EXPECT_EQ(bypassed.run(after).left, reference.run(after).left);
}

TEST(Blocks, ZeroFramesStillUpdateAndStartANewPeakPeriod)
{
    Plugin p;
    p.run(noise(512, 2));
    EXPECT_GT(p.engine().peakLevels[ReverbEngine::kOutputLeft].load(), 0.0f);
    p.set(kDecay, 150);
    p.engine().metersRead = 1;
    float* none[2] = {nullptr, nullptr};
    p.plugin.processReplacing(none, none, 0);
    EXPECT_FALSE(p.plugin.parameters().dirty.load());
    for (auto& peak : p.engine().peakLevels)
        EXPECT_EQ(peak.load(), 0.0f);
    EXPECT_EQ(p.engine().metersRead.load(), 0);
    p.plugin.process(none, none, -5);
}

TEST(Blocks, PeaksHoldUntilReadThenRestart)
{
    Plugin p;
    Stereo loud(256, 0.0f);
    loud.left[3] = 0.8f;
    p.run(loud);
    const auto inLeft = ReverbEngine::kInputLeft;
    EXPECT_EQ(p.engine().peakLevels[inLeft].load(), 0.8f);
    Stereo quiet(256, 0.0f);
    quiet.left[9] = 0.1f;
    p.run(quiet);
    EXPECT_EQ(p.engine().peakLevels[inLeft].load(), 0.8f) << "held until read";
    p.engine().metersRead = 1;
    p.run(quiet);
    EXPECT_EQ(p.engine().peakLevels[inLeft].load(), 0.1f);
}

TEST(Blocks, ClipCountsAboveFullScaleOnly)
{
    Plugin p;
    p.set(kER, -361);
    p.set(kReverb, -361);
    Stereo input(64, 0.0f);
    input.left[5] = 1.0f;
    input.right[6] = -1.0f;
    p.run(input);
    for (auto& counter : p.engine().clipCounters)
        EXPECT_EQ(counter.load(), 0);
    input.left[5] = std::nextafter(1.0f, 2.0f);
    input.right[6] = -std::nextafter(1.0f, 2.0f);
    p.run(input);
    for (auto& counter : p.engine().clipCounters)
        EXPECT_EQ(counter.load(), 6);
    p.plugin.resume();
    for (auto& counter : p.engine().clipCounters)
        EXPECT_EQ(counter.load(), 0);
}

// ---- thread hand-over

TEST(HandOver, TheLastChangeFromAnotherThreadReachesAnUpdate)
{
    Plugin p;
    std::atomic<bool> written{false};
    std::thread editor([&] {
        for (int i = 0; i < 20000; ++i)
            p.set(kDecay, 1 + i % 200);
        p.set(kDecay, 123);
        written = true;
    });
    Stereo block(32);
    while (!written)
        p.run(block);
    editor.join();
    p.run(block);
    DecayTerms expected = decayTerms(p.engine().delayNetwork(), 44100.0f, 123, 10, 500);
    EXPECT_EQ(p.engine().coefficients().decayGain, expected.decayGain);
    EXPECT_FALSE(p.plugin.parameters().dirty.load());
}

// ---- lifecycle

TEST(Lifecycle, SuspendRefillsAndZeroesButKeepsGeometryAndCounters)
{
    Plugin p;
    p.run(noise(4096, 12, 1.2f));
    const DelayNetwork& network = p.engine().delayNetwork();
    std::int32_t index5 = network.lines[kTankDelayA1].index;
    std::int32_t length5 = network.lines[kTankDelayA1].length;
    std::int32_t counter = p.engine().clipCounters[ReverbEngine::kOutputLeft].load();
    p.plugin.parameters().takeDirty();
    p.plugin.suspend();
    for (std::int32_t word = 0; word < network.memoryWords; ++word)
        ASSERT_EQ(bitsOf(network.memory[word]), 0x0DA24260u) << word;
    FilterStates zero;
    EXPECT_EQ(0, std::memcmp(&p.engine().filterStates(), &zero, sizeof zero));
    for (auto& peak : p.engine().peakLevels)
        EXPECT_EQ(peak.load(), 0.0f);
    EXPECT_EQ(network.lines[kTankDelayA1].index, index5);
    EXPECT_EQ(network.lines[kTankDelayA1].length, length5);
    EXPECT_EQ(p.engine().clipCounters[ReverbEngine::kOutputLeft].load(), counter);
    EXPECT_FALSE(p.plugin.parameters().dirty.load());
}

TEST(Lifecycle, SampleRatesAreTakenOrRefused)
{
    Plugin p;
    for (float rate : {8000.0f, 11025.0f, 192000.0f, 384000.0f, 44100.0f}) {
        p.plugin.setSampleRate(rate);
        p.plugin.resume();
        EXPECT_EQ(p.plugin.getSampleRate(), rate);
        EXPECT_EQ(p.engine().sampleRate(), rate);
        Stereo out = p.run(noise(4096, 1));
        for (int i = 0; i < out.frames(); ++i)
            ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << rate;
    }
    const float* block = p.engine().delayNetwork().memory;
    for (float rate : {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(), 4.0e8f}) {
        p.plugin.setSampleRate(rate);
        EXPECT_EQ(p.plugin.getSampleRate(), 44100.0f) << rate;
        EXPECT_EQ(p.engine().delayNetwork().memory, block);
    }
}

TEST(Lifecycle, AnEngineWithoutMemoryPassesThrough)
{
    ReverbEngine engine;
    ParameterState params;
    Stereo input = noise(64, 9), output(64);
    float* in[2] = {input.left.data(), input.right.data()};
    engine.suspend();
    engine.processReplacing(params, false, in, output.channels, 64);
    EXPECT_EQ(output.left, input.left);
}

} // namespace
