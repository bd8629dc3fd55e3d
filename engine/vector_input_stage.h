// The input stage of the vector path (frame steps 1 to 12), four frames at a
// time: a sequence of passes over the run, one per step, each through one
// buffer in line order.
//
// Passes instead of one loop: each pass touches one delay line (or none), and
// a line's words are read `length` frames after they were written, so a pass
// may run all the run's groups before the next pass starts with the same
// results as frame by frame. Only the high cut and the low cut chain frame to
// frame; their pass is scalar.
#pragma once

#if defined(__SSE2__)

#include "engine/vector_kernels.h"

#include <cstdint>

namespace vector_loop {

// Runs `groups` groups on one delay line: spans of groups whose four words
// are consecutive, and a group taken word by word where the line wraps.
// body(words, group) does the group's work. The body is taken by value and
// should capture by value: the vector stores may alias any memory, so what a
// loop reads through a reference it reads again after every store.
template <typename Body>
ZT_ALWAYS_INLINE void runLineGroups(Cursor& line, std::int32_t groups, Body body)
{
    for (std::int32_t group = 0; group < groups;) {
        WordSpan words = wordSpan(line, 0);
        if (words.span == 0) {
            body(scatteredWords(line, 0), group);
            stepGroups(line, 1);
            ++group;
            continue;
        }
        std::ptrdiff_t span = words.span < groups - group ? words.span : groups - group;
        for (std::ptrdiff_t i = 0; i < span; ++i)
            body(ConsecutiveWords{words.first - i * kGroupFrames},
                 group + static_cast<std::int32_t>(i));
        stepGroups(line, span);
        group += static_cast<std::int32_t>(span);
    }
}

// Frame steps 1 and 3 and the dry term: xL = inputGain x inL (likewise xR),
// the mono sum (xL + xR) x 0.5 + 1e-30 into `signal`, dryGain x xL and
// dryGain x xR into the stage buffers.
inline void mixInput(const Coefficients& c, const float* inLeft, const float* inRight,
                     GroupFrames& frames, std::int32_t groups)
{
    const Group inputGain = splat(c.inputGain), dryGain = splat(c.dryGain);
    const Group half = splat(0.5f), fill = splat(kFillValue);
    for (std::int32_t group = 0; group < groups; ++group) {
        const std::int32_t at = group * kGroupFrames;
        Group xL = _mm_mul_ps(inputGain, loadHostFrames(inLeft + at));
        Group xR = _mm_mul_ps(inputGain, loadHostFrames(inRight + at));
        _mm_store_ps(frames.signal + at, _mm_add_ps(_mm_mul_ps(_mm_add_ps(xL, xR), half), fill));
        _mm_store_ps(frames.stage.dryLeft + at, _mm_mul_ps(dryGain, xL));
        _mm_store_ps(frames.stage.dryRight + at, _mm_mul_ps(dryGain, xR));
    }
}

// Frame steps 4 and 5: the high cut's one-pole low-pass and the low cut's
// all-pass chain each frame to the one before, so they go frame by frame,
// scalar, with the scalar loop's expressions. The high-pass output
// (h - a) x 0.5 + 1e-30 has no chain and is formed four frames at a time.
template <bool kLowCut>
void filterInput(FilterStates& states, const Coefficients& c, GroupFrames& frames,
                 std::int32_t groups)
{
    const float highCutCoef = c.highCutCoef, lowCutCoef = c.lowCutCoef;
    float highCut = states.highCutState, lowCutIn = states.lowCutIn, lowCutOut = states.lowCutOut;
    const Group half = splat(0.5f), fill = splat(kFillValue);
    for (std::int32_t group = 0; group < groups; ++group) {
        float* signal = frames.signal + group * kGroupFrames;
        float* allPassOut = frames.lowCutAllPass + group * kGroupFrames;
        frame_loop::forEachIndex<kGroupFrames>([&](auto frame) {
            constexpr int lane = laneOf(decltype(frame)::value);
            float mono = signal[lane];
            highCut += (mono - highCut) * highCutCoef;
            float h = highCut;
            float allPass = lowCutCoef * (h - lowCutOut) + lowCutIn;
            lowCutOut = allPass;
            lowCutIn = h;
            signal[lane] = h;
            if (kLowCut)
                allPassOut[lane] = allPass;
        });
        if (kLowCut) {
            Group h = _mm_load_ps(signal);
            Group allPass = _mm_load_ps(allPassOut);
            _mm_store_ps(signal, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(h, allPass), half), fill));
        }
    }
    states.highCutState = highCut;
    states.lowCutIn = lowCutIn;
    states.lowCutOut = lowCutOut;
}

