// The VST 3 bundle against the VST 2.x plug-in, both loaded as hosts load
// them: with every setting of the table below, at three rates, the VST 3
// render in odd block sizes equals the VST 2.x render in blocks of 512 bit
// for bit; and a change inside a block lands at its sample, as it does when
// the VST 2.x host splits its block there.
#include "core/value_conversion.h"
#include "tools/host/vst3_host.h"
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace vst3host;

namespace {

// One parameter change in the plug-in's integer scale; normalizedOf turns it into the float that
// both plug-ins are given.
struct Setting {
    int id;
    std::int32_t value;
};

struct Case {
    const char* what;
    // An empty list sends no change at all, so both plug-ins render with the settings they load
    // with.
    std::vector<Setting> settings;
};

// clang-format off
const std::vector<Case> kCases = {
    {"factory settings", {}},
    {"filters off", {{kLowCut, 19}, {kHighCut, 221}, {kHighDamping, 221}}},
    {"no early reflections, smallest room, longest predelay",
     {{kER, -361}, {kRoomSize, 1}, {kPredelay, 250}, {kDiffusion, 0}}},
    {"largest room, longest decay, bass up, wide, hot input",
     {{kRoomSize, 100}, {kDecay, 200}, {kBassMultiplier, 30}, {kCrossover, 2000},
      {kWidth, 200}, {kInput, 60}}},
    {"bass down, mono, no dry, filters at their far ends",
     {{kBassMultiplier, 2}, {kCrossover, 25}, {kWidth, 0}, {kDry, -361}, {kLowCut, 3000},
      {kHighCut, 5}, {kHighDamping, 5}}},
    {"early reflections alone", {{kMuteDry, 1}, {kMuteReverb, 1}, {kER, 60}}},
    {"reverb alone", {{kMuteDry, 1}, {kMuteER, 1}, {kReverb, -5}}},
    {"input muted", {{kMuteInput, 1}}},
};
// clang-format on

const double kRates[] = {44100.0, 48000.0, 96000.0};
// Taken in turn and started again after the last. None is 512, so the VST 3 block edges mostly
// fall elsewhere than the VST 2.x ones.
const vst3::int32 kBlockSizes[] = {1, 37, 509, 1000, 2049};

struct Stereo {
    std::vector<float> channels[2];
    explicit Stereo(std::size_t frames = 0)
    {
        channels[0].assign(frames, 0.0f);
        channels[1].assign(frames, 0.0f);
    }
    // Reads the left channel only, which relies on both channels keeping the same length, as the
    // constructor makes them.
    std::size_t frames() const { return channels[0].size(); }
};

// A fifth of a second of noise and a chord, then silence for the tail.
Stereo testSignal(double rate)
{
    // At 48000 Hz this gives 28800 frames, of which the first 9600 carry sound and the other 19200
    // stay at the zeros the constructor wrote.
    const std::size_t frames = static_cast<std::size_t>(rate * 0.6);
    const std::size_t burst = static_cast<std::size_t>(rate * 0.2);
    Stereo signal(frames);
    std::uint32_t state = 0x2545F491u;
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < burst; ++i) {
            // The unsigned product wraps modulo 2^32, and the fixed seed makes the noise the same
            // on every run. The state carries on from the left channel into the right, so the two
            // channels get different noise.
            state = state * 1664525u + 1013904223u;
            const double t = static_cast<double>(i) / rate;
            // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, so
            // the noise lies in [-0.5, 0.5). With the weights below, a sample's magnitude stays
            // within 0.3 * 0.5 + 0.2 = 0.35.
            const double noise = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
            // The left channel gets 220 Hz and the right 330 Hz, so swapped or merged channels
            // would show in the comparison.
            const double chord = std::sin(6.283185307179586 * (220.0 + 110.0 * c) * t);
            signal.channels[c][i] = static_cast<float>(0.3 * noise + 0.2 * chord);
        }
    return signal;
}

float normalizedOf(int id, std::int32_t value)
{
    return intToNormalized(id, value);
}

// Returns null after recording a failure, since a fatal assertion can't be used in a function that
// returns a value; callers must check the pointer. The plug-in comes back opened and configured
// but not resumed, which leaves the caller room to set parameters first.
std::unique_ptr<host::HostedPlugin> loadVst2(double rate)
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_NE(plugin, nullptr) << error;
    if (!plugin)
        return nullptr;
    plugin->dispatch(vst::effOpen);
    plugin->setSampleRate(static_cast<float>(rate));
    // Matches the largest block renderVst2 passes; the two numbers must change together.
    plugin->setBlockSize(512);
    return plugin;
}

