// The VST 3 plug-in as a host sees it through its module: the factory's
// class, the parameters and their texts (the same texts the VST 2.x plug-in
// shows), the bypass parameter, the state and every damaged shape of it,
// and a result code, never a crash, for requests out of order or out of
// range.
#include "core/value_conversion.h"
#include "core/value_text.h"
#include "tools/host/vst3_host.h"
#include "tools/host/vst_host.h"
#include "vst3/strings.h"
#include "vst3/view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace vst3host;
using namespace vst3;

namespace {

// The table's ids run from 0 to kNumParams - 1, and the bypass takes the next one.
constexpr ParamID kBypassId = kNumParams;

// Gives each test a newly loaded module and one instance made from it, so no test sees values that
// another has set.
class Vst3Plugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        module = Module::load(ZT_VST3_BUNDLE, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(module, nullptr) << error;
        plugin = Instance::create(*module, &error);
        ASSERT_NE(plugin, nullptr) << error;
    }

    // The text the controller shows for a value, turned from UTF-16 into plain characters so that
    // it can be compared with ordinary strings.
    std::string text(ParamID id, ParamValue normalized)
    {
        String128 string = {};
        EXPECT_EQ(plugin->controller->getParamStringByValue(id, normalized, string), kResultOk);
        char ascii[128];
        copyFromUtf16(ascii, sizeof ascii, string, 128);
        return ascii;
    }

    // A block of silence with the given changes.
    tresult processChanges(const std::vector<Change>& changes, int32 frames = 64)
    {
        std::vector<float> left(static_cast<size_t>(frames)), right(left), outLeft(left),
            outRight(left);
        float* in[2] = {left.data(), right.data()};
        float* out[2] = {outLeft.data(), outRight.data()};
        return plugin->process(in, out, frames, changes);
    }

    // The order of these two matters: members are destroyed in reverse, so the instance goes while
    // the module that holds its code is still loaded.
    std::unique_ptr<Module> module;
    std::unique_ptr<Instance> plugin;
};

TEST_F(Vst3Plugin, TheFactoryDescribesOneReverbEffect)
{
    IPluginFactory* factory = module->factory();
    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Lorimette Corvane");
    // Masked, so that other flags may be set beside this one.
    EXPECT_EQ(info.flags & PFactoryInfo::kUnicode, PFactoryInfo::kUnicode);
    ASSERT_EQ(factory->countClasses(), 1);
    void* object = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid.data(), &object), kResultOk);
    auto* factory3 = static_cast<IPluginFactory3*>(object);
    PClassInfo2 info2{};
    ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
    EXPECT_STREQ(info2.category, "Audio Module Class");
    EXPECT_STREQ(info2.name, "zt:Reverb");
    EXPECT_STREQ(info2.subCategories, "Fx|Reverb");
    EXPECT_STREQ(info2.vendor, "Lorimette Corvane");
    EXPECT_STREQ(info2.version, ZT_VERSION_TEXT);
    PClassInfoW wide{};
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
    char name[64];
    copyFromUtf16(name, sizeof name, wide.name, 64);
    EXPECT_STREQ(name, "zt:Reverb");
    // Both descriptions of the class must carry the same id, since a host may read either and
    // create the class from it.
    EXPECT_EQ(std::memcmp(wide.cid, info2.cid, sizeof wide.cid), 0);
    // With one class, index 1 is the first beyond the end.
    EXPECT_EQ(factory3->getClassInfo2(1, &info2), kInvalidArgument);
    // Another class id makes nothing.
    TUID other = {};
    EXPECT_EQ(factory->createInstance(other, IComponent::iid.data(), &object), kNoInterface);
    // The pointer still held the factory from the query above, so null here shows that
    // createInstance cleared it.
    EXPECT_EQ(object, nullptr);
}

