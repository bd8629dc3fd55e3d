#include "engine/tail_length.h"

#include "engine/coefficients.h"
#include "engine/delay_network.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNoRinging = std::numeric_limits<double>::infinity(); // decay rate of no pole
constexpr int kFrequencySteps = 512;

// The decay rate, in nepers per frame, of a pole of radius |pole|.
double poleRate(double pole)
{
    double radius = std::fabs(pole);
    return radius > 0.0 ? -std::log(radius) : kNoRinging;
}

// A diffuser with feedback k on a line of `length` words: its poles lie on
// the circle of radius k^(1/length).
double diffuserRate(float feedback, std::int32_t length)
{
    return poleRate(feedback) / length;
}

// The frames after which a one-pole's impulse response, (1 - |pole|) x
// |pole|^n after its first frame, stays `nepers` below a unit impulse.
double onePoleFrames(double pole, double nepers)
{
    double radius = std::fabs(pole);
    if (radius == 0.0 || radius >= 1.0)
        return 0.0;
    return std::max(0.0, (nepers + std::log(1.0 - radius)) / -std::log(radius));
}

// The low cut's all-pass and the high cut's one-pole, in turn: what both
// paths pass first.
double cutsFrames(const Coefficients& c, double nepers)
{
    return onePoleFrames(c.lowCutCoef, nepers) + onePoleFrames(1.0 - c.highCutCoef, nepers);
}

// The bands the tank's decay is followed in: 0 Hz, then from 1 Hz to half
// the rate in steps of equal ratio (angular frequencies).
constexpr int kNumBands = kFrequencySteps + 2;
double bandFrequency(int band, double sampleRate)
{
    if (band == 0)
        return 0.0;
    const double lowest = 2.0 * kPi / sampleRate;
    return lowest * std::pow(kPi / lowest, static_cast<double>(band - 1) / kFrequencySteps);
}

// The power gain of the input's cuts at an angular frequency: the high
// cut's one-pole c / (1 - (1 - c) z^-1), the low cut's (1 - allpass) / 2.
double cutsPower(const Coefficients& c, double w)
{
    const std::complex<double> zInv = std::polar(1.0, -w);
    const double high = c.highCutCoef, low = c.lowCutCoef;
    std::complex<double> gain = high / (1.0 - (1.0 - high) * zInv);
    if (low != 0.0)
        gain *= 0.5 * (1.0 - (low + zInv) / (1.0 + low * zInv));
    return std::norm(gain);
}

// |S P|^2 at an angular frequency: the low shelf's gain 1 + bassShelf x
// (1 + allpass) and the damping low-pass c / (1 - (1 - c) z^-1).
double shelfAndDampingPower(const Coefficients& c, double w)
{
    const std::complex<double> zInv = std::polar(1.0, -w);
    const double a = c.crossoverCoef, bassShelf = c.bassShelf, damp = c.dampCoef;
    std::complex<double> allPass = (a + zInv) / (1.0 + a * zInv);
    std::complex<double> shelf = 1.0 + bassShelf * (1.0 + allPass);
    std::complex<double> damping = damp / (1.0 - (1.0 - damp) * zInv);
    return std::norm(shelf * damping);
}

