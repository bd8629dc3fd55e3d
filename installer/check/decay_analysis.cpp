/*
 * Measures how fast a recorded response decays and predicts how fast a preset should, for
 * comparison in one octave band. predictForPreset tries candidate bands through predictedRt60,
 * which combines the delay times from tankGeometry with the filter loss from filterGainPerPass.
 * The caller then filters the response with octaveBandPass at the chosen centreHz and passes its
 * squared samples to measureRt60. No state is kept between calls, so both sides must be given the
 * same sample rate.
 */
#include "installer/check/decay_analysis.h"

#include "model/parameter_table.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace decay {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reference lengths of the tank lines 4..11 at 20 kHz: diffuser A1, delay
// A1, diffuser A2, delay A2, then the same for half B.
constexpr int kTankLines[8] = {672, 4453, 1800, 3720, 908, 4217, 2656, 3163};

struct Biquad {
    double b0, b1, b2, a1, a2;
    void run(std::vector<double>& x) const
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& sample : x) {
            double y = b0 * sample + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            // The input has to be saved before the in-place write below replaces it.
            x1 = sample;
            y2 = y1;
            y1 = y;
            sample = y;
        }
    }
};

// Constant-peak band-pass with a bandwidth in octaves (the usual cookbook form).
Biquad bandPass(double centreHz, double octaves, double sampleRate)
{
    double w = 2 * kPi * centreHz / sampleRate;
    // The factor w / sin(w) offsets the bilinear transform's narrowing of the band. The centre
    // must lie strictly between 0 and half the sample rate, where sin(w) is not zero.
    double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * octaves * w / std::sin(w));
    double a0 = 1 + alpha;
    return {alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

struct TankGeometry {
    double longSeconds; // the four long delays
    double tripSeconds; // the whole trip: long delays and tank diffusers
};

TankGeometry tankGeometry(int roomSize, double sampleRate)
{
    std::int64_t srInt = static_cast<std::int64_t>(sampleRate);
    // Division truncates here and again per line: at 44100 Hz a roomSize of 100 gives 44100, and
    // the 672 line becomes 1481 samples, not 1481.76.
    std::int64_t roomScale = srInt * (roomSize + 15) / 115;
    std::int64_t longSamples = 0, allSamples = 0;
    for (int i = 0; i < 8; ++i) {
        std::int64_t length = std::max<std::int64_t>(1, kTankLines[i] * roomScale / 20000);
        allSamples += length;
        if (i % 2 == 1)
            longSamples += length;
    }
    return {longSamples / sampleRate, allSamples / sampleRate};
}

double onePoleCoef(double w)
{
    // Solves for the pole that puts the low-pass 3 dB down at w; the smaller root is the one
    // inside the unit circle.
    double a = 2 - std::cos(w);
    return 1 - (a - std::sqrt(a * a - 1));
}

// Magnitude, per pass, of the bass shelf and of the damping low-pass at hz.
double filterGainPerPass(const PresetValues& v, double hz, double sampleRate, double longSeconds)
{
    const double ln001 = std::log(0.001);
    double decaySeconds = v[kDecay] * 0.1;
    double bassSeconds = v[kBassMultiplier] * decaySeconds * 0.1;
    // The exponential is the gain over all four long delays; the fourth root is the share of one
    // pass.
    double decayGain = std::pow(std::exp(ln001 * longSeconds / decaySeconds), 0.25);
    double bassGain = std::pow(std::exp(ln001 * longSeconds / bassSeconds), 0.25);
    double ratio = bassGain / decayGain;
    double shelf = (ratio - 1) * 0.5;
    double a = std::min(ratio, 1.0);
    double t = std::tan(v[kCrossover] * kPi / sampleRate);
    double c = (t - a) / (t + a);

    std::complex<double> z1 = std::polar(1.0, -2 * kPi * hz / sampleRate); // z^-1
    std::complex<double> allPass = (c + z1) / (1.0 + c * z1);
    // The all-pass goes from 1 at 0 Hz to -1 at half the sample rate, so this gain goes from ratio
    // to 1. A bass multiplier of 10 makes ratio 1 and the shelf flat.
    double shelfGain = std::abs(1.0 + shelf * (1.0 + allPass));

    double dampGain = 1.0;
    if (!paramRow(kHighDamping).isOff(v[kHighDamping])) {
        double k = onePoleCoef(v[kHighDamping] * 100.0 * 2 * kPi / sampleRate);
        dampGain = std::abs(k / (1.0 - (1 - k) * z1));
    }
    return shelfGain * dampGain;
}

} // namespace

