// The plug-in object in-process: the parameter operations and the program,
// as the editor and the host use them.
#include "core/value_conversion.h"
#include "shell/reverb_plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One call that recordingHost chose to keep. Only the automate, begin-edit and end-edit requests
// are stored, so a test can check their exact number and order.
struct Report {
    vst::VstInt32 opcode;
    int index;
    float value;
};
// At file scope because the host callback is a plain function and has no fixture to write to; the
// tests share it.
std::vector<Report> reports;

vst::VstIntPtr VST_CALL recordingHost(vst::AEffect*, vst::VstInt32 opcode, vst::VstInt32 index,
                                      vst::VstIntPtr, void*, float opt)
{
    if (opcode == vst::audioMasterVersion)
        return 2400;
    if (opcode == vst::audioMasterAutomate || opcode == vst::audioMasterBeginEdit ||
        opcode == vst::audioMasterEndEdit)
        reports.push_back({opcode, index, opt});
    return 0;
}

class ReverbPluginTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp runs, so whatever the plug-in reports while it
    // is constructed is dropped here and each test counts from zero.
    void SetUp() override { reports.clear(); }
    ReverbPlugin plugin{recordingHost};
};

TEST_F(ReverbPluginTest, SetParameterKeepsBothFormsAndTheProgramInStep)
{
    plugin.setParameter(kDecay, 1.0f);
    EXPECT_EQ(plugin.core().value(kDecay), 200);
    EXPECT_EQ(plugin.getParameter(kDecay), 1.0f);
    EXPECT_EQ(plugin.core().normalized(kDecay), 1.0f);

    // The other direction: an integer set in the core must show in the host's float. Zero is not
    // the bottom of this range, so it maps to about 0.857 and not to 0.
    plugin.core().setValue(kInput, 0);
    EXPECT_FLOAT_EQ(plugin.getParameter(kInput), 0.8574822f);
    EXPECT_EQ(plugin.core().normalized(kInput), plugin.getParameter(kInput));
}

TEST_F(ReverbPluginTest, EveryChangeSetsDirtyEvenWhenTheValueStays)
{
    // takeDirty returns the flag and clears it, as the last two lines of this test show. This
    // first call discards what construction left behind.
    plugin.core().parameters().takeDirty();
    plugin.setParameter(kPredelay, plugin.getParameter(kPredelay));
    EXPECT_TRUE(plugin.core().parameters().takeDirty());
    // An index outside the table changes no value but still raises the flag.
    plugin.setParameter(18, 0.5f);
    EXPECT_TRUE(plugin.core().parameters().takeDirty());
    plugin.core().setValue(kWidth, 100);
    EXPECT_TRUE(plugin.core().parameters().takeDirty());
    EXPECT_FALSE(plugin.core().parameters().takeDirty());
}

TEST_F(ReverbPluginTest, HostValuesOutsideTheRangeAreClampedAndNanIgnored)
{
    plugin.setParameter(kRoomSize, 7.0f);
    EXPECT_EQ(plugin.core().value(kRoomSize), 100);
    EXPECT_EQ(plugin.getParameter(kRoomSize), 1.0f);
    // Clamped to 0.0, which is the integer 1, since the room size runs from 1 to 100.
    plugin.setParameter(kRoomSize, -3.0f);
    EXPECT_EQ(plugin.core().value(kRoomSize), 1);
    // NaN compares false with everything, so it needs handling apart from the clamp; the value set
    // just before must stay.
    plugin.setParameter(kRoomSize, std::nanf(""));
    EXPECT_EQ(plugin.core().value(kRoomSize), 1);
    EXPECT_EQ(plugin.getParameter(kRoomSize), 0.0f);
}

