// The reverb as a host hears it: the built plug-in loaded through its entry,
// driven through the descriptor with normalized parameter values. Runs on the
// native build and, under Wine, on both Windows builds.
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Normalized values as a host sends them.
constexpr int kRoomSize = 4, kER = 11, kReverb = 12, kMuteER = 16;

std::unique_ptr<host::HostedPlugin> startPlugin(float rate)
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_TRUE(plugin) << error;
    if (plugin) {
        plugin->setSampleRate(rate);
        plugin->setBlockSize(512);
        plugin->resume();
    }
    return plugin;
}

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
};

// Runs the input through in blocks; `accumulate` picks `process` (adding to
// outputs that start at zero) over `processReplacing`.
Stereo render(host::HostedPlugin& plugin, const Stereo& input, bool accumulate, int block = 512)
{
    Stereo output(input.left.size());
    for (std::size_t done = 0; done < input.left.size(); done += block) {
        int count = static_cast<int>(std::min<std::size_t>(block, input.left.size() - done));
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

Stereo impulse(std::size_t frames)
{
    Stereo signal(frames);
    signal.left[0] = 1.0f;
    signal.right[0] = 0.5f;
    return signal;
}

Stereo noise(std::size_t frames, std::uint32_t seed)
{
    Stereo signal(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        signal.left[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        seed = seed * 1664525u + 1013904223u;
        signal.right[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return signal;
}

// FNV-1a over the bit patterns of both channels, frame by frame.
std::uint64_t hashOf(const Stereo& signal, std::uint64_t hash = 14695981039346656037ull)
{
    for (std::size_t i = 0; i < signal.left.size(); ++i) {
        for (float sample : {signal.left[i], signal.right[i]}) {
            std::uint32_t bits;
            std::memcpy(&bits, &sample, sizeof bits);
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (bits >> (8 * byte)) & 0xFF;
                hash *= 1099511628211ull;
            }
        }
    }
    return hash;
}

bool allFinite(const Stereo& signal)
{
    for (std::size_t i = 0; i < signal.left.size(); ++i)
        if (!std::isfinite(signal.left[i]) || !std::isfinite(signal.right[i]))
            return false;
    return true;
}

// The factory program at 44 100 Hz fed an impulse (1.0 left, 0.5 right at
// frame 0): two seconds through processReplacing, then one second of silence
// through process into zeroed buffers, blocks of 512. The same bits on the
// native, 32-bit and 64-bit builds (all SSE arithmetic). After an intended
// change of the sound, run with ZT_PRINT_GOLDEN=1 and paste the new value.
constexpr std::uint64_t kGoldenImpulseHash = 0x8b61f0808f9b8963ull;

TEST(ReverbHost, FactoryImpulseResponseIsTheGoldenOne)
{
    auto plugin = startPlugin(44100.0f);
    ASSERT_TRUE(plugin);
    Stereo first = render(*plugin, impulse(2 * 44100), false);
    Stereo second = render(*plugin, Stereo(44100), true);
    std::uint64_t hash = hashOf(second, hashOf(first));
    if (std::getenv("ZT_PRINT_GOLDEN"))
        std::printf("kGoldenImpulseHash = 0x%016llxull\n", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kGoldenImpulseHash) << std::hex << hash;
    EXPECT_GT(std::fabs(first.left[30000]), 1e-6f) << "a tail, not silence";
}

TEST(ReverbHost, DryAloneIsTheInput)
{
    auto plugin = startPlugin(48000.0f);
    ASSERT_TRUE(plugin);
    plugin->setParameter(kER, 0.0f);
    plugin->setParameter(kReverb, 0.0f);
    EXPECT_EQ(plugin->parameterDisplay(kER), "-Inf");
    Stereo input = noise(5000, 3);
    Stereo output = render(*plugin, input, false, 100);
    EXPECT_EQ(output.left, input.left);
    EXPECT_EQ(output.right, input.right);
}

TEST(ReverbHost, ProcessAndProcessReplacingShareTheTail)
{
    auto replacing = startPlugin(44100.0f), adding = startPlugin(44100.0f);
    ASSERT_TRUE(replacing && adding);
    for (auto* plugin : {replacing.get(), adding.get()})
        plugin->setParameter(kMuteER, 1.0f);
    Stereo input = impulse(20000);
    EXPECT_EQ(hashOf(render(*replacing, input, false)), hashOf(render(*adding, input, true)));

    for (auto* plugin : {replacing.get(), adding.get()})
        plugin->setParameter(kMuteER, 0.0f);
    EXPECT_NE(hashOf(render(*replacing, input, false)), hashOf(render(*adding, input, true)))
        << "the reflections are taken one diffuser later in process";
}

TEST(ReverbHost, NonFiniteInputLeavesTheOutputFinite)
{
    auto plugin = startPlugin(48000.0f);
    ASSERT_TRUE(plugin);
    Stereo input = noise(48000, 5);
    input.left[1000] = std::numeric_limits<float>::quiet_NaN();
    input.right[1001] = std::numeric_limits<float>::infinity();
    input.left[1002] = -std::numeric_limits<float>::infinity();
    Stereo output = render(*plugin, input, false);
    EXPECT_TRUE(allFinite(output));
    EXPECT_GT(std::fabs(output.left.back()), 1e-6f);
}

TEST(ReverbHost, EveryRateFrom8kTo384kGivesAFiniteTail)
{
    for (float rate : {8000.0f, 22050.0f, 44100.0f, 96000.0f, 192000.0f, 384000.0f}) {
        auto plugin = startPlugin(rate);
        ASSERT_TRUE(plugin);
        plugin->setParameter(kRoomSize, 1.0f);
        Stereo output = render(*plugin, noise(static_cast<std::size_t>(rate / 4), 9), false);
        EXPECT_TRUE(allFinite(output)) << rate;
        EXPECT_GT(std::fabs(output.right.back()), 1e-6f) << rate;
    }
}

TEST(ReverbHost, UnusableRatesKeepThePreviousOne)
{
    auto reference = startPlugin(32000.0f), refused = startPlugin(32000.0f);
    ASSERT_TRUE(reference && refused);
    for (float rate : {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()})
        refused->setSampleRate(rate);
    refused->resume();
    Stereo input = impulse(16000);
    EXPECT_EQ(hashOf(render(*refused, input, false)), hashOf(render(*reference, input, false)));
}

// ---- sample-rate changes

// What the delay memory serves: above 0 and at most 8 x 192 kHz.
bool servable(float rate)
{
    return rate > 0.0f && rate <= 1536000.0f;
}

// A host that opens the plug-in, resumes it at the first rate and then sends
// each later rate between two blocks while resumed (the last block of each
// rate is 64 frames). Its twin is told the same by the book: suspend, the
// rate, resume, and refused rates not at all. Both must hear the same.
TEST(ReverbHost, RateChangesWhileResumedSoundAsSuspendRateResume)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> sequences[] = {
        {500000.0f, 44100.0f},
        {821000.0f, 44100.0f},
        {44100.0f, 384000.0f, 44100.0f},
        {48000.0f, nan, 0.0f, 500000.0f, 44100.0f},
    };
    for (const auto& rates : sequences) {
        SCOPED_TRACE(rates.size());
        auto resumed = startPlugin(rates[0]), byTheBook = startPlugin(rates[0]);
        ASSERT_TRUE(resumed && byTheBook);
        for (auto* plugin : {resumed.get(), byTheBook.get()}) {
            plugin->dispatch(vst::effOpen);
            plugin->setParameter(kRoomSize, 1.0f); // the farthest reflections
        }
        for (std::size_t step = 0; step < rates.size(); ++step) {
            if (step > 0) {
                resumed->setSampleRate(rates[step]);
                if (servable(rates[step])) {
                    byTheBook->suspend();
                    byTheBook->setSampleRate(rates[step]);
                    byTheBook->resume();
                }
            }
            Stereo input = impulse(2048);
            Stereo heard = render(*resumed, input, false, 64);
            EXPECT_TRUE(allFinite(heard)) << step;
            EXPECT_EQ(hashOf(heard), hashOf(render(*byTheBook, input, false, 64))) << step;
        }
    }
}

// A seeded stream of rates (refused ones among them), suspends, resumes,
// room sizes and blocks of every size through both entries: nothing but
// finite output, and under AddressSanitizer no word outside the memory.
TEST(ReverbHost, RandomRateAndResumeCallsLeaveTheOutputFinite)
{
    const float rates[] = {44100.0f,  8000.0f,   96000.0f, 384000.0f,
                           500000.0f, 821000.0f, 0.0f,     std::numeric_limits<float>::quiet_NaN()};
    auto plugin = startPlugin(44100.0f);
    ASSERT_TRUE(plugin);
    std::uint32_t seed = 5;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int call = 0; call < 2000; ++call) {
        switch (next(6)) {
        case 0:
            plugin->setSampleRate(rates[next(8)]);
            break;
        case 1:
            plugin->suspend();
            break;
        case 2:
            plugin->resume();
            break;
        case 3:
            plugin->setParameter(kRoomSize, static_cast<float>(next(100)) / 99.0f);
            break;
        default: {
            Stereo output = render(*plugin, noise(next(200), seed), next(2) == 0, 64);
            ASSERT_TRUE(allFinite(output)) << call;
        }
        }
    }
}

} // namespace
