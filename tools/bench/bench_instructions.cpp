#include "tools/bench/bench_instructions.h"

#include "tools/bench/bench_clap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long kShortRun = 48000, kLongRun = 3 * 48000;

double countInstructions(const std::string& self, const std::string& path, BenchCase which,
                         long frames)
{
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null '" + self +
                          "' --run-one '" + path + "' " + caseName(which) + " " +
                          std::to_string(frames) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1.0;
    char line[512];
    double collected = -1.0;
    while (std::fgets(line, sizeof line, pipe)) {
        const char* found = std::strstr(line, "Collected :");
        if (found)
            collected = std::strtod(found + std::strlen("Collected :"), nullptr);
    }
    return pclose(pipe) == 0 ? collected : -1.0;
}

} // namespace

double instructionsPerFrame(const std::string& self, const std::string& path, BenchCase which)
{
    double fewer = countInstructions(self, path, which, kShortRun);
    double more = countInstructions(self, path, which, kLongRun);
    if (fewer < 0.0 || more < 0.0)
        return -1.0;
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
    signal.left.resize(static_cast<std::size_t>(frames));
    signal.right.resize(static_cast<std::size_t>(frames));
    processSignal(*plugin, signal, block);
    return 0;
}
