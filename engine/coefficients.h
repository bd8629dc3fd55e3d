// The coefficient update: turns the integer parameter values (display units)
// and the sample rate into the gains and filter coefficients of the network,
// once per block after a change. Transcendental functions run here only,
// never per sample. Intermediates are carried in double precision; what is
// stored, and every value that is named as a float below, is a float.
#pragma once

#include "engine/delay_network.h"
#include "model/parameter_table.h"

#include <cstdint>

struct Coefficients {
    float inputGain = 0.0f;   // both input channels; Input, MuteInput
    float lowCutCoef = 0.0f;  // all-pass inside the low cut; 0: low cut off
    float highCutCoef = 0.0f; // one-pole low-pass on the reverb input; 1: off
    float inDiffCoef1 = 0.0f; // input diffusers
    float inDiffCoef2 = 0.0f;
    float tankDiffCoef1 = 0.0f; // tank diffusers
    float tankDiffCoef2 = 0.0f;
    float decayGain = 0.0f;     // after each of the four long tank delays
    float bassShelf = 0.0f;     // low-shelf term, (ratio - 1) / 2
    float crossoverCoef = 0.0f; // all-pass inside the low shelf
    float dampCoef = 0.0f;      // one-pole low-pass in each tank half; 1: off
    float dryGain = 0.0f;
    float earlyGain = 0.0f;
    float reverbGain = 0.0f;
};

// ln(0.001), held as a float: the 60 dB decay.
constexpr float kLnThousandth = -6.9077554f;

// 10^(level/200) for a level in tenths of a decibel; 0 at or below floor.
float levelToGain(std::int32_t level, std::int32_t floor);
// Coefficient c of the one-pole low-pass state += (input - state) * c for an
// angular frequency w in radians per sample.
float onePoleCoef(double w);

float lowCutCoefficient(std::int32_t lowCutHz, float sampleRate);
float highCutCoefficient(std::int32_t highCutHundredsHz, float sampleRate);
// 0.001 raised to the mean delay of a line pair, in seconds, over d * T.
float diffusionCoefficient(std::int32_t lengthA, std::int32_t lengthB, float sampleRate,
                           std::int32_t diffusionPercent, double reverbTime);

// The decay terms of one update: the tank's loop time and what Decay,
// BassMultiplier and Crossover make of it.
struct DecayTerms {
    float invSr;       // 1 / sample rate
    float loopSeconds; // the four long tank delays
    float decaySeconds;
    float decayGain;
    double ratio; // bass gain over decayGain
    float bassShelf;
    float crossoverCoef;
};
DecayTerms decayTerms(const DelayNetwork& network, float sampleRate, std::int32_t decayTenths,
                      std::int32_t bassTenths, std::int32_t crossoverHz);

// The whole update in its order: gains and input filters, the room-size
// scaling of the network, diffusion, decay, damping and output gains.
// values holds the 18 integer values in ParamId order, each in its range.
void updateCoefficients(Coefficients& coefficients, DelayNetwork& network,
                        const std::int32_t (&values)[kNumParams], float sampleRate);
// The coefficients alone, for a network whose line lengths are already those
// of the values (what the update computes after the scaling).
Coefficients coefficientsFor(const DelayNetwork& network, const std::int32_t (&values)[kNumParams],
                             float sampleRate);
