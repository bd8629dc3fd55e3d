// The built plug-in module, loaded through its exported entry and driven
// through the descriptor exactly as a host drives it.
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The first tests call the module's exported functions and read the raw descriptor; the later ones
// go through the wrappers of HostedPlugin for requests, parameters and audio. Each test that needs
// a running plug-in loads a fresh one, which is why factory values can be expected at its start.
// Parameters go in as floats and are checked as floats, as exact bits or as the text a host would
// show. A failed load is recorded here without ending the test, so the callers assert the pointer
// themselves.
std::unique_ptr<host::HostedPlugin> loadPlugin()
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

TEST(PluginEntry, RefusesAHostThatReportsVersionZero)
{
    std::string error;
    // The last argument sets the host version to 0. The failure is the expected result, so the
    // error text is not printed.
    EXPECT_FALSE(host::HostedPlugin::load(ZT_PLUGIN_FILE, &error, 0));
}

TEST(PluginEntry, BothExportsGiveADescriptor)
{
    std::string error;
    void* module = host::loadModule(ZT_PLUGIN_FILE, &error);
    ASSERT_TRUE(module) << error;
    host::EntryPoint main = host::findEntry(module, "main");
    host::EntryPoint pluginMain = host::findEntry(module, "VSTPluginMain");
    ASSERT_TRUE(main);
    ASSERT_TRUE(pluginMain);
    // Both names must work as complete entries: each descriptor is created and closed before the
    // next one is asked for.
    for (host::EntryPoint entry : {main, pluginMain}) {
        vst::AEffect* effect = entry(&host::HostedPlugin::callback);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->dispatcher(effect, vst::effClose, 0, 0, nullptr, 0.0f), 1);
    }
    // Comes after both closes, because the dispatcher they call is code inside the module.
    host::unloadModule(module);
}

TEST(PluginDescriptor, HoldsTheValuesHostsRead)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    vst::AEffect* effect = plugin->effect();
    EXPECT_EQ(effect->magic, vst::fourCharCode('V', 's', 't', 'P'));
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->numParams, 18);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
#if defined(_WIN32)
    // 25 is 24 plus the lowest bit, which is the editor flag.
    EXPECT_EQ(effect->flags, 25);
#else
    EXPECT_EQ(effect->flags, 24) << "builds without an editor clear the editor flag";
#endif
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->realQualities, 0);
    EXPECT_EQ(effect->offQualities, 0);
    EXPECT_EQ(effect->ioRatio, 1.0f);
    EXPECT_EQ(effect->uniqueID, vst::fourCharCode('L', 'R', 'v', '3'));
    // Pins the byte order of the code as well: 'L' is 0x4C and lands in the highest byte, '3' is
    // 0x33 and lands in the lowest. Hosts use this number to find the plug-in again in saved
    // projects.
    EXPECT_EQ(effect->uniqueID, 0x4C527633);
    EXPECT_EQ(effect->version, 1);
    EXPECT_NE(effect->object, nullptr);
    EXPECT_EQ(effect->user, nullptr);
    EXPECT_TRUE(effect->dispatcher && effect->process && effect->processReplacing &&
                effect->setParameter && effect->getParameter);
    // The count is read right after loading, before the test has sent any request of its own.
    EXPECT_EQ(plugin->versionRequests, 1) << "main asks for the host version once";
}

