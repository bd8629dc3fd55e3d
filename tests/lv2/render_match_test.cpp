// The LV2 bundle rendered by two independent hosts, lv2apply (lilv-utils)
// and ecasound, against tools/render through the native VST build: with
// every setting of the table below, each output must equal the VST's sample
// for sample. lv2apply runs the plug-in one frame at a time, ecasound in
// blocks of its own, render in blocks of 512.
#include "tests/lv2/expected_ports.h"
#include "tests/tools/run_program.h"
#include "tools/wav/wav_reader.h"
#include "tools/wav/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace lv2test;
using runtest::runProgram;

namespace {

struct Audio {
    std::uint32_t rate = 0;
    std::vector<float> channels[2];
    std::size_t frames() const { return channels[0].size(); }
};

// One parameter as each host is told it: render takes the text the plug-in
// shows, the LV2 hosts a port value.
struct Setting {
    const char* name;
    const char* shown;
    const char* portValue;
};

struct Case {
    const char* what;
    std::vector<Setting> settings;
};

const std::string kScratch = "lv2-render-scratch";

// clang-format off
const std::vector<Case> kCases = {
    {"factory settings", {}},
    {"filters off", {{"LowCut", "OFF", "19"}, {"HighCut", "OFF", "22.1"},
                     {"HighDamping", "OFF", "22.1"}}},
    {"no early reflections, smallest room, longest predelay",
     {{"ER", "-Inf", "-36.1"}, {"RoomSize", "1", "1"}, {"Predelay", "250", "250"},
      {"Diffusion", "0", "0"}}},
    {"largest room, longest decay, bass up, wide, hot input",
     {{"RoomSize", "100", "100"}, {"Decay", "20.0", "20"}, {"BassMultiplier", "3.0", "3"},
      {"Crossover", "2000", "2000"}, {"Width", "200", "200"}, {"Input", "6.0", "6"}}},
    {"bass down, mono, no dry, filters at their far ends",
     {{"BassMultiplier", "0.2", "0.2"}, {"Crossover", "25", "25"}, {"Width", "0", "0"},
      {"Dry", "-Inf", "-36.1"}, {"LowCut", "3000", "3000"}, {"HighCut", "0.5", "0.5"},
      {"HighDamping", "0.5", "0.5"}}},
    {"early reflections alone", {{"MuteDry", "On", "1"}, {"MuteReverb", "On", "1"},
                                 {"ER", "6.0", "6"}}},
    {"reverb alone", {{"MuteDry", "On", "1"}, {"MuteER", "On", "1"}, {"Reverb", "-0.5", "-0.5"}}},
    {"input muted", {{"MuteInput", "On", "1"}}},
    // A host's value between two steps takes the nearer step, half a step
    // rounding up; values beyond the range take its end.
    {"values between steps", {{"Decay", "2.3", "2.34"}, {"BassMultiplier", "1.0", "0.96"},
                              {"ER", "-3.5", "-3.46"}, {"LowCut", "75", "74.5"},
                              {"Width", "150", "149.5"}, {"Predelay", "250", "400"},
                              {"MuteER", "Off", "0"}}},
};
// clang-format on

const ExpectedPort& portNamed(const std::string& name)
{
    for (const ExpectedPort& port : kParameterPorts)
        if (name == port.name)
            return port;
    ADD_FAILURE() << "no port for " << name;
    return kParameterPorts[0];
}

std::string scratchFile(const std::string& name)
{
    runtest::makeFolder(kScratch);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests are named "Suite/Test/N".
    std::string file = std::string(info->test_suite_name()) + "-" + info->name() + "-" + name;
    for (char& c : file)
        if (c == '/')
            c = '_';
    runtest::removeFile(kScratch + "/" + file);
    return kScratch + "/" + file;
}

// A quarter of a second of noise and a chord, then silence for the tail.
Audio testSignal(std::uint32_t rate)
{
    Audio audio;
    audio.rate = rate;
    const std::size_t frames = rate * 3 / 2, burst = rate / 4;
    std::uint32_t state = 0x2545F491u;
    for (int c = 0; c < 2; ++c) {
        audio.channels[c].assign(frames, 0.0f);
        for (std::size_t i = 0; i < burst; ++i) {
            state = state * 1664525u + 1013904223u;
            double t = static_cast<double>(i) / rate;
            double noise = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
            double chord = std::sin(6.283185307179586 * (220.0 + 110.0 * c) * t);
            audio.channels[c][i] = static_cast<float>(0.3 * noise + 0.2 * chord);
        }
    }
    return audio;
}

void writeAudio(const std::string& path, const Audio& audio)
{
    wav::Writer writer;
    wav::Format format;
    format.channels = 2;
    format.sampleRate = audio.rate;
    format.sample = wav::SampleFormat::Float32;
    std::string error;
    ASSERT_TRUE(writer.open(path, format, &error)) << error;
    const float* planes[2] = {audio.channels[0].data(), audio.channels[1].data()};
    ASSERT_TRUE(writer.write(planes, audio.frames(), &error)) << error;
    ASSERT_TRUE(writer.close(&error)) << error;
}

Audio readAudio(const std::string& path)
{
    Audio audio;
    wav::Reader reader;
    std::string error;
    if (!reader.open(path, &error)) {
        ADD_FAILURE() << error;
        return audio;
    }
    EXPECT_EQ(reader.format().channels, 2) << path;
    EXPECT_EQ(reader.format().sample, wav::SampleFormat::Float32) << path;
    audio.rate = reader.format().sampleRate;
    auto frames = static_cast<std::size_t>(reader.frames());
    audio.channels[0].resize(frames);
    audio.channels[1].resize(frames);
    float* planes[2] = {audio.channels[0].data(), audio.channels[1].data()};
    EXPECT_EQ(reader.read(planes, frames, &error), static_cast<long long>(frames)) << error;
    return audio;
}

// Compares sample for sample over the input's length.
void expectSameSamples(const Audio& actual, const Audio& expected, const std::string& host)
{
    ASSERT_GE(actual.frames(), expected.frames()) << host << " wrote a shorter file";
    std::size_t differing = 0;
    float largest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < expected.frames(); ++i) {
            float difference = std::fabs(actual.channels[c][i] - expected.channels[c][i]);
            differing += difference != 0.0f;
            largest = std::max(largest, difference);
        }
    EXPECT_EQ(differing, 0u) << host << ": " << differing << " samples differ, by up to "
                             << largest;
}

