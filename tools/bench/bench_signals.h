// The deterministic test signals of the benchmark: the same samples on every
// run and for every plug-in.
#pragma once

#include <cstdint>
#include <vector>

struct StereoSignal {
    std::vector<float> left, right;
    std::int64_t frames() const { return static_cast<std::int64_t>(left.size()); }
};

// White noise, uniform in [-amplitude, amplitude], from a fixed seed.
StereoSignal whiteNoise(std::int64_t frames, float amplitude, std::uint32_t seed);
StereoSignal silence(std::int64_t frames);
