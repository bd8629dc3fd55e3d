// The click-free bypass: a change of the switch fades between the reverb and
// the dry input over a few milliseconds. Settled, it is the plain bypass:
// bypassed, the input passes unchanged and the reverb stays as it was, to
// ring on where it stopped when switched back. The fade only keeps its
// position and mixes; PluginCore runs the reverb through it.
#pragma once

#include <cstdint>

class BypassFade {
public:
    static constexpr double kFadeSeconds = 0.01;
    // Faded blocks go in chunks through scratch copies of the input, which
    // the reverb may overwrite when the host shares buffers.
    static constexpr std::int32_t kChunkFrames = 256;

    void prepare(float sampleRate);
    // Settles at once in a state, with no fade: the state a host starts in.
    void settle(bool bypassed);
    bool isSettled(bool bypassed) const { return position == target(bypassed); }
    // Frames of the next faded chunk: no more than remain of the fade.
    std::int32_t chunkFrames(bool bypassed, std::int32_t remaining) const;

    // Keeps the chunk's dry input before the reverb runs over it.
    void keepDry(const float* left, const float* right, std::int32_t frames);
    // Mixes the kept dry input into the reverb's output, a frame's step of
    // the fade at a time.
    void mix(float* left, float* right, std::int32_t frames, bool bypassed);

private:
    std::int32_t target(bool bypassed) const { return bypassed ? 0 : fadeFrames; }

    float dryLeft[kChunkFrames] = {};
    float dryRight[kChunkFrames] = {};
    std::int32_t fadeFrames = 1;
    std::int32_t position = 1; // 0: bypassed .. fadeFrames: the reverb alone
};