TEST(PluginDispatcher, AnswersTheFixedRequests)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->dispatch(vst::effIdentify), vst::fourCharCode('N', 'v', 'E', 'f'));
    EXPECT_EQ(plugin->dispatch(vst::effGetVu), 0);
    EXPECT_EQ(plugin->dispatch(vst::effOpen), 0);
    EXPECT_EQ(plugin->dispatch(vst::effGetProgram), 0);

    // An address that is only compared and not followed. If the chunk request wrote a pointer, the
    // value would no longer be 0x1234.
    void* chunk = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(plugin->dispatch(vst::effGetChunk, 0, 0, &chunk), 0);
    EXPECT_EQ(chunk, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(plugin->dispatch(vst::effSetChunk, 0, 4, &chunk), 0);

    // Requests the plug-in has no use for answer 0 and leave the buffer alone
    // (the 2.x requests it answers are in host_requests_test.cpp).
    char text[256] = "untouched";
    // effCanDo takes the buffer as the name of a capability. "untouched" is none that it knows, so
    // 0 is right here although the plug-in says yes to other names. 99 and -1 stand for numbers
    // without a meaning.
    const int unanswered[] = {vst::effCanDo,
                              vst::effProcessEvents,
                              vst::effString2Parameter,
                              vst::effGetProgramNameIndexed,
                              vst::effGetErrorText,
                              vst::effGetParameterProperties,
                              vst::effEditDraw,
                              vst::effEditMouse,
                              vst::effEditKey,
                              vst::effEditTop,
                              vst::effEditSleep,
                              99,
                              -1};
    for (int opcode : unanswered)
        EXPECT_EQ(plugin->dispatch(opcode, 0, 0, text), 0) << opcode;
    EXPECT_STREQ(text, "untouched");
}

TEST(PluginDispatcher, EditorRectangleIs428By453)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    // The plug-in answers by pointing this at a rectangle of its own, so the test has nothing to
    // allocate or free. Starting from null shows whether it was set.
    vst::ERect* rect = nullptr;
#if defined(_WIN32)
    ASSERT_EQ(plugin->dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    // With top and left at 0, bottom is the height and right the width.
    EXPECT_EQ(rect->bottom, 453);
    EXPECT_EQ(rect->right, 428);
#else
    EXPECT_EQ(plugin->dispatch(vst::effEditGetRect, 0, 0, &rect), 0);
    EXPECT_EQ(rect, nullptr);
#endif
    EXPECT_EQ(plugin->dispatch(vst::effEditGetRect, 0, 0, nullptr), 0);
}

TEST(PluginDispatcher, NullTextPointersAreIgnored)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    for (int opcode : {vst::effGetParamName, vst::effGetParamLabel, vst::effGetParamDisplay,
                       vst::effGetProgramName, vst::effSetProgramName})
        EXPECT_EQ(plugin->dispatch(opcode, 0, 0, nullptr), 0) << opcode;
    // The null passed to effSetProgramName must leave the factory name as it was, neither emptied
    // nor replaced.
    EXPECT_EQ(plugin->programName(), "[1] Default Reverb");
}

TEST(PluginDispatcher, SetProgramIgnoresIndexesOtherThanZero)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    // Moves the decay away from its factory value, so a program change that reloaded the defaults
    // would show in the checks below.
    plugin->setParameter(8, 0.5f);
    // The program number travels in the value argument; the index stays 0.
    for (vst::VstIntPtr program : {1, -1, 7}) {
        EXPECT_EQ(plugin->dispatch(vst::effSetProgram, 0, program), 0);
        EXPECT_EQ(plugin->dispatch(vst::effGetProgram), 0);
        EXPECT_EQ(plugin->getParameter(8), 0.5f);
    }
}

TEST(PluginDispatcher, ProgramNameRoundTrip)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    char name[64] = "Big Hall with a rather long name";
    EXPECT_EQ(plugin->dispatch(vst::effSetProgramName, 0, 0, name), 0);
    // The 32 characters are cut to 23, which with the terminator fill 24 bytes. The cut falls
    // after "rather", and the space there is kept.
    EXPECT_EQ(plugin->programName(), "Big Hall with a rather ");
}

// The descriptor lives inside the plug-in object, so after the close the host
// may not look at it again; the sanitizer build's leak check sees whether the
// object was destroyed.
TEST(PluginDispatcher, CloseAnswersOne)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->close(), 1);
}

