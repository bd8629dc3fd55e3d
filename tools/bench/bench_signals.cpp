/*
 * Fills stereo signals of a given length with noise or zeros. The noise comes from one integer
 * generator whose state lives only for the call, so equal arguments give equal samples.
 */
#include "tools/bench/bench_signals.h"

namespace {

// xorshift32: cheap, reproducible everywhere, good enough for a test signal.
struct NoiseSource {
    std::uint32_t state;
    float next(float amplitude)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // 24 random bits to [-1, 1).
        float unit = static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
        return unit * amplitude;
    }
};

} // namespace

StereoSignal whiteNoise(std::int64_t frames, float amplitude, std::uint32_t seed)
{
    StereoSignal signal;
    signal.left.resize(static_cast<std::size_t>(frames));
    signal.right.resize(static_cast<std::size_t>(frames));
    // A zero state would stay zero through the shifts and make every sample -amplitude, so seed 0
    // becomes 1.
    NoiseSource noise{seed ? seed : 1u};
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        // Both channels draw from one sequence in turn, so they differ from each other.
        signal.left[static_cast<std::size_t>(frame)] = noise.next(amplitude);
        signal.right[static_cast<std::size_t>(frame)] = noise.next(amplitude);
    }
    return signal;
}

StereoSignal silence(std::int64_t frames)
{
    StereoSignal signal;
    signal.left.assign(static_cast<std::size_t>(frames), 0.0f);
    signal.right.assign(static_cast<std::size_t>(frames), 0.0f);
    return signal;
}