class Lv2RenderMatch : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void check(const Case& test)
    {
        SCOPED_TRACE(std::string(test.what) + " at " + std::to_string(GetParam()) + " Hz");
        const std::string input = scratchFile("in.wav"), vst = scratchFile("vst.wav"),
                          lv2 = scratchFile("lv2apply.wav"), eca = scratchFile("ecasound.wav");
        writeAudio(input, testSignal(GetParam()));

        std::vector<std::string> renderArguments = {"-q", "--no-progress", ZT_PLUGIN_FILE, input,
                                                    vst};
        std::vector<std::string> applyArguments = {"-i", input, "-o", lv2};
        std::vector<std::string> portValues;
        for (const ExpectedPort& port : kParameterPorts)
            portValues.push_back(port.defaultValue);
        for (const Setting& setting : test.settings) {
            const ExpectedPort& port = portNamed(setting.name);
            renderArguments.push_back(std::string(setting.name) + "=" + setting.shown);
            applyArguments.insert(applyArguments.end(), {"-c", port.symbol, setting.portValue});
            portValues[port.index - kParameterPorts[0].index] = setting.portValue;
        }
        applyArguments.push_back(kPluginUri);
        // ecasound takes every control input in port order, the enabled port
        // last; it sets any left out to 0, not to the port's default.
        std::string chainOperator = std::string("-elv2:") + kPluginUri;
        for (const std::string& value : portValues)
            chainOperator += "," + value;
        chainOperator += ",1";
        const std::string format = "-f:f32_le,2," + std::to_string(GetParam());

        runtest::ProgramResult result = runProgram(ZT_RENDER_FILE, renderArguments);
        ASSERT_EQ(result.status, 0) << result.output;
        result = runProgram(ZT_LV2APPLY, applyArguments);
        ASSERT_EQ(result.status, 0) << result.output;
        result = runProgram(ZT_ECASOUND, {"-q", format, "-i", input, "-o", eca, chainOperator});
        ASSERT_EQ(result.status, 0) << result.output;

        Audio reference = readAudio(vst);
        ASSERT_EQ(reference.frames(), testSignal(GetParam()).frames());
        expectSameSamples(readAudio(lv2), reference, "lv2apply");
        // ecasound limits what it writes to full scale; the plug-in's overs
        // pass through the other hosts as they are.
        Audio limited = reference;
        for (std::vector<float>& channel : limited.channels)
            for (float& sample : channel)
                sample = std::clamp(sample, -1.0f, 1.0f);
        expectSameSamples(readAudio(eca), limited, "ecasound");
    }
};

TEST_P(Lv2RenderMatch, FactorySettings)
{
    check(kCases[0]);
}

TEST_P(Lv2RenderMatch, EverySettingOfTheTable)
{
    // The whole table at one rate; the rates themselves with the factory
    // settings and one other.
    if (GetParam() != 44100) {
        check(kCases[3]);
        return;
    }
    for (std::size_t i = 1; i < kCases.size(); ++i)
        check(kCases[i]);
}

INSTANTIATE_TEST_SUITE_P(Rates, Lv2RenderMatch, ::testing::Values(44100u, 48000u, 96000u));

} // namespace