// An input diffuser over the run, in place on `signal`.
inline void diffuseRun(DelayLine& line, float forward, float feedback, float* signal,
                       std::int32_t groups)
{
    Cursor cursor = frame_loop::cursorOf(line);
    const Group forwardCoef = splat(forward), feedbackCoef = splat(feedback);
    runLineGroups(cursor, groups, [=](const auto& words, std::int32_t group) {
        float* at = signal + group * kGroupFrames;
        _mm_store_ps(at, diffuse(words, forwardCoef, feedbackCoef, _mm_load_ps(at)));
    });
    frame_loop::storeIndex(line, cursor);
}

// The early reflections of one channel for a group, as frame_loop::earlySum:
// each tap's four words times its gain, added or subtracted in table order.
template <std::size_t kCount, const bool (&kNegative)[kCount], typename TapWords>
ZT_ALWAYS_INLINE Group earlySum(const TapWords& taps, const Group* gains)
{
    Group sum = _mm_setzero_ps();
    frame_loop::forEachIndex<kCount>([&](auto tapIndex) {
        constexpr std::size_t tap = decltype(tapIndex)::value;
        Group reflection = _mm_mul_ps(gains[tap], taps(tap).load());
        sum = signedTerm<tap == 0, kNegative[tap]>(sum, reflection);
    });
    return sum;
}

// The reflections of both channels for one group and the feed into the
// memory; taps(i) gives the words of tap i (left taps first).
template <bool kEarly, typename Feed, typename Taps>
ZT_ALWAYS_INLINE void reflectGroup(const Feed& feed, const Taps& taps, const Group* gains,
                                   Group earlyGain, Group silent, GroupFrames& frames,
                                   std::int32_t group)
{
    const std::int32_t at = group * kGroupFrames;
    if (kEarly) {
        auto leftTaps = [&](std::size_t tap) { return taps(tap); };
        auto rightTaps = [&](std::size_t tap) { return taps(kNumEarlyLeft + tap); };
        Group erL = earlySum<kNumEarlyLeft, erNegativeLeft>(leftTaps, gains);
        Group erR = earlySum<kNumEarlyRight, erNegativeRight>(rightTaps, gains + kNumEarlyLeft);
        _mm_store_ps(frames.stage.earlyLeft + at, _mm_mul_ps(earlyGain, erL));
        _mm_store_ps(frames.stage.earlyRight + at, _mm_mul_ps(earlyGain, erR));
    } else {
        _mm_store_ps(frames.stage.earlyLeft + at, silent);
        _mm_store_ps(frames.stage.earlyRight + at, silent);
    }
    feed.store(_mm_load_ps(frames.signal + at));
}