TEST(PluginParameters, FactoryDisplayAsAHostSeesIt)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    // The position in the table is the parameter's id. The texts carry no unit, which comes from
    // the label: id 2 reads "4.0" with "kHz", and id 4 has an empty label.
    const char* expected[18] = {"0.0", "75",  "4.0",  "0",     "50",  "100", "1.0", "500", "1.5",
                                "4.0", "0.0", "-3.5", "-12.0", "100", "Off", "Off", "Off", "Off"};
    for (int id = 0; id < 18; ++id)
        EXPECT_EQ(plugin->parameterDisplay(id), expected[id]) << id;
    EXPECT_EQ(plugin->parameterName(6), "BassMultiplier");
    EXPECT_EQ(plugin->parameterLabel(2), "kHz");
    EXPECT_EQ(plugin->parameterLabel(4), "");
}

TEST(PluginParameters, FactoryValuesAreTheStoredBits)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    // Exact bits catch a drift that the rounded display would hide. 0x3F800000 at id 5 is 1.0, and
    // 0x3F000000 at id 13 is 0.5, shown as "100" on a scale that reaches "200" at 1.0.
    const std::uint32_t bits[18] = {0x3F5B83F4, 0x3C99E459, 0x3E25ED09, 0x00000000, 0x3EFD6A05,
                                    0x3F800000, 0x3E924925, 0x3E76474B, 0x3D901495, 0x3E25ED09,
                                    0x3F5B83F4, 0x3F463B97, 0x3F128BDC, 0x3F000000, 0,
                                    0,          0,          0};
    for (int id = 0; id < 18; ++id) {
        float value = plugin->getParameter(id);
        std::uint32_t stored;
        // Copying the bytes reads the float's bits without breaking the language's aliasing rules.
        std::memcpy(&stored, &value, sizeof stored);
        EXPECT_EQ(stored, bits[id]) << id;
    }
}

TEST(PluginParameters, HostSetsAndReadsEveryParameter)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    struct Case {
        int id;
        float value;
        const char* display;
    };
    // The rows cover the ends of ranges, where some parameters show a word instead of a number,
    // and the switch point of id 14 between 0.49 and 0.5. For id 3, 2.0 and -1.0 lie outside 0 to
    // 1 and are held to its ends, "250" and "0".
    const Case cases[] = {
        {0, 0.0f, "-Inf"}, {0, 1.0f, "6.0"},   {1, 0.0f, "OFF"}, {1, 1.0f, "3000"},
        {2, 0.0f, "0.5"},  {2, 1.0f, "OFF"},   {9, 1.0f, "OFF"}, {4, 0.0f, "1"},
        {4, 1.0f, "100"},  {14, 0.49f, "Off"}, {14, 0.5f, "On"}, {13, 1.0f, "200"},
        {8, 1.0f, "20.0"}, {12, 0.0f, "-Inf"}, {3, 2.0f, "250"}, {3, -1.0f, "0"},
    };
    for (const Case& c : cases) {
        // The cases share one plug-in, so each display is read before the next value is set.
        plugin->setParameter(c.id, c.value);
        EXPECT_EQ(plugin->parameterDisplay(c.id), c.display) << c.id << " " << c.value;
    }
    // Ids on either side of the range read as 0.
    EXPECT_EQ(plugin->getParameter(18), 0.0f);
    EXPECT_EQ(plugin->getParameter(-1), 0.0f);
}

TEST(PluginProcessing, ZeroFramesAndSharedBuffersAreAccepted)
{
    auto plugin = loadPlugin();
    ASSERT_TRUE(plugin);
    plugin->setSampleRate(48000.0f);
    plugin->setBlockSize(64);
    // Rate and block size are set while processing is stopped, the order hosts keep.
    plugin->resume();
    float left[64] = {}, right[64] = {};
    // The same two pointers serve as input and output, so the plug-in has to read a frame before
    // it writes that frame. The test has no comparison of samples; it passes if the calls return
    // normally.
    float* channels[2] = {left, right};
    plugin->processReplacing(channels, channels, 0);
    plugin->process(channels, channels, 0);
    plugin->processReplacing(channels, channels, 64);
    plugin->suspend();
}

} // namespace
