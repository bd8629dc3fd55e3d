// The per-frame signal path: input gain, high and low cut on the mono sum,
// early reflections, four input diffusers, predelay, the two tank halves and
// the output taps, width and dry mix.
//
// The per-block choices are template parameters, so that each combination is
// one loop without tests inside it: `process` against `processReplacing`
// (kAccumulate: added to the output, early reflections fed one diffuser
// later), low cut on or off, early reflections on or off. Every state lives in
// a local for the length of the block and is stored back at its end.
#pragma once

#include "engine/coefficients.h"
#include "engine/delay_network.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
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

// Peak absolute values of one block: input after inputGain, output.
struct BlockMaxima {
    float inLeft = 0.0f, inRight = 0.0f, outLeft = 0.0f, outRight = 0.0f;
};

namespace frame_loop {

// A delay line as the loop holds it: a local copy of position and length.
struct Cursor {
    float* start;
    std::int32_t length;
    std::int32_t index;
};

inline Cursor cursorOf(const DelayLine& line)
{
    return {line.start, line.length, line.index};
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
    std::int32_t index = line.index - 1;
    line.index = index < 0 ? line.length - 1 : index;
}

// The word `offset` ahead of the stepped index, toward older samples; offsets
// never exceed the length, so one wrap is enough.
inline float at(const Cursor& line, std::int32_t offset)
{
    std::int32_t position = line.index + offset;
    if (position >= line.length)
        position -= line.length;
    return line.start[position];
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

// A non-finite sample would poison the recirculating tank for good; it is
// taken as silence.
inline float finiteOrZero(float sample)
{
    return std::fabs(sample) <= FLT_MAX ? sample : 0.0f;
}

template <bool kAccumulate, bool kLowCut, bool kEarly>
BlockMaxima runFrames(DelayNetwork& network, FilterStates& states, const Coefficients& c,
                      const BlockConstants& k, float** inputs, float** outputs, std::int32_t frames)
{
    const float* inLeft = inputs[0];
    const float* inRight = inputs[1];
    float* outLeft = outputs[0];
    float* outRight = outputs[1];

    const float inputGain = c.inputGain, lowCutCoef = c.lowCutCoef, highCutCoef = c.highCutCoef;
    const float inDiff1 = c.inDiffCoef1, inDiff2 = c.inDiffCoef2;
    const float tankDiff1 = c.tankDiffCoef1, tankDiff2 = c.tankDiffCoef2;
    const float bassShelf = c.bassShelf, crossoverCoef = c.crossoverCoef, dampCoef = c.dampCoef;
    const float dryGain = c.dryGain, earlyGain = c.earlyGain, reverbGain = c.reverbGain;
    const float g = k.decayGain, width = k.width;
    const float w02 = k.weight02, w025 = k.weight025, w05 = k.weight05, w06 = k.weight06,
                w07 = k.weight07;

    float highCut = states.highCutState, lowCutIn = states.lowCutIn, lowCutOut = states.lowCutOut;
    float shelfInA = states.shelfInA, shelfOutA = states.shelfOutA;
    float shelfInB = states.shelfInB, shelfOutB = states.shelfOutB;
    float dampA = states.dampStateA, dampB = states.dampStateB;

    Cursor in1 = cursorOf(network.lines[kInputDiffuser1]);
    Cursor in2 = cursorOf(network.lines[kInputDiffuser2]);
    Cursor in3 = cursorOf(network.lines[kInputDiffuser3]);
    Cursor in4 = cursorOf(network.lines[kInputDiffuser4]);
    Cursor diffA1 = cursorOf(network.lines[kTankDiffuserA1]);
    Cursor delayA1 = cursorOf(network.lines[kTankDelayA1]);
    Cursor diffA2 = cursorOf(network.lines[kTankDiffuserA2]);
    Cursor delayA2 = cursorOf(network.lines[kTankDelayA2]);
    Cursor diffB1 = cursorOf(network.lines[kTankDiffuserB1]);
    Cursor delayB1 = cursorOf(network.lines[kTankDelayB1]);
    Cursor diffB2 = cursorOf(network.lines[kTankDiffuserB2]);
    Cursor delayB2 = cursorOf(network.lines[kTankDelayB2]);
    Cursor predelay = cursorOf(network.lines[kPredelayLine]);
    float* const early = network.lines[kEarlyReflectionLine].start;
    const std::int32_t earlyMask = network.lines[kEarlyReflectionLine].length - 1;
    std::int32_t earlyIndex = network.lines[kEarlyReflectionLine].index;

    const std::int32_t* tapL = network.tapLeft;
    const std::int32_t* tapR = network.tapRight;
    const std::int32_t* erTapL = network.erTapLeft;
    const std::int32_t* erTapR = network.erTapRight;
    const float* erGainL = network.erGainLeft;
    const float* erGainR = network.erGainRight;

    BlockMaxima maxima;
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        float xL = finiteOrZero(inputGain * inLeft[frame]);
        float xR = finiteOrZero(inputGain * inRight[frame]);
        maxima.inLeft = std::max(maxima.inLeft, std::fabs(xL));
        maxima.inRight = std::max(maxima.inRight, std::fabs(xR));

        float mono = (xL + xR) * 0.5f + kFillValue;
        highCut += (mono - highCut) * highCutCoef;
        float h = highCut;
        float allPass = lowCutCoef * (h - lowCutOut) + lowCutIn;
        lowCutOut = allPass;
        lowCutIn = h;
        float x = kLowCut ? (h - allPass) * 0.5f + kFillValue : h;

        float erL = 0.0f, erR = 0.0f;
        if (kEarly) {
            for (int tap = 0; tap < kNumEarlyLeft; ++tap) {
                float term = erGainL[tap] * early[(earlyIndex + erTapL[tap]) & earlyMask];
                erL = erNegativeLeft[tap] ? erL - term : erL + term;
            }
            for (int tap = 0; tap < kNumEarlyRight; ++tap) {
                float term = erGainR[tap] * early[(earlyIndex + erTapR[tap]) & earlyMask];
                erR = erNegativeRight[tap] ? erR - term : erR + term;
            }
        }

        float y0 = diffuse(in1, inDiff1, inDiff1, x);
        float y1 = diffuse(in2, inDiff2, inDiff1, y0);
        early[earlyIndex] = kAccumulate ? y1 : y0;
        earlyIndex = (earlyIndex - 1) & earlyMask;
        float y2 = diffuse(in3, inDiff1, inDiff1, y1);
        float y3 = diffuse(in4, inDiff2, inDiff1, y2);

        float delayed = read(predelay);
        write(predelay, y3);
        step(predelay);
        float tankIn = delayed + kTankOffset;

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

        float left = at(delayB1, tapL[0]) - w025 * at(delayB1, tapL[1]) -
                     w07 * at(diffB2, tapL[2]) - w02 * at(delayB2, tapL[3]) +
                     w06 * at(delayA1, tapL[4]) + at(diffA2, tapL[5]) + w05 * at(delayA2, tapL[6]);
        float right = at(delayA1, tapR[0]) + w025 * at(delayA1, tapR[1]) -
                      w07 * at(diffA2, tapR[2]) - w02 * at(delayA2, tapR[3]) -
                      w06 * at(delayB1, tapR[4]) + at(diffB2, tapR[5]) + w05 * at(delayB2, tapR[6]);

        float wetL = reverbGain * left + earlyGain * erL;
        float wetR = reverbGain * right + earlyGain * erR;
        float mid = wetL + wetR;
        float side = (wetL - wetR) * width;
        float outL = mid + side + dryGain * xL;
        float outR = mid - side + dryGain * xR;
        if (kAccumulate) {
            outLeft[frame] += outL;
            outRight[frame] += outR;
        } else {
            outLeft[frame] = outL;
            outRight[frame] = outR;
        }
        maxima.outLeft = std::max(maxima.outLeft, std::fabs(outL));
        maxima.outRight = std::max(maxima.outRight, std::fabs(outR));
    }

    states.highCutState = highCut;
    states.lowCutIn = lowCutIn;
    states.lowCutOut = lowCutOut;
    states.shelfInA = shelfInA;
    states.shelfOutA = shelfOutA;
    states.shelfInB = shelfInB;
    states.shelfOutB = shelfOutB;
    states.dampStateA = dampA;
    states.dampStateB = dampB;
    network.lines[kInputDiffuser1].index = in1.index;
    network.lines[kInputDiffuser2].index = in2.index;
    network.lines[kInputDiffuser3].index = in3.index;
    network.lines[kInputDiffuser4].index = in4.index;
    network.lines[kTankDiffuserA1].index = diffA1.index;
    network.lines[kTankDelayA1].index = delayA1.index;
    network.lines[kTankDiffuserA2].index = diffA2.index;
    network.lines[kTankDelayA2].index = delayA2.index;
    network.lines[kTankDiffuserB1].index = diffB1.index;
    network.lines[kTankDelayB1].index = delayB1.index;
    network.lines[kTankDiffuserB2].index = diffB2.index;
    network.lines[kTankDelayB2].index = delayB2.index;
    network.lines[kPredelayLine].index = predelay.index;
    network.lines[kEarlyReflectionLine].index = earlyIndex;
    return maxima;
}

} // namespace frame_loop
