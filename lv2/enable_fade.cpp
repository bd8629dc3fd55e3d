/*
 * Crossfades between the input and the reverb's output when the enabled flag flips, and otherwise
 * hands the block to the reverb in one call. The counter position keeps the place in the fade from
 * block to block, so a fade may span several blocks or turn back midway without a jump. prepare
 * sets the length that the counter runs to, settle puts it at either end, and run moves it towards
 * the end that the flag asks for.
 */
#include "lv2/enable_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lv2reverb {

namespace {

void mergePeaks(const BlockPeaks& part, BlockPeaks* whole)
{
    whole->inputLeft = std::max(whole->inputLeft, part.inputLeft);
    whole->inputRight = std::max(whole->inputRight, part.inputRight);
    whole->outputLeft = std::max(whole->outputLeft, part.outputLeft);
    whole->outputRight = std::max(whole->outputRight, part.outputRight);
}

} // namespace

void EnableFade::prepare(float sampleRate)
{
    // 480 frames at 48000 Hz. At least 1, since fadeChunk divides by it.
    fadeFrames = std::max(1, static_cast<int>(std::lround(sampleRate * kFadeSeconds)));
    position = fadeFrames;
}

void EnableFade::settle(bool enabled)
{
    position = enabled ? fadeFrames : 0;
}

void EnableFade::run(ReverbCore& core, const float* inLeft, const float* inRight, float* outLeft,
                     float* outRight, std::uint32_t frames, bool enabled, BlockPeaks* peaks)
{
    const std::int32_t target = enabled ? fadeFrames : 0;
    *peaks = BlockPeaks{};
    std::uint32_t done = 0;
    while (position != target && done < frames) {
        // The reverb runs on through the fade and not a frame further.
        auto toGo = static_cast<std::uint32_t>(std::abs(target - position));
        // Limited by the scratch arrays, the block and the end of the fade: 480 frames to go in a
        // block of 1000 make chunks of 256 and 224, and leave 520 for the settled call below.
        std::uint32_t count = std::min({kChunkFrames, frames - done, toGo});
        BlockPeaks chunkPeaks;
        fadeChunk(core, inLeft + done, inRight + done, outLeft + done, outRight + done, count,
                  enabled, &chunkPeaks);
        mergePeaks(chunkPeaks, peaks);
        done += count;
    }
    // Settled: the reverb alone, or the bypass, over the rest of the block
    // (a block of no frames still lets the reverb take parameter changes).
    if (done < frames || frames == 0) {
        BlockPeaks restPeaks;
        core.process(inLeft + done, inRight + done, outLeft + done, outRight + done, frames - done,
                     !enabled, &restPeaks);
        mergePeaks(restPeaks, peaks);
    }
}

void EnableFade::fadeChunk(ReverbCore& core, const float* inLeft, const float* inRight,
                           float* outLeft, float* outRight, std::uint32_t frames, bool enabled,
                           BlockPeaks* peaks)
{
    std::memcpy(dryLeft, inLeft, frames * sizeof(float));
    std::memcpy(dryRight, inRight, frames * sizeof(float));
    // Not bypassed even while fading out, because the mix needs the reverb's output.
    core.process(inLeft, inRight, outLeft, outRight, frames, false, peaks);
    const std::int32_t direction = enabled ? 1 : -1;
    const float perFrame = 1.0f / static_cast<float>(fadeFrames);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // Stepping before mixing puts the last frame on the end itself: fading out, its wet share
        // is 0.
        position = std::clamp(position + direction, 0, fadeFrames);
        if (position == fadeFrames)
            continue; // the reverb's own sample, untouched
        float wet = static_cast<float>(position) * perFrame;
        outLeft[frame] = dryLeft[frame] + wet * (outLeft[frame] - dryLeft[frame]);
        outRight[frame] = dryRight[frame] + wet * (outRight[frame] - dryRight[frame]);
    }
}

} // namespace lv2reverb