// The module's entries by the names hosts look up (undecorated also in the
// 32-bit DLL), and an interface id in the byte order of this platform: a COM
// GUID on Windows, four big-endian numbers elsewhere (as the validator,
// compiled from the SDK's own headers, also checks).
TEST_F(Vst3Plugin, ExportsAndIdsAreWhereHostsLookForThem)
{
#if defined(_WIN32)
    for (const char* name : {"GetPluginFactory", "InitDll", "ExitDll"})
        EXPECT_NE(module->symbol(name), nullptr) << name;
    const unsigned char component[16] = {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43,
                                         0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
#else
    for (const char* name : {"GetPluginFactory", "ModuleEntry", "ModuleExit"})
        EXPECT_NE(module->symbol(name), nullptr) << name;
    const unsigned char component[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                         0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
#endif
    EXPECT_EQ(std::memcmp(IComponent::iid.bytes, component, 16), 0);
}

// The bundle's moduleinfo.json says what the factory says.
TEST_F(Vst3Plugin, TheModuleInfoNamesTheFactorysClass)
{
    std::ifstream file(std::string(ZT_VST3_BUNDLE) + "/Contents/Resources/moduleinfo.json");
    ASSERT_TRUE(file.good());
    const std::string json((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    PClassInfo info{};
    ASSERT_EQ(module->factory()->getClassInfo(0, &info), kResultOk);
    // The id as its four numbers, whatever this platform's byte order.
#if defined(_WIN32)
    const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
#else
    const int order[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
#endif
    std::string cid;
    // Each of the 16 bytes becomes two upper-case digits, taken in the order that undoes the
    // platform's layout, which gives the 32 digits the JSON holds.
    for (int i : order) {
        char hex[3];
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise widen to a
        // negative number and print as FFFFFF and its digits, of which the buffer keeps only "FF".
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(info.cid[i]));
        cid += hex;
    }
    // A plain text search, not a JSON parser, so the spacing around the colons and inside the
    // brackets has to match the file exactly.
    for (const std::string& expected :
         {"\"CID\": \"" + cid + "\"", std::string("\"Name\": \"zt:Reverb\""),
          std::string("\"Vendor\": \"Lorimette Corvane\""),
          std::string("\"Version\": \"") + ZT_VERSION_TEXT + "\"",
          std::string("\"Category\": \"Audio Module Class\""),
          std::string("\"Sub Categories\": [\"Fx\", \"Reverb\"]")})
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
}

TEST_F(Vst3Plugin, OptionalInterfacesAreRefusedAndHaveNoViewOnLinux)
{
    for (const Uid& iid : {optional::kIConnectionPoint, optional::kIUnitInfo,
                           optional::kIMidiMapping, optional::kIEditController2}) {
        // Starts as a pointer that is not null, so the check below can tell that a refused query
        // clears it.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(plugin->component->queryInterface(iid.data(), &object), kNoInterface);
        EXPECT_EQ(object, nullptr);
    }
#if !defined(_WIN32)
    EXPECT_EQ(plugin->controller->createView("editor"), nullptr);
#endif
    EXPECT_EQ(plugin->controller->createView("something else"), nullptr);
}

TEST_F(Vst3Plugin, ParametersFollowTheTableAndTheBypassComesLast)
{
    ASSERT_EQ(plugin->controller->getParameterCount(), kNumParams + 1);
    for (int id = 0; id < kNumParams; ++id) {
        ParameterInfo info{};
        // For the table's parameters the index and the id are the same number, which the check of
        // info.id confirms.
        ASSERT_EQ(plugin->controller->getParameterInfo(id, info), kResultOk);
        const ParamRow& row = paramRow(id);
        char title[128], units[128];
        copyFromUtf16(title, sizeof title, info.title, 128);
        copyFromUtf16(units, sizeof units, info.units, 128);
        EXPECT_EQ(info.id, static_cast<ParamID>(id));
        EXPECT_STREQ(title, row.name);
        EXPECT_STREQ(units, row.label);
        // Steps, not values: the room size from 1 to 100 has 100 values and 99 steps.
        EXPECT_EQ(info.stepCount, row.maxValue - row.minValue) << row.name;
        EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate) << row.name;
        // An exact comparison works here, because both sides are meant to come from the same float
        // conversion, widened to double.
        EXPECT_EQ(info.defaultNormalizedValue, intToNormalized(id, row.factoryValue)) << row.name;
        // A fresh instance stands at the factory values.
        EXPECT_EQ(
            normalizedToInt(id, static_cast<float>(plugin->controller->getParamNormalized(id))),
            row.factoryValue);
    }
    ParameterInfo bypass{};
    ASSERT_EQ(plugin->controller->getParameterInfo(kNumParams, bypass), kResultOk);
    EXPECT_EQ(bypass.id, kBypassId);
    EXPECT_EQ(bypass.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    // One step means two positions, off and on.
    EXPECT_EQ(bypass.stepCount, 1);
    // The bypass has index kNumParams, so this is the first index past the end; the next line
    // tries the one before the start.
    EXPECT_EQ(plugin->controller->getParameterInfo(kNumParams + 1, bypass), kInvalidArgument);
    EXPECT_EQ(plugin->controller->getParameterInfo(-1, bypass), kInvalidArgument);
}

// The texts are the VST 2.x plug-in's display texts for the same values, and
// each reads back to its value.
TEST_F(Vst3Plugin, ValueTextsAreTheVst2TextsBothWays)
{
    std::string error;
    auto vst2 = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    ASSERT_NE(vst2, nullptr) << error;
    // The VST 2.x plug-in is opened before its parameters are used, as a host would do.
    vst2->dispatch(vst::effOpen);
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& row = paramRow(id);
        // Takes at most seven values from each range. For 1 to 100 the step is 99 / 7 + 1 = 15,
        // which gives 1, 16, 31 and so on to 91. The added 1 keeps the step above zero for ranges
        // shorter than seven, where the loop would never end.
        const std::int32_t step = (row.maxValue - row.minValue) / 7 + 1;
        for (std::int32_t value = row.minValue; value <= row.maxValue; value += step) {
            const float normalized = intToNormalized(id, value);
            // Both plug-ins get the same float, so a difference in the texts can only come from
            // how they show it.
            vst2->setParameter(id, normalized);
            const std::string shown = text(static_cast<ParamID>(id), normalized);
            EXPECT_EQ(shown, vst2->parameterDisplay(id)) << row.name << " " << value;
            String128 typed = {};
            // The unit is added behind the number, so the parser has to accept the text with its
            // label as well.
            copyToUtf16(typed, 128, (shown + " " + row.label).c_str());
            // Outside 0..1, so it cannot pass for a position the controller returned.
            ParamValue read = -1.0;
            ASSERT_EQ(
                plugin->controller->getParamValueByString(static_cast<ParamID>(id), typed, read),
                kResultOk);
            EXPECT_EQ(normalizedToInt(id, static_cast<float>(read)), value)
                << row.name << " " << shown;
            // The plain value is the table's integer, and the way back must give the same float as
            // intToNormalized, widened to double.
            EXPECT_EQ(
                plugin->controller->normalizedParamToPlain(static_cast<ParamID>(id), normalized),
                value);
            EXPECT_EQ(plugin->controller->plainParamToNormalized(static_cast<ParamID>(id), value),
                      static_cast<ParamValue>(normalized));
        }
    }
    EXPECT_EQ(text(kBypassId, 1.0), "On");
    EXPECT_EQ(text(kBypassId, 0.0), "Off");
    String128 on = {};
    copyToUtf16(on, 128, "On");
    // Starts at the opposite of the expected value, so the call has to write it.
    ParamValue read = 0.0;
    ASSERT_EQ(plugin->controller->getParamValueByString(kBypassId, on, read), kResultOk);
    EXPECT_EQ(read, 1.0);
}

TEST_F(Vst3Plugin, TheBypassParameterIsTheCoreSwitchWithItsFade)
{
    ASSERT_TRUE(plugin->start(48000.0, 2048));
    // Left and right differ in sign and size, so swapped channels would show once the input comes
    // through.
    std::vector<float> left(2048, 0.25f), right(2048, -0.5f), outLeft(2048), outRight(2048);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    ASSERT_EQ(plugin->process(in, out, 2048), kResultOk);
    EXPECT_NE(outLeft, left); // the reverb
    // The change lands at frame 100; a fade of 10 ms (480 frames) follows
    // it, and then the input itself comes out.
    ASSERT_EQ(plugin->process(in, out, 2048, {{kBypassId, 100, 1.0}}), kResultOk);
    // A change that arrives with the audio must also reach the controller's side, which the host
    // asks for the value.
    EXPECT_EQ(plugin->controller->getParamNormalized(kBypassId), 1.0);
    // Frame 99 is the last one before the change and must still be reverb.
    EXPECT_NE(outLeft[99], left[99]);
    // The fade covers frames 100 to 579; comparing from 600 leaves 20 frames of margin. From there
    // the output must equal the input exactly, not just closely.
    EXPECT_EQ(std::vector<float>(outLeft.begin() + 600, outLeft.end()),
              std::vector<float>(left.begin() + 600, left.end()));
    // The next block has no fade left in it, so it must match from its first frame.
    ASSERT_EQ(plugin->process(in, out, 2048), kResultOk);
    EXPECT_EQ(outLeft, left);
    EXPECT_EQ(outRight, right);
    // The controller's side sets the same switch.
    ASSERT_EQ(plugin->controller->setParamNormalized(kBypassId, 0.0), kResultOk);
    ASSERT_EQ(plugin->process(in, out, 2048), kResultOk);
    EXPECT_EQ(plugin->controller->getParamNormalized(kBypassId), 0.0);
    EXPECT_NE(outLeft, left);
}

// The output is marked silent once the input has been marked silent for the
// whole tail the plug-in reports, and not before; sound clears the mark.
TEST_F(Vst3Plugin, TheOutputIsMarkedSilentOnceTheTailIsOver)
{
    const double rate = 8000.0; // a short tail in frames
    ASSERT_TRUE(plugin->start(rate, 1000));
    const uint32 tail = plugin->processor->getTailSamples();
    ASSERT_GT(tail, 0u);
    // Also bounds the loop below: at 1000 frames a block it runs 200 times at most.
    ASSERT_LT(tail, 200000u);
    std::vector<float> sound(1000, 0.5f), silence(1000, 0.0f), outLeft(1000), outRight(1000);
    float* loud[2] = {sound.data(), sound.data()};
    float* quiet[2] = {silence.data(), silence.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    // A value the plug-in should not return, so a call that leaves the flags unwritten is noticed.
    uint64 flags = 99;
    // The last arguments are the silence flags of the input, one bit for each channel, and the
    // place for those of the output.
    ASSERT_EQ(plugin->process(loud, out, 1000, {}, 0, &flags), kResultOk);
    EXPECT_EQ(flags, 0u);
    uint32 silentFrames = 0;
    // Counts the silent frames before each block, so each pass checks a block that begins inside
    // the tail. With a tail of 2500 frames, blocks starting at 0, 1000 and 2000 must be unmarked,
    // and the one starting at 3000 must be marked.
    while (silentFrames < tail) {
        // The input flags 3 mark both channels silent.
        ASSERT_EQ(plugin->process(quiet, out, 1000, {}, 3, &flags), kResultOk);
        EXPECT_EQ(flags, 0u) << "inside the tail, after " << silentFrames;
        silentFrames += 1000;
    }
    ASSERT_EQ(plugin->process(quiet, out, 1000, {}, 3, &flags), kResultOk);
    EXPECT_EQ(flags, 3u);
    // The mark is a promise about the samples, so the buffers must hold exact zeros as well.
    EXPECT_EQ(outLeft, silence);
    EXPECT_EQ(outRight, silence);
    // One silent channel is no silence.
    ASSERT_EQ(plugin->process(quiet, out, 1000, {}, 1, &flags), kResultOk);
    EXPECT_EQ(flags, 0u);
    ASSERT_EQ(plugin->process(loud, out, 1000, {}, 0, &flags), kResultOk);
    EXPECT_EQ(flags, 0u);
}

TEST_F(Vst3Plugin, StateSetIntoAFreshInstanceRendersTheSame)
{
    ASSERT_TRUE(plugin->start(44100.0, 1024));
    // The changes come at the first frame, inside the block and at frame 63, the last of the 64.
    // All of them must have taken effect by the time the state is saved.
    ASSERT_EQ(processChanges({{kDecay, 0, intToNormalized(kDecay, 90)},
                              {kRoomSize, 0, intToNormalized(kRoomSize, 20)},
                              {kWidth, 30, intToNormalized(kWidth, 170)},
                              {kLowCut, 63, intToNormalized(kLowCut, 300)}}),
              kResultOk);
    const std::vector<uint8> saved = plugin->state();
    ASSERT_FALSE(saved.empty());

    std::string error;
    auto fresh = Instance::create(*module, &error);
    ASSERT_NE(fresh, nullptr) << error;
    ASSERT_EQ(fresh->setState(saved), kResultOk);
    // Up to and including kBypassId, so the bypass is compared together with the table.
    for (ParamID id = 0; id <= kBypassId; ++id)
        EXPECT_EQ(fresh->controller->getParamNormalized(id),
                  plugin->controller->getParamNormalized(id))
            << id;
    // Saving again must give the same bytes, so nothing is lost or rounded on the way through a
    // state.
    EXPECT_EQ(fresh->state(), saved);

    // Both from a fresh start, the same input: the same output.
    plugin->component->setActive(0);
    // This instance has already rendered a block. Anything of that left in it after the restart
    // would make its output differ from the fresh one.
    ASSERT_TRUE(plugin->start(44100.0, 1024));
    ASSERT_TRUE(fresh->start(44100.0, 1024));
    std::vector<float> noise(1024);
    // A fixed seed makes the noise the same in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits, which the generator relies on.
    std::uint32_t seed = 7;
    for (float& sample : noise) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly; divided by 2 to the 24th they lie in 0..1, and
        // the subtraction moves them to -0.5 up to just below 0.5.
        sample = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    std::vector<float> a[2] = {std::vector<float>(1024), std::vector<float>(1024)};
    std::vector<float> b[2] = {a[0], a[1]};
    float* in[2] = {noise.data(), noise.data()};
    // Four blocks in a row, so that what the reverb carries from one block to the next is compared
    // too, sample for sample.
    for (int block = 0; block < 4; ++block) {
        float* outA[2] = {a[0].data(), a[1].data()};
        float* outB[2] = {b[0].data(), b[1].data()};
        ASSERT_EQ(plugin->process(in, outA, 1024), kResultOk);
        ASSERT_EQ(fresh->process(in, outB, 1024), kResultOk);
        EXPECT_EQ(a[0], b[0]);
        EXPECT_EQ(a[1], b[1]);
    }
}

// Each damaged shape of a saved state is refused, and the instance keeps
// every value it had.
TEST_F(Vst3Plugin, EveryDamagedStateIsRefusedAndChangesNothing)
{
    ASSERT_EQ(plugin->controller->setParamNormalized(kPredelay, intToNormalized(kPredelay, 40)),
              kResultOk);
    const std::vector<uint8> good = plugin->state();
    // The offsets used below depend on this layout: 8 bytes of header, 18 values of 4 bytes, a
    // word of flags at 80, and 24 bytes of name from 84 on, which makes 108.
    ASSERT_EQ(good.size(), 108u);
    // Damages a copy, so each case differs from the good state in one respect only.
    auto changed = [&](std::function<void(std::vector<uint8>&)> damage) {
        std::vector<uint8> bytes = good;
        damage(bytes);
        return bytes;
    };
    // Writes the lowest byte first, whatever the machine's own order: 201 becomes C9 00 00 00.
    auto putWord = [](std::vector<uint8>& bytes, size_t at, uint32 word) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<uint8>(word >> (8 * i));
    };
    // Another instance's setting, so that a state taken by mistake would show.
    ASSERT_EQ(plugin->controller->setParamNormalized(kPredelay, intToNormalized(kPredelay, 200)),
              kResultOk);
    // The good state holds a predelay of 40 and the instance now has 200, so even a partly applied
    // state would differ from these bytes.
    const std::vector<uint8> before = plugin->state();
    // The range cases lie just outside what is allowed: 201 is one above the decay's top of 200,
    // and 0xFFFFFE96 is -362 as a signed number. The name is filled to its last byte, so no zero
    // ends it.
    const struct {
        const char* what;
        std::vector<uint8> bytes;
    } damaged[] = {
        {"empty", {}},
        {"cut short", changed([](auto& b) { b.resize(b.size() - 1); })},
        {"only the header", changed([](auto& b) { b.resize(8); })},
        {"another magic", changed([](auto& b) { b[0] = 'X'; })},
        {"a later version", changed([&](auto& b) { putWord(b, 4, 2); })},
        {"version 0", changed([&](auto& b) { putWord(b, 4, 0); })},
        {"a value beyond its range", changed([&](auto& b) { putWord(b, 8 + 4 * kDecay, 201); })},
        {"a value below its range",
         changed([&](auto& b) { putWord(b, 8 + 4 * ::kInput, 0xFFFFFE96u); })},
        {"an unknown flag", changed([&](auto& b) { putWord(b, 80, 2); })},
        {"a name without its end",
         changed([](auto& b) { std::fill(b.begin() + 84, b.end(), 'a'); })},
        {"bytes of another plug-in", std::vector<uint8>(108, 0x5A)},
    };
    for (const auto& shape : damaged) {
        MemoryStream stream(shape.bytes);
        EXPECT_EQ(plugin->component->setState(&stream), kResultFalse) << shape.what;
        // A second stream, since the first may have been read to any position by the refused call.
        MemoryStream again(shape.bytes);
        EXPECT_EQ(plugin->controller->setComponentState(&again), kResultFalse) << shape.what;
        // Compared after each shape, so the message names the one that changed something.
        EXPECT_EQ(plugin->state(), before) << shape.what;
    }
    // A missing stream is an error of the caller and gets a code of its own, unlike a stream with
    // bad contents, which gets kResultFalse.
    EXPECT_EQ(plugin->component->setState(nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->component->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->controller->setComponentState(nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->controller->setState(nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->state(), before);
}

TEST_F(Vst3Plugin, RequestsOutOfOrderOrRangeGetAResultCode)
{
    // Processing before activation.
    std::vector<float> buffer(64);
    // The same buffer serves as left, right, input and output; the call must be refused before the
    // samples matter.
    float* io[2] = {buffer.data(), buffer.data()};
    EXPECT_EQ(plugin->process(io, io, 64), kNotInitialized);
    // A second initialize.
    EXPECT_EQ(plugin->component->initialize(nullptr), kResultFalse);
    // Sixty-four-bit samples.
    EXPECT_EQ(plugin->processor->canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(plugin->processor->canProcessSampleSize(kSample32), kResultOk);
    ProcessSetup doubles{kRealtime, kSample64, 512, 48000.0};
    EXPECT_EQ(plugin->processor->setupProcessing(doubles), kResultFalse);
    ProcessSetup noRate{kRealtime, kSample32, 512, 0.0};
    EXPECT_EQ(plugin->processor->setupProcessing(noRate), kResultFalse);
    // Mono and 5.1 are refused; the buses stay stereo.
    for (SpeakerArrangement other : {arrangement::kMono, arrangement::k51}) {
        SpeakerArrangement in[1] = {other}, out[1] = {other};
        EXPECT_EQ(plugin->processor->setBusArrangements(in, 1, out, 1), kResultFalse);
        SpeakerArrangement stereo[1] = {arrangement::kStereo};
        // Stereo on one side is not enough: a mono or 5.1 input is refused with a stereo output
        // too.
        EXPECT_EQ(plugin->processor->setBusArrangements(in, 1, stereo, 1), kResultFalse);
        // Starts at a value other than stereo, so the call has to fill it in.
        SpeakerArrangement shown = 0;
        ASSERT_EQ(plugin->processor->getBusArrangement(vst3::kOutput, 0, shown), kResultOk);
        EXPECT_EQ(shown, arrangement::kStereo);
    }
    EXPECT_EQ(plugin->processor->setBusArrangements(nullptr, 0, nullptr, 0), kResultFalse);
    BusInfo bus{};
    // The namespace is needed, because kInput is also the name of a parameter id. Bus 1 does not
    // exist, and for events there is not even a bus 0.
    EXPECT_EQ(plugin->component->getBusInfo(kAudio, vst3::kInput, 1, bus), kInvalidArgument);
    EXPECT_EQ(plugin->component->getBusInfo(kEvent, vst3::kInput, 0, bus), kInvalidArgument);
    EXPECT_EQ(plugin->component->getBusCount(kEvent, vst3::kInput), 0);

    ASSERT_TRUE(plugin->start(48000.0, 512));
    // start has already activated the component, so a second activation is refused.
    EXPECT_EQ(plugin->component->setActive(1), kResultFalse);
    EXPECT_EQ(plugin->processor->setupProcessing(doubles), kResultFalse);
    // A change for an id the plug-in does not have, next to a real one.
    const float decay = intToNormalized(kDecay, 33);
    // Unknown ids inside a block are passed over without failing it, and the real change beside
    // them still counts. Asked directly, as below, the controller reports an unknown id as an
    // invalid argument.
    EXPECT_EQ(processChanges({{999, 0, 0.5}, {0x7FFFFFFF, 3, 1.0}, {kDecay, 5, decay}}), kResultOk);
    EXPECT_EQ(plugin->controller->getParamNormalized(kDecay), static_cast<ParamValue>(decay));
    EXPECT_EQ(plugin->controller->setParamNormalized(999, 0.5), kInvalidArgument);
    String128 text = {};
    EXPECT_EQ(plugin->controller->getParamStringByValue(999, 0.5, text), kInvalidArgument);
    // Values outside 0..1, and NaN, keep every parameter inside its range.
    EXPECT_EQ(processChanges({{kWidth, 0, 7.0}, {kDry, 0, -3.0}, {kRoomSize, 0, 0.0 / 0.0}}),
              kResultOk);
    // 7.0 was clamped to the top and -3.0 to the bottom.
    EXPECT_EQ(plugin->controller->getParamNormalized(kWidth), 1.0);
    EXPECT_EQ(plugin->controller->getParamNormalized(kDry), 0.0);
    // A flush: changes without audio.
    ProcessData flush{};
    // The rest of the struct is zero: no frames, no buses and no buffers, so process must succeed
    // without touching any audio pointer.
    flush.symbolicSampleSize = kSample32;
    EXPECT_EQ(plugin->processor->process(flush), kResultOk);
}

} // namespace
