// Benchmark of the plug-in in one run: nanoseconds per frame (wall clock)
// against the same plug-in built with the scalar frame loop alone and, on
// Linux, against peer reverbs from Debian packages, all loaded side by side
// through the host harness; then, on Linux, instructions per frame under
// callgrind, with the CLAP plug-in beside the VST one. Under Wine the Windows builds run the
// timings against their own scalar build.
//   reverb_bench [--reps N]          everything
//   reverb_bench --timings           wall clock only
//   reverb_bench --instructions      callgrind only (Linux)
//   reverb_bench --plugin PATH --scalar-plugin PATH --clap-plugin PATH
//                                    other plug-in files
//   reverb_bench --run-one PATH CASE FRAMES   one plug-in over one case (what
//                                             callgrind runs; CASE noise512,
//                                             noise64 or silence)
#include "tools/bench/bench_cases.h"
#include "tools/bench/bench_run.h"
#include "tools/bench/bench_signals.h"
#include "tools/bench/bench_table.h"

#if !defined(_WIN32)
#include "tools/bench/bench_instructions.h"
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// These names are also keys: runTimings and runInstructionCounts recognise our builds by them and
// findContender looks peers up by them, so list and lookup must share one constant.
constexpr const char* kOurs = "ztReverb (factory program)";
constexpr const char* kOursScalar = "ztReverb, scalar frame loop";
constexpr const char* kOursClap = "ztReverb.clap (factory program)";
constexpr const char* kPlate = "Dragonfly Plate";
constexpr const char* kMVerb = "MVerb";

// Targets, printed and never asserted.
constexpr double kPlateRatioTarget = 0.50;
constexpr double kSmallBlockTarget = 1.15;
constexpr double kSilenceTarget = 1.10;
// An absolute count per frame, not a ratio, so it is printed without the "x".
constexpr double kInstructionTarget = 280.0;
constexpr double kClapRatioTarget = 1.02;

struct PluginFile {
    // Must be the constant itself for our builds: runInstructionCounts compares this pointer with
    // kOurs, kOursScalar and kOursClap, not the characters.
    const char* name;
    std::string path;
};

struct Options {
    std::string ours = ZT_PLUGIN_FILE;
    std::string oursScalar = ZT_SCALAR_PLUGIN_FILE;
    std::string oursClap = ZT_CLAP_PLUGIN_FILE;
    int reps = 15;
    bool timings = true;
    bool instructions = true;
};

// Our build comes first and the scalar one second. runTimings and runInstructionCounts rely on
// those two places, so new entries belong after them.
std::vector<PluginFile> pluginFiles(const Options& options)
{
    std::vector<PluginFile> files = {{kOurs, options.ours}, {kOursScalar, options.oursScalar}};
#if !defined(_WIN32)
    const std::vector<PluginFile> peers = {
        {kPlate, "/usr/lib/lxvst/DragonflyPlateReverb-vst.so"},
        {"Dragonfly Hall", "/usr/lib/lxvst/DragonflyHallReverb-vst.so"},
        {"Dragonfly Room", "/usr/lib/lxvst/DragonflyRoomReverb-vst.so"},
        {"Dragonfly Early Reflections", "/usr/lib/lxvst/DragonflyEarlyReflections-vst.so"},
        {kMVerb, "/usr/lib/vst/MVerb-vst.so"},
        {"MaFreeverb", "/usr/lib/vst/MaFreeverb-vst.so"},
    };
    files.insert(files.end(), peers.begin(), peers.end());
#endif
    return files;
}

