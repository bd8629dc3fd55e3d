// The demo input: a short stereo loop with dry, percussive sounds and a few
// plucked tones, the kind of material on which a reverb's tail is easy to hear.
#pragma once

#include <vector>

namespace standalone {

struct StereoLoop {
    std::vector<float> left;
    std::vector<float> right;
    int frames() const { return static_cast<int>(left.size()); }
};

// One bar of 4/4 at 120 beats per minute (two seconds): kick drums, snare
// hits and closed hi-hats made of noise bursts, and plucked tones between them,
// spread across the stereo field and scaled to a peak of -6 dBFS.
StereoLoop makeDemoLoop(int sampleRate);

constexpr float kDemoPeak = 0.5f;

} // namespace standalone
