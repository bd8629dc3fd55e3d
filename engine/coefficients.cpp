/*
 * Turns the parameter values into the gains and filter coefficients of the reverb at a given
 * sample rate. The line lengths in the DelayNetwork are an input as much as the values are:
 * diffusion and decay are both worked out from them. So updateCoefficients scales the network
 * first and then has coefficientsFor build a whole new set from it. Values arrive as integers in
 * the parameters' own units (tenths, percent, hertz or hundreds of hertz), and each formula
 * converts them itself.
 */
#include "engine/coefficients.h"

#include <cmath>

namespace {

// The constants of the formulas as single-precision values.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPiHundred = 628.31854f; // 2 pi x 100: hundreds of hertz to radians

// Diffusion reverb times of the four pairs, in seconds.
constexpr double kInputPair1Time = 0.07;
constexpr double kInputPair2Time = 0.11;
constexpr double kTankPair1Time = 0.35;
constexpr double kTankPair2Time = 0.51;

std::int32_t length(const DelayNetwork& network, int line)
{
    return network.lines[line].length;
}

// The gain per long delay that makes a tank loop of loopSeconds fall by
// 60 dB in seconds: a trip passes four delays and four gains.
double loopGain(float loopSeconds, double seconds)
{
    // The fourth root shares the loss of a trip among its four gains. With a loop of 0.5 s and a
    // decay of 2 s a trip keeps 0.001^0.25 = 0.178, so each gain is 0.649.
    return std::pow(std::exp(kLnThousandth * loopSeconds / seconds), 0.25);
}

// A level's gain times scale, 0 when muted or at the level's silent end.
float mutedGain(const std::int32_t (&values)[kNumParams], ParamId level, ParamId mute, double scale)
{
    if (values[mute] != 0)
        return 0.0f;
    return static_cast<float>(scale * levelToGain(values[level], paramRow(level).offValue()));
}

} // namespace

float levelToGain(std::int32_t level, std::int32_t floor)
{
    // At the floor the gain is exactly 0, not the small remainder the power would give.
    if (level <= floor)
        return 0.0f;
    // The level is in tenths of a decibel, so 0.005 is 1/10 for the tenths times 1/20 for
    // amplitude: -60 gives 10^-0.3 = 0.501.
    return static_cast<float>(std::pow(10.0, level * 0.005));
}

float onePoleCoef(double w)
{
    // Solves for the pole p = a - sqrt(a * a - 1) that puts the half-power point of a one-pole
    // low-pass at w radians per sample, and returns 1 - p. The cosine is at most 1, so a is at
    // least 1 and the root is real. The result runs from 0 at w = 0 to about 0.83 at w = pi.
    double a = 2.0 - std::cos(w);
    return static_cast<float>(1.0 - (a - std::sqrt(a * a - 1.0)));
}

float lowCutCoefficient(std::int32_t lowCutHz, float sampleRate)
{
    if (paramRow(kLowCut).isOff(lowCutHz))
        return 0.0f;
    double frequency = lowCutHz;
    if (lowCutHz >= sampleRate * 0.5)
        frequency = sampleRate * 0.5;
    // The coefficient is near -1 for low cutoffs and passes 0 at a quarter of the sample rate,
    // where the tangent is 1.
    double t = std::tan(frequency * kPi / sampleRate);
    return static_cast<float>((t - 1.0) / (t + 1.0));
}

float highCutCoefficient(std::int32_t highCutHundredsHz, float sampleRate)
{
    // The formula stays below 1, so 1 is left to mean a filter that is off.
    if (paramRow(kHighCut).isOff(highCutHundredsHz))
        return 1.0f;
    return onePoleCoef(highCutHundredsHz * static_cast<double>(kTwoPiHundred) / sampleRate);
}

float diffusionCoefficient(std::int32_t lengthA, std::int32_t lengthB, float sampleRate,
                           std::int32_t diffusionPercent, double reverbTime)
{
    double d = diffusionPercent * 0.01;
    // Zero diffusion must leave here, as the exponent below is divided by d.
    if (d == 0.0)
        return 0.0f;
    double exponent = kLnThousandth * 0.5 * (lengthA + lengthB) / sampleRate;
    // The pair's mean delay is set against a reverb time shortened by the diffusion. Two lines of
    // 441 samples at 44100 Hz last 0.01 s; at 50 % and 0.07 s the result is 0.001^(0.01 / 0.035) =
    // 0.139.
    return static_cast<float>(std::exp(exponent / (d * reverbTime)));
}

