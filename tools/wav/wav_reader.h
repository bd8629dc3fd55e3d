// Reads a WAV file block by block, so that files of any length stream through
// a fixed amount of memory. Accepts 16/24/32-bit PCM, 32-bit float and
// WAVE_FORMAT_EXTENSIBLE with either subformat, mono or stereo; refuses
// everything else with a message that says why.
#pragma once

#include "tools/wav/wav_format.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wav {

class Reader {
public:
    Reader() = default;
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Opens the file and reads its header chunks up to the sample data.
    // False with a message in error when the file cannot be read or is not a
    // WAV file this reader accepts.
    bool open(const std::string& path, std::string* error);

    const Format& format() const { return fileFormat; }
    std::uint64_t frames() const { return totalFrames; }
    std::uint64_t framesLeft() const { return totalFrames - framesRead; }

    // Reads up to maxFrames frames into one float array per channel (full
    // scale is 1.0). Returns the number of frames read, 0 at the end; -1 with
    // a message in error when reading fails.
    long long read(float* const* channels, std::size_t maxFrames, std::string* error);

private:
    bool fail(std::string* error, const std::string& message);
    bool parseFormatChunk(const std::vector<unsigned char>& body, std::string* error);

    std::FILE* file = nullptr;
    std::string filePath;
    Format fileFormat;
    int frameBytes = 0;
    std::uint64_t totalFrames = 0;
    std::uint64_t framesRead = 0;
    std::vector<unsigned char> buffer;
};

} // namespace wav
