// The per-frame signal path: input gain, high and low cut on the mono sum,
// early reflections, four input diffusers, predelay, the two tank halves and
// the output taps, width and dry mix.
//
// The per-block choices are template parameters, so that each combination is
// one loop without tests inside it: the early-reflection feed (after the
// second input diffuser in `process`, after the first in `processReplacing`),
// low cut on or off, early reflections on or off. Every state lives in a local
// for the length of the run and is stored back at its end. Input peaks,
// non-finite input, output peaks and the adding of `process` are whole-block
// passes around this loop (block_scan.h).
#pragma once

#include "engine/coefficients.h"
#include "engine/delay_network.h"

#include <cstddef>
#include <cstdint>
#include <utility>

struct FilterStates {
    float highCutState = 0.0f; // one-pole low-pass on the mono input
    float lowCutIn = 0.0f;     // all-pass inside the low cut: previous input
    float lowCutOut = 0.0f;    //   and previous output
    float shelfInA = 0.0f;     // all-pass inside the low shelf of tank half A
    float shelfOutA = 0.0f;
    float shelfInB = 0.0f; // ... and of half B
    float shelfOutB = 0.0f;
    float dampStateA = 0.0f; // one-pole damping low-pass of each tank half
    float dampStateB = 0.0f;
};

// What a block computes once before its frames.
struct BlockConstants {
    float decayGain;
    float tapWeightsLeft[kNumOutputTaps]; // each output tap's weight, from its blend
    float tapWeightsRight[kNumOutputTaps];
    float width;
};

// decayGain + blend x (1 - decayGain), rounded to a float once per block.
inline float outputTapWeight(float decayGain, double blend)
{
    return static_cast<float>(decayGain + blend * (1.0 - decayGain));
}

inline BlockConstants blockConstants(float decayGain, float width)
{
    BlockConstants constants;
    constants.decayGain = decayGain;
    for (int tap = 0; tap < kNumOutputTaps; ++tap) {
        constants.tapWeightsLeft[tap] = outputTapWeight(decayGain, outTapsLeft[tap].blend);
        constants.tapWeightsRight[tap] = outputTapWeight(decayGain, outTapsRight[tap].blend);
    }
    constants.width = width;
    return constants;
}

// The frame loop's helpers are small and called per frame: they must melt
// into the loop that calls them, whatever the compiler's size heuristics say.
#if defined(__GNUC__)
#define ZT_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ZT_ALWAYS_INLINE inline
#endif

