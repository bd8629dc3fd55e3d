// Whole-block passes around the frame loop: the input peaks and the check for
// non-finite samples before it, the output peaks (and the adding of
// `process`) after it. Done four samples at a time where SSE2 is available,
// which keeps that work out of the recursive per-frame path.
#pragma once

#include <cstdint>

struct InputScan {
    float peak;     // largest |gain x sample| among the finite products
    bool allFinite; // no product is infinite or NaN
};
InputScan scanInput(const float* samples, std::int32_t count, float gain);

// Copies samples, writing 0 where gain x sample is not finite: such a sample
// is taken as silence, dry and wet alike.
void copyFinite(const float* samples, std::int32_t count, float gain, float* copy);

// Largest |sample|; NaN samples are passed over.
float peakOf(const float* samples, std::int32_t count);

// output += contribution, returning the largest |contribution|.
float addWithPeak(float* output, const float* contribution, std::int32_t count);
