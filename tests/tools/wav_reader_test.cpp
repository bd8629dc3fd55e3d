// The WAV reader against files that sox writes and against hand-made headers,
// broken and merely unusual.
#include "tests/tools/wav_test_files.h"
#include "tools/wav/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace wavtest;

namespace {

// Reads a whole file in small blocks, so that block boundaries fall inside
// the data; returns the samples of each channel.
std::vector<std::vector<float>> readAll(wav::Reader& reader, std::size_t block = 100)
{
    // There are only two block buffers below, so the reader must have one or two channels.
    int channels = reader.format().channels;
    std::vector<std::vector<float>> planes(static_cast<std::size_t>(channels));
    std::vector<float> left(block), right(block);
    float* buffers[2] = {left.data(), right.data()};
    std::string error;
    long long got;
    // A positive result is the number of frames placed in each buffer, which may be less than the
    // block. Zero ends the loop as the normal end of data; a negative result ends it too and then
    // fails the check below with the reader's message.
    while ((got = reader.read(buffers, block, &error)) > 0)
        for (int c = 0; c < channels; ++c)
            planes[static_cast<std::size_t>(c)].insert(planes[static_cast<std::size_t>(c)].end(),
                                                       buffers[c], buffers[c] + got);
    EXPECT_EQ(got, 0) << error;
    return planes;
}

std::vector<float> readRawFloats(const std::string& path)
{
    Bytes bytes = readFile(path);
    // The division drops a tail shorter than one float. The bytes are copied as they stand, so
    // they must already be in the machine's own byte order, and channels stay interleaved.
    std::vector<float> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

unsigned formatTagOf(const std::string& path)
{
    Bytes bytes = readFile(path);
    // The RIFF header takes 12 bytes and the chunk header 8, so the tag lies at bytes 20 and 21,
    // low byte first: FE FF gives 0xFFFE. This holds only while the format chunk comes first in
    // the file. A file too short to have a tag gives 0, which matches no case in the table.
    return bytes.size() > 21 ? static_cast<unsigned>(bytes[20] | bytes[21] << 8) : 0;
}

// One way of calling sox, with the sample format the reader must report for the result.
struct SoxCase {
    const char* options;
    wav::SampleFormat expected;
    unsigned tag; // what sox puts in the format chunk
};

// The 24-bit and 32-bit integer formats appear twice because sox writes a plain header for wavpcm
// and an extensible one for wav, and the reader must find the same sample format behind both.
const SoxCase kSoxCases[] = {
    {"-t wavpcm -e signed -b 16", wav::SampleFormat::Pcm16, 0x0001},
    {"-t wavpcm -e signed -b 24", wav::SampleFormat::Pcm24, 0x0001},
    {"-t wavpcm -e signed -b 32", wav::SampleFormat::Pcm32, 0x0001},
    {"-t wavpcm -e float -b 32", wav::SampleFormat::Float32, 0x0003},
    {"-t wav -e signed -b 24", wav::SampleFormat::Pcm24, 0xFFFE},
    {"-t wav -e signed -b 32", wav::SampleFormat::Pcm32, 0xFFFE},
    {"-t wav -e float -b 32", wav::SampleFormat::Float32, 0x0003}, // extensible: hand-made below
};

} // namespace

// Here sox makes the file and also judges the reading: it converts the same file to raw floats,
// and the reader must deliver those values frame by frame.
TEST(WavReader, ReadsEveryFormatSoxWritesSampleForSample)
{
    int index = 0;
    for (const SoxCase& soxCase : kSoxCases) {
        // The index moves on in the inner loop, so the mono and stereo files of one case get
        // different names.
        for (int channels = 1; channels <= 2; ++channels, ++index) {
            SCOPED_TRACE(std::string(soxCase.options) + " channels " + std::to_string(channels));
            std::string path = scratchPath(std::to_string(index) + ".wav");
            std::string raw = scratchPath(std::to_string(index) + ".f32");
            // An odd number of frames, two tones and a level near full scale.
            std::string make = "sox -D -n -r 48000 -c " + std::to_string(channels) + " " +
                               soxCase.options + " " + path +
                               " synth 1001s sine 440 sine 997 gain -0.1 2>&1";
            ASSERT_EQ(runCommand(make), 0);
            // Checks the file before the reader sees it. If sox chose another header, the case
            // would pass without covering the layout it stands for.
            ASSERT_EQ(formatTagOf(path), soxCase.tag);
            // The raw output has no header, just interleaved 32-bit floats; -D keeps sox from
            // adding dither, which would change the samples.
            ASSERT_EQ(runCommand("sox -D " + path + " -t f32 " + raw + " 2>&1"), 0);

            wav::Reader reader;
            std::string error;
            ASSERT_TRUE(reader.open(path, &error)) << error;
            EXPECT_EQ(reader.format().channels, channels);
            EXPECT_EQ(reader.format().sampleRate, 48000u);
            EXPECT_EQ(reader.format().sample, soxCase.expected);
            EXPECT_EQ(reader.frames(), 1001u);

            auto planes = readAll(reader);
            // sox rounds 32-bit integers to a multiple of 128 on the way to
            // float, we round once to the nearest float: each is within half
            // a float step at full scale. The other formats convert exactly.
            const float tolerance =
                soxCase.expected == wav::SampleFormat::Pcm32 ? 128.0f / 2147483648.0f : 0.0f;
            std::vector<float> expected = readRawFloats(raw);
            // The size check keeps the indexing below in range. Raw samples are interleaved while
            // the planes are separate, so frame 3 of channel 1 in a stereo file is value 3 * 2 + 1
            // = 7.
            ASSERT_EQ(expected.size(), 1001u * static_cast<unsigned>(channels));
            for (std::size_t i = 0; i < 1001; ++i)
                for (int c = 0; c < channels; ++c)
                    ASSERT_NEAR(planes[static_cast<std::size_t>(c)][i],
                                expected[i * static_cast<std::size_t>(channels) +
                                         static_cast<std::size_t>(c)],
                                tolerance)
                        << "frame " << i << " channel " << c;
        }
    }
}

// These files are well formed, so the reader has to turn them down for their format alone and say
// which format it met. The messages are matched as substrings, which leaves the rest of the
// wording free.
TEST(WavReader, RefusesFormatsSoxCanWriteButWeDoNotRead)
{
    const struct {
        const char* options;
        const char* message;
    } cases[] = {
        {"-c 1 -e unsigned -b 8", "8-bit PCM is not supported"},
        {"-c 3 -e signed -b 16", "3 channels are not supported"},
        {"-c 1 -e a-law -b 8", "A-law"},
        {"-c 1 -e mu-law -b 8", "mu-law"},
        {"-c 2 -e float -b 64", "64-bit float is not supported"},
        {"-c 1 -e ms-adpcm", "Microsoft ADPCM"},
    };
    int index = 0;
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.options);
        std::string path = scratchPath(std::to_string(index++) + ".wav");
        // Success of sox is asserted first, because a file that was never written would also make
        // open fail, only for the wrong reason. At 8000 Hz, 0.01 seconds is 80 frames.
        ASSERT_EQ(runCommand(std::string("sox -D -n -r 8000 ") + refused.options + " -t wav " +
                             path + " synth 0.01 sine 440 2>&1"),
                  0);
        wav::Reader reader;
        std::string error;
        EXPECT_FALSE(reader.open(path, &error));
        EXPECT_NE(error.find(refused.message), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << "the message names the file";
    }
}

