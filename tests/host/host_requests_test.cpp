// The 2.x requests a host makes when it scans and sets up the plug-in, through
// the built plug-in's entry: what they answer, in the buffers hosts pass, and
// that null pointers and indexes out of range are answered safely.
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Each test loads the built module for itself, sends it opcodes through dispatch and checks both
// the returned number and what was written into the buffer it passed. The plug-in is released when
// the test's pointer goes out of scope, so settings made in one test do not reach another. A
// failed load is reported here with the loader's message but does not stop the test, so callers
// assert the pointer before they use it.
std::unique_ptr<host::HostedPlugin> loadPlugin()
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

TEST(HostRequests, EveryParameterCanBeAutomated)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    for (int index = 0; index < 18; ++index)
        EXPECT_EQ(plugin->dispatch(vst::effCanBeAutomated, index), 1) << index;
    // 18 is the first index past the end and -1 the last one before the start, while 1 << 30 would
    // reach far outside a table if it were used unchecked.
    for (int index : {-1, 18, 1 << 30})
        EXPECT_EQ(plugin->dispatch(vst::effCanBeAutomated, index), 0) << index;
}

TEST(HostRequests, NamesVendorVersionAndCategory)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    struct Case {
        vst::VstInt32 opcode;
        int hostBufferSize;
        const char* expected;
    };
    const Case cases[] = {
        {vst::effGetEffectName, vst::kVstMaxEffectNameLen, "zt:Reverb"},
        {vst::effGetProductString, vst::kVstMaxProductStrLen, "zt:Reverb"},
        {vst::effGetVendorString, vst::kVstMaxVendorStrLen, "Lorimette Corvane"},
    };
    for (const Case& c : cases) {
        // A buffer of exactly the host's size, with a guard after it.
        char buffer[80];
        // Filling the whole array also exposes a missing terminator: the string comparison would
        // run on into the '#' characters.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(plugin->dispatch(c.opcode, 0, 0, buffer), 1);
        EXPECT_STREQ(buffer, c.expected);
        // Catches a copy that pads or terminates beyond the limit even though the text itself is
        // right.
        for (int at = c.hostBufferSize; at < static_cast<int>(sizeof buffer); ++at)
            ASSERT_EQ(buffer[at], '#') << "written past the host's buffer";
        EXPECT_EQ(plugin->dispatch(c.opcode, 0, 0, nullptr), 0);
    }
    EXPECT_EQ(plugin->dispatch(vst::effGetVstVersion), 2400);
    EXPECT_EQ(plugin->dispatch(vst::effGetVendorVersion), 1000);
    EXPECT_EQ(plugin->dispatch(vst::effGetPlugCategory), vst::kPlugCategRoomFx);
}

TEST(HostRequests, OneStereoPairInAndOut)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    for (vst::VstInt32 opcode : {vst::effGetInputProperties, vst::effGetOutputProperties}) {
        for (int pin = 0; pin < 2; ++pin) {
            vst::VstPinProperties properties;
            // The fill makes a field the plug-in leaves unwritten hold 0x5A bytes instead of a
            // lucky zero.
            std::memset(&properties, 0x5A, sizeof properties);
            ASSERT_EQ(plugin->dispatch(opcode, pin, 0, &properties), 1);
            EXPECT_EQ(properties.arrangementType, vst::kSpeakerArrStereo);
            EXPECT_TRUE(properties.flags & vst::kVstPinIsActive);
            // The stereo flag marks the first pin of a pair, so pin 1 must not carry it.
            EXPECT_EQ((properties.flags & vst::kVstPinIsStereo) != 0, pin == 0);
            // A label without a terminator would run on through the 0x5A fill and fail this bound.
            EXPECT_LT(std::strlen(properties.label), sizeof properties.label);
            EXPECT_LT(std::strlen(properties.shortLabel), sizeof properties.shortLabel);
        }
        vst::VstPinProperties properties;
        EXPECT_EQ(plugin->dispatch(opcode, 2, 0, &properties), 0);
        EXPECT_EQ(plugin->dispatch(opcode, -1, 0, &properties), 0);
        EXPECT_EQ(plugin->dispatch(opcode, 0, 0, nullptr), 0);
    }
}

TEST(HostRequests, CanDoAnswersOnlyWhatItDoes)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    struct Case {
        const char* capability;
        vst::VstIntPtr answer;
    };
    const Case cases[] = {{"plugAsChannelInsert", 1}, {"plugAsSend", 1},    {"bypass", 0},
                          {"receiveVstMidiEvent", 0}, {"sendVstEvents", 0}, {"", 0}};
    for (const Case& c : cases) {
        // The request takes a writable pointer, so the constant text is copied into a local buffer
        // first.
        char text[64];
        std::snprintf(text, sizeof text, "%s", c.capability);
        EXPECT_EQ(plugin->dispatch(vst::effCanDo, 0, 0, text), c.answer) << c.capability;
    }
    EXPECT_EQ(plugin->dispatch(vst::effCanDo, 0, 0, nullptr), 0);
    EXPECT_EQ(plugin->dispatch(vst::effSetBypass, 0, 1), 0) << "no bypass for the host";
}

TEST(HostRequests, TheTailFollowsTheSettingAndTheRate)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    plugin->setSampleRate(44100.0f);
    vst::VstIntPtr factory = plugin->dispatch(vst::effGetTailSize);
    EXPECT_GT(factory, 44100 / 2) << "a 1.5 s decay rings for longer than half a second";
    plugin->setParameter(8, 1.0f); // Decay at 20 s
    vst::VstIntPtr longest = plugin->dispatch(vst::effGetTailSize);
    // Going from 1.5 s to 20 s is a factor of about 13; asking for more than 4 leaves room for
    // parts of the tail that do not grow with the decay.
    EXPECT_GT(longest, 4 * factory);
    plugin->setSampleRate(96000.0f);
    // The tail is counted in frames: 96000 / 44100 is about 2.18, so the same decay must come out
    // more than twice as long.
    EXPECT_GT(plugin->dispatch(vst::effGetTailSize), 2 * longest);
    // Early reflections and reverb both muted: nothing rings, which a host
    // reads from 1.
    plugin->setParameter(16, 1.0f);
    plugin->setParameter(17, 1.0f);
    // The answer is 1 and not 0 because 0 is what a plug-in returns when it does not support the
    // request.
    EXPECT_EQ(plugin->dispatch(vst::effGetTailSize), 1);
}

} // namespace
