// render: a command-line host that renders a WAV file through a VST 2.x
// effect plug-in. See usageText() for the command line.
#include "tools/host/vst_host.h"
#include "tools/render/parameter_values.h"
#include "tools/render/progress_bar.h"
#include "tools/render/render_options.h"
#include "tools/render/renderer.h"
#include "tools/wav/wav_reader.h"
#include "tools/wav/wav_writer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace render;

namespace {

int failWith(int status, const std::string& message)
{
    std::fprintf(stderr, "render: %s\n", message.c_str());
    return status;
}

std::string decibels(float peak)
{
    if (!(peak > 0.0f))
        return "  -inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f dBFS", 20.0 * std::log10(static_cast<double>(peak)));
    return text;
}

std::string describeFile(const wav::Format& format, std::uint64_t frames)
{
    char text[128];
    std::snprintf(text, sizeof text, "%u Hz, %s, %s, %.3f s", format.sampleRate,
                  format.channels == 1 ? "mono" : "stereo", wav::describe(format.sample),
                  static_cast<double>(frames) / format.sampleRate);
    return text;
}

// dlopen searches the library path for a bare file name; a user who names a
// file means the one in the current folder, as LoadLibrary finds it.
std::string modulePath(const std::string& path)
{
#if defined(_WIN32)
    return path;
#else
    return path.find('/') == std::string::npos ? "./" + path : path;
#endif
}

void listParameters(host::HostedPlugin& plugin)
{
    vst::AEffect* effect = plugin.effect();
    std::printf("%3s  %-16s %-6s %-10s %-10s %s\n", "#", "name", "unit", "lowest", "highest",
                "now");
    for (int i = 0; i < effect->numParams; ++i) {
        float current = plugin.getParameter(i);
        std::string now = plugin.parameterDisplay(i);
        plugin.setParameter(i, 0.0f);
        std::string lowest = plugin.parameterDisplay(i);
        plugin.setParameter(i, 1.0f);
        std::string highest = plugin.parameterDisplay(i);
        plugin.setParameter(i, current);
        std::printf("%3d  %-16s %-6s %-10s %-10s %s\n", i, plugin.parameterName(i).c_str(),
                    plugin.parameterLabel(i).c_str(), lowest.c_str(), highest.c_str(), now.c_str());
    }
}

// Applies the program and the Name=value settings, in that order.
int applySettings(host::HostedPlugin& plugin, const RenderOptions& options)
{
    vst::AEffect* effect = plugin.effect();
    if (options.program >= 0) {
        if (options.program >= effect->numPrograms)
            return failWith(kExitUsage, "the plug-in has no program " +
                                            std::to_string(options.program) + " (it has " +
                                            std::to_string(effect->numPrograms) + ")");
        plugin.dispatch(vst::effSetProgram, 0, options.program);
    }
    if (!options.quiet)
        std::printf("program  %d \"%s\"\n", static_cast<int>(plugin.dispatch(vst::effGetProgram)),
                    plugin.programName().c_str());
    for (const Assignment& assignment : options.assignments) {
        std::string error;
        int index = findParameter(plugin, assignment.name, &error);
        ParameterSetting setting;
        if (index < 0 || !findValue(plugin, index, assignment.value, &setting, &error))
            return failWith(kExitUsage, error);
        if (!options.quiet) {
            // The unit goes with numbers only: "75 Hz", but "OFF".
            std::string label = plugin.parameterLabel(index);
            bool numeric = !setting.shown.empty() &&
                           setting.shown.find_first_of("0123456789") != std::string::npos;
            std::string unit = numeric && !label.empty() ? " " + label : "";
            std::string note = setting.exact ? "" : " (the step nearest " + assignment.value + ")";
            std::printf("set      %s = %s%s%s\n", plugin.parameterName(index).c_str(),
                        setting.shown.c_str(), unit.c_str(), note.c_str());
        }
    }
    return kExitDone;
}

