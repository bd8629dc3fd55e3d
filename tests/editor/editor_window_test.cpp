// The editor as a user and a host meet it: the built DLL loaded through its
// entry, the editor opened in a host window under Xvfb, controls driven with
// their notifications and the results read back from the controls and from
// the host's automation record.
#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "tests/editor/editor_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ControlId;

// Parameter indices count from zero in the order of the settings text that
// AnswersTheSettingsRequest expects: Decay is the ninth value there, 15, which displays as 1.5.
constexpr int kDecayParam = 8;
constexpr int kInputParam = 0;

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.openEditor()); }

    // What a slider reports when the user moves it.
    void slide(int id, int value)
    {
        // The new position travels in WPARAM and the slider's handle in LPARAM. The slider itself
        // is not moved, so these tests exercise the editor's handler and not the control's mouse
        // code.
        SendMessageA(host.editorWindow(), SLN_CHANGED, static_cast<WPARAM>(value),
                     reinterpret_cast<LPARAM>(host.control(id)));
    }
    // A committed in-place entry of an edit field.
    void type(int id, const char* text)
    {
        // The text has to be in the control before the notification, which carries only the id and
        // the handle and not the text.
        SetWindowTextA(host.control(id), text);
        SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(id, 0x300),
                     reinterpret_cast<LPARAM>(host.control(id)));
    }
    void click(int id)
    {
        SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(id, PBN_CLICKED),
                     reinterpret_cast<LPARAM>(host.control(id)));
    }
    float hostValue(int param) { return host.plugin().getParameter(param); }
    std::string display(int param) { return host.plugin().parameterDisplay(param); }

    // googletest builds a new fixture for each test, so a changed value, snapshot or compare
    // setting does not carry over into the next one.
    EditorHost host;
};

