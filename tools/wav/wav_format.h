// What a WAV file holds, as far as our tools need it: one or two channels of
// 16/24/32-bit integer PCM or 32-bit IEEE float at one sample rate.
#pragma once

#include <cstdint>

namespace wav {

enum class SampleFormat { Pcm16, Pcm24, Pcm32, Float32 };

struct Format {
    int channels = 0;
    std::uint32_t sampleRate = 0;
    SampleFormat sample = SampleFormat::Pcm16;
};

inline int bytesPerSample(SampleFormat sample)
{
    switch (sample) {
    case SampleFormat::Pcm16:
        return 2;
    case SampleFormat::Pcm24:
        return 3;
    case SampleFormat::Pcm32:
    case SampleFormat::Float32:
        return 4;
    }
    return 0;
}

// "16-bit PCM", "32-bit float" and so on, for messages.
const char* describe(SampleFormat sample);

// The largest RIFF file: its sizes are 32-bit fields.
constexpr std::uint64_t kMaxRiffBytes = 0xFFFFFFFFull;

} // namespace wav
