// The tank stage of the vector path (frame steps 13 to 19), four frames at a
// time: one loop over the run's groups, since the two halves feed each other.
//
// Within a group the frames may go step by step instead of frame by frame,
// because every word a step reads was written before the group began (each
// line is at least 4 words long, line 7 at least 5, see frameGroupsFit):
// half A reads line 11 at the index B writes after it, half B reads line 7
// one word behind the index A writes. So a group reads both halves' inputs
// first, runs the chains of the low shelves and damping filters (scalar,
// frame by frame, the two halves side by side so that their chains overlap),
// then each half's lines, and reads the output taps last, after every line
// has been written for all four frames: a tap at offset k reads the word
// written k - 1 frames before, which for 1 <= k <= length - 3 is the word
// the scalar loop reads.
#pragma once

#if defined(__SSE2__)

#include "engine/vector_kernels.h"

#include <cstdint>

namespace vector_loop {

using frame_loop::kFirstTankLine;
using frame_loop::kNumTankLines;
using frame_loop::TankCursors;

// The words a tank group touches, one access each: the plain reads and writes
// of the eight tank lines, half B's feed from line 7 (read after the line has
// been stepped), and the fourteen output taps.
constexpr int kFeedBAccess = kNumTankLines;
constexpr int kFirstLeftTap = kFeedBAccess + 1;
constexpr int kFirstRightTap = kFirstLeftTap + kNumOutputTaps;
constexpr int kNumTankAccesses = kFirstRightTap + kNumOutputTaps;

constexpr int lineAccess(int line)
{
    return line - kFirstTankLine;
}

// The tank line (0..7, see lineAccess) that each access reads.
constexpr int accessLine(int access)
{
    if (access < kNumTankLines)
        return access;
    if (access == kFeedBAccess)
        return lineAccess(kTankDelayA2);
    if (access < kFirstRightTap)
        return lineAccess(outTapsLeft[access - kFirstLeftTap].line);
    return lineAccess(outTapsRight[access - kFirstRightTap].line);
}

// Where each access reads, as the delta from its line's index (see
// wordPosition): 0 for the plain reads and writes, -1 for the feed, the
// offset less one for a tap (fixed for a run).
struct TapDeltas {
    std::ptrdiff_t left[kNumOutputTaps], right[kNumOutputTaps];
};

template <int kAccess> std::ptrdiff_t deltaOf(const TapDeltas& taps)
{
    if constexpr (kAccess < kNumTankLines)
        return 0;
    else if constexpr (kAccess == kFeedBAccess)
        return -1;
    else if constexpr (kAccess < kFirstRightTap)
        return taps.left[kAccess - kFirstLeftTap];
    else
        return taps.right[kAccess - kFirstRightTap];
}

// Calls f(line, delta, access) for every access, its line and access known
// at compile time.
template <typename F>
ZT_ALWAYS_INLINE void forEachAccess(TankCursors& tank, const TapDeltas& taps, F&& f)
{
    frame_loop::forEachIndex<kNumTankAccesses>([&](auto accessIndex) {
        constexpr int access = static_cast<int>(decltype(accessIndex)::value);
        f(tank.lines[accessLine(access)], deltaOf<access>(taps), access);
    });
}

// The words of a span's groups: consecutive, `back` words below the span's
// first group.
struct SpanWords {
    float* const* first;
    std::ptrdiff_t back;
    template <int kAccess> ConsecutiveWords at() const
    {
        return ConsecutiveWords{first[kAccess] + back};
    }
};

struct TankConstants {
    Group decayGain, tankDiff1, tankDiff2, reverbGain, width;
    Group tapWeightsLeft[kNumOutputTaps], tapWeightsRight[kNumOutputTaps];
    float bassShelf, crossoverCoef, dampCoef;
};

// The states of the two halves' chains.
struct TankChains {
    float shelfInA, shelfOutA, dampA;
    float shelfInB, shelfOutB, dampB;
};

// Frame steps 13.2, 13.3, 14.2 and 14.3 for the four frames of a group: the
// low shelf's all-pass and the damping low-pass of each half, each chaining
// to the frame before, with the scalar loop's expressions. In: both halves'
// inputs b and the tank input; out: the damping states, frame by frame.
ZT_ALWAYS_INLINE void runChains(TankChains& s, const TankConstants& k, Group inA, Group inB,
                                Group tankIn, Group* outA, Group* outB)
{
    const float bassShelf = k.bassShelf, crossoverCoef = k.crossoverCoef, dampCoef = k.dampCoef;
    float dampA[kGroupFrames], dampB[kGroupFrames];
    frame_loop::forEachIndex<kGroupFrames>([&](auto frame) {
        constexpr int index = decltype(frame)::value;
        constexpr int lane = laneOf(index);
        float tin = laneValue<lane>(tankIn);
        float bA = laneValue<lane>(inA);
        float bB = laneValue<lane>(inB);
        float shelfA = crossoverCoef * (bA - s.shelfOutA) + s.shelfInA;
        float shelfB = crossoverCoef * (bB - s.shelfOutB) + s.shelfInB;
        s.shelfOutA = shelfA;
        s.shelfInA = bA;
        s.shelfOutB = shelfB;
        s.shelfInB = bB;
        float shelvedA = bA + bassShelf * (bA + shelfA);
        float shelvedB = bB + bassShelf * (bB + shelfB);
        s.dampA += (tin + shelvedA - s.dampA) * dampCoef;
        s.dampB += (tin + shelvedB - s.dampB) * dampCoef;
        dampA[index] = s.dampA;
        dampB[index] = s.dampB;
    });
    // Back into line order: the last frame in lane 0.
    *outA = _mm_setr_ps(dampA[3], dampA[2], dampA[1], dampA[0]);
    *outB = _mm_setr_ps(dampB[3], dampB[2], dampB[1], dampB[0]);
}

// The reverb of one channel for a group, as frame_loop::outputSum: each tap's
// four words, weighted unless unweighted, added or subtracted in table order.
template <const OutputTap (&kTaps)[kNumOutputTaps], int kFirstAccess, typename Words>
ZT_ALWAYS_INLINE Group outputSum(const Words& words, const Group* weights)
{
    Group sum = _mm_setzero_ps();
    frame_loop::forEachIndex<kNumOutputTaps>([&](auto tapIndex) {
        constexpr std::size_t index = decltype(tapIndex)::value;
        constexpr OutputTap tap = kTaps[index];
        Group value = words.template at<kFirstAccess + static_cast<int>(index)>().load();
        if constexpr (tap.blend != 1.0)
            value = _mm_mul_ps(weights[index], value);
        sum = signedTerm<index == 0, tap.negative>(sum, value);
    });
    return sum;
}

// Frame steps 13 to 19 for one group.
template <typename Words>
ZT_ALWAYS_INLINE void tankGroup(const Words& words, const TankConstants& k, TankChains& chains,
                                const GroupFrames& frames, std::int32_t group, float* outLeft,
                                float* outRight)
{
    const std::int32_t at = group * kGroupFrames;
    const Group g = k.decayGain;

    // 13.1 and 14.1: both halves' inputs, before either half writes.
    Group inA = _mm_mul_ps(g, words.template at<lineAccess(kTankDelayB2)>().load());
    Group inB = _mm_mul_ps(g, words.template at<kFeedBAccess>().load());
    Group dampA, dampB;
    runChains(chains, k, inA, inB, _mm_load_ps(frames.stage.tankIn + at), &dampA, &dampB);

    // 13.4 to 13.7: half A's diffusers and delays.
    Group y4 =
        diffuse(words.template at<lineAccess(kTankDiffuserA1)>(), k.tankDiff1, k.tankDiff1, dampA);
    const auto delayA1 = words.template at<lineAccess(kTankDelayA1)>();
    Group d5 = delayA1.load();
    delayA1.store(y4);
    Group y6 = diffuse(words.template at<lineAccess(kTankDiffuserA2)>(), k.tankDiff2, k.tankDiff2,
                       _mm_mul_ps(g, d5));
    words.template at<lineAccess(kTankDelayA2)>().store(y6);

    // 14.4 to 14.7: half B's.
    Group y8 =
        diffuse(words.template at<lineAccess(kTankDiffuserB1)>(), k.tankDiff1, k.tankDiff1, dampB);
    const auto delayB1 = words.template at<lineAccess(kTankDelayB1)>();
    Group d9 = delayB1.load();
    delayB1.store(y8);
    Group y10 = diffuse(words.template at<lineAccess(kTankDiffuserB2)>(), k.tankDiff2, k.tankDiff2,
                        _mm_mul_ps(g, d9));
    words.template at<lineAccess(kTankDelayB2)>().store(y10);

    // 15 to 19: the taps, the wet mix, width and dry.
    Group left = outputSum<outTapsLeft, kFirstLeftTap>(words, k.tapWeightsLeft);
    Group right = outputSum<outTapsRight, kFirstRightTap>(words, k.tapWeightsRight);
    Group wetL =
        _mm_add_ps(_mm_mul_ps(k.reverbGain, left), _mm_load_ps(frames.stage.earlyLeft + at));
    Group wetR =
        _mm_add_ps(_mm_mul_ps(k.reverbGain, right), _mm_load_ps(frames.stage.earlyRight + at));
    Group mid = _mm_add_ps(wetL, wetR);
    Group side = _mm_mul_ps(_mm_sub_ps(wetL, wetR), k.width);
    storeHostFrames(outLeft + at,
                    _mm_add_ps(_mm_add_ps(mid, side), _mm_load_ps(frames.stage.dryLeft + at)));
    storeHostFrames(outRight + at,
                    _mm_add_ps(_mm_sub_ps(mid, side), _mm_load_ps(frames.stage.dryRight + at)));
}

// The tank's positions and states between the vector loop's locals and the
// network's fields.
inline void syncTank(DelayNetwork& network, FilterStates& states, const TankCursors& tank,
                     const TankChains& chains)
{
    frame_loop::forEachIndex<kNumTankLines>([&](auto line) {
        frame_loop::storeIndex(network.lines[kFirstTankLine + line], tank.lines[line]);
    });
    states.shelfInA = chains.shelfInA;
    states.shelfOutA = chains.shelfOutA;
    states.dampStateA = chains.dampA;
    states.shelfInB = chains.shelfInB;
    states.shelfOutB = chains.shelfOutB;
    states.dampStateB = chains.dampB;
}

inline void loadTank(const DelayNetwork& network, const FilterStates& states, TankCursors& tank,
                     TankChains& chains)
{
    frame_loop::forEachIndex<kNumTankLines>([&](auto line) {
        tank.lines[line] = frame_loop::cursorOf(network.lines[kFirstTankLine + line]);
    });
    chains = {states.shelfInA, states.shelfOutA, states.dampStateA,
              states.shelfInB, states.shelfOutB, states.dampStateB};
}

// A group whose words cross the end of some line or lie on both sides of a
// tap's wrap goes through the scalar frame loop, the reference itself: about
// one group in fifty at 48 kHz, fewer at higher rates.
inline void runScalarGroup(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                           const BlockConstants& b, const GroupFrames& frames, std::int32_t group,
                           float* outLeft, float* outRight)
{
    const std::int32_t at = group * kGroupFrames;
    frame_loop::StageFrames stage; // its first four frames, in frame order
    storeHostFrames(stage.tankIn, _mm_load_ps(frames.stage.tankIn + at));
    storeHostFrames(stage.earlyLeft, _mm_load_ps(frames.stage.earlyLeft + at));
    storeHostFrames(stage.earlyRight, _mm_load_ps(frames.stage.earlyRight + at));
    storeHostFrames(stage.dryLeft, _mm_load_ps(frames.stage.dryLeft + at));
    storeHostFrames(stage.dryRight, _mm_load_ps(frames.stage.dryRight + at));
    frame_loop::runTankStage(network, states, c, b, stage, outLeft + at, outRight + at,
                             kGroupFrames);
}

// Frame steps 13 to 19 for `groups` groups of the run: spans of groups whose
// words are all consecutive, and single groups through the scalar loop where
// some line or tap wraps.
inline void runTankStage(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                         const BlockConstants& b, const GroupFrames& frames, float* outLeft,
                         float* outRight, std::int32_t groups)
{
    TankConstants k;
    k.decayGain = splat(b.decayGain);
    k.tankDiff1 = splat(c.tankDiffCoef1);
    k.tankDiff2 = splat(c.tankDiffCoef2);
    k.reverbGain = splat(c.reverbGain);
    k.width = splat(b.width);
    for (int tap = 0; tap < kNumOutputTaps; ++tap) {
        k.tapWeightsLeft[tap] = splat(b.tapWeightsLeft[tap]);
        k.tapWeightsRight[tap] = splat(b.tapWeightsRight[tap]);
    }
    k.bassShelf = c.bassShelf;
    k.crossoverCoef = c.crossoverCoef;
    k.dampCoef = c.dampCoef;
    // The cursors live in an array indexed by constants only, so that they
    // stay in registers or plain stack slots.
    TankCursors tank;
    TankChains chains;
    loadTank(network, states, tank, chains);
    TapDeltas taps;
    for (int tap = 0; tap < kNumOutputTaps; ++tap) {
        taps.left[tap] = network.tapLeft[tap] - 1;
        taps.right[tap] = network.tapRight[tap] - 1;
    }

    for (std::int32_t group = 0; group < groups;) {
        std::ptrdiff_t span = groups - group;
        float* first[kNumTankAccesses];
        forEachAccess(tank, taps, [&](const Cursor& line, std::ptrdiff_t delta, int access) {
            WordSpan words = wordSpan(line, delta);
            first[access] = words.first;
            span = words.span < span ? words.span : span;
        });
        if (span == 0) { // the scalar loop steps the lines itself
            syncTank(network, states, tank, chains);
            runScalarGroup(network, states, c, b, frames, group, outLeft, outRight);
            loadTank(network, states, tank, chains);
            ++group;
            continue;
        }
        for (std::ptrdiff_t i = 0; i < span; ++i)
            tankGroup(SpanWords{first, -i * kGroupFrames}, k, chains, frames,
                      group + static_cast<std::int32_t>(i), outLeft, outRight);
        frame_loop::forEachIndex<kNumTankLines>(
            [&](auto line) { stepGroups(tank.lines[line], span); });
        group += static_cast<std::int32_t>(span);
    }

    syncTank(network, states, tank, chains);
}

} // namespace vector_loop

#endif // __SSE2__
