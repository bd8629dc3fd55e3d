// ztReverbStandalone: runs a VST 2.x effect with its editor and a looping demo
// signal (or a WAV file), so that the plug-in can be tried without a DAW. On exit it prints
// what happened, for scripts and tests: the editor's size, the window's client
// size, the audio path and the blocks and peak levels that went through.
#include "tools/host/vst_host.h"
#include "tools/standalone/audio_stream.h"
#include "tools/standalone/demo_signal.h"
#include "tools/standalone/host_window.h"
#include "tools/standalone/options.h"
#include "tools/standalone/wav_loop.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int kDemoSampleRate = 44100;
constexpr int kBlockFrames = 512;

std::string programFolder()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    std::size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string baseName(const std::string& path)
{
    std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The window title: the plug-in's own name when it answers the request,
// otherwise the name of its file.
std::string titleFor(host::HostedPlugin* plugin, const std::string& path)
{
    char name[256] = {};
    plugin->dispatch(vst::effGetEffectName, 0, 0, name);
    return name[0] ? std::string(name) : baseName(path);
}

void printDecibels(const char* what, float peak)
{
    if (peak > 0.0f)
        std::printf("%s %.1f dBFS\n", what, 20.0 * std::log10(static_cast<double>(peak)));
    else
        std::printf("%s -inf dBFS\n", what);
}

} // namespace

int main(int argc, char** argv)
{
    standalone::Options options;
    std::string error;
    if (!standalone::parseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "ztReverbStandalone: %s\n%s", error.c_str(), standalone::usageText());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", standalone::usageText());
        return 0;
    }
    std::string path =
        options.pluginPath.empty() ? programFolder() + "ztReverbVST.dll" : options.pluginPath;

    int sampleRate = kDemoSampleRate;
    standalone::StereoLoop loop;
    if (options.wavPath.empty()) {
        loop = standalone::makeDemoLoop(sampleRate);
    } else if (!standalone::loadWavLoop(options.wavPath, &loop, &sampleRate, &error)) {
        std::fprintf(stderr, "ztReverbStandalone: %s\n", error.c_str());
        return 1;
    }

    auto plugin = host::HostedPlugin::load(path, &error);
    if (!plugin) {
        std::fprintf(stderr, "ztReverbStandalone: cannot load %s: %s\n", path.c_str(),
                     error.c_str());
        return 1;
    }
    plugin->dispatch(vst::effOpen);
    plugin->setSampleRate(static_cast<float>(sampleRate));
    plugin->setBlockSize(kBlockFrames);
    plugin->resume();

    standalone::AudioStream audio(plugin.get(), std::move(loop), sampleRate, kBlockFrames);
    audio.start(options.silent);
    const char* audioPath = audio.usesDevice() ? "waveOut device"
                            : options.silent   ? "silent (as asked)"
                                               : "silent (no audio device)";
    std::printf("audio: %s, %d Hz, blocks of %d frames\n", audioPath, sampleRate, kBlockFrames);
    std::fflush(stdout);

    standalone::HostWindowSettings settings;
    settings.title = titleFor(plugin.get(), path);
    settings.seconds = options.seconds;
    settings.screenshotPath = options.screenshotPath;
    settings.scalePercent = options.scalePercent;
    standalone::HostWindowResult result = standalone::runHostWindow(plugin.get(), settings);

    // The editor closed with the window; the audio stops before the plug-in
    // is switched off and closed, so that no block runs into a closed plug-in.
    audio.stop();
    plugin->suspend();
    plugin->close();

    std::printf("editor rectangle: %dx%d\n", result.editorWidth, result.editorHeight);
    std::printf("client area: %dx%d\n", result.clientWidth, result.clientHeight);
    std::printf("audio ran: %.2f s\n", audio.secondsRun());
    std::printf("blocks processed: %lld\n", audio.blocksProcessed());
    printDecibels("input peak:", audio.inputPeak());
    printDecibels("output peak:", audio.outputPeak());
    if (!options.screenshotPath.empty() && result.screenshotSaved)
        std::printf("screenshot: %s\n", options.screenshotPath.c_str());
    if (!result.error.empty()) {
        std::fprintf(stderr, "ztReverbStandalone: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
