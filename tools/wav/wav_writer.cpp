/*
 * Builds a WAV file in three stages: open writes a header with zero sizes, write appends
 * interleaved little-endian sample blocks, and close seeks back to fill in the sizes. The header
 * is assembled in memory, so the offsets of the fields to be patched are simply the vector's
 * length at that moment. The running byte and frame totals link the stages: write checks them
 * against the size limit before adding a block, and close turns them into the header fields. Calls
 * outside the open-to-close span fail with a message, and the destructor closes a file that is
 * still open.
 */
#include "tools/wav/wav_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace wav {

namespace {

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. Bits above the lowest 16 are dropped.
void putU16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void putU32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

// The id must have at least four characters; its terminator is not copied.
void putId(std::vector<unsigned char>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

// Moves the file position and leaves it after the patched field, so it may run only once all
// sample data is out.
bool writeU32At(std::FILE* file, long offset, std::uint32_t value)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fwrite(bytes, 1, 4, file) == 4;
}

int integerBits(SampleFormat sample)
{
    return bytesPerSample(sample) * 8;
}

} // namespace

// With 16 bits full scale is 32768: 0.5 gives 16384, -1.0 gives -32768 unclipped, but 1.0 gives
// 32768, one above the highest value, and is limited to 32767 and reported.
std::int32_t toInteger(float sample, int bits, bool* clipped)
{
    // Rounding and limiting in double precision, where every step of a
    // 32-bit integer is exact; the range check comes first so that the
    // conversion never sees a value it cannot hold.
    const double fullScale = std::ldexp(1.0, bits - 1);
    const double highest = fullScale - 1.0;
    double scaled = std::nearbyint(static_cast<double>(sample) * fullScale);
    *clipped = false;
    if (scaled > highest) {
        *clipped = true;
        return static_cast<std::int32_t>(highest);
    }
    if (scaled < -fullScale) {
        *clipped = true;
        return static_cast<std::int32_t>(-fullScale);
    }
    return static_cast<std::int32_t>(scaled);
}

// An error in this implicit close goes unreported; a caller that needs the result has to call
// close itself.
Writer::~Writer()
{
    if (file)
        close(nullptr);
}

// The result is false in every case, so callers can report and return in one statement.
bool Writer::fail(std::string* error, const std::string& message)
{
    if (error)
        *error = filePath + ": " + message;
    return false;
}

bool Writer::open(const std::string& path, const Format& format, std::string* error)
{
    filePath = path;
    if (file)
        return fail(error, "already open");
    if (format.channels < 1 || format.channels > 2)
        return fail(error, "only mono and stereo files are written");
    if (format.sampleRate == 0)
        return fail(error, "a sample rate of 0 cannot be written");
    fileFormat = format;
    frameBytes = format.channels * bytesPerSample(format.sample);
    // Totals restart here rather than in close, so they stay readable after closing and a Writer
    // can be opened again.
    frames = dataBytes = 0;
    for (int c = 0; c < 2; ++c)
        clipped[c] = nonFinite[c] = 0;

    const bool isFloat = format.sample == SampleFormat::Float32;
    std::vector<unsigned char> header;
    putId(header, "RIFF");
    putU32(header, 0); // patched by close
    putId(header, "WAVE");
    putId(header, "fmt ");
    // The float format chunk is two bytes longer because of the extension size field appended
    // below.
    putU32(header, isFloat ? 18 : 16);
    putU16(header, isFloat ? 3 : 1);
    putU16(header, static_cast<unsigned>(format.channels));
    putU32(header, format.sampleRate);
    putU32(header, format.sampleRate * static_cast<std::uint32_t>(frameBytes));
    putU16(header, static_cast<unsigned>(frameBytes));
    putU16(header, static_cast<unsigned>(integerBits(format.sample)));
    factOffset = 0;
    if (isFloat) {
        // A format other than PCM carries its extension size and a fact
        // chunk with the number of frames.
        putU16(header, 0);
        putId(header, "fact");
        putU32(header, 4);
        factOffset = static_cast<std::uint32_t>(header.size());
        putU32(header, 0);
    }
    putId(header, "data");
    // This is 40 for PCM and 54 for float, where the extension size and the fact chunk add 14
    // bytes.
    dataSizeOffset = static_cast<std::uint32_t>(header.size());
    putU32(header, 0);

    // Opening truncates an existing file, so it waits until the format has passed the checks.
    file = std::fopen(path.c_str(), "wb");
    if (!file)
        return fail(error, std::string("cannot create: ") + std::strerror(errno));
    std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        std::fclose(file);
        file = nullptr;
        return fail(error, "write error in the header");
    }
    return true;
}

