// The editor at 100, 150 and 200 %, through the DLL in a host window: the
// rectangle and window, a slider's thumb at known values, a drag of the
// scaled number of pixels changing a value as at 100 %, the graphs' handles
// under the pointer; and where the size comes from: the host's content scale
// before or after the opening, the user's choice in the registry and in the
// panel's menu, each opening or resizing with audioMasterSizeWindow asked
// for the new size.
#include "controls/control_classes.h"
#include "controls/control_scale.h"
#include "editor/control_ids.h"
#include "tests/controls/canvas.h"
#include "tests/editor/editor_drags.h"
#include "tests/editor/editor_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ControlId;

constexpr const char* kSettingsKey = "Software\\Lorimette Corvane\\zt-Reverb";
constexpr const char* kEditorSizeValue = "EditorSize";
constexpr int kInputParam = 0;
constexpr int kLowCutParam = 1;
constexpr int kDecayParam = 8;

// The user's choice as the plug-in keeps it; put back as it was afterwards.
class ChosenSize {
public:
    ChosenSize()
    {
        DWORD value = 0, size = sizeof value;
        had = RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue, RRF_RT_REG_DWORD,
                           nullptr, &value, &size) == ERROR_SUCCESS;
        previous = value;
        forget();
    }
    ~ChosenSize()
    {
        if (had)
            set(static_cast<int>(previous));
        else
            forget();
    }
    static void set(int percent)
    {
        DWORD value = static_cast<DWORD>(percent);
        RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue, REG_DWORD, &value,
                        sizeof value);
    }
    static int get()
    {
        DWORD value = 0, size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue, RRF_RT_REG_DWORD,
                         nullptr, &value, &size) != ERROR_SUCCESS)
            return -1;
        return static_cast<int>(value);
    }
    static void forget() { RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue); }

private:
    bool had = false;
    DWORD previous = 0;
};

int luminance(COLORREF colour)
{
    return (GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour)) / 10;
}

// One host opening the editor at a size given by its content scale.
class EditorAtSize : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        percent = GetParam();
        if (percent != 100) {
            ASSERT_EQ(host.plugin().dispatch(vst::effVendorSpecific, vst::kContentScaleIndex,
                                             vst::kContentScaleValue, nullptr, percent / 100.0f),
                      1);
        }
        ASSERT_TRUE(host.openEditor());
        EditorHost::pump(100);
    }
    int px(int length) const { return scaledLength(length, percent); }

    ChosenSize chosen;
    EditorHost host;
    int percent = 100;
};

TEST_P(EditorAtSize, RectangleAndWindowAreScaled)
{
    SIZE rect = host.editorRect();
    EXPECT_EQ(rect.cx, px(428));
    EXPECT_EQ(rect.cy, px(453));
    RECT client;
    GetClientRect(host.editorWindow(), &client);
    EXPECT_EQ(client.right, px(428));
    EXPECT_EQ(client.bottom, px(453));
    RECT slider;
    GetWindowRect(host.control(InputSlider), &slider);
    MapWindowPoints(HWND_DESKTOP, host.editorWindow(), reinterpret_cast<POINT*>(&slider), 2);
    EXPECT_EQ(slider.left, px(178));
    EXPECT_EQ(slider.top, px(48));
    EXPECT_EQ(slider.right - slider.left, px(154));
    EXPECT_EQ(slider.bottom - slider.top, px(20));
}

// The thumb's dark outline is the first dark pixel of a row above the
// groove: the panel under a slider is plain.
TEST_P(EditorAtSize, SliderThumbStandsAtItsValue)
{
    HWND slider = host.control(InputSlider);
    int travel = px(154) - px(29);
    for (int value : {-361, 0, 60}) {
        host.plugin().setParameter(kInputParam, (value + 361) / 421.0f);
        host.idle();
        ASSERT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), value);
        auto canvas = capture(slider);
        int row = px(3);
        int left = -1;
        for (int x = 0; x < canvas->width && left < 0; ++x)
            if (luminance(canvas->at(x, row)) < 90)
                left = x;
        EXPECT_EQ(left, ((value + 361) * travel + 421 / 2) / 421) << "value " << value;
    }
}

