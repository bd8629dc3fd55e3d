#include "clap/tail_estimate.h"

namespace clapreverb {

// Until the engine's own measure lands: the predelay and sixty decibels of
// decay at the largest bass multiplier, which bounds every band's decay.
std::int64_t reverbTailFrames(const std::int32_t (&values)[kNumParams], double sampleRate)
{
    double seconds = values[kPredelay] / 1000.0 + values[kDecay] / 10.0 * 3.0;
    return static_cast<std::int64_t>(seconds * sampleRate) + 1;
}

} // namespace clapreverb
