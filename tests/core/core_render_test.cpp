// The core driven directly, as every format's adapter drives it, renders what
// the built VST 2.x plug-in renders through its entry, bit for bit.
#include "core/plugin_core.h"
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One parameter set to compare under; name only labels a failure, and values holds pairs of
// parameter id and plain integer value, applied in the order listed.
struct Setting {
    const char* name;
    std::vector<std::pair<int, std::int32_t>> values;
};

// The empty list of the first entry leaves both sides on the values they start with.
const Setting kSettings[] = {
    {"factory", {}},
    {"long and wide", {{kDecay, 120}, {kRoomSize, 100}, {kWidth, 200}, {kPredelay, 80}}},
    {"filtered", {{kLowCut, 400}, {kHighCut, 30}, {kHighDamping, 12}, {kBassMultiplier, 25}}},
    {"muted dry", {{kMuteDry, 1}, {kER, 0}, {kReverb, 30}}},
};

// Repeatable noise: the same seed gives the same samples, and the unsigned multiplication wraps
// modulo 2^32. The upper 24 bits, which a float holds exactly, are scaled to -0.5 up to but not
// including 0.5; for example, 8388608 / 8388608 - 1 gives 0.
std::vector<float> noise(int frames, std::uint32_t seed)
{
    std::vector<float> samples(frames);
    for (float& sample : samples) {
        seed = seed * 1664525u + 1013904223u;
        sample = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}

// Comparing bytes is stricter than ==, since 0.0 and -0.0 differ. The sizes are compared first so
// that memcmp stays within both vectors.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(CoreRender, MatchesThePluginThroughItsEntry)
{
    constexpr int kFrames = 6000;
    const std::vector<float> left = noise(kFrames, 7), right = noise(kFrames, 11);
    for (float rate : {44100.0f, 96000.0f}) {
        for (const Setting& setting : kSettings) {
            std::string error;
            // A new plug-in and a new core for each rate and setting, so no reverb tail or earlier
            // value carries over into the next comparison.
            auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
            ASSERT_TRUE(plugin) << error;
            PluginCore core;
            plugin->setSampleRate(rate);
            ASSERT_TRUE(core.setSampleRate(rate));
            for (auto [id, value] : setting.values) {
                core.setValue(id, value);
                // The plug-in takes normalized values, so it is given the core's own conversion of
                // the value just set; setValue has to come first.
                plugin->setParameter(id, core.normalized(id));
            }
            plugin->resume();
            core.resume();

            std::vector<float> hostLeft(kFrames), hostRight(kFrames);
            std::vector<float> coreLeft(kFrames), coreRight(kFrames);
            // 6000 frames make 18 blocks of 333 and a last one of 6, so a short block is covered
            // too.
            for (int done = 0; done < kFrames; done += 333) {
                int count = std::min(333, kFrames - done);
                // Both calls read these same input buffers, so the comparison relies on neither
                // writing to them.
                float* in[2] = {const_cast<float*>(left.data()) + done,
                                const_cast<float*>(right.data()) + done};
                float* hostOut[2] = {hostLeft.data() + done, hostRight.data() + done};
                float* coreOut[2] = {coreLeft.data() + done, coreRight.data() + done};
                plugin->processReplacing(in, hostOut, count);
                core.processReplacing(in, coreOut, count);
            }
            EXPECT_TRUE(sameBits(hostLeft, coreLeft) && sameBits(hostRight, coreRight))
                << setting.name << " at " << rate;
        }
    }
}

// The fade the host-driven formats use: settled, it is the plain switch; a
// change crosses over 10 ms and then is the plain switch again.
TEST(CoreRender, TheFadedBypassSettlesIntoTheSwitch)
{
    constexpr int kFrames = 4096;
    const std::vector<float> left = noise(kFrames, 3), right = noise(kFrames, 5);
    PluginCore faded(PluginCore::BypassStyle::Fade), switched;
    faded.resume();
    switched.resume();
    // Output lands at the same offset as its input, so later checks can compare equal indices.
    auto run = [&](PluginCore& core, int from, int count, std::vector<float>& outLeft,
                   std::vector<float>& outRight) {
        float* in[2] = {const_cast<float*>(left.data()) + from,
                        const_cast<float*>(right.data()) + from};
        float* out[2] = {outLeft.data() + from, outRight.data() + from};
        core.processReplacing(in, out, count);
    };
    std::vector<float> fadedLeft(kFrames), fadedRight(kFrames);
    std::vector<float> switchedLeft(kFrames), switchedRight(kFrames);
    run(faded, 0, 1024, fadedLeft, fadedRight);
    run(switched, 0, 1024, switchedLeft, switchedRight);
    EXPECT_EQ(0, std::memcmp(fadedLeft.data(), switchedLeft.data(), 1024 * sizeof(float)))
        << "settled on the reverb, the two are the same";

    faded.setBypassed(true);
    // The fade ends inside this single block, so the change to plain input has to happen at its
    // frame, not at a block boundary.
    run(faded, 1024, 3072, fadedLeft, fadedRight);
    // 441 frames of fade at 44.1 kHz, then the input itself.
    EXPECT_NE(fadedLeft[1024], left[1024]);
    // Checks frames 1465 to 4095 for exact equality, and stops at the first that differs.
    for (int frame = 1024 + 441; frame < kFrames; ++frame)
        ASSERT_EQ(fadedLeft[frame], left[frame]) << frame;
}

} // namespace