// Frame steps 6 and 9: the reflections read the early-reflection memory, the
// feed (`signal`, the first or second diffuser's output) is written into it.
// Every tap reads ahead of the index by its position: four frames read words
// none of them writes as long as no position is 1, 2 or 3 (frameGroupsFit),
// so a group reads all its reflections first.
template <bool kEarly>
void reflectRun(DelayNetwork& network, const Coefficients& c, GroupFrames& frames,
                std::int32_t groups)
{
    DelayLine& memory = network.lines[kEarlyReflectionLine];
    Cursor cursor = frame_loop::cursorOf(memory);
    const Group earlyGain = splat(c.earlyGain);
    const Group silent = splat(c.earlyGain * 0.0f); // earlyGain x a sum never formed
    // Access 0 is the feed, 1.. the taps, left first.
    constexpr int kTaps = kNumEarlyLeft + kNumEarlyRight;
    constexpr int kAccesses = kEarly ? kTaps + 1 : 1;
    std::ptrdiff_t deltas[kTaps + 1] = {0};
    Group gains[kTaps];
    for (int tap = 0; tap < kNumEarlyLeft; ++tap) {
        deltas[1 + tap] = network.erTapLeft[tap];
        gains[tap] = splat(network.erGainLeft[tap]);
    }
    for (int tap = 0; tap < kNumEarlyRight; ++tap) {
        deltas[1 + kNumEarlyLeft + tap] = network.erTapRight[tap];
        gains[kNumEarlyLeft + tap] = splat(network.erGainRight[tap]);
    }

    for (std::int32_t group = 0; group < groups;) {
        std::ptrdiff_t span = groups - group;
        float* first[kAccesses];
        for (int access = 0; access < kAccesses; ++access) {
            WordSpan words = wordSpan(cursor, deltas[access]);
            first[access] = words.first;
            span = words.span < span ? words.span : span;
        }
        if (span == 0) {
            ScatteredWords scattered[kAccesses];
            for (int access = 0; access < kAccesses; ++access)
                scattered[access] = scatteredWords(cursor, deltas[access]);
            reflectGroup<kEarly>(
                scattered[0],
                [&](std::size_t tap) -> const ScatteredWords& { return scattered[1 + tap]; }, gains,
                earlyGain, silent, frames, group);
            span = 1;
        } else {
            for (std::ptrdiff_t i = 0; i < span; ++i) {
                const std::ptrdiff_t back = -i * kGroupFrames;
                reflectGroup<kEarly>(
                    ConsecutiveWords{first[0] + back},
                    [&](std::size_t tap) { return ConsecutiveWords{first[1 + tap] + back}; }, gains,
                    earlyGain, silent, frames, group + static_cast<std::int32_t>(i));
            }
        }
        stepGroups(cursor, span);
        group += static_cast<std::int32_t>(span);
    }
    memory.index = static_cast<std::int32_t>(cursor.index);
}

// Frame step 12: the predelay. A line of one word (Predelay 0) hands each
// frame the previous frame's input: a shift by one lane, the word carrying the
// group's last frame to the next group. Longer lines (4 words or more) are
// read and written like any other. tankIn = delayed + 1e-20.
inline void predelayRun(DelayLine& line, GroupFrames& frames, std::int32_t groups)
{
    const Group offset = splat(kTankOffset);
    if (line.length == 1) {
        Group carried = _mm_set_ss(line.start[0]);
        for (std::int32_t group = 0; group < groups; ++group) {
            const std::int32_t at = group * kGroupFrames;
            Group input = _mm_load_ps(frames.signal + at);
            // [f3 f2 f1 f0] -> [f2 f1 f0 word]
            Group delayed = _mm_move_ss(input, carried);
            delayed = _mm_shuffle_ps(delayed, delayed, _MM_SHUFFLE(0, 3, 2, 1));
            _mm_store_ps(frames.stage.tankIn + at, _mm_add_ps(delayed, offset));
            carried = input;
        }
        _mm_store_ss(line.start, carried);
        return;
    }
    Cursor cursor = frame_loop::cursorOf(line);
    float* const tankIn = frames.stage.tankIn;
    const float* const signal = frames.signal;
    runLineGroups(cursor, groups, [=](const auto& words, std::int32_t group) {
        const std::int32_t at = group * kGroupFrames;
        Group delayed = words.load();
        words.store(_mm_load_ps(signal + at));
        _mm_store_ps(tankIn + at, _mm_add_ps(delayed, offset));
    });
    frame_loop::storeIndex(line, cursor);
}

// Frame steps 1 to 12 for `groups` groups of the run.
template <bool kFeedSecondDiffuser, bool kLowCut, bool kEarly>
void runInputStage(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                   const float* inLeft, const float* inRight, GroupFrames& frames,
                   std::int32_t groups)
{
    mixInput(c, inLeft, inRight, frames, groups);
    filterInput<kLowCut>(states, c, frames, groups);
    diffuseRun(network.lines[kInputDiffuser1], c.inDiffCoef1, c.inDiffCoef1, frames.signal, groups);
    if (!kFeedSecondDiffuser)
        reflectRun<kEarly>(network, c, frames, groups);
    diffuseRun(network.lines[kInputDiffuser2], c.inDiffCoef2, c.inDiffCoef1, frames.signal, groups);
    if (kFeedSecondDiffuser)
        reflectRun<kEarly>(network, c, frames, groups);
    diffuseRun(network.lines[kInputDiffuser3], c.inDiffCoef1, c.inDiffCoef1, frames.signal, groups);
    diffuseRun(network.lines[kInputDiffuser4], c.inDiffCoef2, c.inDiffCoef1, frames.signal, groups);
    predelayRun(network.lines[kPredelayLine], frames, groups);
}

} // namespace vector_loop

#endif // __SSE2__
