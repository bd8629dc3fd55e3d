// The .clap's sound against the VST 2.x build's, bit for bit: each setting
// of the table, at three rates and odd block sizes; values that change
// inside a block at the frame they name; in-place buffers.
#include "tests/clap/clap_test_support.h"

#include <gtest/gtest.h>

using namespace claptest;

namespace {

struct Case {
    const char* what;
    Setting setting;
};

// clang-format off
const std::vector<Case> kCases = {
    {"factory settings", {}},
    {"filters off", {{kLowCut, 19}, {kHighCut, 221}, {kHighDamping, 221}}},
    {"smallest room, longest predelay, no diffusion, no early reflections",
     {{kRoomSize, 1}, {kPredelay, 250}, {kDiffusion, 0}, {kER, -361}}},
    {"largest room, longest decay, bass up, wide, hot input",
     {{kRoomSize, 100}, {kDecay, 200}, {kBassMultiplier, 30}, {kCrossover, 2000},
      {kWidth, 200}, {kInput, 60}}},
    {"bass down, mono, no dry, filters at their far ends",
     {{kBassMultiplier, 2}, {kCrossover, 25}, {kWidth, 0}, {kDry, -361}, {kLowCut, 3000},
      {kHighCut, 5}, {kHighDamping, 5}}},
    {"early reflections alone", {{kMuteDry, 1}, {kMuteReverb, 1}, {kER, 60}}},
    {"reverb alone, input muted halfway", {{kMuteDry, 1}, {kMuteER, 1}, {kReverb, -5}}},
    {"input muted", {{kMuteInput, 1}}},
};
// clang-format on

constexpr std::size_t kBlocks[] = {37, 509, 1031};

class ClapRender : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ClapRender, EverySettingSoundsAsTheVstBuildDoes)
{
    const std::uint32_t rate = GetParam();
    const Stereo input = testSignal(rate, rate * 3 / 5);
    for (const Case& test : kCases)
        for (std::size_t block : kBlocks) {
            SCOPED_TRACE(std::string(test.what) + ", blocks of " + std::to_string(block));
            auto plugin = loadClap();
            ASSERT_TRUE(plugin && plugin->activate(rate));
            Stereo clap = renderClap(*plugin, input, block, test.setting);
            Stereo vst = renderVst(input, rate, block, test.setting);
            EXPECT_EQ(differingSamples(clap, vst), 0u);
            EXPECT_GT(differingSamples(clap, input), input.frames())
                << "the reverb changed nothing";
        }
}

// Changes inside a block, on its first frame and twice on one frame: the
// .clap's render equals the VST's cut by hand at those frames, and differs
// from the change made at the block's start.
TEST_P(ClapRender, AValueInsideABlockTakesEffectAtItsFrame)
{
    const std::uint32_t rate = GetParam();
    const std::size_t block = 1031;
    const Stereo input = testSignal(rate, 6 * block);
    const std::vector<Split> splits = {
        {400, {{kDecay, 40}, {kWidth, 150}}},
        {777, {{kLowCut, 200}, {kLowCut, 300}}},
        {block, {{kRoomSize, 80}}},
        {2 * block + 1, {{kER, -361}}},
        {3 * block + 1030, {{kPredelay, 100}, {kMuteReverb, 1}}},
    };
    auto plugin = loadClap();
    ASSERT_TRUE(plugin && plugin->activate(rate));
    Stereo clap = renderClap(*plugin, input, block, {}, splits);
    EXPECT_EQ(differingSamples(clap, renderVst(input, rate, block, {}, splits)), 0u);

    Stereo early = renderVst(input, rate, block, {{kDecay, 40}, {kWidth, 150}});
    EXPECT_GT(differingSamples(clap, early), 0u) << "the first change took effect at frame 0";
}

// The host may hand the same buffers in and out (the ports are an in-place
// pair).
TEST_P(ClapRender, InPlaceBuffersSoundTheSame)
{
    const std::uint32_t rate = GetParam();
    const Stereo input = testSignal(rate, rate / 2);
    const Setting setting = {{kDecay, 30}, {kPredelay, 12}, {kWidth, 170}};
    auto plugin = loadClap();
    ASSERT_TRUE(plugin && plugin->activate(rate));
    Stereo buffer = input;
    claphost::EventList events;
    for (const Change& change : setting)
        events.addValue(0, change.param, plainOf(change.param, change.value));
    for (std::size_t start = 0; start < buffer.frames(); start += 509) {
        std::uint32_t count =
            static_cast<std::uint32_t>(std::min<std::size_t>(509, buffer.frames() - start));
        float* io[2] = {buffer.left.data() + start, buffer.right.data() + start};
        plugin->process(io, io, count, events);
        events.clear();
    }
    EXPECT_EQ(differingSamples(buffer, renderVst(input, rate, 509, setting)), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, ClapRender, ::testing::Values(44100u, 48000u, 96000u));

} // namespace
