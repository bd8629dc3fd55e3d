// Edit gestures as a host records them: the built DLL in a host window, each
// user action done on the real controls, and the host's callbacks read back
// in order. Every change of a parameter comes inside one begin and one end
// (audioMasterBeginEdit, audioMasterEndEdit) around its automates; a drag
// holds its gesture to the release, and closing the editor mid-drag ends it.
// A host that answers 0 to all but its version receives the same calls and
// leaves the plug-in doing the same.
#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "editor/reverb_editor.h"
#include "model/parameter_table.h"
#include "tests/editor/editor_drags.h"
#include "tests/editor/editor_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ControlId;
using host::HostAnswers;
using host::HostCall;

// The host's edit calls as a word: "B8" a begin of parameter 8, "A8" an
// automate, "E8" an end; other requests are left out.
std::string editWord(const std::vector<HostCall>& calls)
{
    std::string word;
    for (const HostCall& call : calls) {
        const char* kind = call.opcode == vst::audioMasterBeginEdit  ? "B"
                           : call.opcode == vst::audioMasterAutomate ? "A"
                           : call.opcode == vst::audioMasterEndEdit  ? "E"
                                                                     : nullptr;
        if (!kind)
            continue;
        if (!word.empty())
            word += ' ';
        word += kind + std::to_string(call.index);
    }
    return word;
}

// One whole gesture for each of the parameters, in order.
std::string wholeGestures(int first, int last)
{
    std::string word;
    for (int param = first; param <= last; ++param) {
        std::string p = std::to_string(param);
        word += (word.empty() ? "B" : " B") + p + " A" + p + " E" + p;
    }
    return word;
}

// Runs every message waiting, and those they post: the graphs and the
// fields post their changes. Pointer movements are dropped: the system makes
// them of every SetCursorPos, and the tests send each movement they mean.
void runPostedMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_MOUSEMOVE)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

POINT centreOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// A drag in a graph from `from`, by each of the offsets in turn.
void dragGraph(HWND graph, POINT from, std::initializer_list<POINT> offsets, bool releasing)
{
    hover(graph, from.x, from.y);
    press(graph, from.x, from.y);
    POINT at = from;
    for (POINT offset : offsets) {
        at = {from.x + offset.x, from.y + offset.y};
        moveTo(graph, at.x, at.y);
    }
    if (releasing)
        release(graph, at.x, at.y);
    runPostedMessages();
}

void click(HWND button)
{
    press(button, 5, 5);
    release(button, 5, 5);
    runPostedMessages();
}

// The reverb-time display's main corner: the right one of its handles.
POINT mainCorner(HWND revTime)
{
    std::vector<POINT> handles = handleCentres(*capture(revTime), 3);
    EXPECT_EQ(handles.size(), 2u);
    return handles.empty() ? POINT{0, 0} : handles.back();
}

using Action = std::function<void(EditorHost&)>;

struct ActionCase {
    const char* name;
    Action prepare; // its calls are not the action's; may be empty
    Action act;
    std::string record; // the host's edit calls, as editWord writes them
    int param;          // a parameter the action changes, and its display after it
    const char* display;
};

