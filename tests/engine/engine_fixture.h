// Helpers of the in-process engine tests: a plug-in core switched on at a
// rate, stereo buffers, a reproducible noise and block-wise processing.
#pragma once

#include "core/plugin_core.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine_test {

// Tells +0 from -0, which == calls equal, and lets a NaN match a NaN of the same bits. Copying the
// bytes avoids breaking the aliasing rules.
inline std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Two channels of audio and the channel pointers a host passes.
struct Stereo {
    std::vector<float> left, right;
    // Both point into the vectors, so resizing left or right calls for pointChannels again.
    float* channels[2];
    explicit Stereo(int frames, float fill = 0.0f) : left(frames, fill), right(frames, fill)
    {
        pointChannels();
    }
    // A copy points at its own samples.
    Stereo(const Stereo& other) : left(other.left), right(other.right) { pointChannels(); }
    Stereo& operator=(const Stereo&) = delete;
    void pointChannels()
    {
        channels[0] = left.data();
        channels[1] = right.data();
    }
    int frames() const { return static_cast<int>(left.size()); }
};

inline Stereo noise(int frames, std::uint32_t seed, float amplitude = 0.5f)
{
    Stereo signal(frames);
    for (int i = 0; i < frames; ++i) {
        // The shift keeps 24 bits, 0 to 16777215, which a float holds exactly; dividing by 8388608
        // and subtracting 1 gives -1 up to just below 1. Both channels draw in turn from one
        // sequence, so a longer signal starts with the shorter one of the same seed.
        seed = seed * 1664525u + 1013904223u;
        signal.left[i] = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        seed = seed * 1664525u + 1013904223u;
        signal.right[i] = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return signal;
}

struct Plugin {
    PluginCore plugin;
    explicit Plugin(float rate = 44100.0f)
    {
        plugin.setSampleRate(rate);
        plugin.resume();
    }
    void set(ParamId id, std::int32_t value) { plugin.setValue(id, value); }
    ReverbEngine& engine() { return plugin.reverbEngine(); }
    // Engine state carries over between calls. 1500 frames in blocks of 256 make five full blocks
    // and one of 220. The output starts at zero, so with accumulate it holds just what process
    // added.
    Stereo run(const Stereo& input, bool accumulate = false, int block = 256)
    {
        Stereo output(input.frames());
        for (int done = 0; done < input.frames(); done += block) {
            int count = std::min(block, input.frames() - done);
            float* in[2] = {const_cast<float*>(input.left.data()) + done,
                            const_cast<float*>(input.right.data()) + done};
            float* out[2] = {output.left.data() + done, output.right.data() + done};
            if (accumulate)
                plugin.process(in, out, count);
            else
                plugin.processReplacing(in, out, count);
        }
        return output;
    }
};

} // namespace engine_test
