/*
 * Switches a plug-in on, moves it to another block size and times it over a whole signal.
 * startPlugin comes first and leaves the plug-in resumed; restartPlugin ends in the same state.
 * processSignal sets no block size itself, so it needs the blockFrames last given to one of those
 * two.
 */
#include "tools/bench/bench_run.h"

#include <algorithm>
#include <chrono>
#include <vector>

std::unique_ptr<host::HostedPlugin> startPlugin(const std::string& path, int blockFrames,
                                                std::string* error)
{
    auto plugin = host::HostedPlugin::load(path, error);
    if (!plugin)
        return nullptr;
    plugin->dispatch(vst::effOpen);
    plugin->setSampleRate(kBenchRate);
    plugin->setBlockSize(blockFrames);
    plugin->resume();
    return plugin;
}

void restartPlugin(host::HostedPlugin& plugin, int blockFrames)
{
    plugin.suspend();
    plugin.setBlockSize(blockFrames);
    plugin.resume();
}

double processSignal(host::HostedPlugin& plugin, const StereoSignal& signal, int blockFrames)
{
    // Output buffers of one block, as hosts hand them out; the input is read
    // in place from the signal.
    std::vector<float> outLeft(static_cast<std::size_t>(blockFrames));
    std::vector<float> outRight(static_cast<std::size_t>(blockFrames));
    float* outputs[2] = {outLeft.data(), outRight.data()};
    const std::int64_t frames = signal.frames();

    // The output buffers are allocated before the clock starts, so the figure holds the block loop
    // alone. blockFrames must be positive, or done would never advance.
    auto begin = std::chrono::steady_clock::now();
    for (std::int64_t done = 0; done < frames; done += blockFrames) {
        // The last block may be short: 1000 frames in blocks of 512 give counts of 512 and 488.
        int count = static_cast<int>(std::min<std::int64_t>(blockFrames, frames - done));
        float* inputs[2] = {const_cast<float*>(signal.left.data() + done),
                            const_cast<float*>(signal.right.data() + done)};
        plugin.processReplacing(inputs, outputs, count);
    }
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - begin).count();
}
