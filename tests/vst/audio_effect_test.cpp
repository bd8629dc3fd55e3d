// The base classes as a host drives them: every call goes through the C entry
// points of the descriptor, to a probe effect that records what reaches it.
#include "vst/audio_effect.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One record per call that reached recordingHost. The pointer argument is not kept, so a test
// cannot check it here.
struct HostCall {
    vst::VstInt32 opcode;
    vst::VstInt32 index;
    vst::VstIntPtr value;
    float opt;
    vst::AEffect* effect;
};
// A file-level list, since the host callback is a plain function that can capture nothing. SetUp
// empties it before the probe is built, so a host call made from the constructor would show up in
// a test's count.
std::vector<HostCall> hostCalls;
// Returned to the plug-in for whatever it asks; a test sets it before the call it is meant for.
vst::VstIntPtr hostAnswer = 0;

vst::VstIntPtr VST_CALL recordingHost(vst::AEffect* effect, vst::VstInt32 opcode,
                                      vst::VstInt32 index, vst::VstIntPtr value, void*, float opt)
{
    hostCalls.push_back({opcode, index, value, opt, effect});
    return hostAnswer;
}

// What the probe saw, kept outside it so that it can be read after the close.
struct Seen {
    // Operations are appended in the order they arrive, each followed by a space, so one string
    // comparison checks order, arguments and the absence of extra calls.
    std::string calls;
    int destroyed = 0;
    int editorsDestroyed = 0;
    int updates = 0;
};
Seen seen;

class ProbeEditor : public vst::AEffEditor {
public:
    explicit ProbeEditor(vst::AudioEffect* effect) : vst::AEffEditor(effect) {}
    ~ProbeEditor() override { ++seen.editorsDestroyed; }
    // Hands out the address of a member, so the rectangle stays valid as long as the editor does.
    vst::VstInt32 getRect(vst::ERect** rect) override
    {
        *rect = &area;
        return 1;
    }
    vst::VstInt32 open(void* parent) override
    {
        // Records 1 when the parent pointer arrives unchanged. The address of area serves as a
        // pointer the test can recognise; no window is involved.
        seen.calls += "editOpen(" + std::to_string(parent == &area) + ") ";
        return 1;
    }
    void update() override { ++seen.updates; }
    vst::ERect area{0, 0, 20, 30};
};

class ProbeEffect : public vst::AudioEffect {
public:
    // Three programs and five parameters: valid program numbers are 0 to 2, which the tests of
    // ignored programs rely on.
    explicit ProbeEffect(vst::AudioMasterCallback host) : vst::AudioEffect(host, 3, 5) {}
    ~ProbeEffect() override { ++seen.destroyed; }

    void setParameter(vst::VstInt32 index, float value) override
    {
        seen.calls += "setParameter(" + std::to_string(index) + "," + number(value) + ") ";
    }
    // Multiples of a quarter are exact in binary, so index 2 can be compared with 0.5 directly.
    float getParameter(vst::VstInt32 index) override { return 0.25f * index; }
    void processReplacing(float** in, float** out, vst::VstInt32 frames) override
    {
        // Overwrites the output and mixes in the frame count, so a wrong count or an accumulating
        // call changes the result.
        out[0][0] = in[0][0] + static_cast<float>(frames);
    }
    void process(float** in, float** out, vst::VstInt32 frames) override
    {
        // Adds to what the output already holds, unlike processReplacing.
        out[0][0] += in[0][0] * static_cast<float>(frames);
    }
    void setSampleRate(float rate) override { seen.calls += "sampleRate(" + number(rate) + ") "; }
    void setBlockSize(vst::VstInt32 size) override
    {
        seen.calls += "blockSize(" + std::to_string(size) + ") ";
    }
    void suspend() override { seen.calls += "suspend "; }
    void resume() override { seen.calls += "resume "; }
    void close() override { seen.calls += "close "; }
    void setProgram(vst::VstInt32 program) override
    {
        seen.calls += "setProgram(" + std::to_string(program) + ") ";
    }
    void getParameterName(vst::VstInt32 index, char* text) override
    {
        std::strcpy(text, index == 4 ? "Five" : "Other");
    }

    // Drops the fraction to keep the recorded text short: 48000.0f becomes "48000" and 0.75f
    // becomes "0".
    static std::string number(float value) { return std::to_string(static_cast<int>(value)); }
};

class AudioEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before the new probe exists; the counters then belong to this test's objects
        // alone.
        seen = Seen{};
        hostCalls.clear();
        hostAnswer = 0;
        // Created with new because effClose deletes it; the fixture must not delete it as well.
        probe = new ProbeEffect(recordingHost);
        effect = probe->getAeffect();
    }
    void TearDown() override
    {
        // A test that closed the effect itself has left this pointer null. Dispatching again would
        // go through a descriptor that no longer exists.
        if (effect)
            close();
    }
    vst::VstIntPtr dispatch(vst::VstInt32 opcode, vst::VstInt32 index = 0, vst::VstIntPtr value = 0,
                            void* ptr = nullptr, float opt = 0.0f)
    {
        // The descriptor appears twice because the entry is a C function pointer without a this.
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    vst::VstIntPtr close()
    {
        vst::VstIntPtr result = dispatch(vst::effClose);
        effect = nullptr; // the descriptor went with the object
        return result;
    }

    ProbeEffect* probe = nullptr;
    vst::AEffect* effect = nullptr;
};

TEST_F(AudioEffectTest, DescriptorDescribesTheObject)
{
    EXPECT_EQ(effect->magic, vst::kEffectMagic);
    EXPECT_EQ(effect->object, probe);
    EXPECT_EQ(effect->numPrograms, 3);
    EXPECT_EQ(effect->numParams, 5);
    EXPECT_EQ(effect->ioRatio, 1.0f);
    EXPECT_EQ(effect->processDoubleReplacing, nullptr);

    EXPECT_EQ(effect->flags & (vst::effFlagsHasEditor | vst::effFlagsCanReplacing), 0);
    probe->canProcessReplacing();
    // The effect takes over the editor and destroys it when it is closed.
    probe->setEditor(new ProbeEditor(probe));
    EXPECT_EQ(effect->flags, vst::effFlagsHasEditor | vst::effFlagsCanReplacing);
    probe->canProcessReplacing(false);
    EXPECT_EQ(effect->flags, vst::effFlagsHasEditor);
}

TEST_F(AudioEffectTest, RequestsReachTheirOperationsWithTheirArguments)
{
    // The sample rate travels in opt, the block size and program number in value, and the
    // parameter number in index. A mix-up between them would change the recorded text.
    EXPECT_EQ(dispatch(vst::effSetSampleRate, 0, 0, nullptr, 48000.0f), 0);
    dispatch(vst::effSetBlockSize, 0, 512);
    // Value 1 switches on and reaches resume, value 0 reaches suspend.
    dispatch(vst::effMainsChanged, 0, 1);
    dispatch(vst::effMainsChanged, 0, 0);
    dispatch(vst::effSetProgram, 0, 2);
    dispatch(vst::effSetProgram, 0, 3);  // past the last program: ignored
    dispatch(vst::effSetProgram, 0, -1); // ignored
    effect->setParameter(effect, 4, 7.0f);
    EXPECT_EQ(seen.calls, "sampleRate(48000) blockSize(512) resume suspend setProgram(2) "
                          "setParameter(4,7) ");
    EXPECT_EQ(effect->getParameter(effect, 2), 0.5f);

    char name[64] = "untouched";
    dispatch(vst::effGetParamName, 4, 0, name);
    EXPECT_STREQ(name, "Five");
    // Text requests without a buffer, requests this layer does not answer,
    // and editor requests without an editor: 0, and nothing called.
    seen.calls.clear();
    // The probe's getParameterName copies into its buffer unchecked, so passing the null pointer
    // on would crash the test.
    for (vst::VstInt32 opcode :
         {vst::effGetParamName, vst::effGetParamDisplay, vst::effGetParamLabel,
          vst::effGetProgramName, vst::effSetProgramName, vst::effEditGetRect, vst::effEditOpen,
          vst::effCanDo, vst::effGetVstVersion, vst::effGetChunk})
        EXPECT_EQ(dispatch(opcode, 4, 0, nullptr), 0) << opcode;
    EXPECT_EQ(seen.calls, "");
}

TEST_F(AudioEffectTest, BothProcessingEntriesReachTheObject)
{
    // Starting at 10 separates the two entries: replacing gives 1 + 4 = 5, where adding would give
    // 15. The second call then adds 1 * 4 and reaches 9.
    float input = 1.0f, output = 10.0f;
    float* inputs[] = {&input};
    float* outputs[] = {&output};
    effect->processReplacing(effect, inputs, outputs, 4);
    EXPECT_EQ(output, 5.0f);
    effect->process(effect, inputs, outputs, 4);
    EXPECT_EQ(output, 9.0f); // accumulated
}

TEST_F(AudioEffectTest, EditorRequestsAndTheIdleUpdate)
{
    auto* editor = new ProbeEditor(probe);
    probe->setEditor(editor);
    vst::ERect* rect = nullptr;
    // The pointer argument carries the address of rect, which the editor fills in.
    EXPECT_EQ(dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect, &editor->area);
    EXPECT_EQ(dispatch(vst::effEditOpen, 0, 0, &editor->area), 1);
    EXPECT_EQ(seen.calls, "editOpen(1) ");

    dispatch(vst::effEditIdle);
    EXPECT_EQ(seen.updates, 0);
    // Two idle requests follow one post, so the second shows that the first cleared the mark.
    editor->postUpdate();
    dispatch(vst::effEditIdle);
    dispatch(vst::effEditIdle);
    EXPECT_EQ(seen.updates, 1); // once per postUpdate
}

