// The engine without the plug-in: built from nothing but the engine and the
// parameter table, as a tool or a second host format builds it. It must
// sound as the built plug-in does when both are given the same values, and
// two instances must not share any state.
#include "engine/reverb_engine.h"
#include "model/parameter_table.h"
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kRate = 44100.0f;
constexpr int kBlock = 512;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(int frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    // Both channels are made with the same length, so the left one speaks for both.
    int frames() const { return static_cast<int>(left.size()); }
};

// An impulse, silence to the middle, then noise to the end, so the tail of the impulse is heard
// alone before a dense signal follows. The seed is fixed, so each call with the same length gives
// the same signal.
Stereo impulseThenNoise(int frames)
{
    Stereo signal(frames);
    signal.left[0] = 1.0f;
    signal.right[0] = 0.5f;
    std::uint32_t seed = 77;
    for (int i = frames / 2; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly. Divided by 2^25 they give 0 up to just under 0.5,
        // and the shift by 0.25 centres that on zero: a seed >> 8 of 8388608 becomes 0.0. Each
        // channel takes its own step of the generator, so left and right differ.
        signal.left[i] = static_cast<float>(seed >> 8) / 33554432.0f - 0.25f;
        seed = seed * 1664525u + 1013904223u;
        signal.right[i] = static_cast<float>(seed >> 8) / 33554432.0f - 0.25f;
    }
    return signal;
}

// Blocks alternate between the two entries, so that both are compared.
template <typename Run> Stereo render(const Stereo& input, Run run)
{
    Stereo output(input.frames());
    for (int done = 0, block = 0; done < input.frames(); done += kBlock, ++block) {
        // The last block may be shorter: 1000 frames run as 512 and 488.
        int count = std::min(kBlock, input.frames() - done);
        float* in[2] = {const_cast<float*>(input.left.data()) + done,
                        const_cast<float*>(input.right.data()) + done};
        float* out[2] = {output.left.data() + done, output.right.data() + done};
        // Blocks 2, 5, 8 and so on go through the accumulating entry. The output starts at zero
        // and each part of it is handed out once, so adding to it leaves just that block's signal.
        run(in, out, count, block % 3 == 2);
    }
    return output;
}

// An engine ready to run. The array is taken by reference to keep its length in the type, so an
// array of another size does not compile. The delay memory is allocated first, then suspend() sets
// the starting state, then the coefficients are computed from the values.
struct AloneEngine {
    ReverbEngine engine;
    explicit AloneEngine(const std::int32_t (&values)[kNumParams])
    {
        EXPECT_TRUE(engine.allocateDelayMemory(kRate));
        engine.suspend();
        engine.updateCoefficients(values);
    }
    void run(float** in, float** out, int count, bool accumulate)
    {
        if (accumulate)
            engine.process(in, out, count, false);
        else
            engine.processReplacing(in, out, count, false);
    }
};

// Returns null when loading fails, with the reason recorded. It uses EXPECT because ASSERT cannot
// be used in a function that returns a value; callers have to check the pointer before use.
std::unique_ptr<host::HostedPlugin> startPlugin()
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_TRUE(plugin) << error;
    if (plugin) {
        plugin->setSampleRate(kRate);
        plugin->setBlockSize(kBlock);
        plugin->resume();
    }
    return plugin;
}

