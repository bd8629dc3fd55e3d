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
    float weight02, weight025, weight05, weight06, weight07; // output tap weights
    float width;
};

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

// An all-pass diffuser on its line.
inline float diffuse(Cursor& line, float forward, float feedback, float input)
{
    float delayed = read(line);
    float output = delayed - forward * input;
    write(line, input + feedback * output);
    step(line);
    return output;
}

// What the input stage hands to the tank stage, per frame of a run.
struct StageFrames {
    float* tankIn;    // predelay output plus the tank offset
    float* earlyLeft; // earlyGain x erL
    float* earlyRight;
    float* dryLeft; // dryGain x xL
    float* dryRight;
};

inline void storeIndex(DelayLine& line, const Cursor& cursor)
{
    line.index = static_cast<std::int32_t>(cursor.index);
}

// Frame steps 1 to 12: input gain, filters, early reflections, the input
// diffusers and the predelay. They touch lines 0..3, 12 and 13 only, and the
// tank stage touches lines 4..11 only; the tank's one input from here is the
// predelay output. So a run may do all its frames of this stage first and
// then all of the tank's, with the same results as frame by frame, and each
// loop is short enough for its frames to overlap in the processor.
template <bool kFeedSecondDiffuser, bool kLowCut, bool kEarly>
void runInputStage(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                   const float* inLeft, const float* inRight, const StageFrames& stage,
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
            auto reflection = [&](std::ptrdiff_t offset, float gain) {
                return gain * early[(earlyIndex + offset) & earlyMask];
            };
            erL = reflection(erTapL[0], erGainL[0]);
            erL += reflection(erTapL[1], erGainL[1]);
            erL -= reflection(erTapL[2], erGainL[2]);
            erL += reflection(erTapL[3], erGainL[3]);
            erL += reflection(erTapL[4], erGainL[4]);
            erL += reflection(erTapL[5], erGainL[5]);
            erL += reflection(erTapL[6], erGainL[6]);
            erR = reflection(erTapR[0], erGainR[0]);
            erR -= reflection(erTapR[1], erGainR[1]);
            erR += reflection(erTapR[2], erGainR[2]);
            erR += reflection(erTapR[3], erGainR[3]);
            erR -= reflection(erTapR[4], erGainR[4]);
            erR += reflection(erTapR[5], erGainR[5]);
            erR += reflection(erTapR[6], erGainR[6]);
            erR -= reflection(erTapR[7], erGainR[7]);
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
    const float w02 = k.weight02, w025 = k.weight025, w05 = k.weight05, w06 = k.weight06,
                w07 = k.weight07;
    float shelfInA = states.shelfInA, shelfOutA = states.shelfOutA;
    float shelfInB = states.shelfInB, shelfOutB = states.shelfOutB;
    float dampA = states.dampStateA, dampB = states.dampStateB;

    Cursor diffA1 = cursorOf(network.lines[kTankDiffuserA1]);
    Cursor delayA1 = cursorOf(network.lines[kTankDelayA1]);
    Cursor diffA2 = cursorOf(network.lines[kTankDiffuserA2]);
    Cursor delayA2 = cursorOf(network.lines[kTankDelayA2]);
    Cursor diffB1 = cursorOf(network.lines[kTankDiffuserB1]);
    Cursor delayB1 = cursorOf(network.lines[kTankDelayB1]);
    Cursor diffB2 = cursorOf(network.lines[kTankDiffuserB2]);
    Cursor delayB2 = cursorOf(network.lines[kTankDelayB2]);

    // The lines each tap reads are those of outTapLinesLeft and -Right.
    const std::int32_t* tapLeft = network.tapLeft;
    const std::int32_t* tapRight = network.tapRight;
    const Tap tapL0 = tapOf(delayB1, tapLeft[0]), tapL1 = tapOf(delayB1, tapLeft[1]),
              tapL2 = tapOf(diffB2, tapLeft[2]), tapL3 = tapOf(delayB2, tapLeft[3]),
              tapL4 = tapOf(delayA1, tapLeft[4]), tapL5 = tapOf(diffA2, tapLeft[5]),
              tapL6 = tapOf(delayA2, tapLeft[6]);
    const Tap tapR0 = tapOf(delayA1, tapRight[0]), tapR1 = tapOf(delayA1, tapRight[1]),
              tapR2 = tapOf(diffA2, tapRight[2]), tapR3 = tapOf(delayA2, tapRight[3]),
              tapR4 = tapOf(delayB1, tapRight[4]), tapR5 = tapOf(diffB2, tapRight[5]),
              tapR6 = tapOf(delayB2, tapRight[6]);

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

        const float* at5 = position(delayA1);
        const float* at6 = position(diffA2);
        const float* at7 = position(delayA2);
        const float* at9 = position(delayB1);
        const float* at10 = position(diffB2);
        const float* at11 = position(delayB2);
        float left = at(delayB1, at9, tapL0) - w025 * at(delayB1, at9, tapL1) -
                     w07 * at(diffB2, at10, tapL2) - w02 * at(delayB2, at11, tapL3) +
                     w06 * at(delayA1, at5, tapL4) + at(diffA2, at6, tapL5) +
                     w05 * at(delayA2, at7, tapL6);
        float right = at(delayA1, at5, tapR0) + w025 * at(delayA1, at5, tapR1) -
                      w07 * at(diffA2, at6, tapR2) - w02 * at(delayA2, at7, tapR3) -
                      w06 * at(delayB1, at9, tapR4) + at(diffB2, at10, tapR5) +
                      w05 * at(delayB2, at11, tapR6);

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
    storeIndex(network.lines[kTankDiffuserA1], diffA1);
    storeIndex(network.lines[kTankDelayA1], delayA1);
    storeIndex(network.lines[kTankDiffuserA2], diffA2);
    storeIndex(network.lines[kTankDelayA2], delayA2);
    storeIndex(network.lines[kTankDiffuserB1], diffB1);
    storeIndex(network.lines[kTankDelayB1], delayB1);
    storeIndex(network.lines[kTankDiffuserB2], diffB2);
    storeIndex(network.lines[kTankDelayB2], delayB2);
}

} // namespace frame_loop
