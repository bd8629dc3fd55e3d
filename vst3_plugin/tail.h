// The length of the reverb's tail, for getTailSamples and the output's
// silence flags: until the engine's own measure lands, an estimate here.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

std::int64_t reverbTailFrames(const std::int32_t (&values)[kNumParams], double sampleRate);
