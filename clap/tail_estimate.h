// The reverb's tail for the host, in frames: the one place the adapter asks
// for it.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

namespace clapreverb {

std::int64_t reverbTailFrames(const std::int32_t (&values)[kNumParams], double sampleRate);

} // namespace clapreverb
