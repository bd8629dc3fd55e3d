/*
 * Finds block peaks and screens out non-finite samples, keeping no state between calls. With SSE2
 * the two peak scans take four samples at a time from pointers of any alignment and fold the lanes
 * into one value; a scalar loop then carries on from the same index and peak. An empty block gives
 * a peak of 0.
 */
#include "engine/block_scan.h"

#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isFiniteProduct(float product)
{
    // Comparisons with NaN are false, so this one test rejects NaN as well as both infinities.
    return std::fabs(product) <= FLT_MAX;
}

// The scalar form of max: NaN never replaces the running peak.
float largerMagnitude(float peak, float sample)
{
    float magnitude = std::fabs(sample);
    return peak < magnitude ? magnitude : peak;
}

#if defined(__SSE2__)
const __m128 kAbsMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));

float horizontalMax(__m128 v)
{
    // Folds the halves, then the neighbours: (1, 5, 2, 3) becomes (2, 5, 2, 5), then 5 in every
    // lane.
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}
#endif

} // namespace

InputScan scanInput(const float* samples, std::int32_t count, float gain)
{
    float peak = 0.0f;
    bool allFinite = true;
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128 gains = _mm_set1_ps(gain), largest = _mm_set1_ps(FLT_MAX);
    __m128 peaks = _mm_setzero_ps();
    int nonFinite = 0;
    for (; i + 4 <= count; i += 4) {
        __m128 magnitude = _mm_and_ps(_mm_mul_ps(_mm_loadu_ps(samples + i), gains), kAbsMask);
        __m128 finite = _mm_cmple_ps(magnitude, largest);
        // The mask has a bit set per finite lane, and flipping it leaves the others: 0xB, with the
        // third lane infinite, gives 4.
        nonFinite |= _mm_movemask_ps(finite) ^ 0xF;
        // A non-finite lane is masked to 0 here, so it cannot raise the peak.
        peaks = _mm_max_ps(peaks, _mm_and_ps(magnitude, finite));
    }
    peak = horizontalMax(peaks);
    allFinite = nonFinite == 0;
#endif
    for (; i < count; ++i) {
        float product = gain * samples[i];
        if (isFiniteProduct(product))
            peak = largerMagnitude(peak, product);
        else
            allFinite = false;
    }
    return {peak, allFinite};
}

void copyFinite(const float* samples, std::int32_t count, float gain, float* copy)
{
    // The product is only tested; the sample is stored without the gain.
    for (std::int32_t i = 0; i < count; ++i)
        copy[i] = isFiniteProduct(gain * samples[i]) ? samples[i] : 0.0f;
}

float peakOf(const float* samples, std::int32_t count)
{
    float peak = 0.0f;
    std::int32_t i = 0;
#if defined(__SSE2__)
    __m128 peaks = _mm_setzero_ps();
    for (; i + 4 <= count; i += 4) {
        // maxps gives its second operand when either is NaN: the peak stays.
        __m128 magnitude = _mm_and_ps(_mm_loadu_ps(samples + i), kAbsMask);
        peaks = _mm_max_ps(magnitude, peaks);
    }
    peak = horizontalMax(peaks);
#endif
    for (; i < count; ++i)
        peak = largerMagnitude(peak, samples[i]);
    return peak;
}

float addWithPeak(float* output, const float* contribution, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        output[i] += contribution[i];
    return peakOf(contribution, count);
}
