#include "vst3_plugin/tail.h"

// The predelay, the room's longest path and the decay to 140 dB below the
// loudest level the gains allow (a decay time is 60 dB), at the bass
// multiplier where it exceeds 1.
std::int64_t reverbTailFrames(const std::int32_t (&values)[kNumParams], double sampleRate)
{
    const double decaySeconds = values[kDecay] / 10.0;
    const double bass = values[kBassMultiplier] > 10 ? values[kBassMultiplier] / 10.0 : 1.0;
    const double seconds = values[kPredelay] / 1000.0 + 0.25 + decaySeconds * bass * 152.0 / 60.0;
    return static_cast<std::int64_t>(seconds * sampleRate) + 1;
}
