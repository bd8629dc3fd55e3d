// A second, literal transcription of the frame steps, written for clarity and
// not for speed: one line index array, every step in its textual order, the
// clip tests per sample. The engine's frame loop is shaped for speed; tests
// hold it to the same bits as this one.
#pragma once

#include "engine/reverb_engine.h"

#include <cmath>
#include <vector>

// Built from an engine before a block, it holds its own copies, so the engine may then run on.
// Each call of frame takes one sample pair through the network. Memory, index and s keep the
// engine's layout so that tests can compare them directly.
struct ReferenceNetwork {
    std::vector<float> memory;
    // start is an offset in words, not a pointer, and so holds for the copied memory. index stays
    // within 0 to length - 1 and moves downwards.
    std::int32_t start[kNumLines], length[kNumLines], index[kNumLines];
    DelayNetwork geometry; // taps, positions and gains (its memory unused)
    Coefficients c;
    FilterStates s;
    float width = 1.0f;
    // Slots 0 and 1 are the inputs after gain, 2 and 3 the outputs.
    std::int32_t clip[4] = {};
    float maxima[4] = {};

    // A copy of an engine's state between blocks.
    ReferenceNetwork(const ReverbEngine& engine, std::int32_t widthPercent)
    {
        const DelayNetwork& network = engine.delayNetwork();
        memory.assign(network.memory, network.memory + network.memoryWords);
        for (int line = 0; line < kNumLines; ++line) {
            start[line] = static_cast<std::int32_t>(network.lines[line].start - network.memory);
            length[line] = network.lines[line].length;
            index[line] = network.lines[line].index;
        }
        for (int tap = 0; tap < 8; ++tap) {
            if (tap < 7) {
                geometry.tapLeft[tap] = network.tapLeft[tap];
                geometry.tapRight[tap] = network.tapRight[tap];
                geometry.erTapLeft[tap] = network.erTapLeft[tap];
                geometry.erGainLeft[tap] = network.erGainLeft[tap];
            }
            geometry.erTapRight[tap] = network.erTapRight[tap];
            geometry.erGainRight[tap] = network.erGainRight[tap];
        }
        c = engine.coefficients();
        s = engine.filterStates();
        // Multiplied in double and rounded once; a float product could differ in the last bit, and
        // the tests compare bits.
        width = static_cast<float>(widthPercent * 0.01);
    }

    float& word(int line, std::int32_t position) { return memory[start[line] + position]; }
    float read(int line) { return word(line, index[line]); }
    void write(int line, float value) { word(line, index[line]) = value; }
    // Runs once per line and frame, after the write. From 0 the index wraps to length - 1, so it
    // again points at the oldest word, the next to be read and overwritten.
    void step(int line)
    {
        if (--index[line] < 0)
            index[line] = length[line] - 1;
    }
    // Called after the step, so k = 1 is the newest word. One subtraction is enough to wrap:
    // length 5, index 4 and k = 3 give 7 - 5 = 2.
    float at(int line, std::int32_t k)
    {
        std::int32_t position = index[line] + k;
        if (position >= length[line])
            position -= length[line];
        return word(line, position);
    }
    // The read must come before the write, as both use the same word. With both coefficients 0.5,
    // an input of 1 on an empty line gives y = -0.5 and stores 0.75, which is read one line length
    // later.
    float diffuser(int line, float forward, float feedback, float v)
    {
        float d = read(line);
        float y = d - forward * v;
        write(line, v + feedback * y);
        step(line);
        return y;
    }
    // Exactly 1.0 does not count as a clip, and a later quiet sample does not clear the mark.
    void peak(int slot, float value)
    {
        if (value > 1.0f || value < -1.0f)
            clip[slot] = 6;
        maxima[slot] = std::fmax(maxima[slot], std::fabs(value));
    }

