// The renderer as a user runs it: the built program on the built plug-in,
// with a generated input file, checked through the output file it writes.
#include "tests/tools/run_program.h"
#include "tools/wav/wav_reader.h"
#include "tools/wav/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using runtest::runProgram;

namespace {

// The length is taken from the first channel. A mono file leaves the second vector empty, so code
// that reads both must check format.channels.
struct Audio {
    wav::Format format;
    std::vector<float> channels[2];
    std::size_t frames() const { return channels[0].size(); }
};

const std::string kScratch = "render-scratch";
constexpr double kTwoPi = 6.283185307179586;

// The running test's name goes into the file name, so that tests do not overwrite each other's
// files: "in.wav" becomes render-scratch/SettingsByNameTakeEffect-in.wav. It works only inside a
// running test, since current_test_info is null elsewhere.
std::string scratchFile(const std::string& name)
{
    runtest::makeFolder(kScratch);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return kScratch + "/" + info->name() + "-" + name;
}

// A quarter of a second of a decaying chord with a click, different in each channel
// so that a channel mix-up shows.
Audio testSignal(int channels, std::uint32_t rate, std::size_t frames)
{
    Audio audio;
    audio.format.channels = channels;
    audio.format.sampleRate = rate;
    audio.format.sample = wav::SampleFormat::Pcm16;
    // Channel 0 carries 220 Hz and channel 1 carries 330 Hz, both with a shared 331 Hz tone. The
    // tones add up to at most 0.4 * 1.5 = 0.6, so nothing clips in 16 bits.
    for (int c = 0; c < channels; ++c) {
        audio.channels[c].resize(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / rate;
            double tone =
                std::sin(kTwoPi * (220.0 + 110.0 * c) * t) + 0.5 * std::sin(kTwoPi * 331.0 * t);
            audio.channels[c][i] = static_cast<float>(0.4 * tone * std::exp(-4.0 * t));
        }
        // The click stands at frame 100, so a signal needs more than 100 frames.
        audio.channels[c][100] = 0.9f;
    }
    return audio;
}

// The ASSERTs need a function that returns void, and they leave only this function: the calling
// test runs on after a failure.
void writeAudio(const std::string& path, const Audio& audio)
{
    wav::Writer writer;
    std::string error;
    ASSERT_TRUE(writer.open(path, audio.format, &error)) << error;
    // Two planes are passed in any case. For mono the index is 1 - 1 = 0, so both point at the
    // only channel and none at an empty vector.
    const float* planes[2] = {audio.channels[0].data(),
                              audio.channels[audio.format.channels - 1].data()};
    ASSERT_TRUE(writer.write(planes, audio.frames(), &error)) << error;
    ASSERT_TRUE(writer.close(&error)) << error;
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. If the file does
// not open, the result has no frames, which callers see as a wrong length or a silent peak.
Audio readAudio(const std::string& path)
{
    Audio audio;
    wav::Reader reader;
    std::string error;
    EXPECT_TRUE(reader.open(path, &error)) << error;
    if (!error.empty())
        return audio;
    audio.format = reader.format();
    std::size_t frames = static_cast<std::size_t>(reader.frames());
    // Both planes get room even when the file is mono, and only as many as the format names are
    // kept.
    std::vector<float> planes[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    float* pointers[2] = {planes[0].data(), planes[1].data()};
    EXPECT_EQ(reader.read(pointers, frames, &error), static_cast<long long>(frames)) << error;
    for (int c = 0; c < audio.format.channels; ++c)
        audio.channels[c] = planes[c];
    return audio;
}

// Gives 0 for an empty channel as well as for a silent one.
float peakOf(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Turns the progress bar off, so that the captured output holds only messages. A test of the bar
// itself has to call runProgram directly.
runtest::ProgramResult render(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"--no-progress"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProgram(ZT_RENDER_FILE, all);
}

bool mentions(const std::string& output, const std::string& text)
{
    return output.find(text) != std::string::npos;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        inputPath = scratchFile("in.wav");
        outputPath = scratchFile("out.wav");
        // An output left by an earlier run would otherwise pass for one written by this test.
        runtest::removeFile(outputPath);
        // 11025 frames are a quarter of a second at 44100 Hz.
        writeAudio(inputPath, testSignal(2, 44100, 11025));
        input = readAudio(inputPath); // as the file holds it, in 16 bits
    }

    // The output of a render with the plug-in and the given settings.
    Audio renderWith(const std::vector<std::string>& settings, runtest::ProgramResult* result)
    {
        // The plug-in, the input and the output come first and in this order. Each call in a test
        // writes to the same outputPath, so the caller has to check result->status before it
        // trusts the audio to be from this render.
        std::vector<std::string> arguments = {ZT_PLUGIN_FILE, inputPath, outputPath};
        arguments.insert(arguments.end(), settings.begin(), settings.end());
        // Options may stand among the settings.
        *result = render(arguments);
        return readAudio(outputPath);
    }

    // A placeholder engine passes audio through and ignores the settings; a
    // reverb changes the sound of the factory program.
    bool passesThrough()
    {
        runtest::ProgramResult result;
        // Without a tail the output is as long as the input, and the comparison is exact, sample
        // by sample. The render overwrites outputPath, but audio already read by a test is in
        // memory and is not touched.
        Audio factory = renderWith({}, &result);
        EXPECT_EQ(result.status, 0) << result.output;
        return factory.channels[0] == input.channels[0] && factory.channels[1] == input.channels[1];
    }

    std::string inputPath, outputPath;
    Audio input;
};

} // namespace

// Covers the three sample formats, both processing entries and block sizes that do not fit the
// length: 11025 + 22050 = 33075 frames is a multiple of neither 37 nor 4096, so a short last block
// is included.
TEST_F(RenderTest, WritesTheFormatAskedForWithTheTailAfterTheInput)
{
    const struct {
        std::vector<std::string> options;
        wav::SampleFormat format;
    } cases[] = {
        {{"--tail", "0.5"}, wav::SampleFormat::Float32},
        {{"--tail", "0.5", "--format", "16"}, wav::SampleFormat::Pcm16},
        {{"--tail", "0.5", "--format", "24", "--block", "37"}, wav::SampleFormat::Pcm24},
        {{"--tail", "0.5", "--entry", "process", "--block", "4096"}, wav::SampleFormat::Float32},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& option : c.options)
            shown += option + " ";
        SCOPED_TRACE(shown);
        runtest::ProgramResult result;
        Audio output = renderWith(c.options, &result);
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(output.format.channels, 2);
        EXPECT_EQ(output.format.sampleRate, 44100u);
        EXPECT_EQ(output.format.sample, c.format);
        // The tail of 0.5 s is 22050 frames at 44100 Hz.
        EXPECT_EQ(output.frames(), input.frames() + 22050);
        // The factory program keeps the dry signal at 0 dB, so whatever the
        // engine adds, both channels carry sound.
        EXPECT_GT(peakOf(output.channels[0]), 0.1f);
        EXPECT_GT(peakOf(output.channels[1]), 0.1f);
        EXPECT_TRUE(mentions(result.output, "\"[1] Default Reverb\"")) << result.output;
        EXPECT_TRUE(mentions(result.output, "output peak")) << result.output;
    }
}

// Calls runProgram and not render, which would add --no-progress and settle the question.
TEST_F(RenderTest, DrawsAProgressBarWhenAskedOrOnATerminal)
{
    runtest::ProgramResult asked =
        runProgram(ZT_RENDER_FILE, {"--progress", ZT_PLUGIN_FILE, inputPath, outputPath});
    ASSERT_EQ(asked.status, 0) << asked.output;
    // The whole input lasts a quarter of a second, so both times show as 0:00.
    EXPECT_TRUE(mentions(asked.output, "] 100.0%  0:00 / 0:00")) << asked.output;

    // Here the output goes to a file, not a terminal.
    runtest::ProgramResult unasked =
        runProgram(ZT_RENDER_FILE, {ZT_PLUGIN_FILE, inputPath, outputPath});
    ASSERT_EQ(unasked.status, 0) << unasked.output;
    EXPECT_FALSE(mentions(unasked.output, "100.0%")) << unasked.output;
}

// Replaces the stereo file that SetUp wrote. The member input still holds the old signal, so the
// output is compared with mono.
TEST_F(RenderTest, FeedsMonoInputToBothChannelsAtTheFileRate)
{
    Audio mono = testSignal(1, 48000, 4800);
    // Written as float so that the file holds the samples unrounded; in 16 bits the exact
    // comparison below would fail.
    mono.format.sample = wav::SampleFormat::Float32;
    writeAudio(inputPath, mono);
    runtest::ProgramResult result;
    // With the wet paths silent the output is the dry input, exactly.
    Audio output = renderWith({"ER=-Inf", "Reverb=-Inf"}, &result);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(output.format.sampleRate, 48000u);
    ASSERT_EQ(output.format.channels, 2);
    // An ASSERT, as the loop below indexes the output by the frames of the input.
    ASSERT_EQ(output.frames(), mono.frames());
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < mono.frames(); ++i)
            ASSERT_EQ(output.channels[c][i], mono.channels[0][i])
                << "channel " << c << " frame " << i;
}