TEST_F(AudioEffectTest, CloseEndsTheObjectAndItsEditorAndAnswersOne)
{
    probe->setEditor(new ProbeEditor(probe));
    EXPECT_EQ(close(), 1);
    // The override was reached, so close() ran before destruction began; from the base destructor
    // the call would no longer arrive here.
    EXPECT_EQ(seen.calls, "close ");
    EXPECT_EQ(seen.destroyed, 1);
    EXPECT_EQ(seen.editorsDestroyed, 1);
}

TEST_F(AudioEffectTest, HostCallbackWrappers)
{
    probe->setParameterAutomated(3, 0.75f);
    // ASSERT stops the test here, since the lines below read element 0.
    ASSERT_EQ(hostCalls.size(), 1u);
    EXPECT_EQ(hostCalls[0].opcode, vst::audioMasterAutomate);
    EXPECT_EQ(hostCalls[0].index, 3);
    EXPECT_EQ(hostCalls[0].opt, 0.75f);
    EXPECT_EQ(hostCalls[0].effect, effect);
    EXPECT_EQ(seen.calls, "setParameter(3,0) "); // the plug-in's own value first

    // A host that answers 0 for its version is an old one: version 1. A pin
    // the host answers 0 for is connected.
    hostAnswer = 0;
    EXPECT_EQ(probe->getMasterVersion(), 1);
    EXPECT_TRUE(probe->isInputConnected(1));
    hostAnswer = 2400;
    EXPECT_EQ(probe->getMasterVersion(), 2400);
    EXPECT_FALSE(probe->isOutputConnected(0));
    EXPECT_EQ(hostCalls.back().opcode, vst::audioMasterPinConnected);
    EXPECT_EQ(hostCalls.back().value, 1); // 1: an output

    // A local object, so it must not receive effClose, which would delete it.
    ProbeEffect alone(nullptr);
    EXPECT_EQ(alone.getMasterVersion(), 1);
    alone.setParameterAutomated(0, 1.0f); // no host to tell: no crash
}

// A locale with a decimal comma, as a host may set one: msvcrt's name on
// Windows, glibc's where that locale is installed.
const char* setDecimalCommaLocale()
{
    // setlocale returns null for a name that is not installed. The decimal point is checked too,
    // since a known name does not prove a comma.
    for (const char* name : {"German", "de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0)
            return name;
    }
    // A name may have been accepted without giving a comma, so the locale is put back before
    // reporting failure.
    std::setlocale(LC_ALL, "C");
    return nullptr;
}

TEST_F(AudioEffectTest, DisplayHelpersFitTheHostsEightCharactersInAnyLocale)
{
    // The Hz and ms rows take a parameter as a count of samples at 44100 per second: 44100 / 441 =
    // 100 Hz, and 44.1 samples last 1 ms. The dB rows are 20 * log10(value), so 0.5 gives -6.02
    // and 0 has no finite value.
    const struct {
        const char* helper;
        float value;
        const char* expected;
    } cases[] = {
        {"float", 1.5f, "1.50"},
        {"float", -12.345f, "-12.35"},
        {"float", 123456.0f, "123456."}, // cut to seven characters and the end mark
        {"dB", 0.0f, "-oo"},
        {"dB", 1.0f, "0.00"},
        {"dB", 0.5f, "-6.02"},
        {"Hz", 441.0f, "100.00"},
        {"Hz", 0.0f, "0.00"},
        {"ms", 44.1f, "1.00"},
    };
    auto checkEveryCase = [&](const char* locale) {
        for (const auto& c : cases) {
            char text[32];
            // Filling with x exposes a missing end mark as well as a write beyond the eighth byte.
            std::memset(text, 'x', sizeof text);
            std::string helper = c.helper;
            if (helper == "float")
                probe->float2string(c.value, text);
            else if (helper == "dB")
                probe->dB2string(c.value, text);
            else if (helper == "Hz")
                probe->Hz2string(c.value, text);
            else
                probe->ms2string(c.value, text);
            EXPECT_STREQ(text, c.expected) << c.helper << " " << c.value << " in " << locale;
            // Seven characters and the end mark occupy bytes 0 to 7, so byte 8 must still hold its
            // filling.
            EXPECT_EQ(text[8], 'x') << "wrote past the eight bytes of a parameter text";
        }
    };
    checkEveryCase("C");
    // Without such a locale on the machine the test passes on the "C" run alone.
    if (const char* comma = setDecimalCommaLocale()) {
        checkEveryCase(comma);
        // The locale belongs to the whole process and would otherwise leak into later tests.
        std::setlocale(LC_ALL, "C");
    }
    char text[32];
    probe->long2string(123456789L, text);
    EXPECT_STREQ(text, "1234567");
}

} // namespace
