// Benchmark of our native plug-in against peer reverbs from Debian packages,
// all loaded in the same run through the host harness:
//   reverb_bench [--reps N] [--plugin PATH]   wall-clock table
//   reverb_bench --instructions               instructions per frame under callgrind
//   reverb_bench --run-one PATH FRAMES        one plug-in over FRAMES frames of
//                                             noise (what --instructions runs)
#include "tools/bench/bench_run.h"
#include "tools/bench/bench_signals.h"
#include "tools/bench/bench_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLargeBlock = 512;
constexpr int kSmallBlock = 64;
constexpr float kNoiseAmplitude = 0.5f;
constexpr std::uint32_t kNoiseSeed = 0x5eed1234u;

struct PluginFile {
    const char* name;
    std::string path;
};

std::vector<PluginFile> pluginFiles(const std::string& ours)
{
    return {
        {"ztReverb (factory program)", ours},
        {"Dragonfly Plate", "/usr/lib/lxvst/DragonflyPlateReverb-vst.so"},
        {"Dragonfly Hall", "/usr/lib/lxvst/DragonflyHallReverb-vst.so"},
        {"Dragonfly Room", "/usr/lib/lxvst/DragonflyRoomReverb-vst.so"},
        {"Dragonfly Early Reflections", "/usr/lib/lxvst/DragonflyEarlyReflections-vst.so"},
        {"MVerb", "/usr/lib/vst/MVerb-vst.so"},
        {"MaFreeverb", "/usr/lib/vst/MaFreeverb-vst.so"},
    };
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<Contender> loadContenders(const std::string& ours)
{
    std::vector<Contender> contenders;
    for (const PluginFile& file : pluginFiles(ours)) {
        std::string error;
        if (!fileExists(file.path)) {
            std::fprintf(stderr, "skipped %s: %s not installed\n", file.name, file.path.c_str());
            continue;
        }
        auto plugin = startPlugin(file.path, kLargeBlock, &error);
        if (!plugin) {
            std::fprintf(stderr, "skipped %s: %s\n", file.name, error.c_str());
            continue;
        }
        contenders.push_back({file.name, file.path, std::move(plugin)});
    }
    return contenders;
}

// One case: every contender processes the same signal once untimed, then
// repetitions alternate between contenders so that they share the machine's
// moods alike. `prelude`, when given, is processed untimed before each timed
// pass (the burst before the silence).
std::vector<CaseRow> runCase(std::vector<Contender>& contenders, int blockFrames,
                             const StereoSignal& timed, const StereoSignal* prelude, int reps)
{
    std::vector<std::vector<double>> samples(contenders.size());
    for (Contender& contender : contenders) {
        restartPlugin(*contender.plugin, blockFrames);
        processSignal(*contender.plugin, prelude ? *prelude : timed, blockFrames);
    }
    for (int rep = 0; rep < reps; ++rep) {
        for (std::size_t which = 0; which < contenders.size(); ++which) {
            host::HostedPlugin& plugin = *contenders[which].plugin;
            if (prelude)
                processSignal(plugin, *prelude, blockFrames);
            double ns = processSignal(plugin, timed, blockFrames);
            samples[which].push_back(ns / static_cast<double>(timed.frames()));
        }
    }
    std::vector<CaseRow> rows;
    for (std::size_t which = 0; which < contenders.size(); ++which)
        rows.push_back({contenders[which].name, spreadOf(samples[which])});
    return rows;
}

const CaseRow* findRow(const std::vector<CaseRow>& rows, const std::string& name)
{
    for (const CaseRow& row : rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

int runTimings(const std::string& ours, int reps)
{
    std::vector<Contender> contenders = loadContenders(ours);
    if (contenders.empty() || contenders.front().path != ours) {
        std::fprintf(stderr, "reverb_bench: cannot load %s\n", ours.c_str());
        return 1;
    }
    const std::int64_t rate = static_cast<std::int64_t>(kBenchRate);
    StereoSignal noise = whiteNoise(10 * rate, kNoiseAmplitude, kNoiseSeed);
    StereoSignal burst = whiteNoise(2 * rate, 1.0f, kNoiseSeed + 1);
    StereoSignal quiet = silence(60 * rate);

    std::printf("48 kHz stereo, processReplacing, %d repetitions, ns per stereo frame\n", reps);
    auto large = runCase(contenders, kLargeBlock, noise, nullptr, reps);
    printCaseTable("White noise, blocks of 512 frames (10 s)", large);
    auto small = runCase(contenders, kSmallBlock, noise, nullptr, reps);
    printCaseTable("White noise, blocks of 64 frames (10 s)", small);
    auto quietRows = runCase(contenders, kLargeBlock, quiet, &burst, (reps + 2) / 3);
    printCaseTable("Silence after a burst of full-scale noise, blocks of 512 (60 s)", quietRows);

    std::printf("\n");
    const double oursLarge = large.front().nsPerFrame.median;
    if (const CaseRow* plate = findRow(large, "Dragonfly Plate"))
        printTarget("ours / Dragonfly Plate, noise, 512", oursLarge / plate->nsPerFrame.median,
                    0.75, "x");
    printTarget("ours: silence after burst / noise, 512",
                quietRows.front().nsPerFrame.median / oursLarge, 1.10, "x");
    printTarget("ours: blocks of 64 / blocks of 512, noise",
                small.front().nsPerFrame.median / oursLarge, 1.15, "x");
    return 0;
}

// Instructions of a run of `frames` frames, counted by callgrind in a child
// process; -1 when valgrind is missing or fails.
double countInstructions(const std::string& self, const std::string& path, long frames)
{
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null '" + self +
                          "' --run-one '" + path + "' " + std::to_string(frames) + " 2>&1";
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

int runInstructionCounts(const std::string& self, const std::string& ours)
{
    // The difference of two runs leaves out loading, allocation and set-up.
    const long shortRun = 48000, longRun = 3 * 48000;
    std::vector<InstructionRow> rows;
    for (const PluginFile& file : pluginFiles(ours)) {
        if (!fileExists(file.path))
            continue;
        double fewer = countInstructions(self, file.path, shortRun);
        double more = countInstructions(self, file.path, longRun);
        if (fewer < 0.0 || more < 0.0) {
            std::fprintf(stderr, "skipped %s: callgrind run failed\n", file.name);
            continue;
        }
        rows.push_back({file.name, (more - fewer) / static_cast<double>(longRun - shortRun)});
        std::fflush(stdout);
    }
    if (rows.empty() || rows.front().name != pluginFiles(ours).front().name) {
        std::fprintf(stderr, "reverb_bench: callgrind could not run our plug-in\n");
        return 1;
    }
    printInstructionTable(rows);
    std::printf("\n");
    printTarget("ours: instructions per frame", rows.front().perFrame, 540.0, "");
    return 0;
}

int runOne(const std::string& path, long frames)
{
    std::string error;
    auto plugin = startPlugin(path, kLargeBlock, &error);
    if (!plugin) {
        std::fprintf(stderr, "reverb_bench: %s\n", error.c_str());
        return 1;
    }
    // The same signal length for every count, so that only processing differs.
    StereoSignal noise = whiteNoise(3 * 48000, kNoiseAmplitude, kNoiseSeed);
    noise.left.resize(static_cast<std::size_t>(frames));
    noise.right.resize(static_cast<std::size_t>(frames));
    processSignal(*plugin, noise, kLargeBlock);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: reverb_bench [--reps N] [--plugin PATH] [--instructions]\n"
                         "       reverb_bench --run-one PATH FRAMES\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string ours = ZT_NATIVE_PLUGIN;
    int reps = 15;
    bool instructions = false;
    for (int arg = 1; arg < argc; ++arg) {
        std::string option = argv[arg];
        if (option == "--run-one" && arg + 2 < argc)
            return runOne(argv[arg + 1], std::atol(argv[arg + 2]));
        if (option == "--reps" && arg + 1 < argc)
            reps = std::max(1, std::atoi(argv[++arg]));
        else if (option == "--plugin" && arg + 1 < argc)
            ours = argv[++arg];
        else if (option == "--instructions")
            instructions = true;
        else
            return usage();
    }
    if (instructions) {
        char self[4096];
        ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0)
            return usage();
        self[length] = 0;
        return runInstructionCounts(self, ours);
    }
    return runTimings(ours, reps);
}
