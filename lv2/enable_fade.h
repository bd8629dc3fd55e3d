// The host's bypass through the enabled port. Settled, it is the plug-in's
// own bypass: disabled, the input passes unchanged and the reverb stays as
// it was, to ring on where it stopped when enabled again. A change of the
// port fades between the two over a few milliseconds, since hosts that use
// the port leave the click-free switch to the plug-in.
#pragma once

#include "lv2/reverb_adapter.h"

#include <cstdint>

namespace lv2reverb {

class EnableFade {
public:
    static constexpr double kFadeSeconds = 0.01;

    void prepare(float sampleRate);
    // Settles at once in a state, with no fade: the state the host starts in.
    void settle(bool enabled);

    // One block through the reverb, fading when the state has changed.
    void run(ReverbCore& core, const float* inLeft, const float* inRight, float* outLeft,
             float* outRight, std::uint32_t frames, bool enabled, BlockPeaks* peaks);

private:
    void fadeChunk(ReverbCore& core, const float* inLeft, const float* inRight, float* outLeft,
                   float* outRight, std::uint32_t frames, bool enabled, BlockPeaks* peaks);

    // Faded blocks go in chunks through scratch copies of the input, which
    // the reverb may overwrite when the host shares buffers.
    static constexpr std::uint32_t kChunkFrames = 256;
    float dryLeft[kChunkFrames] = {};
    float dryRight[kChunkFrames] = {};
    std::int32_t fadeFrames = 1;
    std::int32_t position = 0; // 0: bypassed .. fadeFrames: the reverb alone
};

} // namespace lv2reverb