void printSummary(const RenderOptions& options, const wav::Writer& writer, const RenderStats& stats,
                  std::uint32_t sampleRate)
{
    const std::uint64_t frames = stats.inputFrames + stats.tailFrames;
    const double seconds = static_cast<double>(frames) / sampleRate;
    std::printf("output   %s: %s (%.3f s input + %.3f s tail)\n", options.outputPath.c_str(),
                wav::describe(options.outputFormat),
                static_cast<double>(stats.inputFrames) / sampleRate,
                static_cast<double>(stats.tailFrames) / sampleRate);
    std::printf("rendered %llu frames through %s in blocks of %d in %.2f s (%.0fx real time)\n",
                static_cast<unsigned long long>(frames),
                options.entry == Entry::Replacing ? "processReplacing" : "process",
                options.blockSize, stats.seconds,
                stats.seconds > 0.0 ? seconds / stats.seconds : 0.0);
    const char* names[2] = {"left ", "right"};
    const bool isFloat = options.outputFormat == wav::SampleFormat::Float32;
    for (int c = 0; c < 2; ++c) {
        const ChannelStats& channel = stats.channels[c];
        std::printf("%s    input peak %s   output peak %s   over full scale %llu", names[c],
                    decibels(channel.inputPeak).c_str(), decibels(channel.outputPeak).c_str(),
                    static_cast<unsigned long long>(channel.overFullScale));
        if (!isFloat)
            std::printf("   clipped %llu",
                        static_cast<unsigned long long>(writer.clippedSamples(c)));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    RenderOptions options;
    std::string error;
    if (!parseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "render: %s\n%s", error.c_str(), usageText());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return kExitDone;
    }

    auto plugin = host::HostedPlugin::load(modulePath(options.pluginPath), &error);
    if (!plugin) {
        if (error.find(options.pluginPath) == std::string::npos)
            error = options.pluginPath + ": " + error;
        return failWith(kExitPlugin, error);
    }
    vst::AEffect* effect = plugin->effect();
    plugin->dispatch(vst::effOpen);
    if (options.listParameters) {
        listParameters(*plugin);
        return kExitDone;
    }
    if (effect->numOutputs < 1)
        return failWith(kExitPlugin, options.pluginPath + ": the plug-in has no outputs");
    if (!(effect->flags & vst::effFlagsCanReplacing) && !options.entryGiven)
        options.entry = Entry::Accumulating;
    if (options.entry == Entry::Replacing && !(effect->flags & vst::effFlagsCanReplacing))
        return failWith(kExitPlugin,
                        options.pluginPath +
                            ": the plug-in has no processReplacing; try --entry process");

    wav::Reader reader;
    if (!reader.open(options.inputPath, &error))
        return failWith(kExitInput, error);
    const wav::Format& input = reader.format();
    if (!options.quiet)
        std::printf("input    %s: %s\n", options.inputPath.c_str(),
                    describeFile(input, reader.frames()).c_str());

    plugin->setSampleRate(static_cast<float>(input.sampleRate));
    plugin->setBlockSize(options.blockSize);
    int status = applySettings(*plugin, options);
    if (status != kExitDone)
        return status;

    const std::uint64_t tailFrames =
        static_cast<std::uint64_t>(std::llround(options.tailSeconds * input.sampleRate));
    const std::uint64_t totalBytes =
        (reader.frames() + tailFrames) * 2 * wav::bytesPerSample(options.outputFormat);
    if (totalBytes + 64 > wav::kMaxRiffBytes)
        return failWith(kExitOutput, options.outputPath + ": " + std::to_string(totalBytes) +
                                         " bytes of samples pass the 4 GB limit of a WAV file");

    wav::Writer writer;
    wav::Format output;
    output.channels = 2;
    output.sampleRate = input.sampleRate;
    output.sample = options.outputFormat;
    if (!writer.open(options.outputPath, output, &error))
        return failWith(kExitOutput, error);

    bool showProgress =
        options.progress == ProgressMode::Always ||
        (options.progress == ProgressMode::Auto && !options.quiet && stderrIsTerminal());
    ProgressBar progress(showProgress, reader.frames() + tailFrames, input.sampleRate);
    RenderStats stats;
    plugin->resume();
    status = renderFile(*plugin, reader, writer, options.entry, options.blockSize, tailFrames,
                        progress, &stats, &error);
    plugin->suspend();
    if (status != kExitDone) {
        writer.close(nullptr);
        return failWith(status, error);
    }
    if (!writer.close(&error))
        return failWith(kExitOutput, error);

    std::uint64_t nonFinite = writer.nonFiniteSamples(0) + writer.nonFiniteSamples(1);
    if (nonFinite)
        std::fprintf(stderr,
                     "render: the plug-in gave %llu NaN or infinite samples, written as 0\n",
                     static_cast<unsigned long long>(nonFinite));
    if (!options.quiet)
        printSummary(options, writer, stats, input.sampleRate);
    return kExitDone;
}