// Renders frames [from, to) of the signal through the VST 2.x plug-in.
void renderVst2(host::HostedPlugin& plugin, Stereo& signal, Stereo& out, std::size_t from,
                std::size_t to)
{
    // An empty range renders nothing, which the mid-block test relies on when two changes share an
    // offset. The range 0 to 28800 becomes 56 blocks of 512 and a last one of 128.
    for (std::size_t at = from; at < to;) {
        const int frames = static_cast<int>(std::min<std::size_t>(512, to - at));
        float* in[2] = {signal.channels[0].data() + at, signal.channels[1].data() + at};
        float* outs[2] = {out.channels[0].data() + at, out.channels[1].data() + at};
        plugin.processReplacing(in, outs, frames);
        at += static_cast<std::size_t>(frames);
    }
}

// The instance is made from the module, so it is declared second: members are destroyed in reverse
// order, and the instance goes before the module does.
struct Vst3Plugin {
    std::unique_ptr<Module> module;
    std::unique_ptr<Instance> instance;
};

// On failure the instance stays null and the failure is already recorded, so callers need test
// only the instance.
Vst3Plugin loadVst3(double rate)
{
    Vst3Plugin plugin;
    std::string error;
    plugin.module = Module::load(ZT_VST3_BUNDLE, &error);
    EXPECT_NE(plugin.module, nullptr) << error;
    if (!plugin.module)
        return plugin;
    plugin.instance = Instance::create(*plugin.module, &error);
    EXPECT_NE(plugin.instance, nullptr) << error;
    if (plugin.instance) {
        EXPECT_TRUE(plugin.instance->start(rate, 4096));
    }
    return plugin;
}

void expectSameAudio(const Stereo& vst2, const Stereo& vst3, const std::string& what)
{
    for (int c = 0; c < 2; ++c) {
        // This form of std::mismatch takes no end for the second range, so the VST 3 buffer must
        // be at least as long as the VST 2.x one. Samples are compared with ==, without tolerance,
        // and a NaN counts as a difference even against another NaN.
        auto mismatch = std::mismatch(vst2.channels[c].begin(), vst2.channels[c].end(),
                                      vst3.channels[c].begin());
        if (mismatch.first != vst2.channels[c].end()) {
            // The failure is not fatal: only the first differing frame is reported and the caller
            // goes on to its next case.
            ADD_FAILURE() << what << ": channel " << c << " differs first at frame "
                          << (mismatch.first - vst2.channels[c].begin()) << " (VST 2.x "
                          << *mismatch.first << ", VST 3 " << *mismatch.second << ")";
            return;
        }
    }
}

// The parameter is the sample rate in Hz.
class Vst3RenderMatch : public ::testing::TestWithParam<double> {};

