// The WAV writer: files that sox reads back as written, with the samples
// rounded and clipped as the format needs.
#include "tests/tools/wav_test_files.h"
#include "tools/wav/wav_reader.h"
#include "tools/wav/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace wavtest;

namespace {

std::string trimmed(const std::string& text)
{
    // Text of nothing but blanks has no last character to keep and gives an empty string.
    std::size_t end = text.find_last_not_of(" \n\r\t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string soxInfo(const char* option, const std::string& path)
{
    std::string output;
    // The exit status is not looked at. If sox fails, its message lands in the output and the
    // caller's comparison fails with that text on show.
    runCommand(std::string("sox --i ") + option + " " + path + " 2>&1", &output);
    return trimmed(output);
}

// What a sample becomes in the file, read back as float.
float quantized(float sample, wav::SampleFormat format)
{
    // This comes before the check for Float32, because non-finite samples are expected as 0 in
    // float files too.
    if (!std::isfinite(sample))
        return 0.0f;
    if (format == wav::SampleFormat::Float32)
        return sample;
    int bits = wav::bytesPerSample(format) * 8;
    bool clipped;
    // At 16 bits, 0.5 becomes 16384 and 16384 / 32768 gives 0.5 again. The rounding is the
    // library's own toInteger, so its correctness rests on the table of fixed values in
    // RoundsToTheNearestStepAndClipsAtTheEnds.
    return static_cast<float>(wav::toInteger(sample, bits, &clipped) / std::ldexp(1.0, bits - 1));
}

// sox carries samples as 32-bit integers: it limits float samples to full
// scale and rounds to a multiple of 128 before it makes a float again, where
// we round once, to the nearest float. 16 and 24 bits convert exactly.
bool soxIsExactFor(wav::SampleFormat format)
{
    return format == wav::SampleFormat::Pcm16 || format == wav::SampleFormat::Pcm24;
}

float soxReading(float written, wav::SampleFormat format)
{
    // A float file keeps 1.3 as written while sox reports 1.0, so the expectation is limited in
    // the same way. Values from 16 and 24 bits are within full scale already.
    return soxIsExactFor(format) ? written : std::max(-1.0f, std::min(1.0f, written));
}

float soxTolerance(wav::SampleFormat format)
{
    return soxIsExactFor(format) ? 0.0f : 128.0f / 2147483648.0f;
}

} // namespace

// Each file is checked twice: by sox, which knows nothing of this code, and by our own reader,
// which must return the expected values exactly. An error shared by writer and reader would still
// show against sox.
TEST(WavWriter, WritesFilesThatSoxReadsBackAsWritten)
{
    const struct {
        wav::SampleFormat format;
        const char* bits;
        const char* encoding;
    } formats[] = {
        {wav::SampleFormat::Pcm16, "16", "Signed Integer PCM"},
        {wav::SampleFormat::Pcm24, "24", "Signed Integer PCM"},
        {wav::SampleFormat::Pcm32, "32", "Signed Integer PCM"},
        {wav::SampleFormat::Float32, "32", "Floating Point PCM"},
    };
    // An odd frame count, so that mono 24-bit data needs a pad byte; values
    // past full scale and non-finite values on purpose.
    const std::size_t frames = 1001;
    std::vector<float> left(frames), right(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The left channel goes past full scale on both sides. The right stays between -0.9 and
        // 0.5, apart from the values set by hand below.
        left[i] = 1.3f * std::sin(0.05f * static_cast<float>(i));
        right[i] = 0.7f * std::cos(0.031f * static_cast<float>(i)) - 0.2f;
    }
    // Each channel gets one non-finite sample, at different frames, so that the counts after
    // closing must come out as 1 for each channel.
    left[10] = std::numeric_limits<float>::quiet_NaN();
    right[20] = std::numeric_limits<float>::infinity();
    // Exactly -1.0 is the lowest code of the integer formats and must survive without clipping.
    right[21] = -1.0f;
    int index = 0;
    for (const auto& format : formats) {
        for (int channels = 1; channels <= 2; ++channels, ++index) {
            SCOPED_TRACE(std::string(wav::describe(format.format)) + " channels " +
                         std::to_string(channels));
            std::string path = scratchPath(std::to_string(index) + ".wav");
            wav::Writer writer;
            std::string error;
            wav::Format wanted;
            wanted.channels = channels;
            wanted.sampleRate = 96000;
            wanted.sample = format.format;
            ASSERT_TRUE(writer.open(path, wanted, &error)) << error;
            // Blocks of uneven size.
            const float* planes[2] = {left.data(), channels == 2 ? right.data() : left.data()};
            for (std::size_t done = 0; done < frames;) {
                // 1001 frames go out as three blocks of 317 and one of 50, so the writer has to
                // carry on correctly from call to call.
                std::size_t block = std::min<std::size_t>(frames - done, 317);
                const float* at[2] = {planes[0] + done, planes[1] + done};
                ASSERT_TRUE(writer.write(at, block, &error)) << error;
                done += block;
            }
            // The file is inspected only after closing succeeds, since until then its contents
            // need not be complete.
            ASSERT_TRUE(writer.close(&error)) << error;
            EXPECT_EQ(writer.nonFiniteSamples(0), 1u);
            if (channels == 2) {
                EXPECT_EQ(writer.nonFiniteSamples(1), 1u);
            }

            // Mono 24-bit data is 1001 * 3 = 3003 bytes, the one odd size among these formats.
            EXPECT_EQ(readFile(path).size() % 2, 0u) << "chunks are padded to even sizes";
            EXPECT_EQ(soxInfo("-c", path), std::to_string(channels));
            EXPECT_EQ(soxInfo("-r", path), "96000");
            EXPECT_EQ(soxInfo("-b", path), format.bits);
            EXPECT_EQ(soxInfo("-e", path), format.encoding);
            EXPECT_EQ(soxInfo("-s", path), std::to_string(frames));

            std::string raw = scratchPath(std::to_string(index) + ".f32");
            std::string soxOutput;
            ASSERT_EQ(runCommand("sox -D " + path + " -t f32 " + raw + " 2>&1", &soxOutput), 0);
            // sox warns of its own limiting on its way to float.
            if (soxIsExactFor(format.format)) {
                // Any warning, about the header or about clipping, would appear here because
                // standard error is joined to the output.
                EXPECT_EQ(soxOutput, "") << "sox found nothing to warn about";
            }
            Bytes bytes = readFile(raw);
            // Four bytes for each sample of each channel; this also keeps the indexing below in
            // range.
            ASSERT_EQ(bytes.size(), frames * static_cast<std::size_t>(channels) * 4);
            std::vector<float> values(bytes.size() / 4);
            std::memcpy(values.data(), bytes.data(), bytes.size());

            wav::Reader reader;
            ASSERT_TRUE(reader.open(path, &error)) << error;
            std::vector<float> backLeft(frames), backRight(frames);
            float* back[2] = {backLeft.data(), backRight.data()};
            // The whole file is asked for in one call, and a short count would fail here.
            ASSERT_EQ(reader.read(back, frames, &error), static_cast<long long>(frames));
            for (std::size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // One expected value serves both comparisons. Sox is allowed its own limiting
                    // and rounding, while our reader must match to the last bit.
                    float expected = quantized(planes[c][i], format.format);
                    float fromSox = values[i * static_cast<std::size_t>(channels) +
                                           static_cast<std::size_t>(c)];
                    ASSERT_NEAR(fromSox, soxReading(expected, format.format),
                                soxTolerance(format.format))
                        << "frame " << i << " channel " << c;
                    ASSERT_EQ(back[c][i], expected) << "frame " << i << " channel " << c;
                }
            }
        }
    }
}

TEST(WavWriter, RoundsToTheNearestStepAndClipsAtTheEnds)
{
    // The steps are powers of two, so 1.5 or 2.5 steps are exact floats and the cases for halves
    // test true ties.
    const float lsb16 = 1.0f / 32768.0f;
    const float lsb24 = 1.0f / 8388608.0f;
    // Clipping is judged after rounding: 32767.4 steps round to 32767 and do not count, while
    // -1.00002 is about -32768.66 steps, rounds to -32769 and does.
    const struct {
        float sample;
        int bits;
        std::int32_t expected;
        bool clipped;
    } cases[] = {
        {0.0f, 16, 0, false},
        {0.4f * lsb16, 16, 0, false},
        {0.6f * lsb16, 16, 1, false},
        {-0.6f * lsb16, 16, -1, false},
        {1.5f * lsb16, 16, 2, false}, // halves go to the even step
        {2.5f * lsb16, 16, 2, false},
        {32767.0f * lsb16, 16, 32767, false},
        {32767.4f * lsb16, 16, 32767, false},
        {1.0f, 16, 32767, true}, // +1.0 has no code in two's complement
        {-1.0f, 16, -32768, false},
        {-1.00002f, 16, -32768, true},
        {1000.0f, 16, 32767, true},
        {-1.0e30f, 16, -32768, true},
        {0.6f * lsb24, 24, 1, false},
        {-1.0f, 24, -8388608, false},
        {1.0f, 24, 8388607, true},
        {8388607.0f * lsb24, 24, 8388607, false},
        {-1.0f, 32, std::numeric_limits<std::int32_t>::min(), false},
        {1.0f, 32, std::numeric_limits<std::int32_t>::max(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample << " at " << c.bits << " bits");
        // Starts as the opposite of the expected answer, so toInteger must set the flag in both
        // directions; one left untouched fails the check.
        bool clipped = !c.clipped;
        EXPECT_EQ(wav::toInteger(c.sample, c.bits, &clipped), c.expected);
        EXPECT_EQ(clipped, c.clipped);
    }
}

// Left clips at 1.2 and -1.2. Right clips once, at 1.0, because the highest 16-bit code is one
// step below it.
TEST(WavWriter, CountsClippedSamplesPerChannel)
{
    std::string path = scratchPath("clip.wav");
    wav::Writer writer;
    std::string error;
    wav::Format format;
    format.channels = 2;
    format.sampleRate = 44100;
    format.sample = wav::SampleFormat::Pcm16;
    ASSERT_TRUE(writer.open(path, format, &error)) << error;
    const float left[4] = {0.5f, 1.2f, -1.2f, 0.99f};
    const float right[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    const float* planes[2] = {left, right};
    ASSERT_TRUE(writer.write(planes, 4, &error)) << error;
    ASSERT_TRUE(writer.close(&error)) << error;
    EXPECT_EQ(writer.clippedSamples(0), 2u);
    EXPECT_EQ(writer.clippedSamples(1), 1u);
    // Frames are counted, not samples, so two channels of four samples make 4 and not 8.
    EXPECT_EQ(writer.framesWritten(), 4u);
}

// Both refusals use the same writer, so a failed open must leave it fit for another try.
TEST(WavWriter, RefusesWhatItCannotWrite)
{
    wav::Writer writer;
    std::string error;
    wav::Format format;
    format.channels = 3;
    format.sampleRate = 44100;
    EXPECT_FALSE(writer.open(scratchPath("three.wav"), format, &error));
    EXPECT_NE(error.find("mono and stereo"), std::string::npos) << error;
    format.channels = 2;
    // Only slashes in the test's own name are replaced, so this one stays a folder separator, and
    // the folder it names is not created.
    EXPECT_FALSE(writer.open(scratchPath("no-such-folder/x.wav"), format, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}