namespace frame_loop {

// A delay line as the loop holds it: a local copy of position and length.
// Positions are held as pointer-sized integers inside the loop, so that
// addressing needs no widening; the values are those of the 32-bit fields.
struct Cursor {
    float* start;
    std::ptrdiff_t length;
    std::ptrdiff_t index;
};

inline Cursor cursorOf(const DelayLine& line)
{
    return {line.start, line.length, line.index};
}

// An output tap, prepared once per run: the word `offset` ahead of the
// stepped index, minus the length once the index reaches length - offset
// (offsets never exceed the length, so one wrap is enough).
struct Tap {
    std::ptrdiff_t offset;
    std::ptrdiff_t wrappedOffset;
    std::ptrdiff_t threshold;
};

inline Tap tapOf(const Cursor& line, std::int32_t offset)
{
    return {offset, offset - line.length, line.length - offset};
}

inline const float* position(const Cursor& line)
{
    return line.start + line.index;
}

inline float at(const Cursor& line, const float* current, const Tap& tap)
{
    return current[line.index >= tap.threshold ? tap.wrappedOffset : tap.offset];
}

inline float read(const Cursor& line)
{
    return line.start[line.index];
}

inline void write(const Cursor& line, float value)
{
    line.start[line.index] = value;
}

inline void step(Cursor& line)
{
    std::ptrdiff_t index = line.index - 1;
    line.index = index < 0 ? line.length - 1 : index;
}

// Calls f(std::integral_constant<std::size_t, I>()) for I = 0 .. kCount - 1 in
// order: table-driven code with every index known at compile time.
template <typename F, std::size_t... kIndex>
ZT_ALWAYS_INLINE void forEachIndexIn(F&& f, std::index_sequence<kIndex...>)
{
    (f(std::integral_constant<std::size_t, kIndex>()), ...);
}
template <std::size_t kCount, typename F> ZT_ALWAYS_INLINE void forEachIndex(F&& f)
{
    forEachIndexIn(f, std::make_index_sequence<kCount>());
}

// One term of a signed sum: the first term starts the sum, the others are
// added or subtracted in turn, so that the sum is formed term by term in
// table order.
template <bool kFirst, bool kNegative> ZT_ALWAYS_INLINE float signedTerm(float sum, float term)
{
    if constexpr (kFirst)
        return kNegative ? -term : term;
    return kNegative ? sum - term : sum + term;
}

// An all-pass diffuser on its line.
inline float diffuse(Cursor& line, float forward, float feedback, float input)
{
    float delayed = read(line);
    float output = delayed - forward * input;
    write(line, input + feedback * output);
    step(line);
    return output;
}

// The most frames of one run: the size of the scratch buffers below.
constexpr std::int32_t kMaxRunFrames = 256;

// What the input stage hands to the tank stage, per frame of a run. One
// record, so that the loops address every buffer from one base.
struct StageFrames {
    float tankIn[kMaxRunFrames];    // predelay output plus the tank offset
    float earlyLeft[kMaxRunFrames]; // earlyGain x erL
    float earlyRight[kMaxRunFrames];
    float dryLeft[kMaxRunFrames]; // dryGain x xL
    float dryRight[kMaxRunFrames];
};

inline void storeIndex(DelayLine& line, const Cursor& cursor)
{
    line.index = static_cast<std::int32_t>(cursor.index);
}

// The early reflections of one channel: each tap reads the early-reflection
// memory at its position ahead of the (not yet stepped) index, weighted by its
// gain, and enters with the sign of its table entry.
template <std::size_t kCount, const bool (&kNegative)[kCount]>
ZT_ALWAYS_INLINE float earlySum(const float* early, std::ptrdiff_t index, std::ptrdiff_t mask,
                                const std::int32_t* positions, const float* gains)
{
    float sum = 0.0f;
    forEachIndex<kCount>([&](auto tapIndex) {
        constexpr std::size_t tap = decltype(tapIndex)::value;
        float reflection = gains[tap] * early[(index + positions[tap]) & mask];
        sum = signedTerm<tap == 0, kNegative[tap]>(sum, reflection);
    });
    return sum;
}

// Frame steps 1 to 12: input gain, filters, early reflections, the input
// diffusers and the predelay. They touch lines 0..3, 12 and 13 only, and the
// tank stage touches lines 4..11 only; the tank's one input from here is the
// predelay output. So a run may do all its frames of this stage first and
// then all of the tank's, with the same results as frame by frame, and each
// loop is short enough for its frames to overlap in the processor.
template <bool kFeedSecondDiffuser, bool kLowCut, bool kEarly>
void runInputStage(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                   const float* inLeft, const float* inRight, StageFrames& stage,
                   std::int32_t frames)
{
    const float inputGain = c.inputGain, lowCutCoef = c.lowCutCoef, highCutCoef = c.highCutCoef;
    const float inDiff1 = c.inDiffCoef1, inDiff2 = c.inDiffCoef2;
    const float dryGain = c.dryGain, earlyGain = c.earlyGain;
    float highCut = states.highCutState, lowCutIn = states.lowCutIn, lowCutOut = states.lowCutOut;

    Cursor in1 = cursorOf(network.lines[kInputDiffuser1]);
    Cursor in2 = cursorOf(network.lines[kInputDiffuser2]);
    Cursor in3 = cursorOf(network.lines[kInputDiffuser3]);
    Cursor in4 = cursorOf(network.lines[kInputDiffuser4]);
    Cursor predelay = cursorOf(network.lines[kPredelayLine]);
    float* const early = network.lines[kEarlyReflectionLine].start;
    const std::ptrdiff_t earlyMask = network.lines[kEarlyReflectionLine].length - 1;
    std::ptrdiff_t earlyIndex = network.lines[kEarlyReflectionLine].index;
    const std::int32_t* erTapL = network.erTapLeft;
    const std::int32_t* erTapR = network.erTapRight;
    const float* erGainL = network.erGainLeft;
    const float* erGainR = network.erGainRight;

    for (std::int32_t frame = 0; frame < frames; ++frame) {
        float xL = inputGain * inLeft[frame];
        float xR = inputGain * inRight[frame];

        float mono = (xL + xR) * 0.5f + kFillValue;
        highCut += (mono - highCut) * highCutCoef;
        float h = highCut;
        float allPass = lowCutCoef * (h - lowCutOut) + lowCutIn;
        lowCutOut = allPass;
        lowCutIn = h;
        float x = kLowCut ? (h - allPass) * 0.5f + kFillValue : h;

        float erL = 0.0f, erR = 0.0f;
        if (kEarly) {
            erL = earlySum<kNumEarlyLeft, erNegativeLeft>(early, earlyIndex, earlyMask, erTapL,
                                                          erGainL);
            erR = earlySum<kNumEarlyRight, erNegativeRight>(early, earlyIndex, earlyMask, erTapR,
                                                            erGainR);
        }

        float y0 = diffuse(in1, inDiff1, inDiff1, x);
        float y1 = diffuse(in2, inDiff2, inDiff1, y0);
        early[earlyIndex] = kFeedSecondDiffuser ? y1 : y0;
        earlyIndex = (earlyIndex - 1) & earlyMask;
        float y2 = diffuse(in3, inDiff1, inDiff1, y1);
        float y3 = diffuse(in4, inDiff2, inDiff1, y2);

        float delayed = read(predelay);
        write(predelay, y3);
        step(predelay);
        stage.tankIn[frame] = delayed + kTankOffset;
        stage.earlyLeft[frame] = earlyGain * erL;
        stage.earlyRight[frame] = earlyGain * erR;
        stage.dryLeft[frame] = dryGain * xL;
        stage.dryRight[frame] = dryGain * xR;
    }

    states.highCutState = highCut;
    states.lowCutIn = lowCutIn;
    states.lowCutOut = lowCutOut;
    storeIndex(network.lines[kInputDiffuser1], in1);
    storeIndex(network.lines[kInputDiffuser2], in2);
    storeIndex(network.lines[kInputDiffuser3], in3);
    storeIndex(network.lines[kInputDiffuser4], in4);
    storeIndex(network.lines[kPredelayLine], predelay);
    network.lines[kEarlyReflectionLine].index = static_cast<std::int32_t>(earlyIndex);
}

// The tank lines: lines 4..11, in line order.
constexpr int kFirstTankLine = kTankDiffuserA1;
constexpr int kNumTankLines = kTankDelayB2 - kTankDiffuserA1 + 1;
struct TankCursors {
    Cursor lines[kNumTankLines];
    template <int kLine> Cursor& line() { return lines[kLine - kFirstTankLine]; }
    template <int kLine> const Cursor& line() const { return lines[kLine - kFirstTankLine]; }
};

// The output taps of one channel, prepared for a run.
struct OutputTaps {
    Tap taps[kNumOutputTaps];
};

template <const OutputTap (&kTaps)[kNumOutputTaps]>
ZT_ALWAYS_INLINE OutputTaps prepareTaps(const TankCursors& tank, const std::int32_t* offsets)
{
    OutputTaps prepared;
    auto prepare = [&](auto tapIndex) {
        constexpr std::size_t index = decltype(tapIndex)::value;
        prepared.taps[index] = tapOf(tank.line<kTaps[index].line>(), offsets[index]);
    };
    forEachIndex<kNumOutputTaps>(prepare);
    return prepared;
}

// The reverb of one channel: each output tap reads its tank line (already
// stepped in this frame), weighted unless its table entry is unweighted, and
// enters the sum with its sign, in table order.
template <const OutputTap (&kTaps)[kNumOutputTaps]>
ZT_ALWAYS_INLINE float outputSum(const TankCursors& tank, const float* const* current,
                                 const OutputTaps& taps, const float* weights)
{
    float sum = 0.0f;
    auto term = [&](auto tapIndex) {
        constexpr std::size_t index = decltype(tapIndex)::value;
        constexpr OutputTap tap = kTaps[index];
        const Cursor& line = tank.line<tap.line>();
        float value = at(line, current[tap.line - kFirstTankLine], taps.taps[index]);
        if constexpr (tap.blend != 1.0)
            value = weights[index] * value;
        sum = signedTerm<index == 0, tap.negative>(sum, value);
    };
    forEachIndex<kNumOutputTaps>(term);
    return sum;
}

// Frame steps 13 to 19: the two tank halves, the output taps, the wet mix,
// width and dry. outLeft and outRight may be the input buffers: the input
// stage has read the run's input before.
inline void runTankStage(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                         const BlockConstants& k, const StageFrames& stage, float* outLeft,
                         float* outRight, std::int32_t frames)
{
    const float tankDiff1 = c.tankDiffCoef1, tankDiff2 = c.tankDiffCoef2;
    const float bassShelf = c.bassShelf, crossoverCoef = c.crossoverCoef, dampCoef = c.dampCoef;
    const float reverbGain = c.reverbGain;
    const float g = k.decayGain, width = k.width;
    const BlockConstants weights = k; // on the stack frame: one base register fewer
    float shelfInA = states.shelfInA, shelfOutA = states.shelfOutA;
    float shelfInB = states.shelfInB, shelfOutB = states.shelfOutB;
    float dampA = states.dampStateA, dampB = states.dampStateB;

    TankCursors tank;
    forEachIndex<kNumTankLines>(
        [&](auto line) { tank.lines[line] = cursorOf(network.lines[kFirstTankLine + line]); });
    Cursor& diffA1 = tank.line<kTankDiffuserA1>();
    Cursor& delayA1 = tank.line<kTankDelayA1>();
    Cursor& diffA2 = tank.line<kTankDiffuserA2>();
    Cursor& delayA2 = tank.line<kTankDelayA2>();
    Cursor& diffB1 = tank.line<kTankDiffuserB1>();
    Cursor& delayB1 = tank.line<kTankDelayB1>();
    Cursor& diffB2 = tank.line<kTankDiffuserB2>();
    Cursor& delayB2 = tank.line<kTankDelayB2>();
    const OutputTaps tapsLeft = prepareTaps<outTapsLeft>(tank, network.tapLeft);
    const OutputTaps tapsRight = prepareTaps<outTapsRight>(tank, network.tapRight);

    for (std::int32_t frame = 0; frame < frames; ++frame) {
        float tankIn = stage.tankIn[frame];

        // Tank half A, fed from the end of half B (read before B writes it).
        float bA = g * read(delayB2);
        float shelfA = crossoverCoef * (bA - shelfOutA) + shelfInA;
        shelfOutA = shelfA;
        shelfInA = bA;
        float shelvedA = bA + bassShelf * (bA + shelfA);
        dampA += (tankIn + shelvedA - dampA) * dampCoef;
        float y4 = diffuse(diffA1, tankDiff1, tankDiff1, dampA);
        float d5 = read(delayA1);
        write(delayA1, y4);
        step(delayA1);
        float y6 = diffuse(diffA2, tankDiff2, tankDiff2, g * d5);
        write(delayA2, y6);
        step(delayA2);

        // Tank half B, fed from the oldest word of half A's last delay.
        float bB = g * read(delayA2);
        float shelfB = crossoverCoef * (bB - shelfOutB) + shelfInB;
        shelfOutB = shelfB;
        shelfInB = bB;
        float shelvedB = bB + bassShelf * (bB + shelfB);
        dampB += (tankIn + shelvedB - dampB) * dampCoef;
        float y8 = diffuse(diffB1, tankDiff1, tankDiff1, dampB);
        float d9 = read(delayB1);
        write(delayB1, y8);
        step(delayB1);
        float y10 = diffuse(diffB2, tankDiff2, tankDiff2, g * d9);
        write(delayB2, y10);
        step(delayB2);

        const float* current[kNumTankLines];
        forEachIndex<kNumTankLines>([&](auto line) { current[line] = position(tank.lines[line]); });
        float left = outputSum<outTapsLeft>(tank, current, tapsLeft, weights.tapWeightsLeft);
        float right = outputSum<outTapsRight>(tank, current, tapsRight, weights.tapWeightsRight);

        float wetL = reverbGain * left + stage.earlyLeft[frame];
        float wetR = reverbGain * right + stage.earlyRight[frame];
        float mid = wetL + wetR;
        float side = (wetL - wetR) * width;
        outLeft[frame] = mid + side + stage.dryLeft[frame];
        outRight[frame] = mid - side + stage.dryRight[frame];
    }

    states.shelfInA = shelfInA;
    states.shelfOutA = shelfOutA;
    states.shelfInB = shelfInB;
    states.shelfOutB = shelfOutB;
    states.dampStateA = dampA;
    states.dampStateB = dampB;
    forEachIndex<kNumTankLines>(
        [&](auto line) { storeIndex(network.lines[kFirstTankLine + line], tank.lines[line]); });
}

} // namespace frame_loop