TEST_F(RenderTest, SettingsByNameTakeEffect)
{
    runtest::ProgramResult result;
    // With the dry signal muted and both wet levels at their lowest step, nothing is left to hear.
    Audio output = renderWith({"MuteDry=On", "ER=-Inf", "Reverb=-Inf", "--tail", "0.2"}, &result);
    ASSERT_EQ(result.status, 0) << result.output;
    for (const char* shown : {"MuteDry = On", "ER = -Inf", "Reverb = -Inf"})
        EXPECT_TRUE(mentions(result.output, shown)) << result.output;

    // Asked only after the echoed settings were checked, so the reading of names and values is
    // tested even with an engine that ignores them.
    if (passesThrough())
        GTEST_SKIP() << "the plug-in passes audio through; settings cannot be heard yet";

    // Exactly zero, not merely quiet: -Inf has to switch a path off.
    EXPECT_EQ(peakOf(output.channels[0]), 0.0f) << "no dry, no reflections, no reverb: silence";
    EXPECT_EQ(peakOf(output.channels[1]), 0.0f);

    // The spelling does not matter: lower case, a unit, a word.
    Audio same = renderWith({"muteDRY=on", "er=-inf", "Reverb=-INF", "--tail", "0.2"}, &result);
    ASSERT_EQ(result.status, 0) << result.output;
    // Peaks are never negative, so a sum of 0 means that both channels are silent.
    EXPECT_EQ(peakOf(same.channels[0]) + peakOf(same.channels[1]), 0.0f);

    // The counterpart to the silence above: the dry signal stays muted but the wet levels keep
    // their factory values. It also passes a value with its unit, 20ms.
    Audio wet = renderWith({"MuteDry=On", "Decay=3.5", "Predelay=20ms", "--tail", "0.2"}, &result);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_GT(peakOf(wet.channels[0]), 0.0f) << "the reverb is heard without the dry signal";
}