// The frames the tank's output needs to fall by `nepers`, the slowest band
// deciding; floorRate is the slowest rate of what the sound passed before.
double tankFallFrames(const Coefficients& c, const DelayNetwork& geometry, double sampleRate,
                      double floorRate, double nepers)
{
    double tripWords = static_cast<double>(geometry.lines[kTankDelayA1].length) +
                       geometry.lines[kTankDelayA2].length + geometry.lines[kTankDelayB1].length +
                       geometry.lines[kTankDelayB2].length;
    const double tankDiffusers[][2] = {
        {c.tankDiffCoef1, static_cast<double>(geometry.lines[kTankDiffuserA1].length)},
        {c.tankDiffCoef2, static_cast<double>(geometry.lines[kTankDiffuserA2].length)},
        {c.tankDiffCoef1, static_cast<double>(geometry.lines[kTankDiffuserB1].length)},
        {c.tankDiffCoef2, static_cast<double>(geometry.lines[kTankDiffuserB2].length)},
    };
    for (const auto& diffuser : tankDiffusers) {
        const double feedback = diffuser[0], length = diffuser[1];
        floorRate = std::min(floorRate, poleRate(feedback) / length);
        tripWords += length * std::sqrt((1.0 + feedback) / (1.0 - feedback));
    }
    const double logGains = 4.0 * std::log(static_cast<double>(c.decayGain));

    // The bands' levels are taken relative to the loudest one, which the
    // response's peak follows.
    double frequencies[kNumBands], cutsLevels[kNumBands];
    double loudest = -std::numeric_limits<double>::infinity();
    for (int band = 0; band < kNumBands; ++band) {
        frequencies[band] = bandFrequency(band, sampleRate);
        cutsLevels[band] = 0.5 * std::log(cutsPower(c, frequencies[band]));
        loudest = std::max(loudest, cutsLevels[band]);
    }
    double frames = 0.0;
    if (!std::isfinite(loudest)) // the cuts pass nothing
        return frames;
    for (int band = 0; band < kNumBands; ++band) {
        double need = nepers + cutsLevels[band] - loudest;
        if (!(need > 0.0))
            continue;
        double loopRate =
            -(logGains + std::log(shelfAndDampingPower(c, frequencies[band]))) / tripWords;
        frames = std::max(frames, need / std::min(loopRate, floorRate));
    }
    return frames;
}

// The fall the tail is measured by, in nepers: ln(10) / 20 per decibel.
constexpr double kFallNepers = kTailThresholdDb * 0.11512925464970229;

// Frames for a decay rate to fall by kFallNepers.
double fallFrames(double rate)
{
    return rate == kNoRinging ? 0.0 : kFallNepers / rate;
}

} // namespace

std::int64_t tailFrames(const std::int32_t (&values)[kNumParams], double sampleRate)
{
    if (!(sampleRate > 0.0) || !(sampleRate <= kMaxSampleRate))
        return 0;
    std::int32_t limited[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        limited[id] = clampToRange(id, values[id]);
    const float rate = static_cast<float>(sampleRate);
    const std::int32_t srInt = truncatedRate(rate);
    const std::int32_t roomSize = limited[kRoomSize];

    // The lengths the room-size scaling gives; no memory behind them.
    DelayNetwork geometry;
    for (int line = 0; line < kNumNetworkLines; ++line)
        geometry.lines[line].length = std::max(roomLineLength(line, srInt, roomSize), 1);
    const Coefficients c = coefficientsFor(geometry, limited, rate);
    if (c.inputGain == 0.0f)
        return 0;

    const double cuts = cutsFrames(c, kFallNepers);
    // Every input diffuser feeds back with inDiffCoef1.
    auto inputDiffuser = [&](int line) {
        return diffuserRate(c.inDiffCoef1, geometry.lines[line].length);
    };
    double frames = 0.0;
    if (c.earlyGain != 0.0f) {
        std::int32_t latest =
            std::max(earlyReflectionPosition(erTapsLeft[kNumEarlyLeft - 1], srInt, roomSize),
                     earlyReflectionPosition(erTapsRight[kNumEarlyRight - 1], srInt, roomSize));
        double slowest = std::min(inputDiffuser(kInputDiffuser1), inputDiffuser(kInputDiffuser2));
        double fixed = cuts + latest + geometry.lines[kInputDiffuser1].length +
                       geometry.lines[kInputDiffuser2].length;
        frames = std::max(frames, fixed + fallFrames(slowest));
    }
    if (c.reverbGain != 0.0f) {
        double fixed = cuts + predelayLength(srInt, limited[kPredelay]);
        double slowest = kNoRinging;
        for (int line = kInputDiffuser1; line <= kInputDiffuser4; ++line) {
            fixed += geometry.lines[line].length;
            slowest = std::min(slowest, inputDiffuser(line));
        }
        // The decay gains sit after each tank delay, one per stretch of a
        // diffuser and a delay: a sound may cross a whole stretch before its
        // next gain, where the decay rate spreads the gains evenly.
        double longestStretch = 0.0;
        for (int line = kTankDiffuserA1; line <= kTankDelayB2; line += 2)
            longestStretch =
                std::max(longestStretch, static_cast<double>(geometry.lines[line].length +
                                                             geometry.lines[line + 1].length));
        fixed += longestStretch;
        frames =
            std::max(frames, fixed + tankFallFrames(c, geometry, sampleRate, slowest, kFallNepers));
    }
    return static_cast<std::int64_t>(std::ceil(frames));
}