TEST_F(ReverbPluginTest, IndexesOutsideTheTableChangeNothing)
{
    std::vector<float> before;
    for (int id = 0; id < kNumParams; ++id)
        before.push_back(plugin.getParameter(id));
    plugin.setParameter(18, 0.25f);
    plugin.core().setValue(-1, 5);
    for (int id = 0; id < kNumParams; ++id)
        EXPECT_EQ(plugin.getParameter(id), before[id]);
    EXPECT_EQ(plugin.getParameter(18), 0.0f);
    EXPECT_EQ(plugin.core().value(18), 0);

    // One buffer serves all three calls, because none of them may write to it for an unknown
    // index.
    char text[16] = "untouched";
    plugin.getParameterName(18, text);
    plugin.getParameterLabel(18, text);
    plugin.getParameterDisplay(18, text);
    EXPECT_STREQ(text, "untouched");
}

TEST_F(ReverbPluginTest, IntegerValuesSurviveTheHostRoundTrip)
{
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& entry = paramRow(id);
        // Every integer of every range goes to a float and back. A conversion that truncated where
        // it should round would come back one too low for some of them.
        for (int value = entry.minValue; value <= entry.maxValue; ++value) {
            plugin.core().setValue(id, value);
            plugin.setParameter(id, plugin.getParameter(id));
            ASSERT_EQ(plugin.core().value(id), value) << entry.name;
        }
    }
}

TEST_F(ReverbPluginTest, EditsReachTheHostAsGesturesAndAutomation)
{
    plugin.beginEdit(kDecay);
    // The value is reported between the two gesture marks, and the order of the three reports is
    // checked below.
    plugin.performEdit(kDecay, intToNormalized(kDecay, 35));
    plugin.endEdit(kDecay);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].opcode, vst::audioMasterBeginEdit);
    EXPECT_EQ(reports[1].opcode, vst::audioMasterAutomate);
    EXPECT_EQ(reports[1].value, intToNormalized(kDecay, 35));
    EXPECT_EQ(reports[2].opcode, vst::audioMasterEndEdit);
    for (const Report& report : reports)
        EXPECT_EQ(report.index, kDecay);
    plugin.core().setValue(kDecay, 40);
    EXPECT_EQ(reports.size(), 3u) << "setting a value alone reports nothing";
}

TEST_F(ReverbPluginTest, ProgramFollowsTheCurrentValues)
{
    plugin.setParameter(kDecay, 1.0f);
    // Selecting program 0 again must not bring back the factory values.
    plugin.dispatcher(vst::effSetProgram, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(plugin.core().value(kDecay), 200);
}

TEST_F(ReverbPluginTest, ProgramNamesKeepAtMost23Characters)
{
    // Thirty characters go in; the 23 that remain end at w, the 23rd letter.
    char name[32] = "abcdefghijklmnopqrstuvwxyz0123";
    plugin.setProgramName(name);
    char back[32];
    plugin.getProgramName(back);
    EXPECT_EQ(std::string(back), "abcdefghijklmnopqrstuvw");
}

TEST_F(ReverbPluginTest, ResumeSetsDirtyAndClearsClipCounters)
{
    plugin.core().parameters().takeDirty();
    plugin.core().meters.clipCounters[2] = 6;
    // The value 1 switches processing on.
    plugin.dispatcher(vst::effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_TRUE(plugin.core().parameters().takeDirty());
    EXPECT_EQ(plugin.core().meters.clipCounters[2].load(), 0);
}

TEST_F(ReverbPluginTest, CompareAndUndoStartFromTheFactoryValues)
{
    EXPECT_FALSE(plugin.core().isBypassed());
    EXPECT_EQ(plugin.core().editorMemory.abSlot, 0);
    for (int id = 0; id < kNumParams; ++id) {
        // Both the compare slot and the undo copy must be filled at construction, or the first
        // compare or undo would load values nobody set.
        EXPECT_EQ(plugin.core().editorMemory.otherValues[id], plugin.core().value(id));
        EXPECT_EQ(plugin.core().editorMemory.undoValues[id], plugin.core().value(id));
    }
}

} // namespace