TEST_F(EditorWindowTest, OpensWithAllControlsShowingTheCurrentValues)
{
    int children = 0;
    // This walks the direct children only; a window nested inside a control would not be counted.
    for (HWND child = GetWindow(host.editorWindow(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        ++children;
    EXPECT_EQ(children, 44);
    RECT client;
    GetClientRect(host.editorWindow(), &client);
    EXPECT_EQ(client.right, 428);
    EXPECT_EQ(client.bottom, 453);

    EXPECT_EQ(host.text(InputEdit), "0.0");
    EXPECT_EQ(host.text(LowCutEdit), "75");
    EXPECT_EQ(host.text(HighCutEdit), "4.0");
    EXPECT_EQ(host.text(DecayEdit), "1.5");
    EXPECT_EQ(host.text(ErEdit), "-3.5");
    EXPECT_EQ(host.text(ReverbEdit), "-12.0");
    EXPECT_EQ(host.text(WidthEdit), "100");
    // Slider positions are whole numbers. The input slider counts tenths of a dB, so -120 stands
    // for "-12.0", while Room size uses its displayed value, 50.
    EXPECT_EQ(SendMessageA(host.control(InputSlider), SLM_GETPOS, 0, 0), 0);
    EXPECT_EQ(SendMessageA(host.control(RoomSizeSlider), SLM_GETPOS, 0, 0), 50);
    EXPECT_EQ(host.text(CompareButton), "Setting A");
}

TEST_F(EditorWindowTest, SliderChangesReachTheHostAsAutomation)
{
    slide(InputSlider, -120);
    // back() on an empty record is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(host.plugin().automation.empty());
    EXPECT_EQ(host.plugin().automation.back().index, kInputParam);
    // An exact float comparison is intended: the host must be told the very value that the plug-in
    // then returns for the parameter.
    EXPECT_EQ(host.plugin().automation.back().value, hostValue(kInputParam));
    EXPECT_EQ(display(kInputParam), "-12.0");
    EXPECT_EQ(host.text(InputEdit), "-12.0");

    slide(InputSlider, 500); // beyond the range: limited
    EXPECT_EQ(display(kInputParam), "6.0");
}

TEST_F(EditorWindowTest, TypedEntriesAreReadByFieldKind)
{
    struct Case {
        int id;
        const char* text;
        int param;
        const char* display;
    };
    // The rows run in order on one editor. 7 is limited to 6.0, -40 falls to -Inf, 2.25 keeps one
    // decimal as 2.2, and 0 rises to Decay's minimum of 0.1. Text without a number ends at the
    // field's lowest value, 0 for Predelay and 1 for Room size.
    const Case cases[] = {
        {InputEdit, "-inf.", kInputParam, "-Inf"},
        {InputEdit, "7", kInputParam, "6.0"},
        {InputEdit, "-40", kInputParam, "-Inf"},
        {DecayEdit, "2.25", kDecayParam, "2.2"},
        {DecayEdit, "0", kDecayParam, "0.1"},
        {PredelayEdit, "abc", 3, "0"},
        {RoomSizeEdit, "abc", 4, "1"},
    };
    for (const Case& c : cases) {
        type(c.id, c.text);
        EXPECT_EQ(display(c.param), c.display) << c.text;
    }
    // The field writes "-Inf." with a dot while the parameter display has none. The first row of
    // the table shows that the dotted form can also be typed.
    type(InputEdit, "-40");
    host.idle();
    EXPECT_EQ(host.text(InputEdit), "-Inf.");
}

TEST_F(EditorWindowTest, AStepOfZeroReportsTheSameValueAgain)
{
    // The count is compared, not the value, because a step of zero leaves Decay at 1.5 and only
    // one more automation entry shows that it was reported.
    size_t before = host.plugin().automation.size();
    SendMessageA(host.editorWindow(), EFN_STEP, MAKEWPARAM(DecayEdit, 0),
                 reinterpret_cast<LPARAM>(host.control(DecayEdit)));
    ASSERT_EQ(host.plugin().automation.size(), before + 1);
    EXPECT_EQ(display(kDecayParam), "1.5");
    // The step shares WPARAM with the control id as its high word, so a negative one is passed as
    // 16 bits and must be read back as signed. Three steps of 0.1 down from 1.5 give 1.2.
    SendMessageA(host.editorWindow(), EFN_STEP, MAKEWPARAM(DecayEdit, static_cast<WORD>(-3)),
                 reinterpret_cast<LPARAM>(host.control(DecayEdit)));
    EXPECT_EQ(display(kDecayParam), "1.2");
}

TEST_F(EditorWindowTest, UndoTwiceAndResetThenUndo)
{
    // The predicate never holds, so this just pumps messages until the limit. The slide must come
    // after the snapshot, or undo would have no 50 to return to.
    EditorHost::pumpUntil([] { return false; }, 200); // the first tick takes the snapshots
    slide(RoomSizeSlider, 80);
    click(UndoButton);
    EXPECT_EQ(display(4), "50");
    // Undo exchanges the current and the stored values, so a second one acts as redo: 80 to 50,
    // then back to 80.
    click(UndoButton);
    EXPECT_EQ(display(4), "80");

    // Reset is itself undoable: it puts Room size back to 50 and keeps the 80 for the next undo.
    click(ResetButton);
    EXPECT_EQ(display(4), "50");
    click(UndoButton);
    EXPECT_EQ(display(4), "80");
}

TEST_F(EditorWindowTest, CompareToggleAndMenu)
{
    EditorHost::pump(200);
    slide(DiffusionSlider, 40); // setting A: 40, setting B: the snapshot, 100
    click(CompareButton);
    EXPECT_EQ(display(5), "100");
    EXPECT_EQ(host.text(CompareButton), "Setting B");
    click(CompareButton);
    EXPECT_EQ(display(5), "40");
    EXPECT_EQ(host.text(CompareButton), "Setting A");

    // Copy A to B through the menu, then toggling keeps the value.
    chooseNextMenuItem(2);
    // The menu's answer must be set before the click that opens it. The copy replaces B's 100 with
    // 40, so the toggle that follows changes the button's text but not the value.
    click(CompareMenuButton);
    click(CompareButton);
    EXPECT_EQ(display(5), "40");
    EXPECT_EQ(host.text(CompareButton), "Setting B");

    // Choosing A from the menu switches back.
    slide(DiffusionSlider, 70);
    chooseNextMenuItem(0);
    click(CompareMenuButton);
    EXPECT_EQ(host.text(CompareButton), "Setting A");
    EXPECT_EQ(display(5), "40");
    // Bring back the other (B: 70), and undo it.
    chooseNextMenuItem(3);
    click(CompareMenuButton);
    EXPECT_EQ(display(5), "70");
    // Bringing back the other setting counts as one change, so undo returns A from 70 to 40.
    click(UndoButton);
    EXPECT_EQ(display(5), "40");
    // A menu closed without a choice changes nothing.
    chooseNextMenuItem(-1);
    click(CompareMenuButton);
    EXPECT_EQ(display(5), "40");
}

TEST_F(EditorWindowTest, AnswersTheSettingsRequest)
{
    char* text = nullptr;
    // The editor answers by storing a pointer through WPARAM; the null it starts from shows
    // whether the message was handled.
    SendMessageA(host.editorWindow(), 10900, reinterpret_cast<WPARAM>(&text), 0);
    ASSERT_TRUE(text);
    // Values with a decimal are sent in tenths: 40 is the high cut of 4.0, -35 the ER level of
    // -3.5.
    EXPECT_STREQ(text, "0,75,40,0,50,100,10,500,15,40,0,-35,-120,100,0,0,0,0");
}

TEST_F(EditorWindowTest, HostAutomationShowsAtTheNextIdle)
{
    host.plugin().setParameter(kDecayParam, 1.0f);
    // The old text must still be there: a host's change is shown at the idle call, not inside
    // setParameter.
    EXPECT_EQ(host.text(DecayEdit), "1.5");
    host.idle();
    EXPECT_EQ(host.text(DecayEdit), "20.0");
}

TEST_F(EditorWindowTest, ReopeningShowsCurrentValuesAndKeepsBypassAndCompare)
{
    click(BypassButton);
    EXPECT_EQ(SendMessageA(host.control(BypassButton), PBM_GETCHECK, 0, 0), 1);
    click(CompareButton);
    host.closeEditor();
    EXPECT_EQ(host.editorWindow(), nullptr);

    // The value changes while no editor exists, so the new window must read it from the plug-in
    // and not from anything kept at closing.
    host.plugin().setParameter(kDecayParam, 0.0f);
    ASSERT_TRUE(host.openEditor());
    EXPECT_EQ(host.text(DecayEdit), "0.1");
    EXPECT_EQ(SendMessageA(host.control(BypassButton), PBM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(host.text(CompareButton), "Setting B");
}

TEST_F(EditorWindowTest, MeterLevelsFollowProcessing)
{
    // A block whose input peaks at 0.5 (-6.0 dB), with the dry path alone.
    host.plugin().setParameter(11, 0.0f); // ER silent
    host.plugin().setParameter(12, 0.0f); // Reverb silent
    host.plugin().resume();
    float left[256], right[256], outLeft[256], outRight[256];
    for (int i = 0; i < 256; ++i) {
        // The left peak is 0.5, or 20*log10(0.5) = -6.0 dB, and the right peak is 0.25, or -12.0
        // dB. The meters report tenths, hence -60 and -120.
        left[i] = (i % 2 ? 0.5f : -0.25f);
        right[i] = 0.25f;
    }
    float* inputs[2] = {left, right};
    float* outputs[2] = {outLeft, outRight};
    host.plugin().processReplacing(inputs, outputs, 256);
    // The meters are updated while messages are pumped, not by processReplacing, so the test
    // polls. The start value of -9999 cannot pass for a reading.
    ASSERT_TRUE(EditorHost::pumpUntil([&] {
        int maximum = -9999;
        SendMessageA(host.control(InputMeterLeft), MTM_GETMAX, reinterpret_cast<WPARAM>(&maximum),
                     0);
        return maximum == -60;
    }));
    int rightMaximum = -9999;
    SendMessageA(host.control(InputMeterRight), MTM_GETMAX, reinterpret_cast<WPARAM>(&rightMaximum),
                 0);
    EXPECT_EQ(rightMaximum, -120);
    EXPECT_NE(host.text(InputReadout).find("-6.0"), std::string::npos);

    // Clicking the readout resets its meters' maxima.
    SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(InputReadout, 0),
                 reinterpret_cast<LPARAM>(host.control(InputReadout)));
    int maximum = 0;
    SendMessageA(host.control(InputMeterLeft), MTM_GETMAX, reinterpret_cast<WPARAM>(&maximum), 0);
    EXPECT_LE(maximum, -60);
}

TEST(EditorInstances, WindowClassesLiveWhileAnyEditorIsOpen)
{
    EditorHost first, second;
    ASSERT_TRUE(first.openEditor());
    ASSERT_TRUE(second.openEditor());
    // The classes are registered under the module that owns the window, so its handle is needed
    // for the lookups and must be read while the window still exists.
    HINSTANCE module =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(first.editorWindow(), GWLP_HINSTANCE));
    WNDCLASSA info;
    first.closeEditor();
    EXPECT_TRUE(GetClassInfoA(module, "zt:Slider", &info));
    EXPECT_TRUE(GetClassInfoA(module, "ztReverbWindowClass", &info));
    second.closeEditor();
    EXPECT_FALSE(GetClassInfoA(module, "zt:Slider", &info));
    EXPECT_FALSE(GetClassInfoA(module, "ztReverbWindowClass", &info));
    ASSERT_TRUE(first.openEditor()) << "a later opening registers them again";
}

TEST(EditorRect, IsKnownBeforeTheFirstOpening)
{
    EditorHost host;
    vst::ERect* rect = nullptr;
    ASSERT_EQ(host.plugin().dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
    // This is the same size that the opened window's client area has in the first test, so a host
    // can size its frame in advance.
    EXPECT_EQ(rect->right - rect->left, 428);
    EXPECT_EQ(rect->bottom - rect->top, 453);
}

} // namespace