void octaveBandPass(std::vector<double>& signal, double centreHz, double sampleRate)
{
    Biquad stage = bandPass(centreHz, 1.0, sampleRate);
    stage.run(signal);
    stage.run(signal);
}

Measurement measureRt60(const std::vector<double>& energy, double sampleRate)
{
    Measurement result;
    std::vector<double> curve(energy.size());
    double sum = 0;
    for (size_t i = energy.size(); i-- > 0;) {
        sum += energy[i];
        curve[i] = sum;
    }
    if (sum <= 0)
        return result;
    size_t start = 0, end = 0;
    for (size_t i = 0; i < curve.size(); ++i) {
        double db = 10 * std::log10(curve[i] / sum + 1e-300);
        // curve[0] equals sum and so lies at 0 dB, which leaves index 0 free to mean that no start
        // was found yet.
        if (!start && db <= -5)
            start = i;
        if (db <= -35) {
            end = i;
            break;
        }
    }
    // end is still 0 if the curve never reached -35 dB; the line fit also needs at least four
    // points.
    if (!start || end <= start + 2)
        return result;
    // Least-squares line through the curve in dB against time.
    double n = 0, st = 0, sd = 0, stt = 0, std_ = 0;
    for (size_t i = start; i <= end; ++i) {
        double t = i / sampleRate, db = 10 * std::log10(curve[i] / sum);
        n += 1;
        st += t;
        sd += db;
        stt += t * t;
        std_ += t * db;
    }
    double slope = (n * std_ - st * sd) / (n * stt - st * st);
    if (slope >= 0)
        return result;
    result.decays = true;
    result.rt60 = -60.0 / slope;
    return result;
}

double predictedRt60(const PresetValues& v, double hz, double sampleRate)
{
    TankGeometry tank = tankGeometry(v[kRoomSize], sampleRate);
    double decaySeconds = v[kDecay] * 0.1;
    // Loss in dB per trip, with four filter passes. For a Decay of 20 (2 s), 0.5 s of long delays
    // and flat filters it is 15 dB, so 60 dB takes 4 trips; at 0.7 s a trip that is 2.8 s.
    double lossPerTrip =
        60.0 * tank.longSeconds / decaySeconds -
        4 * 20 * std::log10(filterGainPerPass(v, hz, sampleRate, tank.longSeconds));
    return 60.0 / lossPerTrip * tank.tripSeconds;
}

Prediction predictForPreset(const PresetValues& v, double sampleRate)
{
    TankGeometry tank = tankGeometry(v[kRoomSize], sampleRate);
    Prediction p;
    p.nominal = v[kDecay] * 0.1 * tank.tripSeconds / tank.longSeconds;

    double lowest = paramRow(kLowCut).isOff(v[kLowCut]) ? 40.0 : 2.0 * v[kLowCut];
    double highest = paramRow(kHighCut).isOff(v[kHighCut]) ? 8000.0 : 50.0 * v[kHighCut];
    static const double centres[] = {250, 354, 500, 707, 1000, 1414, 2000, 2828, 4000};
    double bestError = 1e9;
    for (double centre : centres) {
        if (centre < lowest || centre > highest)
            continue;
        // Where the filters hardly matter, the band nearest 1 kHz: short filter
        // ringing, and well inside every preset's input band.
        double error = std::fabs(predictedRt60(v, centre, sampleRate) / p.nominal - 1) +
                       0.002 * std::fabs(std::log2(centre / 1000));
        // The distance term is 0.002 per octave, 0.004 at 4000 Hz, so it decides only between
        // bands of nearly equal deviation.
        if (error < bestError) {
            bestError = error;
            p.centreHz = centre;
        }
    }
    // No candidate lay between the cuts: take their geometric mean, about 89 Hz for limits of 40
    // and 200 Hz.
    if (p.centreHz == 0)
        p.centreHz = std::sqrt(lowest * highest);
    p.rt60 = predictedRt60(v, p.centreHz, sampleRate);
    return p;
}

} // namespace decay
