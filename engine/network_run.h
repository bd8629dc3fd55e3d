// One run of the reverb network: up to kMaxRunFrames frames through the
// input stage and the tank stage, by the vector path (four frames at a time,
// SSE2) where it applies, and by the scalar frame loop for the rest.
#pragma once

#include "engine/frame_loop.h"

#include <cstdint>

// Which frame loop runs the network.
enum class FramePath {
    kFastest,         // the vector path where the build has it, else the scalar loop
    kScalarReference, // the scalar loop alone, for comparison
};

// Whether the build has the vector path: every x86 build does (SSE2 is the
// baseline of x86-64 and the 32-bit build asks for it); others run scalar.
// A build with ZT_SCALAR_FRAME_PATH defined runs the scalar loop only, for
// the benchmark's comparison of whole plug-ins.
#if defined(__SSE2__) && !defined(ZT_SCALAR_FRAME_PATH)
constexpr bool kHasVectorPath = true;
#else
constexpr bool kHasVectorPath = false;
#endif

// Runs `count` frames, 0..kMaxRunFrames. `process` (kAccumulate) feeds the
// early reflections from the second input diffuser, `processReplacing` from
// the first; either writes the network's output to `out`, which may be `in`.
template <bool kAccumulate>
void runNetwork(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                const BlockConstants& constants, FramePath path, const float* const* in,
                float* const* out, std::int32_t count);