bool fileExists(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

// Keeps the order of pluginFiles but leaves out whatever is absent or does not start, so a
// position in the result need not match the position in that list.
std::vector<Contender> loadContenders(const Options& options)
{
    std::vector<Contender> contenders;
    for (const PluginFile& file : pluginFiles(options)) {
        std::string error;
        if (!fileExists(file.path)) {
            std::fprintf(stderr, "skipped %s: %s not installed\n", file.name, file.path.c_str());
            continue;
        }
        auto plugin = startPlugin(file.path, 512, &error);
        if (!plugin) {
            std::fprintf(stderr, "skipped %s: %s\n", file.name, error.c_str());
            continue;
        }
        // The contender takes over the plug-in, which stays loaded until runTimings returns and
        // its vector goes; that keeps all of them side by side during the timings.
        contenders.push_back({file.name, file.path, std::move(plugin)});
    }
    return contenders;
}

// The index of a contender by name, or -1.
int findContender(const std::vector<Contender>& contenders, const std::string& name)
{
    for (std::size_t index = 0; index < contenders.size(); ++index)
        if (contenders[index].name == name)
            return static_cast<int>(index);
    return -1;
}

int runTimings(const Options& options)
{
    std::vector<Contender> contenders = loadContenders(options);
    // A skipped file moves the later ones up: without our build the scalar one would sit at index
    // 0. Size and names are therefore checked before 0 and 1 are used as fixed indices below.
    if (contenders.size() < 2 || contenders[0].name != kOurs || contenders[1].name != kOursScalar) {
        std::fprintf(stderr, "reverb_bench: cannot load %s and %s\n", options.ours.c_str(),
                     options.oursScalar.c_str());
        return 1;
    }
    std::printf("48 kHz stereo, processReplacing, %d repetitions of every case on every "
                "plug-in in turn, ns per stereo frame\n",
                options.reps);
    // Measured once; the tables and all the ratios below are taken from these same samples.
    const CaseSamples samples = runCases(contenders, options.reps);
    for (BenchCase which : kBenchCases)
        printCaseTable(std::string(caseTitle(which)) + " (" + std::to_string(caseSeconds(which)) +
                           " s)",
                       caseRows(samples, which, contenders));

    // Every ratio below is the median of the ratios within one repetition.
    const std::size_t ours = 0, scalar = 1;
    // The first case and plug-in are the numerator, the second the denominator: ratio(noise, ours,
    // noise, plate) is printed as ours / Dragonfly Plate.
    auto ratio = [&](BenchCase a, std::size_t first, BenchCase b, std::size_t second) {
        return pairedRatio(samples, a, first, b, second);
    };
    const BenchCase noise = BenchCase::kNoise512;
    std::printf("\nRatios: the median of the ratios within each repetition\n\n");
    // A peer that was not loaded gives -1, and its line is left out; the run still succeeds.
    if (int plate = findContender(contenders, kPlate); plate >= 0)
        printTarget("ours / Dragonfly Plate, noise, 512", ratio(noise, ours, noise, plate),
                    kPlateRatioTarget, "x");
    if (int mverb = findContender(contenders, kMVerb); mverb >= 0)
        printRatio("ours / MVerb, noise, 512", ratio(noise, ours, noise, mverb));
    for (BenchCase which : kBenchCases)
        printRatio(std::string("ours / scalar frame loop, ") + caseName(which),
                   ratio(which, ours, which, scalar));
    // The same plug-in on both sides, so what shows is the cost per call: 512 frames take one call
    // in large blocks and eight in blocks of 64.
    printTarget("ours: blocks of 64 / blocks of 512, noise",
                ratio(BenchCase::kNoise64, ours, noise, ours), kSmallBlockTarget, "x");
    printTarget("ours: silence after burst / noise, 512",
                ratio(BenchCase::kSilenceAfterBurst, ours, noise, ours), kSilenceTarget, "x");
    printRatio("scalar: blocks of 64 / blocks of 512, noise",
               ratio(BenchCase::kNoise64, scalar, noise, scalar));
    printRatio("scalar: silence after burst / noise, 512",
               ratio(BenchCase::kSilenceAfterBurst, scalar, noise, scalar));
    return 0;
}

#if !defined(_WIN32)
std::string selfPath()
{
    char self[4096];
    // readlink writes no terminating zero. One byte is held back for it, so length is at most 4095
    // and self[length] stays inside the buffer.
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::string();
    self[length] = 0;
    return self;
}

int runInstructionCounts(const Options& options)
{
    const std::string self = selfPath();
    std::vector<InstructionRow> rows;
    // The .clap third, beside the VST plug-in it must keep up with.
    std::vector<PluginFile> files = pluginFiles(options);
    // Position 2 is right after our two VST builds and moves the peers back by one; it needs
    // pluginFiles to return at least those two.
    files.insert(files.begin() + 2, PluginFile{kOursClap, options.oursClap});
    for (const PluginFile& file : files) {
        if (!fileExists(file.path))
            continue;
        // Ours over every case, the peers over noise in blocks of 512.
        const bool ours = file.name == kOurs || file.name == kOursScalar || file.name == kOursClap;
        // -1 marks a case as not counted. Peers keep it for blocks of 64 and for silence, which
        // are run for our builds alone.
        InstructionRow row{file.name, {-1.0, -1.0, -1.0}};
        // The case's enum value is the index into perFrame, so the enum order has to stay
        // noise512, noise64, silence, as the fixed indices 0, 1 and 2 below expect.
        for (BenchCase which : kBenchCases) {
            if (ours || which == BenchCase::kNoise512)
                row.perFrame[static_cast<int>(which)] =
                    instructionsPerFrame(self, file.path, which);
        }
        // Noise in blocks of 512 is the one case counted for every file, so it decides whether the
        // row is kept.
        if (row.perFrame[0] < 0.0) {
            std::fprintf(stderr, "skipped %s: callgrind run failed\n", file.name);
            continue;
        }
        rows.push_back(row);
    }
    if (rows.size() < 2 || rows[0].name != kOurs || rows[1].name != kOursScalar) {
        std::fprintf(stderr, "reverb_bench: callgrind could not run our plug-ins\n");
        return 1;
    }
    printInstructionTable(rows);
    // Points into the first row, so rows must not grow or be reordered from here on.
    const double* ours = rows[0].perFrame;
    std::printf("\n");
    printTarget("ours: instructions per frame, noise, 512", ours[0], kInstructionTarget, "");
    printRatio("ours / scalar frame loop, instructions, noise, 512", ours[0] / rows[1].perFrame[0]);
    printRatio("ours: instructions, blocks of 64 / blocks of 512", ours[1] / ours[0]);
    printRatio("ours: instructions, silence after burst / noise", ours[2] / ours[0]);
    // Without a counted .clap the third row may be a peer, hence the check by name as well as by
    // size.
    if (rows.size() > 2 && rows[2].name == kOursClap)
        for (BenchCase which : kBenchCases)
            printTarget(std::string("ours .clap / VST .so, instructions, ") + caseName(which),
                        rows[2].perFrame[static_cast<int>(which)] / ours[static_cast<int>(which)],
                        kClapRatioTarget, "x");
    return 0;
}
#endif

int usage()
{
    std::fprintf(stderr, "usage: reverb_bench [--reps N] [--timings | --instructions]\n"
                         "                    [--plugin PATH] [--scalar-plugin PATH]\n"
                         "                    [--clap-plugin PATH]\n"
                         "       reverb_bench --run-one PATH noise512|noise64|silence FRAMES\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int arg = 1; arg < argc; ++arg) {
        std::string option = argv[arg];
#if !defined(_WIN32)
        BenchCase which;
        // The child process started for callgrind ends here, before any benchmark begins. With too
        // few arguments or an unknown case, the option falls through to usage().
        if (option == "--run-one" && arg + 3 < argc && caseByName(argv[arg + 2], &which))
            return runOne(argv[arg + 1], which, std::atol(argv[arg + 3]));
#endif
        // Text that is no number reads as 0 and is raised to 1 repetition. An option whose value
        // is missing fails its test and ends in usage().
        if (option == "--reps" && arg + 1 < argc)
            options.reps = std::max(1, std::atoi(argv[++arg]));
        else if (option == "--plugin" && arg + 1 < argc)
            options.ours = argv[++arg];
        else if (option == "--scalar-plugin" && arg + 1 < argc)
            options.oursScalar = argv[++arg];
        else if (option == "--clap-plugin" && arg + 1 < argc)
            options.oursClap = argv[++arg];
        else if (option == "--timings")
            options.instructions = false;
        else if (option == "--instructions")
            options.timings = false;
        else
            return usage();
    }
    int status = 0;
    if (options.timings)
        status = runTimings(options);
#if !defined(_WIN32)
    // Counting is skipped when the timings failed, so their exit status is the one returned.
    if (status == 0 && options.instructions)
        status = runInstructionCounts(options);
#endif
    return status;
}