    void frame(bool accumulate, float inL, float inR, float& outLeft, float& outRight)
    {
        float g = c.decayGain;
        // Tap weights lie between g and 1 and are worked out in double before rounding: g = 0.5
        // gives w02 = 0.6 and w07 = 0.85.
        float w02 = static_cast<float>(g + 0.2 * (1.0 - g));
        float w025 = static_cast<float>(g + 0.25 * (1.0 - g));
        float w05 = static_cast<float>(g + 0.5 * (1.0 - g));
        float w06 = static_cast<float>(g + 0.6 * (1.0 - g));
        float w07 = static_cast<float>(g + 0.7 * (1.0 - g));

        float xL = c.inputGain * inL, xR = c.inputGain * inR;
        // Tested after the gain, which can overflow a finite input, and before the filters and
        // delay lines, where a NaN would keep circulating.
        if (!std::isfinite(xL))
            xL = 0.0f;
        if (!std::isfinite(xR))
            xR = 0.0f;
        peak(0, xL);
        peak(1, xR);
        float m = (xL + xR) * 0.5f + 1.0e-30f;
        s.highCutState += (m - s.highCutState) * c.highCutCoef;
        float h = s.highCutState;
        // Needs the previous input and output, so both are stored only afterwards. For a steady
        // signal a settles at h, and (h - a) * 0.5 then removes it.
        float a = c.lowCutCoef * (h - s.lowCutOut) + s.lowCutIn;
        s.lowCutOut = a;
        s.lowCutIn = h;
        // A zero coefficient means off and passes h on, though the filter's two states have still
        // advanced.
        float x = c.lowCutCoef != 0.0f ? (h - a) * 0.5f + 1.0e-30f : h;

        float erL = 0.0f, erR = 0.0f;
        if (c.earlyGain != 0.0f) {
            std::int32_t e = index[kEarlyReflectionLine];
            // The mask wraps correctly only if the length is a power of two: with 16 words, index
            // 5 and tap 12, 17 & 15 = 1.
            std::int32_t mask = length[kEarlyReflectionLine] - 1;
            const float signL[7] = {1, 1, -1, 1, 1, 1, 1};
            const float signR[8] = {1, -1, 1, 1, -1, 1, 1, -1};
            for (int j = 0; j < 7; ++j)
                erL += signL[j] * geometry.erGainLeft[j] *
                       word(kEarlyReflectionLine, (e + geometry.erTapLeft[j]) & mask);
            for (int j = 0; j < 8; ++j)
                erR += signR[j] * geometry.erGainRight[j] *
                       word(kEarlyReflectionLine, (e + geometry.erTapRight[j]) & mask);
        }
        float y0 = diffuser(0, c.inDiffCoef1, c.inDiffCoef1, x);
        float y1 = diffuser(1, c.inDiffCoef2, c.inDiffCoef1, y0);
        write(kEarlyReflectionLine, accumulate ? y1 : y0);
        step(kEarlyReflectionLine);
        float y2 = diffuser(2, c.inDiffCoef1, c.inDiffCoef1, y1);
        float y3 = diffuser(3, c.inDiffCoef2, c.inDiffCoef1, y2);
        float p = read(12);
        write(12, y3);
        step(12);
        float tin = p + 1.0e-20f;

        float b = g * read(11);
        float sh = c.crossoverCoef * (b - s.shelfOutA) + s.shelfInA;
        s.shelfOutA = sh;
        s.shelfInA = b;
        // A steady b has sh = b and is scaled by 1 + 2 * bassShelf; at the highest frequency sh =
        // -b, and b passes unchanged.
        float shelved = b + c.bassShelf * (b + sh);
        s.dampStateA += (tin + shelved - s.dampStateA) * c.dampCoef;
        float y4 = diffuser(4, c.tankDiffCoef1, c.tankDiffCoef1, s.dampStateA);
        float d5 = read(5);
        write(5, y4);
        step(5);
        float y6 = diffuser(6, c.tankDiffCoef2, c.tankDiffCoef2, g * d5);
        write(7, y6);
        step(7);

        b = g * read(7);
        sh = c.crossoverCoef * (b - s.shelfOutB) + s.shelfInB;
        s.shelfOutB = sh;
        s.shelfInB = b;
        shelved = b + c.bassShelf * (b + sh);
        s.dampStateB += (tin + shelved - s.dampStateB) * c.dampCoef;
        float y8 = diffuser(8, c.tankDiffCoef1, c.tankDiffCoef1, s.dampStateB);
        float d9 = read(9);
        write(9, y8);
        step(9);
        float y10 = diffuser(10, c.tankDiffCoef2, c.tankDiffCoef2, g * d9);
        write(11, y10);
        step(11);

        const std::int32_t* tl = geometry.tapLeft;
        const std::int32_t* tr = geometry.tapRight;
        // Every line has stepped by now. The order of the terms matters, since float additions in
        // another order can round differently.
        float L = at(9, tl[0]) - w025 * at(9, tl[1]) - w07 * at(10, tl[2]) - w02 * at(11, tl[3]) +
                  w06 * at(5, tl[4]) + at(6, tl[5]) + w05 * at(7, tl[6]);
        float R = at(5, tr[0]) + w025 * at(5, tr[1]) - w07 * at(6, tr[2]) - w02 * at(7, tr[3]) -
                  w06 * at(9, tr[4]) + at(10, tr[5]) + w05 * at(11, tr[6]);
        float wetL = c.reverbGain * L + c.earlyGain * erL;
        float wetR = c.reverbGain * R + c.earlyGain * erR;
        float mid = wetL + wetR;
        float side = (wetL - wetR) * width;
        float outL = mid + side + c.dryGain * xL;
        float outR = mid - side + c.dryGain * xR;
        // Metered before the sum with the caller's buffer, so what was already there does not
        // count.
        peak(2, outL);
        peak(3, outR);
        if (accumulate) {
            outLeft += outL;
            outRight += outR;
        } else {
            outLeft = outL;
            outRight = outR;
        }
    }
};
