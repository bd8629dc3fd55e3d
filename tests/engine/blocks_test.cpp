// The block steps around the frame loop (bypass, zero frames, peaks, clip
// counters), the hand-over of parameter changes between threads, and the
// lifecycle: suspend, sample rates, a missing delay memory.
#include "engine/reverb_engine.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

using namespace engine_test;

// ---- block steps, bypass and meters

TEST(Blocks, BypassPassesTheInputAndFreezesTheReverb)
{
    // Both plug-ins get the same history up to here. The reference is not run during the bypass,
    // so it stands for a reverb that stood still.
    Stereo input = noise(2000, 4);
    Plugin bypassed, reference;
    bypassed.run(input);
    reference.run(input);
    bypassed.plugin.setBypassed(1 != 0);
    bypassed.set(kDecay, 100); // stays pending while bypassed
    // Filled with 0.5 so that the two entries can be told apart: processReplacing has to overwrite
    // it, while process below has to add the input to it.
    Stereo held(input.frames(), 0.5f);
    float* in[2] = {input.left.data(), input.right.data()};
    bypassed.plugin.processReplacing(in, held.channels, input.frames());
    EXPECT_EQ(held.left, input.left);
    EXPECT_EQ(held.right, input.right);
    for (auto& peak : bypassed.plugin.meters.peakLevels)
        EXPECT_EQ(peak.load(), 0.0f);
    Stereo added(input.frames(), 0.5f);
    bypassed.plugin.process(in, added.channels, input.frames());
    EXPECT_EQ(added.left[17], input.left[17] + 0.5f);
    // The change to 100 has not been taken by either bypassed block.
    EXPECT_TRUE(bypassed.plugin.parameters().dirty.load());

    // Switched back on, the tail resumes where it stopped.
    bypassed.plugin.setBypassed(0 != 0);
    // Replaces the pending 100 and gives both plug-ins the same change to take. Equal output,
    // sample for sample, then means that the bypassed blocks left no trace in the reverb.
    bypassed.set(kDecay, 15);
    reference.set(kDecay, 15);
    Stereo after = noise(1000, 6);
    EXPECT_EQ(bypassed.run(after).left, reference.run(after).left);
}

TEST(Blocks, ZeroFramesStillUpdateAndStartANewPeakPeriod)
{
    Plugin p;
    p.run(noise(512, 2));
    EXPECT_GT(p.plugin.meters.peakLevels[ReverbEngine::kOutputLeft].load(), 0.0f);
    p.set(kDecay, 150);
    // Stands for the reader of the meters, which sets this flag once it has read the peaks. The
    // next block, even one without frames, clears the flag and starts the peaks again from zero.
    p.plugin.meters.metersRead = 1;
    // With no frames there is nothing to read or write, so null channels have to be accepted. The
    // call with -5 frames at the end passes if it returns without touching them.
    float* none[2] = {nullptr, nullptr};
    p.plugin.processReplacing(none, none, 0);
    EXPECT_FALSE(p.plugin.parameters().dirty.load());
    for (auto& peak : p.plugin.meters.peakLevels)
        EXPECT_EQ(peak.load(), 0.0f);
    EXPECT_EQ(p.plugin.meters.metersRead.load(), 0);
    p.plugin.process(none, none, -5);
}

TEST(Blocks, PeaksHoldUntilReadThenRestart)
{
    Plugin p;
    Stereo loud(256, 0.0f);
    loud.left[3] = 0.8f;
    p.run(loud);
    const auto inLeft = ReverbEngine::kInputLeft;
    EXPECT_EQ(p.plugin.meters.peakLevels[inLeft].load(), 0.8f);
    // Quieter than the held 0.8, so the peak must stay. After metersRead is set, the same block
    // gives 0.1, because the maximum starts afresh.
    Stereo quiet(256, 0.0f);
    quiet.left[9] = 0.1f;
    p.run(quiet);
    EXPECT_EQ(p.plugin.meters.peakLevels[inLeft].load(), 0.8f) << "held until read";
    p.plugin.meters.metersRead = 1;
    p.run(quiet);
    EXPECT_EQ(p.plugin.meters.peakLevels[inLeft].load(), 0.1f);
}

