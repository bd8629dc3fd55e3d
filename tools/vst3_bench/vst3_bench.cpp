// vst3_bench                     instructions per frame under callgrind
// vst3_bench --run-one vst2|vst3 FRAMES   one plug-in over FRAMES frames
//                                         (what callgrind runs)
// The VST 3 bundle's cost per frame against the native VST 2.x build's,
// measured the same way in the same run: 48 kHz, white noise in blocks of
// 512 frames, the factory settings, each plug-in loaded as its hosts load it
// (the VST 3 one through the factory, with an empty parameter change list in
// every block, as hosts send it). Each count is the difference of a 1 s and a
// 3 s run, so that loading and set-up drop out. Prints figures; it is no
// test.
#include "tools/bench/callgrind_count.h"
#include "tools/host/vst3_host.h"
#include "tools/host/vst_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr long kShortRun = 48000, kLongRun = 3 * 48000;

std::vector<float> noise(long frames, std::uint32_t seed)
{
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (float& sample : samples) {
        seed = seed * 1664525u + 1013904223u;
        sample = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
    }
    return samples;
}

int runVst2(long frames, std::vector<float>& left, std::vector<float>& right)
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    if (!plugin) {
        std::fprintf(stderr, "vst3_bench: %s\n", error.c_str());
        return 1;
    }
    plugin->dispatch(vst::effOpen);
    plugin->setSampleRate(static_cast<float>(kRate));
    plugin->setBlockSize(kBlock);
    plugin->resume();
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    for (long at = 0; at + kBlock <= frames; at += kBlock) {
        float* in[2] = {left.data() + at, right.data() + at};
        float* out[2] = {outLeft.data(), outRight.data()};
        plugin->processReplacing(in, out, kBlock);
    }
    plugin->suspend();
    return 0;
}

int runVst3(long frames, std::vector<float>& left, std::vector<float>& right)
{
    std::string error;
    auto module = vst3host::Module::load(ZT_VST3_BUNDLE, &error);
    auto instance = module ? vst3host::Instance::create(*module, &error) : nullptr;
    if (!instance || !instance->start(kRate, kBlock)) {
        std::fprintf(stderr, "vst3_bench: %s\n", error.c_str());
        return 1;
    }
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    const std::vector<vst3host::Change> none;
    for (long at = 0; at + kBlock <= frames; at += kBlock) {
        float* in[2] = {left.data() + at, right.data() + at};
        float* out[2] = {outLeft.data(), outRight.data()};
        instance->process(in, out, kBlock, none);
    }
    return 0;
}

int runOne(const std::string& which, long frames)
{
    // The same signal length for every count, so that only processing differs.
    std::vector<float> left = noise(kLongRun, 1), right = noise(kLongRun, 2);
    if (which == "vst2")
        return runVst2(frames, left, right);
    if (which == "vst3")
        return runVst3(frames, left, right);
    return 2;
}

double instructionsOf(const std::string& self, const std::string& which, long frames)
{
    return callgrindInstructions("'" + self + "' --run-one " + which + " " +
                                 std::to_string(frames));
}

double perFrame(const std::string& self, const std::string& which)
{
    const double fewer = instructionsOf(self, which, kShortRun);
    const double more = instructionsOf(self, which, kLongRun);
    if (fewer < 0.0 || more < 0.0)
        return -1.0;
    const double frames = static_cast<double>(kLongRun / kBlock - kShortRun / kBlock) * kBlock;
    return (more - fewer) / frames;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--run-one") == 0)
        return runOne(argv[2], std::strtol(argv[3], nullptr, 10));
    if (argc != 1) {
        std::fprintf(stderr, "usage: vst3_bench\n       vst3_bench --run-one vst2|vst3 FRAMES\n");
        return 2;
    }
    const double vst2 = perFrame(argv[0], "vst2");
    const double vst3 = perFrame(argv[0], "vst3");
    if (vst2 < 0.0 || vst3 < 0.0) {
        std::fprintf(stderr, "vst3_bench: callgrind could not run (is valgrind installed?)\n");
        return 1;
    }
    std::printf("Instructions per frame under callgrind, %.0f Hz, white noise in blocks of %d\n",
                kRate, kBlock);
    std::printf("%-34s %12.1f\n", "ztReverbVST.so (VST 2.x)", vst2);
    std::printf("%-34s %12.1f\n", "ztReverb.vst3 (VST 3)", vst3);
    std::printf("%-34s %12.4f\n", "VST 3 / VST 2.x", vst3 / vst2);
    return 0;
}
