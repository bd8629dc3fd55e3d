// How long the reverb goes on sounding after its input stops, worked out from
// the settings alone: what a host asks as the tail size (VST 2.x
// effGetTailSize, CLAP's tail, VST 3 getTailSamples). No rendering: the
// engine's own coefficients and geometry, a thousand evaluations of two small
// filter responses, and the same answer for the same values and rate.
//
// The tail ends when the output has fallen kTailThresholdDb below the peak of
// the reverb's response (early reflections and tank, not the dry signal) to
// an impulse: 90 dB, about the noise floor of 16-bit audio under a
// full-scale peak. It is worked out so:
//
// 1. The values are limited to their ranges. A rate that is not above 0 or
//    is beyond kMaxSampleRate gives 0; so does a silent input (MuteInput, or
//    Input at its off end), and so do early reflections and reverb both
//    silent (muted or at their off ends): the dry signal has no tail.
// 2. The cuts come first on both paths: a one-pole of pole p (the low cut's
//    all-pass -c, the high cut's 1 - c) rings as (1 - |p|) |p|^n, and counts
//    the frames until that is 90 dB below a unit impulse.
// 3. The early reflections (if their gain is not 0): the cuts, the first two
//    input diffusers' lengths (the feed is taken after the first in
//    processReplacing, after the second in process), the latest reflection's
//    position, and the frames to fall 90 dB at the decay rate of the slower
//    of those diffusers. A diffuser with feedback k on D words rings at
//    -ln(k) / D nepers per frame.
// 4. The reverb (if its gain is not 0): the cuts, the predelay, the four
//    input diffusers' lengths and the longest stretch of the tank between two
//    decay gains (a diffuser and its delay line), then the frames the tank
//    needs to fall 90 dB, the slowest band deciding. For 514 bands (0 Hz and
//    1 Hz to half the rate in steps of equal ratio):
//    - the band starts at the cuts' gain there, relative to the loudest band;
//    - one trip round the tank multiplies it by g^4 |S P|^2 (the four decay
//      gains, the two low shelves of BassMultiplier and Crossover, the two
//      damping low-passes of HighDamping) and takes N + sum of
//      D_i sqrt((1 + k_i) / (1 - k_i)) frames: the four long delays and
//      the four tank diffusers, each counted between its average delay D_i
//      and the largest, D_i (1 + k_i) / (1 - k_i), which the slowest modes
//      see (the geometric mean matched renders of small rooms, where k_i is
//      largest);
//    - its rate is that loss per frame, but never faster than the slowest
//      diffuser it passed, whose own ringing outlasts a short decay.
// 5. The tail is the longer of the paths that sound, rounded up to a frame.
//
// Against renders of about 2 900 random settings at 32 to 192 kHz the
// response had fallen below the threshold by 0.98 of the length at the
// latest, and by 0.70 of it at the median; the length leans long where the
// reverb starts well below a loud first reflection, or where a lifted bass is
// barely fed (LowCut high). tests/engine/tail_length_test.cpp holds a table
// of such renders.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

constexpr double kTailThresholdDb = 90.0;

std::int64_t tailFrames(const std::int32_t (&values)[kNumParams], double sampleRate);