// The same drag, in pixels of the design, moves the value alike at every
// size: the slider by one unit per pixel of the design, the Decay field by
// one step per pixel.
TEST_P(EditorAtSize, ADragOfTheScaledPixelsChangesTheValueAsAt100)
{
    HWND slider = host.control(InputSlider);
    host.plugin().setParameter(kInputParam, (-200 + 361) / 421.0f);
    host.idle();
    press(slider, px(10), px(8));
    moveTo(slider, px(10) + px(40), px(8));
    moveTo(slider, px(10) + px(40) + px(15), px(8));
    release(slider, px(10) + px(55), px(8));
    EXPECT_EQ(host.plugin().parameterDisplay(kInputParam), "-14.5") << "-20.0 + 5.5 dB";

    HWND field = host.control(DecayEdit);
    press(field, px(20), px(10));
    moveTo(field, px(20) + px(4), px(10));
    release(field, px(24), px(10));
    EditorHost::pumpUntil([&] { return host.plugin().parameterDisplay(kDecayParam) == "1.9"; },
                          2000);
    EXPECT_EQ(host.plugin().parameterDisplay(kDecayParam), "1.9") << "1.5 s + 4 steps";
}

// Where a graph draws a handle, a press grabs it: dragging the low-cut
// handle moves the low cut, the main corner's handle the decay.
TEST_P(EditorAtSize, GraphsHandlesAreUnderThePointer)
{
    HWND freq = host.control(FreqDisplay);
    std::vector<POINT> freqHandles = handleCentres(*capture(freq), px(3));
    ASSERT_EQ(freqHandles.size(), 2u);
    POINT low = freqHandles[0];
    size_t before = host.plugin().automation.size();
    press(freq, low.x, low.y);
    moveTo(freq, low.x + px(20), low.y);
    release(freq, low.x + px(20), low.y);
    EditorHost::pump(50);
    ASSERT_GT(host.plugin().automation.size(), before);
    EXPECT_EQ(host.plugin().automation.back().index, kLowCutParam);
    EXPECT_GT(std::stoi(host.plugin().parameterDisplay(kLowCutParam)), 75);

    HWND revTime = host.control(RevTimeDisplay);
    std::vector<POINT> cornerHandles = handleCentres(*capture(revTime), px(3));
    ASSERT_EQ(cornerHandles.size(), 2u);
    POINT main = cornerHandles[1];
    press(revTime, main.x, main.y);
    moveTo(revTime, main.x, main.y - px(10));
    release(revTime, main.x, main.y - px(10));
    EditorHost::pump(50);
    EXPECT_GT(std::stod(host.plugin().parameterDisplay(kDecayParam)), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorAtSize, ::testing::Values(100, 150, 200),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "At" + std::to_string(info.param);
                         });

class EditorSizeSource : public ::testing::Test {
protected:
    SIZE windowSize()
    {
        RECT client = {};
        GetClientRect(host.editorWindow(), &client);
        return {client.right, client.bottom};
    }
    static bool sizeIs(SIZE size, int percent)
    {
        return size.cx == scaledLength(428, percent) && size.cy == scaledLength(453, percent);
    }
    void vendorScale(float factor, vst::VstIntPtr expected = 1)
    {
        EXPECT_EQ(host.plugin().dispatch(vst::effVendorSpecific, vst::kContentScaleIndex,
                                         vst::kContentScaleValue, nullptr, factor),
                  expected);
    }
    // A right-click on the panel's background, choosing the n-th size of the
    // "Editor size" submenu (0 is "Follow the display", 1 is 100 %).
    void chooseFromMenu(int item)
    {
        chooseNextMenuItem(0, item);
        POINT inside = {20, 420};
        ClientToScreen(host.editorWindow(), &inside);
        SendMessageA(host.editorWindow(), WM_CONTEXTMENU,
                     reinterpret_cast<WPARAM>(host.editorWindow()), MAKELPARAM(inside.x, inside.y));
    }

