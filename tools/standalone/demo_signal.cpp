/*
 * Synthesises one bar of drums and plucked notes by summing short sounds into a zeroed stereo
 * buffer. makeDemoLoop sets the length, places each sound with a start time, gain and pan, and
 * scales the finished mix at the end. The sound functions compute samples from a time counted from
 * their own start and hand them to addSample, which pans them and adds them to what is already
 * there. Snares and hats draw from one shared NoiseSource, so changing the order or length of
 * those calls changes the noise in the later ones.
 */
#include "tools/standalone/demo_signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace standalone {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeatsPerMinute = 120.0;
constexpr int kBeatsPerBar = 4;

// Noise that is the same on every run, so that screenshots and levels repeat.
class NoiseSource {
public:
    float next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence well defined. Reading
        // the state as signed and dividing by 2^31 gives values from -1 to 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0f;
    }

private:
    std::uint32_t state = 0x2545F491u;
};

struct Placement {
    double startSeconds;
    float gain;
    float pan; // -1 left .. +1 right
};

void addSample(StereoLoop* loop, int frame, float value, float pan)
{
    // A sound that runs past the bar is cut off, not wrapped to the start. The last pluck begins
    // at 1.75 s and lasts 0.4 s, so its final 0.15 s are dropped.
    if (frame < 0 || frame >= loop->frames())
        return;
    // Constant-power panning keeps a sound equally loud wherever it sits.
    double angle = (pan + 1.0) * kPi / 4.0;
    loop->left[frame] += value * static_cast<float>(std::cos(angle));
    loop->right[frame] += value * static_cast<float>(std::sin(angle));
}

// A falling sine sweep: the body of a kick drum.
void addKick(StereoLoop* loop, int sampleRate, const Placement& at)
{
    int start = static_cast<int>(at.startSeconds * sampleRate);
    // Multiplying first matters in integer arithmetic: 44100 * 3 / 10 is 13230 frames, whereas 3 /
    // 10 alone would be 0.
    int length = sampleRate * 3 / 10;
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double frequency = 50.0 + 90.0 * std::exp(-t * 30.0);
        // The pitch falls from 140 Hz towards 50 Hz, so the phase is summed step by step.
        // Multiplying the current frequency by t would give a different sweep.
        phase += 2.0 * kPi * frequency / sampleRate;
        double envelope = std::exp(-t * 12.0);
        addSample(loop, start + i, at.gain * static_cast<float>(std::sin(phase) * envelope),
                  at.pan);
    }
}

// A noise burst over a short tone: a snare hit.
void addSnare(StereoLoop* loop, int sampleRate, const Placement& at, NoiseSource* noise)
{
    int start = static_cast<int>(at.startSeconds * sampleRate);
    int length = sampleRate / 4;
    for (int i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double tone = 0.4 * std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t * 30.0);
        double rattle = noise->next() * std::exp(-t * 22.0);
        addSample(loop, start + i, at.gain * static_cast<float>(tone + rattle), at.pan);
    }
}

// Differentiated noise with a very short decay: a closed hi-hat.
void addHat(StereoLoop* loop, int sampleRate, const Placement& at, NoiseSource* noise)
{
    int start = static_cast<int>(at.startSeconds * sampleRate);
    int length = sampleRate / 20;
    float previous = 0.0f;
    for (int i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        float white = noise->next();
        // The difference of neighbouring samples weakens low frequencies and lifts high ones. It
        // can reach 2 in magnitude, twice the range of the noise itself.
        float bright = white - previous;
        previous = white;
        addSample(loop, start + i, at.gain * bright * static_cast<float>(std::exp(-t * 90.0)),
                  at.pan);
    }
}

// A plucked tone of three harmonics whose upper partials fade first.
void addPluck(StereoLoop* loop, int sampleRate, const Placement& at, double frequency)
{
    int start = static_cast<int>(at.startSeconds * sampleRate);
    int length = sampleRate * 2 / 5;
    for (int i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double w = 2.0 * kPi * frequency * t;
        double value = std::sin(w) * std::exp(-t * 8.0) +
                       0.5 * std::sin(2.0 * w) * std::exp(-t * 14.0) +
                       0.25 * std::sin(3.0 * w) * std::exp(-t * 20.0);
        // A 2 ms attack avoids a click at the start.
        double attack = std::min(1.0, t / 0.002);
        addSample(loop, start + i, at.gain * static_cast<float>(value * attack), at.pan);
    }
}

// Both channels share one factor, which preserves the panning: a highest sample of 1.25 and a
// target of 0.5 scale everything by 0.4. A silent loop is left alone, as the division would be by
// zero.
void normalize(StereoLoop* loop, float peak)
{
    float highest = 0.0f;
    for (int i = 0; i < loop->frames(); ++i)
        highest = std::max({highest, std::fabs(loop->left[i]), std::fabs(loop->right[i])});
    if (highest <= 0.0f)
        return;
    float scale = peak / highest;
    for (int i = 0; i < loop->frames(); ++i) {
        loop->left[i] *= scale;
        loop->right[i] *= scale;
    }
}

} // namespace

StereoLoop makeDemoLoop(int sampleRate)
{
    const double beat = 60.0 / kBeatsPerMinute;
    // At 44100 Hz this is 0.5 s * 4 * 44100 = 88200 frames.
    const int frames = static_cast<int>(beat * kBeatsPerBar * sampleRate);
    StereoLoop loop;
    loop.left.assign(frames, 0.0f);
    loop.right.assign(frames, 0.0f);
    NoiseSource noise;

    for (double at : {0.0, 2.0, 2.5})
        addKick(&loop, sampleRate, {at * beat, 0.9f, 0.0f});
    for (double at : {1.0, 3.0})
        addSnare(&loop, sampleRate, {at * beat, 0.45f, -0.1f}, &noise);
    // Eight hits 0.25 s apart, with those on the beat louder than those between.
    for (int eighth = 0; eighth < kBeatsPerBar * 2; ++eighth)
        addHat(&loop, sampleRate, {eighth * beat / 2.0, eighth % 2 ? 0.12f : 0.2f, 0.5f}, &noise);

    // A minor seventh arpeggio on the off-beats, left of centre.
    const double notes[] = {220.0, 261.63, 329.63, 392.0};
    for (int i = 0; i < 4; ++i)
        addPluck(&loop, sampleRate, {(i + 0.5) * beat, 0.3f, -0.6f}, notes[i]);

    // Has to come last, because overlapping sounds add up and the true peak is known only once all
    // are placed.
    normalize(&loop, kDemoPeak);
    return loop;
}

} // namespace standalone