TEST_P(Vst3RenderMatch, EverySettingEqualsTheVst2RenderInOddBlocks)
{
    const double rate = GetParam();
    Stereo signal = testSignal(rate);
    int blockChoice = 0;
    for (const Case& test : kCases) {
        // Both plug-ins are loaded afresh for each case, so neither settings nor a reverb tail
        // carry over from the one before.
        auto vst2 = loadVst2(rate);
        Vst3Plugin vst3 = loadVst3(rate);
        ASSERT_TRUE(vst2 && vst3.instance);
        std::vector<Change> changes;
        for (const Setting& setting : test.settings) {
            const float normalized = normalizedOf(setting.id, setting.value);
            vst2->setParameter(setting.id, normalized);
            // Offset 0 puts the change at the start of the first block, to match the VST 2.x side,
            // where the parameters are set before any audio is rendered.
            changes.push_back({static_cast<vst3::ParamID>(setting.id), 0, normalized});
        }
        vst2->resume();
        Stereo expected(signal.frames()), rendered(signal.frames());
        renderVst2(*vst2, signal, expected, 0, signal.frames());

        for (std::size_t at = 0; at < signal.frames();) {
            // The counter is not reset between cases, so they can start at different sizes. At
            // 48000 Hz the first case takes 42 blocks, the last cut to 31 frames, and the second
            // case then begins with 509.
            const vst3::int32 size = kBlockSizes[blockChoice++ % std::size(kBlockSizes)];
            const auto frames = static_cast<vst3::int32>(
                std::min<std::size_t>(static_cast<std::size_t>(size), signal.frames() - at));
            float* in[2] = {signal.channels[0].data() + at, signal.channels[1].data() + at};
            float* out[2] = {rendered.channels[0].data() + at, rendered.channels[1].data() + at};
            // The settings go in with the first block only; later blocks carry an empty list.
            ASSERT_EQ(
                vst3.instance->process(in, out, frames, at == 0 ? changes : std::vector<Change>{}),
                vst3::kResultOk);
            at += static_cast<std::size_t>(frames);
        }
        expectSameAudio(expected, rendered, std::string(test.what) + " at " + std::to_string(rate));
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, Vst3RenderMatch, ::testing::ValuesIn(kRates));

// Changes inside one block of 1000 frames, after a second of sound: each
// must land at its sample. The VST 2.x host gets the same changes by
// splitting its block at each offset.
struct MidBlockCase {
    const char* what;
    // Offsets count from the start of the block, must be below its 1000 frames and must not
    // decrease, because the VST 2.x side renders forward from one to the next. Equal offsets are
    // allowed.
    std::vector<std::pair<vst3::int32, Setting>> changes; // offset, setting
};

// clang-format off
const std::vector<MidBlockCase> kMidBlockCases = {
    {"decay at the second frame", {{1, {kDecay, 80}}}},
    {"room size halfway", {{500, {kRoomSize, 90}}}},
    {"dry muted at the last frame", {{999, {kMuteDry, 1}}}},
    {"three parameters at three offsets", {{10, {kDry, -200}}, {400, {kWidth, 30}},
                                           {400, {kER, 20}}, {777, {kHighCut, 100}}}},
    {"one parameter moved twice", {{100, {kReverb, 0}}, {600, {kReverb, -300}}}},
};
// clang-format on

TEST(Vst3SampleAccuracy, AChangeInsideABlockLandsAtItsSample)
{
    const double rate = 48000.0;
    Stereo signal = testSignal(rate);
    // The lead and the block together take 25000 frames, which must stay within the 28800 that
    // testSignal makes at this rate.
    const std::size_t lead = 24000, block = 1000;
    for (const MidBlockCase& test : kMidBlockCases) {
        auto vst2 = loadVst2(rate);
        Vst3Plugin vst3 = loadVst3(rate);
        ASSERT_TRUE(vst2 && vst3.instance);
        vst2->resume();
        Stereo expected(lead + block), rendered(lead + block);
        renderVst2(*vst2, signal, expected, 0, lead);
        std::size_t at = lead;
        std::vector<Change> changes;
        for (const auto& [offset, setting] : test.changes) {
            // The audio before the offset is rendered under the old value, and only then is the
            // parameter set. Offsets 10, 400, 400 and 777 give the ranges 24000 to 24010, 24010 to
            // 24400, an empty one, and 24400 to 24777.
            renderVst2(*vst2, signal, expected, at, lead + static_cast<std::size_t>(offset));
            at = lead + static_cast<std::size_t>(offset);
            const float normalized = normalizedOf(setting.id, setting.value);
            vst2->setParameter(setting.id, normalized);
            changes.push_back({static_cast<vst3::ParamID>(setting.id), offset, normalized});
        }
        // Renders what follows the last change; for offset 999 that is a single frame.
        renderVst2(*vst2, signal, expected, at, lead + block);

        float* in[2] = {signal.channels[0].data(), signal.channels[1].data()};
        float* out[2] = {rendered.channels[0].data(), rendered.channels[1].data()};
        ASSERT_EQ(vst3.instance->process(in, out, static_cast<vst3::int32>(lead)), vst3::kResultOk);
        float* inBlock[2] = {in[0] + lead, in[1] + lead};
        float* outBlock[2] = {out[0] + lead, out[1] + lead};
        // The whole block goes in as one call with its changes attached, so the plug-in itself has
        // to apply each at its offset.
        ASSERT_EQ(
            vst3.instance->process(inBlock, outBlock, static_cast<vst3::int32>(block), changes),
            vst3::kResultOk);
        expectSameAudio(expected, rendered, test.what);
    }
}

} // namespace