    ChosenSize chosen;
    EditorHost host;
};

TEST_F(EditorSizeSource, TheHostsContentScaleBeforeOrAfterTheOpening)
{
    ChosenSize::set(125); // the host's factor comes first
    vendorScale(1.5f);
    EXPECT_TRUE(sizeIs(host.editorRect(), 150));
    ASSERT_TRUE(host.openEditor());
    EXPECT_TRUE(sizeIs(windowSize(), 150));

    vendorScale(2.0f);
    EXPECT_TRUE(sizeIs(windowSize(), 200)) << "drawn anew at once";
    EXPECT_TRUE(sizeIs(host.editorRect(), 200));
    ASSERT_FALSE(host.plugin().sizeRequests.empty());
    EXPECT_EQ(host.plugin().sizeRequests.back(), std::make_pair(856, 906));
    EXPECT_EQ(host.text(DecayEdit), "1.5") << "the controls show the values";

    // Other vendor-specific requests are not the editor's.
    EXPECT_EQ(host.plugin().dispatch(vst::effVendorSpecific, 1, 2, nullptr, 1.5f), 0);
    EXPECT_TRUE(sizeIs(windowSize(), 200));
}

TEST_F(EditorSizeSource, TheUsersChoiceInTheRegistry)
{
    ChosenSize::set(175);
    EXPECT_TRUE(sizeIs(host.editorRect(), 175));
    ASSERT_TRUE(host.openEditor());
    EXPECT_TRUE(sizeIs(windowSize(), 175));
    host.closeEditor();
    ChosenSize::set(0); // follow the display: 96 dpi here
    ASSERT_TRUE(host.openEditor());
    EXPECT_TRUE(sizeIs(windowSize(), 100));
}

TEST_F(EditorSizeSource, TheMenuAppliesAChoiceAtOnceWhenTheHostResizes)
{
    ASSERT_TRUE(host.openEditor());
    chooseFromMenu(5); // 200 %
    EXPECT_EQ(ChosenSize::get(), 200);
    const std::vector<ShownMenuItem>& shown = lastShownMenu();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Editor size");
    std::vector<std::string> items;
    for (const ShownMenuItem& item : shown[0].submenu)
        items.push_back(item.text);
    EXPECT_EQ(items, (std::vector<std::string>{"Follow the display", "-", "100%", "125%", "150%",
                                               "175%", "200%"}));
    EXPECT_TRUE(shown[0].submenu[0].checked) << "following the display until now";
    ASSERT_FALSE(host.plugin().sizeRequests.empty());
    EXPECT_EQ(host.plugin().sizeRequests.back(), std::make_pair(856, 906));
    EXPECT_TRUE(sizeIs(windowSize(), 200));
    EXPECT_NE(host.control(InputSlider), nullptr) << "the controls are made anew";

    chooseFromMenu(0); // follow the display again
    EXPECT_EQ(ChosenSize::get(), 0);
    EXPECT_TRUE(lastShownMenu()[0].submenu[6].checked) << "200 % was chosen";
    EXPECT_TRUE(sizeIs(windowSize(), 100));
}

TEST_F(EditorSizeSource, WithAHostThatDoesNotResizeAChoiceWaitsForTheNextOpening)
{
    host.plugin().resizesWindows = false;
    ASSERT_TRUE(host.openEditor());
    chooseFromMenu(3); // 150 %
    EXPECT_EQ(ChosenSize::get(), 150);
    const std::vector<ShownMenuItem>& submenu = lastShownMenu()[0].submenu;
    ASSERT_GT(submenu.size(), 8u);
    EXPECT_EQ(submenu.back().text, "A choice applies when the editor opens again");
    EXPECT_TRUE(submenu.back().grayed);
    EXPECT_TRUE(sizeIs(windowSize(), 100)) << "not resized under the host";
    host.closeEditor();
    ASSERT_TRUE(host.openEditor());
    EXPECT_TRUE(sizeIs(windowSize(), 150));
}

