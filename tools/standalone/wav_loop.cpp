/*
 * Loads a whole WAV file into memory and converts it to two float arrays of equal length.
 * loadWavLoop first walks the chunks, noting the format fields and where the sample data lies,
 * then checks the format, and decodes last. Because the checks come before the decoding, loop and
 * sampleRate stay untouched when it returns false.
 */
#include "tools/standalone/wav_loop.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace standalone {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Goes from the last byte to the first, so the bytes 34 12 give 0x1234 whatever the byte order of
// the machine. A count above 4 would push bits out of the result.
std::uint32_t readLe(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The zero defaults matter: if no format chunk is found, tag stays 0, which is neither PCM nor
// float, and the file is refused.
struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

float decodeSample(const unsigned char* at, const WavFormat& format)
{
    if (format.tag == kFormatFloat) {
        std::uint32_t bits = readLe(at, 4);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    int bytes = format.bits / 8;
    // Shift the sample into the top of a 32-bit word, so that one scale
    // serves every width and the sign comes out right.
    std::uint32_t raw = readLe(at, bytes) << (32 - format.bits);
    // Dividing by 2^31 gives a range from -1.0 to just about 1.0. The 16-bit sample 0x4000 becomes
    // 0x40000000 and so 0.5; the 24-bit sample 0xC00000 becomes 0xC0000000 and so -0.5.
    return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
}

bool readFile(const std::string& path, std::vector<unsigned char>* contents)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    unsigned char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), in)) > 0)
        contents->insert(contents->end(), buffer, buffer + count);
    std::fclose(in);
    return true;
}

} // namespace

bool loadWavLoop(const std::string& path, StereoLoop* loop, int* sampleRate, std::string* error)
{
    std::vector<unsigned char> file;
    if (!readFile(path, &file)) {
        *error = "cannot read " + path;
        return false;
    }
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        *error = path + " is not a WAV file";
        return false;
    }
    WavFormat format;
    const unsigned char* data = nullptr;
    std::size_t dataBytes = 0;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const unsigned char* chunk = file.data() + at;
        std::size_t size = readLe(chunk + 4, 4);
        std::size_t available = file.size() - at - 8;
        if (size > available)
            size = available; // a truncated last chunk: use what is there
        // size is already cut to what the file holds, so 16 bytes guarantee that the fields up to
        // chunk + 23 can be read.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format.tag = static_cast<std::uint16_t>(readLe(chunk + 8, 2));
            format.channels = static_cast<int>(readLe(chunk + 10, 2));
            format.sampleRate = static_cast<int>(readLe(chunk + 12, 4));
            format.bits = static_cast<int>(readLe(chunk + 22, 2));
            // An extensible format keeps its real tag in the first two bytes of the subformat, at
            // chunk + 32. That needs 8 + 26 = 34 bytes of chunk.
            if (format.tag == kFormatExtensible && size >= 26)
                format.tag = static_cast<std::uint16_t>(readLe(chunk + 32, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataBytes = size;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. Each step is at least 8, so the walk ends
        // even on chunks of size 0.
        at += 8 + size + (size & 1); // chunks are padded to even sizes
    }
    bool pcm =
        format.tag == kFormatPcm && (format.bits == 16 || format.bits == 24 || format.bits == 32);
    bool floating = format.tag == kFormatFloat && format.bits == 32;
    if (!pcm && !floating) {
        *error = path + ": only 16, 24 or 32-bit PCM and 32-bit float WAV files are read";
        return false;
    }
    if (format.channels < 1 || format.sampleRate < 8000 || format.sampleRate > 192000) {
        *error = path + ": unsupported channel count or sample rate";
        return false;
    }
    // Cannot be 0 here, since there is at least one channel and bits is 16 or more. The division
    // below drops an incomplete last frame: 100 bytes of 24-bit stereo, at 6 bytes a frame, give
    // 16 frames.
    std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bits / 8);
    std::size_t frames = data ? dataBytes / frameBytes : 0;
    if (frames == 0) {
        *error = path + " holds no audio";
        return false;
    }
    loop->left.resize(frames);
    loop->right.resize(frames);
    int sampleBytes = format.bits / 8;
    for (std::size_t i = 0; i < frames; ++i) {
        const unsigned char* frame = data + i * frameBytes;
        loop->left[i] = decodeSample(frame, format);
        loop->right[i] =
            format.channels > 1 ? decodeSample(frame + sampleBytes, format) : loop->left[i];
    }
    *sampleRate = format.sampleRate;
    return true;
}

} // namespace standalone
