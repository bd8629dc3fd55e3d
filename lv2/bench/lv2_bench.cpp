// lv2_bench [--reps N] [--frames N] [--block N]   wall clock
// lv2_bench --instructions [--block N]             instructions per frame
//                                                  under callgrind
// The LV2 bundle's cost per frame as lv2bench (lilv-utils) measures it,
// beside the native VST build's measured the same way in the same run:
// 48 kHz, both inputs on one silent buffer and both outputs on another, the
// factory settings, the frames in blocks of one size. Each run is a fresh
// process, lv2bench's and one of this program's own for the VST build, and
// runs alternate between the two so that both see the machine alike.
// Prints figures; it is no test.
#include "tools/bench/callgrind_count.h"
#include "tools/host/vst_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr float kRate = 48000.0f; // the rate lv2bench instantiates at

struct Options {
    bool vstOnce = false; // time one VST run in this process and print its seconds
    bool instructions = false;
    int reps = 9;
    long frames = 1 << 22; // lv2bench takes 1 << 19; more frames steady the figures
    int block = 512;
};

bool parseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--vst-once" || arg == "--instructions") {
            (arg == "--vst-once" ? options->vstOnce : options->instructions) = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        long value = std::strtol(argv[++i], nullptr, 10);
        if (value < 1)
            return false;
        if (arg == "--reps")
            options->reps = static_cast<int>(value);
        else if (arg == "--frames")
            options->frames = value;
        else if (arg == "--block")
            options->block = static_cast<int>(std::min(value, 65536L));
        else
            return false;
    }
    return true;
}

// The seconds a program prints on the line that holds `marker`, or a
// negative number when it fails.
double secondsFrom(const std::string& command, const char* marker)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1.0;
    char line[512];
    double seconds = -1.0;
    while (std::fgets(line, sizeof line, pipe))
        if (std::strstr(line, marker))
            seconds = std::strtod(line, nullptr);
    return pclose(pipe) == 0 ? seconds : -1.0;
}

std::string lv2benchSizes(const Options& options)
{
    return " -b " + std::to_string(options.block) + " -n " + std::to_string(options.frames);
}

// lv2bench's loop through the VST build: one resume, then whole blocks.
int timeVstOnce(const Options& options)
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_NATIVE_PLUGIN, &error);
    if (!plugin) {
        std::fprintf(stderr, "lv2_bench: %s\n", error.c_str());
        return 1;
    }
    plugin->dispatch(vst::effOpen);
    plugin->setSampleRate(kRate);
    plugin->setBlockSize(options.block);
    std::vector<float> in(static_cast<std::size_t>(options.block)),
        out(static_cast<std::size_t>(options.block));
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {out.data(), out.data()};
    plugin->resume();
    const long blocks = options.frames / options.block;
    auto start = std::chrono::steady_clock::now();
    for (long b = 0; b < blocks; ++b)
        plugin->processReplacing(inputs, outputs, options.block);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    plugin->suspend();
    std::printf("%f %s\n", elapsed.count(), ZT_NATIVE_PLUGIN);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// The difference of a short and a long run leaves out loading and set-up.
int countInstructions(Options options, const std::string& lv2Command, const std::string& vstCommand)
{
    const long shortRun = 48000, longRun = 3 * 48000;
    double counts[2][2]; // [lv2, vst][short, long]
    const long runs[2] = {shortRun, longRun};
    for (int run = 0; run < 2; ++run) {
        std::string lv2Sized = lv2Command, vstSized = vstCommand;
        const std::string wanted = " -n " + std::to_string(options.frames);
        lv2Sized.replace(lv2Sized.find(wanted), wanted.size(), " -n " + std::to_string(runs[run]));
        const std::string vstWanted = " --frames " + std::to_string(options.frames);
        vstSized.replace(vstSized.find(vstWanted), vstWanted.size(),
                         " --frames " + std::to_string(runs[run]));
        counts[0][run] = callgrindInstructions(lv2Sized);
        counts[1][run] = callgrindInstructions(vstSized);
        if (counts[0][run] < 0.0 || counts[1][run] < 0.0) {
            std::fprintf(stderr, "lv2_bench: callgrind could not run %s\n",
                         (counts[0][run] < 0.0 ? lv2Sized : vstSized).c_str());
            return 1;
        }
    }
    const double frames = static_cast<double>(longRun / options.block - shortRun / options.block) *
                          static_cast<double>(options.block);
    double lv2 = (counts[0][1] - counts[0][0]) / frames;
    double vst = (counts[1][1] - counts[1][0]) / frames;
    std::printf("Instructions per frame under callgrind, %.0f Hz, blocks of %d frames\n",
                static_cast<double>(kRate), options.block);
    std::printf("%-32s %16.1f\n", "ztReverb.lv2 through lv2bench", lv2);
    std::printf("%-32s %16.1f\n", "ztReverbVST.so, lv2bench's loop", vst);
    std::printf("%-32s %16.3f\n", "LV2 / VST", lv2 / vst);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: lv2_bench [--reps N] [--frames N] [--block N]\n"
                             "       lv2_bench --instructions [--block N]\n"
                             "       lv2_bench --vst-once [--frames N] [--block N]\n");
        return 2;
    }
    if (options.vstOnce)
        return timeVstOnce(options);
    setenv("LV2_PATH", ZT_LV2_PATH, 1);
    const std::string lv2Command =
        std::string(ZT_LV2BENCH) + lv2benchSizes(options) + " " + ZT_LV2_URI;
    const std::string vstCommand = std::string(argv[0]) + " --vst-once" + " --block " +
                                   std::to_string(options.block) + " --frames " +
                                   std::to_string(options.frames);

    if (options.instructions)
        return countInstructions(options, lv2Command, vstCommand);

    std::vector<double> lv2, vst;
    for (int rep = 0; rep < options.reps; ++rep) {
        double lv2Seconds = secondsFrom(lv2Command, ZT_LV2_URI);
        double vstSeconds = secondsFrom(vstCommand, ZT_NATIVE_PLUGIN);
        if (lv2Seconds < 0.0 || vstSeconds < 0.0) {
            std::fprintf(stderr, "lv2_bench: %s failed\n",
                         (lv2Seconds < 0.0 ? lv2Command : vstCommand).c_str());
            return 1;
        }
        lv2.push_back(lv2Seconds);
        vst.push_back(vstSeconds);
    }

    // lv2bench runs only whole blocks, and so does the VST loop.
    const double frames =
        static_cast<double>(options.frames / options.block) * static_cast<double>(options.block);
    auto nanoseconds = [&](double seconds) { return seconds * 1e9 / frames; };
    std::printf("%.0f Hz, blocks of %d frames, %.0f frames a run, %d runs each, alternating\n",
                static_cast<double>(kRate), options.block, frames, options.reps);
    std::printf("%-32s %16s %16s\n", "", "median ns/frame", "least ns/frame");
    std::printf("%-32s %16.2f %16.2f\n", "ztReverb.lv2 through lv2bench", nanoseconds(median(lv2)),
                nanoseconds(*std::min_element(lv2.begin(), lv2.end())));
    std::printf("%-32s %16.2f %16.2f\n", "ztReverbVST.so, lv2bench's loop",
                nanoseconds(median(vst)), nanoseconds(*std::min_element(vst.begin(), vst.end())));
    std::printf("%-32s %16.3f %16.3f\n", "LV2 / VST", median(lv2) / median(vst),
                *std::min_element(lv2.begin(), lv2.end()) /
                    *std::min_element(vst.begin(), vst.end()));
    return 0;
}