TEST_F(RenderTest, CallsTheProcessingEntryAskedFor)
{
    if (passesThrough())
        GTEST_SKIP() << "the plug-in passes audio through; both entries give the input";
    // The two entries feed the early reflections from different diffusers,
    // so the same settings sound different through each.
    runtest::ProgramResult result;
    Audio replacing = renderWith({"--entry", "replacing", "--tail", "0.1"}, &result);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(mentions(result.output, "through processReplacing")) << result.output;
    Audio process = renderWith({"--entry", "process", "--tail", "0.1"}, &result);
    ASSERT_EQ(result.status, 0) << result.output;
    // The word "in" after "process" matters, since "through process" alone would also match
    // "through processReplacing".
    EXPECT_TRUE(mentions(result.output, "through process in")) << result.output;
    // Vectors of different lengths are unequal too, so equal lengths are settled first. The
    // difference below then lies in the samples.
    ASSERT_EQ(replacing.frames(), process.frames());
    EXPECT_NE(replacing.channels[0], process.channels[0]);
    // Without early reflections they agree.
    Audio replacingNoEr = renderWith({"--entry", "replacing", "ER=-Inf"}, &result);
    Audio processNoEr = renderWith({"--entry", "process", "ER=-Inf"}, &result);
    // With early reflections off, only the dry signal and the reverb remain, and the two entries
    // must agree to the last bit.
    EXPECT_EQ(replacingNoEr.channels[0], processNoEr.channels[0]);
    EXPECT_EQ(replacingNoEr.channels[1], processNoEr.channels[1]);
}