TEST(Blocks, ClipCountsAboveFullScaleOnly)
{
    Plugin p;
    // The output counters are checked along with the input ones, so the output must carry the
    // input at its own level, with no reverb added that could push a sample past 1.0.
    p.set(kER, -361);
    p.set(kReverb, -361);
    Stereo input(64, 0.0f);
    input.left[5] = 1.0f;
    input.right[6] = -1.0f;
    p.run(input);
    for (auto& counter : p.plugin.meters.clipCounters)
        EXPECT_EQ(counter.load(), 0);
    // The smallest float above 1.0, in both signs: exactly full scale is not a clip, the next
    // value up or down is.
    input.left[5] = std::nextafter(1.0f, 2.0f);
    input.right[6] = -std::nextafter(1.0f, 2.0f);
    p.run(input);
    for (auto& counter : p.plugin.meters.clipCounters)
        EXPECT_EQ(counter.load(), 6);
    p.plugin.resume();
    for (auto& counter : p.plugin.meters.clipCounters)
        EXPECT_EQ(counter.load(), 0);
}

// ---- thread hand-over

TEST(HandOver, TheLastChangeFromAnotherThreadReachesAnUpdate)
{
    Plugin p;
    std::atomic<bool> written{false};
    std::thread editor([&] {
        // The loop ends on 1 + 19999 % 200 = 200, so a lost final change would leave 200 or an
        // earlier value in force and not 123.
        for (int i = 0; i < 20000; ++i)
            p.set(kDecay, 1 + i % 200);
        p.set(kDecay, 123);
        written = true;
    });
    Stereo block(32);
    while (!written)
        p.run(block);
    editor.join();
    // The last change may arrive after the final block of the loop has taken its update. One more
    // block after the join is sure to see it.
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
    // A reference, so the reads after suspend() see the live network. The index and length are
    // copied to have the values from before.
    const DelayNetwork& network = p.engine().delayNetwork();
    std::int32_t index5 = network.lines[kTankDelayA1].index;
    std::int32_t length5 = network.lines[kTankDelayA1].length;
    std::int32_t counter = p.plugin.meters.clipCounters[ReverbEngine::kOutputLeft].load();
    // Clears the flag first, so that the check at the end shows that suspend() does not raise it.
    p.plugin.parameters().takeDirty();
    p.plugin.suspend();
    for (std::int32_t word = 0; word < network.memoryWords; ++word)
        ASSERT_EQ(bitsOf(network.memory[word]), 0x0DA24260u) << word;
    FilterStates zero;
    EXPECT_EQ(0, std::memcmp(&p.engine().filterStates(), &zero, sizeof zero));
    for (auto& peak : p.plugin.meters.peakLevels)
        EXPECT_EQ(peak.load(), 0.0f);
    EXPECT_EQ(network.lines[kTankDelayA1].index, index5);
    EXPECT_EQ(network.lines[kTankDelayA1].length, length5);
    EXPECT_EQ(p.plugin.meters.clipCounters[ReverbEngine::kOutputLeft].load(), counter);
    EXPECT_FALSE(p.plugin.parameters().dirty.load());
}

TEST(Lifecycle, SampleRatesAreTakenOrRefused)
{
    Plugin p;
    // The list ends with 44100, the rate that each refused one below has to leave in place.
    for (float rate : {8000.0f, 11025.0f, 192000.0f, 384000.0f, 44100.0f}) {
        p.plugin.setSampleRate(rate);
        p.plugin.resume();
        EXPECT_EQ(p.plugin.sampleRate(), rate);
        EXPECT_EQ(p.engine().sampleRate(), rate);
        Stereo out = p.run(noise(4096, 1));
        for (int i = 0; i < out.frames(); ++i)
            ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << rate;
    }
    const float* block = p.engine().delayNetwork().memory;
    // NaN compares false with every number, so a plain "rate <= 0" test would let it through.
    // 4.0e8 is finite and positive but is refused too. The unchanged memory pointer shows that a
    // refusal keeps the delay memory.
    for (float rate : {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(), 4.0e8f}) {
        p.plugin.setSampleRate(rate);
        EXPECT_EQ(p.plugin.sampleRate(), 44100.0f) << rate;
        EXPECT_EQ(p.engine().delayNetwork().memory, block);
    }
}

TEST(Lifecycle, AnEngineWithoutMemoryPassesThrough)
{
    ReverbEngine engine;
    Stereo input = noise(64, 9), output(64);
    float* in[2] = {input.left.data(), input.right.data()};
    // No allocateDelayMemory() came before, so suspend() and updateCoefficients() must cope
    // without the memory. The block is then passed through although bypass is false.
    engine.suspend();
    std::int32_t values[kNumParams] = {};
    engine.updateCoefficients(values);
    EXPECT_TRUE(engine.processReplacing(in, output.channels, 64, false).passedThrough);
    EXPECT_EQ(output.left, input.left);
}

} // namespace