// Each case spoils one thing in an otherwise small file and expects a message that names that
// fault. Checking only that open fails would let a case pass on some other error.
TEST(WavReader, RefusesBrokenHeadersWithAReason)
{
    // With its 8-byte header this chunk takes 24 bytes. After the 12-byte RIFF header it ends at
    // byte 36, which is the offset that the messages for the garbage and LIST cases quote.
    Bytes fmt16 = chunk("fmt ", formatBody(1, 2, 44100, 16));
    Bytes data8 = chunk("data", Bytes(8, 0));
    Bytes badAlign = formatBody(1, 2, 44100, 16);
    // Byte 12 is the low byte of the block alignment, after the tag (2), channels (2), rate (4)
    // and byte rate (4). Stereo 16-bit needs 2 * 16 / 8 = 4, so 3 contradicts the other fields.
    badAlign[12] = 3;
    Bytes rateZero = formatBody(1, 2, 0, 16);
    Bytes unknownGuid = extensibleBody(1, 2, 44100, 16, 16);
    // The subformat starts at byte 24 with the two-byte tag, so byte 30 lies in the fixed part
    // behind it. The tag still says 1; a reader that looked at the tag alone would accept this
    // file.
    unknownGuid[30] ^= 0xFF;
    Bytes tooLongData = chunk("data", Bytes(8, 0));
    // Byte 4 is the low byte of the chunk's size field. The RIFF size is worked out later from the
    // real bytes, so only the inner size is false.
    tooLongData[4] = 200; // claims 200 bytes, has 8
    Bytes listPastEnd = chunk("LIST", Bytes(4, 0));
    listPastEnd[4] = 100; // claims 100 bytes, has 4
    // An id of unprintable bytes that claims an 8-byte body with nothing behind it.
    Bytes garbage = {0x01, 0x02, 0x03, 0x04, 8, 0, 0, 0};
    Bytes truncatedHeader = riffFile({fmt16});
    // Three bytes are too few for an 8-byte chunk header. They are added after riffFile has run,
    // so the RIFF size does not count them.
    truncatedHeader.insert(truncatedHeader.end(), {'d', 'a', 't'});

    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "too short"},
        {"big-endian", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFX"},
        {"rf64", {'R', 'F', '6', '4', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RF64"},
        {"not riff", {'J', 'U', 'N', 'K', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no RIFF header"},
        {"avi", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "type 'AVI ', not WAVE"},
        {"no format", riffFile({data8}), "no format chunk"},
        {"no data", riffFile({fmt16}), "no data chunk"},
        {"header cut short", truncatedHeader, "no data chunk"},
        {"short format", riffFile({chunk("fmt ", Bytes(14, 0)), data8}),
         "format chunk is too short"},
        {"huge format", riffFile({chunk("fmt ", Bytes(2000, 0)), data8}), "header is corrupt"},
        {"format past end", Bytes(), "ends inside the format chunk"},
        {"block align", riffFile({chunk("fmt ", badAlign), data8}), "block alignment 3"},
        {"rate zero", riffFile({chunk("fmt ", rateZero), data8}), "sample rate of 0"},
        {"no channels", riffFile({chunk("fmt ", formatBody(1, 0, 44100, 16)), data8}),
         "0 channels"},
        {"24-bit float", riffFile({chunk("fmt ", formatBody(3, 1, 44100, 24)), data8}),
         "24-bit float"},
        {"12-bit", riffFile({chunk("fmt ", formatBody(1, 2, 44100, 12)), data8}), "12-bit PCM"},
        {"unknown guid", riffFile({chunk("fmt ", unknownGuid), data8}), "unknown subformat"},
        {"valid bits", riffFile({chunk("fmt ", extensibleBody(1, 2, 44100, 16, 24)), data8}),
         "24 valid bits in a 16-bit container"},
        {"short extensible", riffFile({chunk("fmt ", formatBody(0xFFFE, 2, 44100, 16)), data8}),
         "extensible format chunk is too short"},
        {"truncated data", riffFile({fmt16, tooLongData}), "the file is truncated"},
        {"garbage chunk", riffFile({fmt16, garbage}), "corrupt chunk header at byte 36"},
        {"chunk past end", riffFile({fmt16, listPastEnd}), "'LIST' at byte 36 runs past the end"},
        {"two formats", riffFile({fmt16, fmt16, data8}), "more than one format chunk"},
    };
    int index = 0;
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        Bytes bytes = broken.bytes;
        // The table holds an empty placeholder for this case, since the file must be cut after it
        // is built. The 36 bytes become 32, which leaves 12 of the 16 bytes that the format chunk
        // promises.
        if (std::string(broken.name) == "format past end") {
            bytes = riffFile({fmt16});
            bytes.resize(bytes.size() - 4);
        }
        std::string path = scratchPath(std::to_string(index++) + ".wav");
        writeFile(path, bytes);
        wav::Reader reader;
        std::string error;
        EXPECT_FALSE(reader.open(path, &error));
        EXPECT_NE(error.find(broken.message), std::string::npos) << error;
    }

    // scratchPath creates the folder but not the file, so this open fails before there is any
    // header to look at.
    wav::Reader reader;
    std::string error;
    EXPECT_FALSE(reader.open(scratchPath("missing.wav"), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Every layout carries the same four stereo frames, so one set of checks at the end serves them
// all, whatever the chunk order, padding or sample format.
TEST(WavReader, AcceptsUnusualButValidLayouts)
{
    // Four stereo 16-bit frames with distinct values.
    Bytes samples;
    // The values run from 1000 to 8000 and alternate between channels: left gets 1000, 3000, 5000,
    // 7000 and right the even thousands. Swapped channels or a shifted start would show at once.
    for (int i = 0; i < 8; ++i)
        appendU16(samples, static_cast<unsigned>((i + 1) * 1000));
    Bytes fmt16 = chunk("fmt ", formatBody(1, 2, 44100, 16));
    Bytes data = chunk("data", samples);
    Bytes oddJunk = chunk("junk", Bytes(5, 0x55));
    // Without the pad this chunk takes 13 bytes, so the format chunk after it starts at the odd
    // offset 25. A reader that always skips a pad byte would miss its id.
    Bytes oddJunkUnpadded = chunk("junk", Bytes(5, 0x55), false);
    Bytes partialFrame = samples;
    // The data grows from 16 to 19 bytes. A frame is 4 bytes, so the last three make no whole
    // frame and the count must stay at 4.
    partialFrame.insert(partialFrame.end(), {1, 2, 3});
    Bytes floatSamples;
    for (int i = 0; i < 8; ++i) {
        // Dividing by 32768 gives the value that the 16-bit sample reads as, so the float file
        // meets the same expectations as the others.
        float value = static_cast<float>(i + 1) * 1000.0f / 32768.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        appendU32(floatSamples, bits);
    }

    const struct {
        const char* name;
        Bytes bytes;
        wav::SampleFormat sample;
    } cases[] = {
        {"odd chunk padded", riffFile({oddJunk, fmt16, oddJunk, data, oddJunk}),
         wav::SampleFormat::Pcm16},
        {"odd chunk without its pad", riffFile({oddJunkUnpadded, fmt16, data}),
         wav::SampleFormat::Pcm16},
        {"data before format", riffFile({data, fmt16}), wav::SampleFormat::Pcm16},
        {"partial last frame", riffFile({fmt16, chunk("data", partialFrame)}),
         wav::SampleFormat::Pcm16},
        {"extensible pcm", riffFile({chunk("fmt ", extensibleBody(1, 2, 44100, 16, 16)), data}),
         wav::SampleFormat::Pcm16},
        {"extensible float",
         riffFile(
             {chunk("fmt ", extensibleBody(3, 2, 44100, 32, 32)), chunk("data", floatSamples)}),
         wav::SampleFormat::Float32},
        {"format with extension",
         riffFile({chunk("fmt ",
                         [] {
                             Bytes body = formatBody(1, 2, 44100, 16);
                             // A zero extension size makes the body 18 bytes long instead of 16,
                             // with the plain tag kept.
                             appendU16(body, 0);
                             return body;
                         }()),
                   data}),
         wav::SampleFormat::Pcm16},
    };
    int index = 0;
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        std::string path = scratchPath(std::to_string(index++) + ".wav");
        writeFile(path, file.bytes);
        wav::Reader reader;
        std::string error;
        ASSERT_TRUE(reader.open(path, &error)) << error;
        EXPECT_EQ(reader.format().sample, file.sample);
        EXPECT_EQ(reader.frames(), 4u);
        // Blocks of 3 do not divide the 4 frames, so reading has to go on across a block boundary
        // and end with a short block.
        auto planes = readAll(reader, 3);
        ASSERT_EQ(planes.size(), 2u);
        for (std::size_t i = 0; i < 4; ++i) {
            // Exact comparison is right here: these are small whole numbers divided by a power of
            // two, which a float holds without rounding.
            EXPECT_EQ(planes[0][i], static_cast<float>(2 * i + 1) * 1000.0f / 32768.0f);
            EXPECT_EQ(planes[1][i], static_cast<float>(2 * i + 2) * 1000.0f / 32768.0f);
        }
    }
}