// The exit status tells the kinds of failure apart: 2 for a bad command line, 3 for the input
// file, 4 for the plug-in and 5 for the output file.
TEST_F(RenderTest, RefusesBadRequestsWithAMessageAndWritesNothing)
{
    const std::string plugin = ZT_PLUGIN_FILE;
    // Only the name is made here; the file is never written.
    const std::string missing = scratchFile("missing.wav");
    const std::string eightBit = scratchFile("eight-bit.wav");
    {
        // An 8-bit file: our writer makes no such thing, so the header is
        // made by hand.
        const unsigned char bytes[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                       'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                       0x44, 0xAC, 0,   0,   0x44, 0xAC, 0, 0, 1,   0,   8,   0,
                                       'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 128, 128, 128};
        // Binary mode keeps the C runtime from altering bytes. The header describes mono at 0xAC44
        // = 44100 Hz with 8 bits a sample, and its size field is 40 because the 48 bytes are
        // counted without the first 8. The file is closed before the renderer opens it.
        std::FILE* file = std::fopen(eightBit.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes, 1, sizeof bytes, file);
        std::fclose(file);
    }
    // The last case is a full day of tail: 86400 s * 44100 frames * 8 bytes for a stereo float
    // frame is about 30 GB. It must be refused before the output file is created.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{plugin, inputPath, outputPath, "Foo=1"}, 2, "unknown parameter 'Foo'"},
        {{plugin, inputPath, outputPath, "Decay=50"}, 2, "Decay: 50 is outside 0.1 .. 20.0 s"},
        {{plugin, inputPath, outputPath, "Dry=-40"}, 2, "Dry: -40 is outside -36.0 .. 6.0 dB"},
        {{plugin, inputPath, outputPath, "MuteDry=maybe"}, 2, "'maybe' is not a value it shows"},
        {{plugin, inputPath, outputPath, "Decay=3,5"}, 2, "'3,5' is not a value it shows"},
        {{plugin, inputPath, outputPath, "Predelay=20s"}, 2, "'20s' is not a value it shows"},
        {{plugin, inputPath, outputPath, "Decay"}, 2, "not a Name=value setting"},
        {{plugin, inputPath, outputPath, "--program", "1"}, 2, "no program 1"},
        {{plugin, inputPath, outputPath, "--format", "8"}, 2, "--format is 16, 24 or float"},
        {{plugin, inputPath, outputPath, "--block", "0"}, 2, "--block wants 1..16384"},
        {{plugin, inputPath, outputPath, "--tail", "-1"}, 2, "--tail wants seconds"},
        {{plugin, inputPath, outputPath, "--entry", "other"}, 2, "--entry is replacing or process"},
        {{plugin, inputPath}, 2, "an input file and an output file are needed"},
        {{plugin, inputPath, outputPath, "--bogus"}, 2, "unknown option --bogus"},
        {{plugin, missing, outputPath}, 3, "cannot open"},
        {{plugin, eightBit, outputPath}, 3, "8-bit PCM is not supported"},
        {{scratchFile("no-plugin.dll"), inputPath, outputPath}, 4, "no-plugin.dll"},
        {{plugin, inputPath, outputPath, "--tail", "86400"},
         5,
         "pass the 4 GB limit of a WAV file"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Starts at 1 to leave the path of the plug-in out of the trace.
        for (std::size_t i = 1; i < c.arguments.size(); ++i)
            shown += c.arguments[i] + " ";
        SCOPED_TRACE(shown);
        runtest::ProgramResult result = render(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_TRUE(mentions(result.output, c.message)) << result.output;
        EXPECT_FALSE(runtest::fileExists(outputPath)) << "nothing is written after a refusal";
        // Should a case write a file after all, it is removed here, so that the cases after it are
        // not blamed for it.
        runtest::removeFile(outputPath);
    }

    // Here the request is sound and only the folder is lacking, so the failure comes from creating
    // the output file.
    runtest::ProgramResult result =
        render({plugin, inputPath, kScratch + "/no-such-folder/out.wav"});
    EXPECT_EQ(result.status, 5) << result.output;
    EXPECT_TRUE(mentions(result.output, "cannot create")) << result.output;
}
