/*
 * Streams a WAV file through the plug-in in blocks and writes the first two output channels,
 * gathering peaks, overs and timing on the way. Each pass of the loop fills the input buffers,
 * measures them, calls the chosen processing entry, then measures and writes the result and
 * reports progress. Once the file runs out, the same loop continues on silence until the tail is
 * done. A failed read or write returns its exit status at once, before the progress line is
 * finished or the time is stored.
 */
#include "tools/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace render {

namespace {

// peak is the maximum so far, so passing the last result back in carries it across blocks. A NaN
// sample leaves it unchanged, because std::max keeps its first argument when the comparison is
// false.
float peakOf(const float* samples, int frames, float peak)
{
    for (int i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// A sample of exactly 1.0 or -1.0 is still within full scale and is not counted.
std::uint64_t oversIn(const float* samples, int frames)
{
    std::uint64_t overs = 0;
    for (int i = 0; i < frames; ++i)
        if (samples[i] > 1.0f || samples[i] < -1.0f)
            ++overs;
    return overs;
}

} // namespace

int renderFile(host::HostedPlugin& plugin, wav::Reader& reader, wav::Writer& writer, Entry entry,
               int blockSize, std::uint64_t tailFrames, ProgressBar& progress, RenderStats* stats,
               std::string* error)
{
    vst::AEffect* effect = plugin.effect();
    // Every pin the plug-in declares gets a buffer, and at least two, so a
    // mono or stereo file always has somewhere to go; pins past the file's
    // channels are fed silence, except that mono feeds both of the first two.
    const int inputPins = std::max(2, effect->numInputs);
    const int outputPins = std::max(2, effect->numOutputs);
    const std::size_t frames = static_cast<std::size_t>(blockSize);
    std::vector<std::vector<float>> inputs(static_cast<std::size_t>(inputPins),
                                           std::vector<float>(frames));
    std::vector<std::vector<float>> outputs(static_cast<std::size_t>(outputPins),
                                            std::vector<float>(frames));
    std::vector<float*> inputPointers, outputPointers;
    for (auto& buffer : inputs)
        inputPointers.push_back(buffer.data());
    for (auto& buffer : outputs)
        outputPointers.push_back(buffer.data());
    const bool mono = reader.format().channels == 1;

    const std::uint64_t total = reader.frames() + tailFrames;
    std::uint64_t done = 0;
    stats->inputFrames = reader.frames();
    stats->tailFrames = tailFrames;
    auto started = std::chrono::steady_clock::now();
    while (done < total) {
        // The last block may be shorter: 1200 frames in blocks of 512 give counts of 512, 512 and
        // 176. blockSize must be at least 1, or done would stand still.
        int count = static_cast<int>(std::min<std::uint64_t>(frames, total - done));
        int fromFile = 0;
        if (reader.framesLeft() > 0) {
            long long got =
                reader.read(inputPointers.data(), static_cast<std::size_t>(count), error);
            if (got < 0)
                return kExitInput;
            fromFile = static_cast<int>(got);
        }
        const int fileChannels = reader.format().channels;
        if (mono)
            std::copy(inputPointers[0], inputPointers[0] + fromFile, inputPointers[1]);
        // The buffers are reused, so whatever the file did not fill in this block is cleared. With
        // 700 file frames, a long tail and blocks of 512, the second block holds 188 frames from
        // the file and 324 of silence, so the tail follows the last sample without a gap.
        for (int c = 0; c < inputPins; ++c) {
            bool fed = c < fileChannels || (mono && c == 1);
            float* buffer = inputPointers[static_cast<std::size_t>(c)];
            std::fill(buffer + (fed ? fromFile : 0), buffer + count, 0.0f);
        }
        for (int c = 0; c < 2; ++c)
            stats->channels[c].inputPeak = peakOf(inputPointers[static_cast<std::size_t>(c)], count,
                                                  stats->channels[c].inputPeak);

        if (entry == Entry::Accumulating) {
            // The accumulating entry adds to what the buffers hold; a host
            // clears them first.
            for (auto& buffer : outputs)
                std::fill(buffer.begin(), buffer.end(), 0.0f);
            plugin.process(inputPointers.data(), outputPointers.data(), count);
        } else {
            plugin.processReplacing(inputPointers.data(), outputPointers.data(), count);
        }

        for (int c = 0; c < 2; ++c) {
            const float* buffer = outputPointers[static_cast<std::size_t>(c)];
            stats->channels[c].outputPeak = peakOf(buffer, count, stats->channels[c].outputPeak);
            stats->channels[c].overFullScale += oversIn(buffer, count);
        }
        const float* planes[2] = {outputPointers[0], outputPointers[1]};
        if (!writer.write(planes, static_cast<std::size_t>(count), error))
            return kExitOutput;
        done += static_cast<std::uint64_t>(count);
        progress.update(done);
    }
    progress.finish();
    stats->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return kExitDone;
}

} // namespace render
