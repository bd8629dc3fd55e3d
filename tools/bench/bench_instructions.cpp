/*
 * Finds a plug-in's instructions per frame by running the benchmark program under callgrind at two
 * lengths and dividing the difference. instructionsPerFrame starts both runs through --run-one
 * commands; runOne processes one case for a given length and hands .clap paths to runOneClap.
 */
#include "tools/bench/bench_instructions.h"
#include "tools/bench/callgrind_count.h"

#include "tools/bench/bench_clap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long kShortRun = 48000, kLongRun = 3 * 48000;

double countInstructions(const std::string& self, const std::string& path, BenchCase which,
                         long frames)
{
    return callgrindInstructions("'" + self + "' --run-one '" + path + "' " + caseName(which) +
                                 " " + std::to_string(frames));
}

} // namespace

double instructionsPerFrame(const std::string& self, const std::string& path, BenchCase which)
{
    double fewer = countInstructions(self, path, which, kShortRun);
    double more = countInstructions(self, path, which, kLongRun);
    if (fewer < 0.0 || more < 0.0)
        return -1.0;
    // Costs common to both runs, such as loading and the prelude, cancel out. With 5,000,000 fixed
    // and 100 per frame, the counts are 9,800,000 and 19,400,000; 9,600,000 over 96,000 frames
    // gives 100.
    return (more - fewer) / static_cast<double>(kLongRun - kShortRun);
}

int runOne(const std::string& path, BenchCase which, long frames)
{
    if (isClapFile(path))
        return runOneClap(path, which, frames, kLongRun);
    const int block = caseBlockFrames(which);
    std::string error;
    auto plugin = startPlugin(path, block, &error);
    if (!plugin) {
        std::fprintf(stderr, "reverb_bench: %s\n", error.c_str());
        return 1;
    }
    if (caseHasPrelude(which))
        processSignal(*plugin, casePrelude(), block);
    // The same signal length for every count, so that only processing differs.
    StereoSignal signal = caseSignal(which, kLongRun);
    // Trimmed only after generation; a count above kLongRun would be padded with zeros.
    signal.left.resize(static_cast<std::size_t>(frames));
    signal.right.resize(static_cast<std::size_t>(frames));
    processSignal(*plugin, signal, block);
    return 0;
}