DecayTerms decayTerms(const DelayNetwork& network, float sampleRate, std::int32_t decayTenths,
                      std::int32_t bassTenths, std::int32_t crossoverHz)
{
    DecayTerms terms;
    terms.invSr = static_cast<float>(1.0 / sampleRate);
    // Only the four long delays count towards the loop time; the tank's diffusers are left out.
    std::int32_t loopWords = length(network, kTankDelayA1) + length(network, kTankDelayA2) +
                             length(network, kTankDelayB1) + length(network, kTankDelayB2);
    terms.loopSeconds = static_cast<float>(static_cast<double>(loopWords) * terms.invSr);
    terms.decaySeconds = static_cast<float>(decayTenths * 0.1);
    terms.decayGain = static_cast<float>(loopGain(terms.loopSeconds, terms.decaySeconds));

    // Below the crossover the tank decays in BassMultiplier/10 times the time.
    double bassSeconds = bassTenths * static_cast<double>(terms.decaySeconds) * 0.1;
    double bassGain = loopGain(terms.loopSeconds, bassSeconds);
    terms.ratio = bassGain / terms.decayGain;
    // Zero when the bass multiplier is 10, positive above it, negative below. For a 0.5 s loop, a
    // 2 s decay and a multiplier of 15, the bass gain is 0.750 against 0.649, the ratio 1.155 and
    // the shelf 0.077.
    terms.bassShelf = static_cast<float>((terms.ratio - 1.0) * 0.5);

    // A boost uses the all-pass at unit gain, a cut at the ratio.
    double a = terms.ratio < 1.0 ? terms.ratio : 1.0;
    double t = std::tan(static_cast<double>(terms.invSr) * crossoverHz * kPi);
    terms.crossoverCoef = static_cast<float>((t - a) / (t + a));
    return terms;
}

void updateCoefficients(Coefficients& c, DelayNetwork& network,
                        const std::int32_t (&values)[kNumParams], float sampleRate)
{
    // Must come first: coefficientsFor reads the line lengths this sets, and would otherwise work
    // from those of the previous room size.
    scaleGeometry(network, truncatedRate(sampleRate), values[kRoomSize], values[kPredelay]);
    c = coefficientsFor(network, values, sampleRate);
}

Coefficients coefficientsFor(const DelayNetwork& network, const std::int32_t (&values)[kNumParams],
                             float sampleRate)
{
    Coefficients c;
    c.inputGain = mutedGain(values, kInput, kMuteInput, 1.0);
    c.lowCutCoef = lowCutCoefficient(values[kLowCut], sampleRate);
    c.highCutCoef = highCutCoefficient(values[kHighCut], sampleRate);

    std::int32_t diffusion = values[kDiffusion];
    c.inDiffCoef1 =
        diffusionCoefficient(length(network, kInputDiffuser1), length(network, kInputDiffuser2),
                             sampleRate, diffusion, kInputPair1Time);
    c.inDiffCoef2 =
        diffusionCoefficient(length(network, kInputDiffuser3), length(network, kInputDiffuser4),
                             sampleRate, diffusion, kInputPair2Time);
    // Each tank pair joins the same stage of sides A and B, so both sides share one coefficient
    // taken from their mean length.
    c.tankDiffCoef1 =
        diffusionCoefficient(length(network, kTankDiffuserA1), length(network, kTankDiffuserB1),
                             sampleRate, diffusion, kTankPair1Time);
    c.tankDiffCoef2 =
        diffusionCoefficient(length(network, kTankDiffuserA2), length(network, kTankDiffuserB2),
                             sampleRate, diffusion, kTankPair2Time);

    DecayTerms decay = decayTerms(network, sampleRate, values[kDecay], values[kBassMultiplier],
                                  values[kCrossover]);
    c.decayGain = decay.decayGain;
    c.bassShelf = decay.bassShelf;
    c.crossoverCoef = decay.crossoverCoef;

    // As with the high cut, 1 stands for off and the setting is in hundreds of hertz.
    if (paramRow(kHighDamping).isOff(values[kHighDamping]))
        c.dampCoef = 1.0f;
    else
        c.dampCoef = onePoleCoef(values[kHighDamping] * static_cast<double>(decay.invSr) *
                                 static_cast<double>(kTwoPiHundred));

    c.dryGain = mutedGain(values, kDry, kMuteDry, 1.0);
    c.earlyGain = mutedGain(values, kER, kMuteER, 0.5);
    c.reverbGain = mutedGain(values, kReverb, kMuteReverb, 0.3);
    return c;
}
