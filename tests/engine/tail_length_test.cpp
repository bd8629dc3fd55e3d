// The tail length against the engine's own output: an impulse rendered
// through the engine must have fallen below the threshold by tailFrames, and
// not long before it (the response still stands above the threshold in the
// second half of the length).
#include "engine/reverb_engine.h"
#include "engine/tail_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct Setting {
    const char* name;
    std::vector<std::pair<ParamId, std::int32_t>> changes; // from the factory values
    double rate = 44100.0;
};

struct Values {
    std::int32_t values[kNumParams];
    explicit Values(const Setting& setting)
    {
        for (int id = 0; id < kNumParams; ++id)
            values[id] = paramRow(id).factoryValue;
        for (const auto& change : setting.changes)
            values[change.first] = change.second;
    }
};

// The largest |sample| of both channels per frame, for an impulse (1.0 left,
// 0.5 right) at frame 0 followed by silence.
std::vector<float> impulseEnvelope(const std::int32_t (&values)[kNumParams], float rate,
                                   std::int64_t frames)
{
    ReverbEngine engine;
    EXPECT_TRUE(engine.allocateDelayMemory(rate));
    engine.suspend();
    engine.updateCoefficients(values);
    constexpr int kBlock = 512;
    std::vector<float> envelope;
    envelope.reserve(static_cast<std::size_t>(frames + kBlock));
    float inLeft[kBlock] = {1.0f}, inRight[kBlock] = {0.5f}, outLeft[kBlock], outRight[kBlock];
    for (std::int64_t done = 0; done < frames; done += kBlock) {
        float* in[2] = {inLeft, inRight};
        float* out[2] = {outLeft, outRight};
        engine.processReplacing(in, out, kBlock, false);
        inLeft[0] = inRight[0] = 0.0f;
        for (int i = 0; i < kBlock; ++i)
            envelope.push_back(std::max(std::fabs(outLeft[i]), std::fabs(outRight[i])));
    }
    return envelope;
}

// Settings that stretch each part of the length. Dry is muted in every one:
// the dry signal has no tail, and the threshold follows the reverb's peak.
const Setting kSettings[] = {
    {"factory", {}},
    {"factory at 96 kHz", {}, 96000.0},
    {"long decay", {{kDecay, 120}, {kHighDamping, 221}}},
    {"short decay", {{kDecay, 3}}},
    {"short decay, no diffusion", {{kDecay, 2}, {kDiffusion, 0}}},
    {"large predelay", {{kPredelay, 250}, {kRoomSize, 100}}},
    {"bass multiplier high", {{kBassMultiplier, 30}, {kCrossover, 800}, {kLowCut, 19}}},
    {"bass multiplier low, damped", {{kBassMultiplier, 2}, {kHighDamping, 20}, {kDecay, 40}}},
    {"small room", {{kRoomSize, 1}, {kDecay, 30}}},
    {"reverb muted", {{kMuteReverb, 1}, {kRoomSize, 100}}},
    {"early reflections muted", {{kMuteER, 1}}},
};

TEST(TailLength, TheImpulseHasDiedAwayByThenAndNotLongBefore)
{
    const double threshold = std::pow(10.0, -kTailThresholdDb / 20.0);
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        Values v(setting);
        v.values[kMuteDry] = 1;
        const std::int64_t tail = tailFrames(v.values, setting.rate);
        ASSERT_GT(tail, 0);
        // Past the length by a quarter and a tenth of a second: what follows
        // is quieter still.
        const std::int64_t rendered =
            tail + tail / 4 + static_cast<std::int64_t>(setting.rate / 10);
        std::vector<float> envelope =
            impulseEnvelope(v.values, static_cast<float>(setting.rate), rendered);
        const float peak = *std::max_element(envelope.begin(), envelope.end());
        const auto floor = static_cast<float>(peak * threshold);
        std::int64_t lastAbove = 0; // frames up to the last one above the floor
        for (std::size_t frame = 0; frame < envelope.size(); ++frame)
            if (envelope[frame] > floor)
                lastAbove = static_cast<std::int64_t>(frame) + 1;
        EXPECT_LE(lastAbove, tail) << "sounds past the length";
        EXPECT_GT(lastAbove, tail / 2) << "length " << tail << " for a tail of " << lastAbove;
        if (std::getenv("ZT_PRINT_TAILS"))
            std::printf("%-30s %9lld frames, heard %9lld (%.2f)\n", setting.name,
                        static_cast<long long>(tail), static_cast<long long>(lastAbove),
                        static_cast<double>(lastAbove) / static_cast<double>(tail));
    }
}

TEST(TailLength, SilentSettingsAndUnusableRatesHaveNone)
{
    const Setting silent[] = {
        {"input muted", {{kMuteInput, 1}}},
        {"input at its off end", {{kInput, -361}}},
        {"both wet parts muted", {{kMuteER, 1}, {kMuteReverb, 1}}},
        {"both wet parts at their off ends", {{kER, -361}, {kReverb, -361}}},
        {"dry alone", {{kMuteER, 1}, {kReverb, -361}, {kDecay, 200}}},
    };
    for (const Setting& setting : silent)
        EXPECT_EQ(tailFrames(Values(setting).values, 44100.0), 0) << setting.name;

    Values factory(kSettings[0]);
    for (double rate : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 1536001.0})
        EXPECT_EQ(tailFrames(factory.values, rate), 0) << rate;
    // Values outside their ranges count as their ends.
    Values beyond(kSettings[0]), ends(kSettings[0]);
    beyond.values[kDecay] = 100000;
    ends.values[kDecay] = paramRow(kDecay).maxValue;
    EXPECT_EQ(tailFrames(beyond.values, 44100.0), tailFrames(ends.values, 44100.0));
}

// The same lengths on every build (the native, 32-bit and 64-bit builds):
// a host that asks twice, or two hosts, get one answer. After an intended
// change of the model, run with ZT_PRINT_TAILS=1 and paste the new values.
TEST(TailLength, TheFactoryLengthsAreTheSameOnEveryBuild)
{
    Values factory(kSettings[0]);
    const std::pair<double, std::int64_t> expected[] = {
        {44100.0, 173931}, {48000.0, 189299}, {96000.0, 378488}};
    for (const auto& entry : expected) {
        std::int64_t frames = tailFrames(factory.values, entry.first);
        if (std::getenv("ZT_PRINT_TAILS"))
            std::printf("{%.1f, %lld},\n", entry.first, static_cast<long long>(frames));
        EXPECT_EQ(frames, entry.second) << entry.first;
    }
}

} // namespace
