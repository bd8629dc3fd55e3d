// Reverb-time measurement and prediction for the factory preset check.
//
// Measurement: the energy decay curve of an impulse response by Schroeder's
// backward integration, a least-squares line through its -5..-35 dB part,
// extrapolated to 60 dB (T30).
//
// Prediction: what the engine's tank promises for a preset at one frequency.
// The loop gain falls by 60 dB in Decay seconds of the four long delays; the
// low shelf and the damping low-pass (each passed twice per trip) add their
// own loss per trip; and a trip also lasts through the four tank diffusers,
// whose all-passes delay the circulating energy by their length on average.
#pragma once

#include <cstdint>
#include <vector>

namespace decay {

// The integer parameter values of one preset, in parameter order.
using PresetValues = std::vector<std::int32_t>;

// A fourth-order band-pass one octave wide around centreHz, applied in place.
void octaveBandPass(std::vector<double>& signal, double centreHz, double sampleRate);

struct Measurement {
    bool decays = false; // false when the curve never falls by 35 dB
    double rt60 = 0.0;   // seconds
};

// energy: the squared samples of the response (both channels summed).
Measurement measureRt60(const std::vector<double>& energy, double sampleRate);

struct Prediction {
    double centreHz = 0.0; // the band chosen for the measurement
    double nominal = 0.0;  // the decay time with flat shelf and damping
    double rt60 = 0.0;     // the decay time in that band, filters included
};

// The reverb time the preset's Decay and RoomSize give at frequency hz.
double predictedRt60(const PresetValues& values, double hz, double sampleRate);

// Chooses an octave band inside the input filters where the shelf and the
// damping change the decay least, and predicts the decay time there.
Prediction predictForPreset(const PresetValues& values, double sampleRate);

} // namespace decay
