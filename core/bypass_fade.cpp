/*
 * Moves a position one step per frame between 0 (dry) and fadeFrames (reverb alone) and crossfades
 * by it. A chunk takes its length from chunkFrames, then keepDry must copy the input before the
 * reverb runs, and mix blends against that copy and advances the position.
 */
#include "core/bypass_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

void BypassFade::prepare(float sampleRate)
{
    // Read before fadeFrames changes, as the position counts in the old length; a fade under way
    // settles as not bypassed.
    bool bypassed = position == 0;
    // At 44100 Hz this gives 441 frames; the minimum of 1 keeps the division in mix finite.
    fadeFrames = std::max(1, static_cast<int>(std::lround(sampleRate * kFadeSeconds)));
    settle(bypassed);
}

void BypassFade::settle(bool bypassed)
{
    position = target(bypassed);
}

std::int32_t BypassFade::chunkFrames(bool bypassed, std::int32_t remaining) const
{
    // The reverb runs on through the fade and not a frame further.
    std::int32_t toGo = std::abs(target(bypassed) - position);
    // A full fade of 441 frames goes as 256, then 185; once settled the result is 0.
    return std::min({kChunkFrames, remaining, toGo});
}

void BypassFade::keepDry(const float* left, const float* right, std::int32_t frames)
{
    // frames must not exceed kChunkFrames, the size of both buffers.
    std::memcpy(dryLeft, left, static_cast<std::size_t>(frames) * sizeof(float));
    std::memcpy(dryRight, right, static_cast<std::size_t>(frames) * sizeof(float));
}

void BypassFade::mix(float* left, float* right, std::int32_t frames, bool bypassed)
{
    const std::int32_t direction = bypassed ? -1 : 1;
    const float perFrame = 1.0f / static_cast<float>(fadeFrames);
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        // Stepped before use, so a fade to bypass ends on a purely dry frame.
        position = std::clamp(position + direction, 0, fadeFrames);
        if (position == fadeFrames)
            continue; // the reverb's own sample, untouched
        float wet = static_cast<float>(position) * perFrame;
        left[frame] = dryLeft[frame] + wet * (left[frame] - dryLeft[frame]);
        right[frame] = dryRight[frame] + wet * (right[frame] - dryRight[frame]);
    }
}
