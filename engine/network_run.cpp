/*
 * Runs one stretch of frames through the reverb, first in whole groups by the vector loop where
 * that is allowed, then the rest by the scalar loop. Each loop runs its input stage over all its
 * frames into a stack buffer, and only then its tank stage, which reads that buffer. Delay
 * positions and filter values pass from one loop to the next through `network` and `states`, so
 * the vector part has to come first.
 */
#include "engine/network_run.h"

#include "engine/vector_input_stage.h"
#include "engine/vector_tank_stage.h"

namespace {

// Calls run(stage) with the input stage for the block's choices: low cut on
// or off, early reflections on or off.
template <template <bool, bool, bool> class Stage, bool kAccumulate, typename Run>
void withInputStage(const Coefficients& c, Run&& run)
{
    // An exact zero turns a feature off for the whole run. The scalar input stage still updates
    // the low cut's state and writes the early-reflection line, so a later run that turns either
    // on finds current history.
    bool lowCut = c.lowCutCoef != 0.0f;
    bool early = c.earlyGain != 0.0f;
    if (lowCut && early)
        run(Stage<kAccumulate, true, true>());
    else if (lowCut)
        run(Stage<kAccumulate, true, false>());
    else if (early)
        run(Stage<kAccumulate, false, true>());
    else
        run(Stage<kAccumulate, false, false>());
}

// A function template cannot be a template template argument, so this empty type carries the three
// choices to withInputStage.
template <bool kFeedSecondDiffuser, bool kLowCut, bool kEarly> struct ScalarInputStage {
    template <typename... Args> void operator()(Args&&... args) const
    {
        frame_loop::runInputStage<kFeedSecondDiffuser, kLowCut, kEarly>(args...);
    }
};

// `count` must not exceed kMaxRunFrames, the size of the stage buffers. `kAccumulate` only picks
// the early-reflection feed here; the output is overwritten either way.
template <bool kAccumulate>
void runScalar(DelayNetwork& network, FilterStates& states, const Coefficients& c,
               const BlockConstants& constants, const float* inLeft, const float* inRight,
               float* outLeft, float* outRight, std::int32_t count)
{
    frame_loop::StageFrames stage;
    withInputStage<ScalarInputStage, kAccumulate>(
        c, [&](auto inputStage) { inputStage(network, states, c, inLeft, inRight, stage, count); });
    frame_loop::runTankStage(network, states, c, constants, stage, outLeft, outRight, count);
}

#if defined(__SSE2__)
template <bool kFeedSecondDiffuser, bool kLowCut, bool kEarly> struct VectorInputStage {
    template <typename... Args> void operator()(Args&&... args) const
    {
        vector_loop::runInputStage<kFeedSecondDiffuser, kLowCut, kEarly>(args...);
    }
};

// The length is given in groups, not frames.
template <bool kAccumulate>
void runVector(DelayNetwork& network, FilterStates& states, const Coefficients& c,
               const BlockConstants& constants, const float* inLeft, const float* inRight,
               float* outLeft, float* outRight, std::int32_t groups)
{
    vector_loop::GroupFrames frames;
    withInputStage<VectorInputStage, kAccumulate>(c, [&](auto inputStage) {
        inputStage(network, states, c, inLeft, inRight, frames, groups);
    });
    vector_loop::runTankStage(network, states, c, constants, frames, outLeft, outRight, groups);
}
#endif

} // namespace

template <bool kAccumulate>
void runNetwork(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                const BlockConstants& constants, FramePath path, const float* const* in,
                float* const* out, std::int32_t count)
{
    std::int32_t done = 0;
#if defined(__SSE2__)
    if (kHasVectorPath && path == FramePath::kFastest && network.fitsFrameGroups) {
        // Rounds down: with groups of four, 255 frames give 63 groups, so `done` becomes 252 and
        // the scalar loop takes the last 3.
        std::int32_t groups = count / vector_loop::kGroupFrames;
        runVector<kAccumulate>(network, states, c, constants, in[0], in[1], out[0], out[1], groups);
        done = groups * vector_loop::kGroupFrames;
    }
#else
    (void)path;
#endif
    // The frames after the last whole group, or all of them.
    if (done < count)
        runScalar<kAccumulate>(network, states, c, constants, in[0] + done, in[1] + done,
                               out[0] + done, out[1] + done, count - done);
}

// The template's body is visible only in this file, so both variants are instantiated here for
// other files to link to.
template void runNetwork<false>(DelayNetwork&, FilterStates&, const Coefficients&,
                                const BlockConstants&, FramePath, const float* const*,
                                float* const*, std::int32_t);
template void runNetwork<true>(DelayNetwork&, FilterStates&, const Coefficients&,
                               const BlockConstants&, FramePath, const float* const*, float* const*,
                               std::int32_t);