bool menuWasShown = false;

void CALLBACK endAShownMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menu = FindWindowA("#32768", nullptr);
    if (menu && IsWindowVisible(menu)) {
        menuWasShown = true;
        EndMenu();
    }
}

// A right-click on a control is the control's; only the background's opens
// the menu. (A menu shown runs its own message loop, where the timer ends it.)
TEST_F(EditorSizeSource, OnlyTheBackgroundsRightClickOpensTheMenu)
{
    ASSERT_TRUE(host.openEditor());
    // Inside the panel: elsewhere in the host's frame its own menu may open.
    POINT inside = {20, 420};
    ClientToScreen(host.editorWindow(), &inside);
    auto rightClickMenuShown = [&](HWND clicked) {
        menuWasShown = false;
        UINT_PTR timer = SetTimer(nullptr, 0, 20, endAShownMenu);
        SendMessageA(host.editorWindow(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(clicked),
                     MAKELPARAM(inside.x, inside.y));
        KillTimer(nullptr, timer);
        return menuWasShown;
    };
    EXPECT_FALSE(rightClickMenuShown(host.control(InputSlider)));
    EXPECT_TRUE(rightClickMenuShown(host.editorWindow()));
    EXPECT_EQ(ChosenSize::get(), -1) << "a menu closed unchosen changes nothing";
}

using ContextFunction = HANDLE(WINAPI*)(HANDLE);
using ThreadContextFunction = HANDLE(WINAPI*)();
using WindowContextFunction = HANDLE(WINAPI*)(HWND);
using AwarenessFunction = int(WINAPI*)(HANDLE);

template <class Function> Function user32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// A per-monitor aware host window: the editor's window is made in its
// awareness, the thread's own awareness comes back after each call, and the
// process's is never touched.
TEST(EditorDpiAwareness, TheEditorTakesAPerMonitorHostsAwarenessForItsCallsOnly)
{
    auto setThread = user32<ContextFunction>("SetThreadDpiAwarenessContext");
    auto threadContext = user32<ThreadContextFunction>("GetThreadDpiAwarenessContext");
    auto windowContext = user32<WindowContextFunction>("GetWindowDpiAwarenessContext");
    auto awareness = user32<AwarenessFunction>("GetAwarenessFromDpiAwarenessContext");
    if (!setThread || !threadContext || !windowContext || !awareness)
        GTEST_SKIP() << "the system has no per-monitor awareness";
    constexpr int kPerMonitor = 2;
    const HANDLE perMonitorAware = reinterpret_cast<HANDLE>(-3);
    BOOL processAware = IsProcessDPIAware();
    int threadAwareness = awareness(threadContext());

    HANDLE previous = setThread(perMonitorAware);
    std::unique_ptr<EditorHost> perMonitorHost(new EditorHost);
    setThread(previous ? previous : threadContext());
    ASSERT_EQ(awareness(windowContext(perMonitorHost->frameWindow())), kPerMonitor);
    ASSERT_EQ(awareness(threadContext()), threadAwareness);

    ASSERT_TRUE(perMonitorHost->openEditor());
    EXPECT_EQ(awareness(windowContext(perMonitorHost->editorWindow())), kPerMonitor);
    EXPECT_EQ(awareness(threadContext()), threadAwareness) << "restored after the opening";
    perMonitorHost->idle();
    EXPECT_EQ(awareness(threadContext()), threadAwareness) << "restored after an idle call";

    EditorHost unawareHost; // a host window of the thread's own awareness
    ASSERT_TRUE(unawareHost.openEditor());
    EXPECT_EQ(awareness(windowContext(unawareHost.editorWindow())),
              awareness(windowContext(unawareHost.frameWindow())));
    EXPECT_EQ(IsProcessDPIAware(), processAware) << "the process's awareness is the host's";
}

} // namespace