bool Writer::write(const float* const* channels, std::size_t count, std::string* error)
{
    if (!file)
        return fail(error, "not open");
    // Widened before multiplying, so the limit check below works on the true size.
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * frameBytes;
    // The RIFF size counts everything after its own field: header, data and
    // a pad byte.
    const std::uint64_t riffBytes = dataSizeOffset + 4 - 8 + dataBytes + bytes + 1;
    if (riffBytes > kMaxRiffBytes)
        return fail(error, "the output would pass the 4 GB limit of a WAV file");

    buffer.resize(static_cast<std::size_t>(bytes));
    unsigned char* out = buffer.data();
    const int numChannels = fileFormat.channels;
    const bool isFloat = fileFormat.sample == SampleFormat::Float32;
    const int sampleBytes = bytesPerSample(fileFormat.sample);
    const int bits = sampleBytes * 8;
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < numChannels; ++c) {
            float sample = channels[c][i];
            // This must precede the conversion: NaN fails both range comparisons in toInteger and
            // would reach the integer cast.
            if (!std::isfinite(sample)) {
                ++nonFinite[c];
                sample = 0.0f;
            }
            std::uint32_t word;
            if (isFloat) {
                std::memcpy(&word, &sample, sizeof word);
            } else {
                bool limited = false;
                // The cast keeps the two's complement pattern: -1 becomes 0xFFFFFFFF, of which
                // 24-bit output stores the low three bytes.
                word = static_cast<std::uint32_t>(toInteger(sample, bits, &limited));
                if (limited)
                    ++clipped[c];
            }
            for (int b = 0; b < sampleBytes; ++b)
                *out++ = static_cast<unsigned char>((word >> (8 * b)) & 0xFF);
        }
    }
    if (std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
        return fail(error, std::string("write error: ") + std::strerror(errno));
    // Totals grow only after the whole block was accepted.
    frames += count;
    dataBytes += bytes;
    return true;
}

bool Writer::close(std::string* error)
{
    if (!file)
        return fail(error, "not open");
    bool ok = true;
    if (dataBytes & 1) {
        // Chunks are padded to an even length; the pad is not part of the
        // data size.
        ok = std::fputc(0, file) != EOF;
    }
    // Three mono 24-bit frames give 9 data bytes and one pad: 44 + 9 + 1 = 54 bytes in the file, a
    // RIFF size of 46 and a data size of 9.
    const std::uint64_t fileBytes = dataSizeOffset + 4 + dataBytes + (dataBytes & 1);
    ok = ok && writeU32At(file, 4, static_cast<std::uint32_t>(fileBytes - 8));
    ok = ok &&
         writeU32At(file, static_cast<long>(dataSizeOffset), static_cast<std::uint32_t>(dataBytes));
    if (factOffset)
        ok = ok &&
             writeU32At(file, static_cast<long>(factOffset), static_cast<std::uint32_t>(frames));
    // fclose stands first so that it runs even after an earlier failure; it also flushes buffered
    // bytes, so its own result counts.
    ok = (std::fclose(file) == 0) && ok;
    file = nullptr;
    if (!ok)
        return fail(error, "could not finish the file (disk full?)");
    return true;
}

} // namespace wav
