/*
 * Loads a CLAP plug-in, activates it and feeds it one case's audio block by block, discarding the
 * output. runOneClap drives the order: load, activate, prelude if the case has one, then the
 * signal cut to the requested length. Both passes use the same instance, so whatever state the
 * prelude leaves carries into the signal.
 */
#include "tools/bench/bench_clap.h"

#include "tools/host/clap_host.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// The strict size test turns down a bare ".clap" and keeps the subtraction from wrapping on
// shorter paths; the match is case-sensitive.
bool isClapFile(const std::string& path)
{
    const std::string suffix = ".clap";
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

namespace {

void processSignal(claphost::HostedClap& plugin, const StereoSignal& signal, int blockFrames)
{
    std::vector<float> outLeft(static_cast<std::size_t>(blockFrames));
    std::vector<float> outRight(static_cast<std::size_t>(blockFrames));
    float* outputs[2] = {outLeft.data(), outRight.data()};
    const claphost::EventList none;
    for (std::int64_t done = 0; done < signal.frames(); done += blockFrames) {
        // The last block may be short: 100 frames in blocks of 64 run as 64, then 36.
        auto count =
            static_cast<std::uint32_t>(std::min<std::int64_t>(blockFrames, signal.frames() - done));
        float* inputs[2] = {const_cast<float*>(signal.left.data() + done),
                            const_cast<float*>(signal.right.data() + done)};
        plugin.process(inputs, outputs, count, none);
    }
}

} // namespace

int runOneClap(const std::string& path, BenchCase which, long frames, long signalFrames)
{
    const int block = caseBlockFrames(which);
    std::string error;
    auto plugin = claphost::HostedClap::load(path, &error);
    if (!plugin || !plugin->activate(kBenchRate, static_cast<std::uint32_t>(block))) {
        std::fprintf(stderr, "reverb_bench: %s\n", plugin ? "activate failed" : error.c_str());
        return 1;
    }
    if (caseHasPrelude(which))
        processSignal(*plugin, casePrelude(), block);
    // The same signal length for every count, so that only processing differs.
    StereoSignal signal = caseSignal(which, signalFrames);
    signal.left.resize(static_cast<std::size_t>(frames));
    signal.right.resize(static_cast<std::size_t>(frames));
    processSignal(*plugin, signal, block);
    return 0;
}
