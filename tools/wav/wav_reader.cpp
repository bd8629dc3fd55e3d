/*
 * Opens a WAV file, checks its headers strictly and then hands out its samples as floats, block by
 * block. Reader::open walks the chunks, lets parseFormatChunk fill in the format and the frame
 * size, and leaves the file positioned at the first sample. Reader::read carries on from that
 * position, so calls must follow one another without any other seek in between; framesRead counts
 * what was delivered. Errors found by open go through fail, which closes the file, so a read after
 * a failed open returns -1.
 */
#include "tools/wav/wav_reader.h"

#include <cerrno>
#include <cstring>

namespace wav {

namespace {

// The tail that every WAVE_FORMAT_EXTENSIBLE subformat GUID shares; its first
// two bytes are the plain format tag.
const unsigned char kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr unsigned kTagPcm = 0x0001;
constexpr unsigned kTagFloat = 0x0003;
constexpr unsigned kTagExtensible = 0xFFFE;

// A format chunk is small; one that claims more is corrupt, and reading it
// whole would trust a size from the file.
constexpr std::uint32_t kMaxFormatChunk = 1024;

// Built byte by byte, so neither the machine's byte order nor the alignment of bytes matters.
unsigned readU16(const unsigned char* bytes)
{
    return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8;
}

std::uint32_t readU32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The plain fseek takes a long, which has 32 bits on Windows and could not reach all of a file
// near 4 GB; hence the 64-bit calls.
bool seekTo(std::FILE* file, std::uint64_t offset)
{
#if defined(_WIN32)
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// Leaves the position at the end of the file, so the caller has to seek back before it reads.
bool fileSize(std::FILE* file, std::uint64_t* size)
{
#if defined(_WIN32)
    if (_fseeki64(file, 0, SEEK_END) != 0)
        return false;
    long long end = _ftelli64(file);
#else
    if (fseeko(file, 0, SEEK_END) != 0)
        return false;
    long long end = static_cast<long long>(ftello(file));
#endif
    if (end < 0)
        return false;
    *size = static_cast<std::uint64_t>(end);
    return true;
}

// Chunk ids are four printable ASCII characters; anything else means the
// reader has lost its place in the file.
bool isChunkId(const unsigned char* id)
{
    for (int i = 0; i < 4; ++i)
        if (id[i] < 0x20 || id[i] > 0x7E)
            return false;
    return true;
}

std::string chunkName(const unsigned char* id)
{
    // The length is given because an id has no terminating zero.
    return std::string(reinterpret_cast<const char*>(id), 4);
}

// Each name starts with a space and an unknown tag gives an empty text, so the result can be
// appended to the number as it is: "format 0x0055 (MPEG layer 3)".
const char* tagName(unsigned tag)
{
    switch (tag) {
    case 0x0002:
        return " (Microsoft ADPCM)";
    case 0x0006:
        return " (A-law)";
    case 0x0007:
        return " (mu-law)";
    case 0x0011:
        return " (IMA ADPCM)";
    case 0x0031:
        return " (GSM 6.10)";
    case 0x0055:
        return " (MPEG layer 3)";
    default:
        return "";
    }
}

std::string hex4(unsigned value)
{
    // Six characters and the terminator fit, as the mask keeps the number to four digits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

// On success the position is just behind the header, at the chunk's body; open relies on this when
// it reads the format chunk without another seek.
bool readHeader(std::FILE* file, std::uint64_t offset, unsigned char header[8])
{
    return seekTo(file, offset) && std::fread(header, 1, 8, file) == 8;
}

} // namespace

const char* describe(SampleFormat sample)
{
    switch (sample) {
    case SampleFormat::Pcm16:
        return "16-bit PCM";
    case SampleFormat::Pcm24:
        return "24-bit PCM";
    case SampleFormat::Pcm32:
        return "32-bit PCM";
    case SampleFormat::Float32:
        return "32-bit float";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

Reader::~Reader()
{
    if (file)
        std::fclose(file);
}

// Returns false so that callers can report, close and leave in one statement. error may be null.
// Setting file to null keeps the destructor or a later open from closing it a second time.
bool Reader::fail(std::string* error, const std::string& message)
{
    if (error)
        *error = filePath + ": " + message;
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    return false;
}

// May be called again on the same Reader: the earlier file is closed and the format and counts are
// reset before the new one is examined. totalFrames stays 0 until the whole chunk walk has
// succeeded.
bool Reader::open(const std::string& path, std::string* error)
{
    if (file)
        std::fclose(file);
    // Set before anything can fail, because fail puts it in front of each message.
    filePath = path;
    fileFormat = Format();
    totalFrames = framesRead = 0;
    file = std::fopen(path.c_str(), "rb");
    if (!file)
        return fail(error, std::string("cannot open: ") + std::strerror(errno));

    std::uint64_t size = 0;
    if (!fileSize(file, &size) || !seekTo(file, 0))
        return fail(error, "cannot determine the file size");
    unsigned char riff[12];
    // The 12 bytes are the RIFF id, a 32-bit size and the form type, which is checked at riff + 8.
    if (size < 12 || std::fread(riff, 1, 12, file) != 12)
        return fail(error, "too short to be a WAV file");
    if (std::memcmp(riff, "RIFX", 4) == 0)
        return fail(error, "big-endian (RIFX) WAV files are not supported");
    if (std::memcmp(riff, "RF64", 4) == 0 || std::memcmp(riff, "BW64", 4) == 0)
        return fail(error, "64-bit RF64 WAV files are not supported");
    if (std::memcmp(riff, "RIFF", 4) != 0)
        return fail(error, "not a WAV file (no RIFF header)");
    if (std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail(error, "a RIFF file of type '" + chunkName(riff + 8) + "', not WAVE");

    // The chunks in file order; the RIFF size is not trusted (writers get it
    // wrong), the end of the file bounds the walk. The sample data may come
    // before the format, so the walk goes on until both are known.
    bool haveFormat = false, haveData = false;
    std::uint64_t dataOffset = 0, dataBytes = 0;
    std::uint64_t offset = 12;
    bool previousWasOdd = false;
    // Ends as soon as both chunks are known, so what follows them is not examined. A second format
    // chunk is therefore reported only when it comes before the data, and a second data chunk only
    // when it comes before the format.
    while (!(haveFormat && haveData)) {
        // Fewer than 8 bytes cannot hold another chunk header, so the walk has run out of file.
        if (offset + 8 > size) {
            if (!haveFormat)
                return fail(error, "no format chunk: the file is truncated or not a WAV file");
            return fail(error, "no data chunk: the file is truncated");
        }
        unsigned char header[8];
        if (!readHeader(file, offset, header))
            return fail(error, "read error in the chunk headers");
        if (!isChunkId(header) && previousWasOdd) {
            // Some writers leave out the pad byte after a chunk of odd size;
            // the chunk then starts one byte earlier.
            unsigned char unpadded[8];
            // If the id one byte earlier is no better, header is left as it was and the check
            // below reports the corrupt chunk. After a match the position is again right behind
            // the header, in step with the corrected offset.
            if (readHeader(file, offset - 1, unpadded) && isChunkId(unpadded)) {
                std::memcpy(header, unpadded, 8);
                offset -= 1;
            }
        }
        if (!isChunkId(header))
            return fail(error, "corrupt chunk header at byte " + std::to_string(offset));
        std::uint32_t chunkBytes = readU32(header + 4);
        std::uint64_t bodyOffset = offset + 8;
        // The sum is formed in 64 bits, so a chunk size near 4 GB cannot wrap round and seem to
        // fit.
        bool fitsInFile = bodyOffset + chunkBytes <= size;

        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (haveFormat)
                return fail(error, "more than one format chunk");
            if (chunkBytes < 16)
                return fail(error, "the format chunk is too short (" + std::to_string(chunkBytes) +
                                       " bytes)");
            // Checked before the vector is allocated, so a corrupt size cannot ask for gigabytes.
            if (chunkBytes > kMaxFormatChunk)
                return fail(error, "the format chunk claims " + std::to_string(chunkBytes) +
                                       " bytes: the header is corrupt");
            if (!fitsInFile)
                return fail(error, "the file ends inside the format chunk");
            std::vector<unsigned char> body(chunkBytes);
            if (std::fread(body.data(), 1, chunkBytes, file) != chunkBytes)
                return fail(error, "read error in the format chunk");
            if (!parseFormatChunk(body, error))
                return false; // the file is closed and error is set
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (haveData)
                return fail(error, "more than one data chunk");
            if (!fitsInFile)
                return fail(error, "the data chunk claims " + std::to_string(chunkBytes) +
                                       " bytes but the file ends after " +
                                       std::to_string(size - bodyOffset) +
                                       ": the file is truncated");
            // Only the place is noted, since the format may still follow; the samples themselves
            // are skipped by the step to the next chunk.
            dataOffset = bodyOffset;
            dataBytes = chunkBytes;
            haveData = true;
        } else if (!fitsInFile) {
            return fail(error, "chunk '" + chunkName(header) + "' at byte " +
                                   std::to_string(offset) + " runs past the end of the file");
        }
        // Chunks are padded to an even length.
        previousWasOdd = (chunkBytes & 1) != 0;
        // A chunk at 12 with 5 bytes has its body at 20 and ends at 25, so the next is expected at
        // 26. If that writer left out the pad byte, the next one starts at 25, which is what the
        // check for an odd predecessor tries.
        offset = bodyOffset + chunkBytes + (previousWasOdd ? 1 : 0);
    }

    // A trailing partial frame cannot be played; it is left out.
    totalFrames = dataBytes / static_cast<std::uint64_t>(frameBytes);
    // Needed because the walk may have ended at a format chunk that lies behind the data.
    if (!seekTo(file, dataOffset))
        return fail(error, "cannot seek to the sample data");
    return true;
}

// Expects at least 16 bytes in body, which open has checked. The tag and the bit depth choose the
// sample format, and the other fields must agree with it. On failure the file has been closed by
// fail, so the caller just returns.
bool Reader::parseFormatChunk(const std::vector<unsigned char>& body, std::string* error)
{
    const unsigned char* bytes = body.data();
    unsigned tag = readU16(bytes);
    unsigned channels = readU16(bytes + 2);
    std::uint32_t rate = readU32(bytes + 4);
    unsigned blockAlign = readU16(bytes + 12);
    unsigned bits = readU16(bytes + 14);

    if (tag == kTagExtensible) {
        // 40 bytes are the 16 basic ones, a 2-byte extension size and the 22 bytes of extension
        // that hold the valid bits, the speaker mask and the subformat.
        if (body.size() < 40 || readU16(bytes + 16) < 22)
            return fail(error, "the extensible format chunk is too short");
        unsigned validBits = readU16(bytes + 18);
        // Fewer valid bits than the container has are accepted, and the container width alone
        // decides the decoding: 20 valid bits in 24 are read as 24-bit samples.
        if (validBits > bits)
            return fail(error, "the extensible format claims " + std::to_string(validBits) +
                                   " valid bits in a " + std::to_string(bits) + "-bit container");
        const unsigned char* guid = bytes + 24;
        if (std::memcmp(guid + 2, kSubformatTail, sizeof kSubformatTail) != 0)
            return fail(error, "the extensible format has an unknown subformat");
        // From here on the file is treated like one with the plain tag, so both kinds share the
        // checks below.
        tag = readU16(guid);
    }

    if (tag == kTagPcm) {
        if (bits == 8)
            return fail(error, "8-bit PCM is not supported (16, 24 or 32 bits are)");
        if (bits == 16)
            fileFormat.sample = SampleFormat::Pcm16;
        else if (bits == 24)
            fileFormat.sample = SampleFormat::Pcm24;
        else if (bits == 32)
            fileFormat.sample = SampleFormat::Pcm32;
        else
            return fail(error,
                        std::to_string(bits) + "-bit PCM is not supported (16, 24 or 32 bits are)");
    } else if (tag == kTagFloat) {
        if (bits != 32)
            return fail(error,
                        std::to_string(bits) + "-bit float is not supported (32-bit float is)");
        fileFormat.sample = SampleFormat::Float32;
    } else {
        return fail(error,
                    "format " + hex4(tag) + tagName(tag) + " is not supported (PCM or float is)");
    }

    if (channels == 0)
        return fail(error, "the format chunk gives 0 channels");
    if (channels > 2)
        return fail(error,
                    std::to_string(channels) + " channels are not supported (mono or stereo are)");
    if (rate == 0)
        return fail(error, "the format chunk gives a sample rate of 0");
    // read steps through the data by the sample size without gaps, so any other alignment would
    // shift the channels. Stereo with 24 bits needs 2 * 3 = 6.
    int expectedAlign = static_cast<int>(channels) * bytesPerSample(fileFormat.sample);
    if (static_cast<int>(blockAlign) != expectedAlign)
        return fail(error, "the block alignment " + std::to_string(blockAlign) +
                               " does not match " + std::to_string(channels) + " channels of " +
                               std::to_string(bits) + " bits");
    fileFormat.channels = static_cast<int>(channels);
    fileFormat.sampleRate = rate;
    // At least 2 at this point, with one channel or more and two bytes or more a sample, so open
    // can divide by it.
    frameBytes = expectedAlign;
    return true;
}

// channels must hold one array for each channel of the format, each with room for maxFrames
// floats. The interleaved frames are read into buffer in one piece and then spread over these
// arrays.
long long Reader::read(float* const* channels, std::size_t maxFrames, std::string* error)
{
    if (!file) {
        if (error)
            *error = filePath + ": not open";
        return -1;
    }
    // Limits the request to what is left: with 1000 frames and blocks of 512, the calls return
    // 512, 488 and then 0.
    std::uint64_t wanted = framesLeft();
    if (wanted > maxFrames)
        wanted = maxFrames;
    if (wanted == 0)
        return 0;
    std::size_t count = static_cast<std::size_t>(wanted);
    std::size_t bytes = count * static_cast<std::size_t>(frameBytes);
    // A vector keeps its capacity when it shrinks, so repeated calls with the same block size do
    // not allocate again.
    buffer.resize(bytes);
    // open has checked that the data chunk lies within the file, so a short read here is an error
    // and not the normal end. framesRead is left unchanged.
    if (std::fread(buffer.data(), 1, bytes, file) != bytes) {
        if (error)
            *error = filePath + ": read error in the sample data";
        return -1;
    }

    const unsigned char* in = buffer.data();
    const int numChannels = fileFormat.channels;
    switch (fileFormat.sample) {
    // The cast to 16 bits brings back the sign: 0xC000 becomes -16384 and so -0.5. The most
    // negative sample gives exactly -1.0, the largest 32767 / 32768.
    case SampleFormat::Pcm16:
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < numChannels; ++c, in += 2)
                channels[c][i] =
                    static_cast<float>(static_cast<std::int16_t>(readU16(in))) * (1.0f / 32768.0f);
        break;
    case SampleFormat::Pcm24:
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < numChannels; ++c, in += 3) {
                // Into the top three bytes, then an arithmetic shift back
                // down extends the sign.
                std::uint32_t raw = static_cast<std::uint32_t>(in[0]) << 8 |
                                    static_cast<std::uint32_t>(in[1]) << 16 |
                                    static_cast<std::uint32_t>(in[2]) << 24;
                // The bytes 00 00 C0 give 0xC0000000, and the shift makes it -4194304; divided by
                // 8388608 that is -0.5.
                std::int32_t value = static_cast<std::int32_t>(raw) >> 8;
                channels[c][i] = static_cast<float>(value) * (1.0f / 8388608.0f);
            }
        break;
    case SampleFormat::Pcm32:
        // A float has 24 significant bits, so the lowest bits of large samples are rounded away,
        // and the largest positive ones come out as exactly 1.0.
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < numChannels; ++c, in += 4)
                channels[c][i] = static_cast<float>(static_cast<std::int32_t>(readU32(in))) *
                                 (1.0f / 2147483648.0f);
        break;
    case SampleFormat::Float32:
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < numChannels; ++c, in += 4) {
                // The bits are assembled in file order and then copied into a float, which keeps
                // the value exact. Nothing is clamped, so samples beyond full scale pass through
                // as they are.
                std::uint32_t bitsValue = readU32(in);
                float value;
                std::memcpy(&value, &bitsValue, sizeof value);
                channels[c][i] = value;
            }
        break;
    }
    // Counted only after the whole block has been read and converted, so framesLeft matches what
    // the caller has received.
    framesRead += wanted;
    return static_cast<long long>(wanted);
}

} // namespace wav
