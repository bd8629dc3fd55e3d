// Writes a stereo or mono WAV file block by block: 16-bit or 24-bit PCM with
// rounding to the nearest step and clipping at the ends of the range, or
// 32-bit IEEE float as it stands. The sizes in the header are written when the
// file is closed.
#pragma once

#include "tools/wav/wav_format.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wav {

class Writer {
public:
    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Creates the file and writes a provisional header. 32-bit PCM is not
    // offered: float carries more for the same size.
    bool open(const std::string& path, const Format& format, std::string* error);

    // Writes frames from one float array per channel. Samples beyond the
    // integer range are clipped and counted; non-finite samples are written
    // as 0 and counted.
    bool write(const float* const* channels, std::size_t frames, std::string* error);

    // Completes the header; false when the file could not be finished.
    bool close(std::string* error);

    std::uint64_t framesWritten() const { return frames; }
    // Per channel: samples that the integer format had to limit.
    std::uint64_t clippedSamples(int channel) const { return clipped[channel]; }
    // Per channel: NaN or infinite samples, written as 0.
    std::uint64_t nonFiniteSamples(int channel) const { return nonFinite[channel]; }

private:
    bool fail(std::string* error, const std::string& message);

    std::FILE* file = nullptr;
    std::string filePath;
    Format fileFormat;
    int frameBytes = 0;
    std::uint64_t frames = 0;
    std::uint64_t dataBytes = 0;
    std::uint32_t dataSizeOffset = 0;
    std::uint32_t factOffset = 0; // 0 when the format has no fact chunk
    std::uint64_t clipped[2] = {};
    std::uint64_t nonFinite[2] = {};
    std::vector<unsigned char> buffer;
};

// Converts one sample to a signed integer of the given width (16 or 24),
// rounding to the nearest step; sets clipped when the value had to be
// limited. Full scale 1.0 is 2^(bits-1), the inverse of what the reader does.
std::int32_t toInteger(float sample, int bits, bool* clipped);

} // namespace wav
