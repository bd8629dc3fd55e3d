/*
 * Writes a float WAV file in one pass: a 44-byte header built field by field with put32 and put16,
 * then the raw samples. The sizes come from the sample count up front, so nothing is patched
 * afterwards.
 */
#include "installer/check/wav_file.h"

#include <cstdint>
#include <cstdio>

namespace {

void put32(FILE* f, std::uint32_t v)
{
    // Shifting puts the low byte first, as RIFF requires.
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void put16(FILE* f, std::uint16_t v)
{
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

} // namespace

// The samples must already be interleaved in whole frames; channels only fills header fields.
bool writeFloatWav(const std::string& path, const std::vector<float>& interleaved, int channels,
                   int sampleRate)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(interleaved.size() * 4);
    std::fwrite("RIFF", 1, 4, f);
    // Counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header.
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 3); // IEEE float
    put16(f, static_cast<std::uint16_t>(channels));
    put32(f, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 352800.
    put32(f, static_cast<std::uint32_t>(sampleRate * channels * 4));
    put16(f, static_cast<std::uint16_t>(channels * 4));
    put16(f, 32);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    // Little-endian hosts only, as every build of this project is.
    std::fwrite(interleaved.data(), 4, interleaved.size(), f);
    return std::fclose(f) == 0;
}