TEST(EngineAlone, SoundsAsThePluginDoesWithTheSameValues)
{
    // The factory program, then the ends of the ranges, which a host reaches
    // with normalized 0 and 1 and which the table gives without conversion.
    std::int32_t factory[kNumParams], ends[kNumParams];
    float endsNormalized[kNumParams];
    for (int id = 0; id < kNumParams; ++id) {
        factory[id] = paramRow(id).factoryValue;
        // Odd ids below kMuteInput go to their maximum and the others to their minimum: id 1 gets
        // maxValue and 1.0, id 2 gets minValue and 0.0. The two arrays must stay in step, as one
        // feeds the engine and the other the plug-in.
        bool high = id % 2 == 1 && id < kMuteInput;
        ends[id] = high ? paramRow(id).maxValue : paramRow(id).minValue;
        endsNormalized[id] = high ? 1.0f : 0.0f;
    }
    ends[kInput] = paramRow(kInput).maxValue; // something to hear
    endsNormalized[kInput] = 1.0f;
    ends[kReverb] = paramRow(kReverb).maxValue;
    endsNormalized[kReverb] = 1.0f;

    // 10752 frames, or 21 whole blocks, 7 of them through the accumulating entry.
    Stereo input = impulseThenNoise(3 * kBlock * 7);
    for (bool atEnds : {false, true}) {
        SCOPED_TRACE(atEnds ? "range ends" : "factory program");
        auto plugin = startPlugin();
        ASSERT_TRUE(plugin);
        // In the factory pass the plug-in is left as it starts, so that pass also checks its
        // starting values against the table.
        if (atEnds)
            for (int id = 0; id < kNumParams; ++id)
                plugin->setParameter(id, endsNormalized[id]);
        AloneEngine alone(atEnds ? ends : factory);

        Stereo heard = render(input, [&](float** in, float** out, int count, bool accumulate) {
            if (accumulate)
                plugin->process(in, out, count);
            else
                plugin->processReplacing(in, out, count);
        });
        Stereo made = render(input, [&](float** in, float** out, int count, bool accumulate) {
            alone.run(in, out, count, accumulate);
        });
        // Compared without a tolerance: both must do the same arithmetic in the same order, down
        // to the last bit.
        EXPECT_EQ(made.left, heard.left);
        EXPECT_EQ(made.right, heard.right);
    }
}

TEST(EngineAlone, TwoInstancesShareNothing)
{
    std::int32_t values[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        values[id] = paramRow(id).factoryValue;
    Stereo input = impulseThenNoise(4 * kBlock);

    // Runs with no other engine in between and gives the output that both interleaved instances
    // have to match.
    AloneEngine single(values);
    Stereo expected = render(input, [&](float** in, float** out, int count, bool accumulate) {
        single.run(in, out, count, accumulate);
    });

    // In turns, the second instance a block behind the first.
    AloneEngine first(values), second(values);
    Stereo a(input.frames()), b(input.frames());
    auto runBlock = [&](AloneEngine& engine, Stereo& output, int block) {
        int start = block * kBlock;
        float* in[2] = {input.left.data() + start, input.right.data() + start};
        float* out[2] = {output.left.data() + start, output.right.data() + start};
        // The same choice of entry as in render(), so that the outputs can be compared.
        engine.run(in, out, kBlock, block % 3 == 2);
    };
    int blocks = input.frames() / kBlock;
    // One turn more than there are blocks. With 4 blocks, turn 0 runs the first engine alone,
    // turns 1 to 3 run both, and turn 4 gives the second its last block. State shared between them
    // would be changed by the other engine between two blocks of one.
    for (int block = 0; block <= blocks; ++block) {
        if (block < blocks)
            runBlock(first, a, block);
        if (block > 0)
            runBlock(second, b, block - 1);
    }
    EXPECT_EQ(a.left, expected.left);
    EXPECT_EQ(b.left, expected.left);
    EXPECT_EQ(b.right, expected.right);
}

TEST(EngineAlone, FillsTheMeterRecordOfEachBlock)
{
    std::int32_t values[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        values[id] = paramRow(id).factoryValue;
    values[kER] = values[kReverb] = paramRow(kReverb).offValue(); // dry alone
    AloneEngine alone(values);

    Stereo input(64), output(64);
    // Negative and above full scale: the peak is the magnitude, 1.25, and is not limited to 1.0.
    // With the dry signal alone, the output peaks equal those of the input.
    input.left[10] = -1.25f;
    input.right[20] = 0.5f;
    float* in[2] = {input.left.data(), input.right.data()};
    float* out[2] = {output.left.data(), output.right.data()};
    ReverbEngine::BlockMeters block = alone.engine.processReplacing(in, out, 64, false);
    EXPECT_FALSE(block.passedThrough);
    EXPECT_EQ(block.peaks[ReverbEngine::kInputLeft], 1.25f);
    EXPECT_EQ(block.peaks[ReverbEngine::kInputRight], 0.5f);
    EXPECT_EQ(block.peaks[ReverbEngine::kOutputLeft], 1.25f);
    EXPECT_EQ(block.peaks[ReverbEngine::kOutputRight], 0.5f);

    // Bypassed, the input is copied but not measured, so the peaks are 0 although the same -1.25
    // passes through.
    block = alone.engine.processReplacing(in, out, 64, true);
    EXPECT_TRUE(block.passedThrough);
    for (float peak : block.peaks)
        EXPECT_EQ(peak, 0.0f);
    EXPECT_EQ(output.left, input.left);
}

} // namespace