const std::vector<ActionCase>& actionCases()
{
    static const std::vector<ActionCase> cases = {
        {"a slider drag",
         {},
         [](EditorHost& host) {
             HWND slider = host.control(InputSlider);
             press(slider, 10, 8);
             moveTo(slider, 50, 8);
             moveTo(slider, 65, 8);
             release(slider, 65, 8);
         },
         "B0 A0 A0 E0",
         kInput,
         "5.5"},
        {"a slider's key step",
         {},
         [](EditorHost& host) { SendMessageA(host.control(RoomSizeSlider), WM_KEYDOWN, VK_UP, 1); },
         "B4 A4 E4",
         kRoomSize,
         "51"},
        {"a field's wheel step",
         {},
         [](EditorHost& host) {
             SendMessageA(host.control(CrossoverEdit), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
             runPostedMessages();
         },
         "B7 A7 E7",
         kCrossover,
         "501"},
        {"a typed entry",
         [](EditorHost& host) {
             // The field's focus goes to the entry, which its parent hears
             // as a step of 0: a change of its own.
             SendMessageA(host.control(DecayEdit), WM_LBUTTONDBLCLK, MK_LBUTTON,
                          MAKELPARAM(20, 10));
             runPostedMessages();
         },
         [](EditorHost& host) {
             HWND entry = FindWindowExA(host.control(DecayEdit), nullptr, "Edit", nullptr);
             ASSERT_NE(entry, nullptr);
             for (char typed : std::string("2.5"))
                 SendMessageA(entry, WM_CHAR, static_cast<WPARAM>(typed), 1);
             SendMessageA(entry, WM_KEYDOWN, VK_RETURN, 1);
             runPostedMessages();
         },
         "B8 A8 A8 E8", kDecay, "2.5"},
        {"a field drag",
         {},
         [](EditorHost& host) {
             HWND field = host.control(DecayEdit);
             press(field, 20, 10);
             moveTo(field, 22, 10);
             moveTo(field, 25, 10);
             release(field, 25, 10);
             runPostedMessages();
         },
         "B8 A8 A8 E8",
         kDecay,
         "3.0"},
        {"a Mute click",
         {},
         [](EditorHost& host) { click(host.control(MuteDryButton)); },
         "B15 A15 E15",
         kMuteDry,
         "On"},
        {"a band drag in the frequency display",
         {},
         [](EditorHost& host) {
             HWND freq = host.control(FreqDisplay);
             dragGraph(freq, centreOf(freq), {{20, 0}, {30, 0}}, true);
         },
         "B1 A1 B2 A2 A1 A2 E1 E2",
         kLowCut,
         "305"},
        {"a corner drag in the reverb-time display",
         {},
         [](EditorHost& host) {
             HWND revTime = host.control(RevTimeDisplay);
             dragGraph(revTime, mainCorner(revTime), {{0, -10}, {-4, -20}}, true);
         },
         "B9 A9 B8 A8 A9 A8 E8 E9",
         kDecay,
         "13.8"},
        {"Reset",
         {},
         [](EditorHost& host) { click(host.control(ResetButton)); },
         wholeGestures(0, kNumParams - 1),
         kDecay,
         "1.5"},
        // Undo and the compare bring back a setting unreported.
        {"Undo", {}, [](EditorHost& host) { click(host.control(UndoButton)); }, "", kDecay, "13.8"},
        {"the compare toggle",
         {},
         [](EditorHost& host) { click(host.control(CompareButton)); },
         "",
         kDecay,
         "1.5"},
    };
    return cases;
}

class EditGestures : public ::testing::TestWithParam<HostAnswers> {
protected:
    EditGestures() : host(GetParam()) {}
    void SetUp() override
    {
        ASSERT_TRUE(host.openEditor());
        // The editor's first tick keeps the opening's setting for Undo and
        // as the other of the compare; it comes here, before the actions.
        SendMessageA(host.editorWindow(), WM_TIMER, ReverbEditor::kMeterTimer, 0);
    }

    // Ends whatever the last action left behind (a field losing the focus
    // posts a change of its own), prepares the next and forgets the calls
    // so far.
    void prepare(const ActionCase& c)
    {
        SetFocus(host.editorWindow());
        runPostedMessages();
        if (c.prepare)
            c.prepare(host);
        host.plugin().calls.clear();
    }

    EditorHost host;
};

// The same record for either host: a host answering 0 to the gestures sees
// the automates a host without gestures saw, and the same values result.
TEST_P(EditGestures, EachActionIsOneGestureAroundItsAutomates)
{
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.name);
        prepare(c);
        c.act(host);
        const std::vector<HostCall>& calls = host.plugin().calls;
        EXPECT_EQ(editWord(calls), c.record);
        EXPECT_EQ(host.plugin().parameterDisplay(c.param), c.display);
        // Each parameter's last automate carries the value it now has.
        for (int param = 0; param < kNumParams; ++param) {
            for (auto call = calls.rbegin(); call != calls.rend(); ++call)
                if (call->opcode == vst::audioMasterAutomate && call->index == param) {
                    EXPECT_EQ(call->opt, host.plugin().getParameter(param)) << "param " << param;
                    break;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, EditGestures,
                         ::testing::Values(HostAnswers::Full, HostAnswers::VersionOnly),
                         [](const ::testing::TestParamInfo<HostAnswers>& info) {
                             return info.param == HostAnswers::Full
                                        ? "AFullHost"
                                        : "AHostAnsweringOnlyItsVersion";
                         });

// Closing the editor with the button still down ends the drag's gesture
// within effEditClose, and nothing comes after it, not even from what the
// controls post as their capture goes.
TEST(EditGesturesOnClosing, ClosingMidDragEndsTheHeldGesture)
{
    struct Case {
        const char* name;
        Action grab;
        std::string record;
    };
    const Case cases[] = {
        {"a slider",
         [](EditorHost& host) {
             HWND slider = host.control(InputSlider);
             press(slider, 10, 8);
             moveTo(slider, 30, 8);
         },
         "B0 A0 E0"},
        {"the frequency display",
         [](EditorHost& host) {
             HWND freq = host.control(FreqDisplay);
             dragGraph(freq, centreOf(freq), {{20, 0}}, false);
         },
         "B1 A1 B2 A2 E1 E2"},
        {"the reverb-time display",
         [](EditorHost& host) {
             HWND revTime = host.control(RevTimeDisplay);
             dragGraph(revTime, mainCorner(revTime), {{0, -10}}, false);
         },
         "B9 A9 B8 A8 E8 E9"},
    };
    EditorHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(host.openEditor());
        runPostedMessages();
        host.plugin().calls.clear();
        c.grab(host);
        host.closeEditor();
        EXPECT_EQ(editWord(host.plugin().calls), c.record);
        size_t afterClosing = host.plugin().calls.size();
        runPostedMessages();
        EXPECT_EQ(host.plugin().calls.size(), afterClosing) << editWord(host.plugin().calls);
    }
}

} // namespace
