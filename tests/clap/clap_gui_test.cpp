// The editor through the .clap's gui extension, as a Windows host embeds it:
// created for the win32 API (never floating), sized by the host's scale,
// opened in a host window under Xvfb, its size menu asking the host to
// resize, its gestures reaching the host as events, and nothing left
// behind when the host destroys it: no window, no GDI object.
#include "controls/control_classes.h"
#include "controls/control_scale.h"
#include "editor/control_ids.h"
#include "tests/clap/clap_test_support.h"
#include "tests/editor/editor_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>
#include <windows.h>

using namespace claptest;

namespace {

constexpr const char* kEditorClass = "ztReverbWindowClass";
constexpr const char* kSettingsKey = "Software\\Lorimette Corvane\\zt-Reverb";
constexpr const char* kEditorSizeValue = "EditorSize";

BOOL CALLBACK countEditors(HWND window, LPARAM count)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, kEditorClass) == 0)
        ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, countEditors, count);
    return TRUE;
}

// Editor windows anywhere on this thread, whatever their parent.
int editorWindowCount()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countEditors, reinterpret_cast<LPARAM>(&count));
    return count;
}

SIZE clientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A host's editor: the gui extension and a frame for it.
class ClapGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user's own size choice would outrank the host's scale.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue);
        plugin = loadClap();
        ASSERT_TRUE(plugin);
        gui = plugin->extension<clap_plugin_gui_t>(CLAP_EXT_GUI);
        ASSERT_TRUE(gui);
        frame = createHostFrame();
    }
    void TearDown() override
    {
        if (plugin)
            gui->destroy(plugin->plugin());
        DestroyWindow(frame);
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue);
    }

    // The GDI objects once the system has made what it keeps for the
    // process after a first opening at these sizes (stock objects, fonts).
    void countObjectsAfter(const std::function<void()>& warmUp)
    {
        warmUp();
        EditorHost::pump(100);
        gdiObjectsBefore = liveGdiObjects();
    }

    // create, the host's scale (none for 0), set_parent and show.
    bool open(double scale, HWND parent = nullptr)
    {
        if (!gui->create(plugin->plugin(), CLAP_WINDOW_API_WIN32, false) ||
            (scale > 0.0 && !gui->set_scale(plugin->plugin(), scale)))
            return false;
        clap_window_t window{};
        window.api = CLAP_WINDOW_API_WIN32;
        window.win32 = parent ? parent : frame;
        return gui->set_parent(plugin->plugin(), &window) && gui->show(plugin->plugin());
    }
    void close() { gui->destroy(plugin->plugin()); }
    HWND editorWindow() const { return FindWindowExA(frame, nullptr, kEditorClass, nullptr); }
    SIZE guiSize()
    {
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE(gui->get_size(plugin->plugin(), &width, &height));
        return {static_cast<LONG>(width), static_cast<LONG>(height)};
    }
    static bool sizeIs(SIZE size, int percent)
    {
        return size.cx == scaledLength(428, percent) && size.cy == scaledLength(453, percent);
    }

    std::unique_ptr<claphost::HostedClap> plugin;
    const clap_plugin_gui_t* gui = nullptr;
    HWND frame = nullptr;
    int gdiObjectsBefore = 0;
};

TEST_F(ClapGuiTest, OnlyTheEmbeddedWin32WindowIsOffered)
{
    const clap_plugin_t* p = plugin->plugin();
    EXPECT_TRUE(gui->is_api_supported(p, CLAP_WINDOW_API_WIN32, false));
    EXPECT_FALSE(gui->is_api_supported(p, CLAP_WINDOW_API_WIN32, true));
    EXPECT_FALSE(gui->is_api_supported(p, CLAP_WINDOW_API_X11, false));
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE(gui->get_preferred_api(p, &api, &floating));
    EXPECT_STREQ(api, CLAP_WINDOW_API_WIN32);
    EXPECT_FALSE(floating);
    EXPECT_FALSE(gui->create(p, CLAP_WINDOW_API_WIN32, true));
    EXPECT_FALSE(gui->create(p, CLAP_WINDOW_API_COCOA, false));
    EXPECT_FALSE(gui->can_resize(p));
}

// The host's scale picks among the editor's sizes, before the opening and
// while open (then the editor asks the host for its new size).
class ClapGuiAtScale : public ClapGuiTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClapGuiAtScale, TheEditorOpensAtTheHostsScaleAndLeavesNothing)
{
    const int percent = GetParam();
    const int other = percent == 200 ? 100 : 200;
    auto openAndRescale = [&] {
        ASSERT_TRUE(open(percent / 100.0));
        EditorHost::pump(100);
        ASSERT_TRUE(gui->set_scale(plugin->plugin(), other / 100.0));
        EditorHost::pump(100);
        close();
    };
    countObjectsAfter(openAndRescale);

    ASSERT_TRUE(open(percent / 100.0));
    EXPECT_TRUE(sizeIs(guiSize(), percent));
    ASSERT_TRUE(editorWindow());
    EXPECT_TRUE(sizeIs(clientSize(editorWindow()), percent));
    EXPECT_TRUE(IsWindowVisible(editorWindow()));
    EditorHost::pump(100);
    EXPECT_TRUE(gui->set_size(plugin->plugin(), guiSize().cx, guiSize().cy));
    EXPECT_FALSE(gui->set_size(plugin->plugin(), guiSize().cx + 1, guiSize().cy));

    plugin->resizeRequests.clear();
    ASSERT_TRUE(gui->set_scale(plugin->plugin(), other / 100.0));
    EditorHost::pump(100);
    EXPECT_TRUE(sizeIs(clientSize(editorWindow()), other)) << "drawn anew at once";
    EXPECT_TRUE(sizeIs(guiSize(), other));
    ASSERT_EQ(plugin->resizeRequests.size(), 1u);
    EXPECT_EQ(plugin->resizeRequests.back(),
              std::make_pair(static_cast<std::uint32_t>(scaledLength(428, other)),
                             static_cast<std::uint32_t>(scaledLength(453, other))));

    close();
    EXPECT_EQ(editorWindowCount(), 0);
    EXPECT_EQ(liveGdiObjects(), gdiObjectsBefore);
}

INSTANTIATE_TEST_SUITE_P(Scales, ClapGuiAtScale, ::testing::Values(100, 150, 200),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

// The size menu on the panel's background: the choice asks the host for
// the new size.
TEST_F(ClapGuiTest, ASizeChosenInTheMenuAsksTheHostToResize)
{
    ASSERT_TRUE(open(0.0));   // a host that gives no scale: the user's choice rules
    chooseNextMenuItem(0, 3); // "Editor size", 150 %
    POINT inside = {20, 420};
    ClientToScreen(editorWindow(), &inside);
    SendMessageA(editorWindow(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editorWindow()),
                 MAKELPARAM(inside.x, inside.y));
    ASSERT_FALSE(plugin->resizeRequests.empty());
    EXPECT_EQ(plugin->resizeRequests.back(),
              std::make_pair(static_cast<std::uint32_t>(scaledLength(428, 150)),
                             static_cast<std::uint32_t>(scaledLength(453, 150))));
    EXPECT_TRUE(sizeIs(guiSize(), 150));
    EXPECT_TRUE(sizeIs(clientSize(editorWindow()), 150));
    close();
    EXPECT_EQ(editorWindowCount(), 0);
}

// A slider moved by the user: a gesture of the parameter in the host's
// events, through a flush while the host is not processing and through the
// next block while it is.
TEST_F(ClapGuiTest, TheUsersChangesReachTheHostAsGestures)
{
    ASSERT_TRUE(open(1.0));
    // A drag: the slider's changes, then its release.
    auto slider = reinterpret_cast<LPARAM>(GetDlgItem(editorWindow(), ControlId::InputSlider));
    auto slide = [&](int value) {
        SendMessageA(editorWindow(), SLN_CHANGED, static_cast<WPARAM>(value), slider);
    };
    auto letGo = [&] { SendMessageA(editorWindow(), SLN_ENDCHANGE, 0, slider); };
    slide(-120);
    letGo();
    EXPECT_GT(plugin->flushRequests, 0) << "not processing: the host is asked for a flush";
    EXPECT_TRUE(plugin->sent.empty());
    plugin->flush(claphost::EventList());
    ASSERT_EQ(plugin->sent.size(), 3u);
    EXPECT_EQ(plugin->sent[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ(plugin->sent[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ(plugin->sent[1].value, -12.0);
    EXPECT_EQ(plugin->sent[2].type, CLAP_EVENT_PARAM_GESTURE_END);
    for (const claphost::SentEvent& event : plugin->sent)
        EXPECT_EQ(event.param, static_cast<clap_id>(kInput));
    EXPECT_EQ(plugin->value(kInput), -12.0);

    ASSERT_TRUE(plugin->activate(48000));
    const int flushes = plugin->flushRequests;
    plugin->sent.clear();
    slide(-60);
    slide(-70);
    EXPECT_EQ(plugin->flushRequests, flushes) << "processing: the next block takes them";
    Stereo input = testSignal(48000, 256), output(256);
    float* in[2] = {input.left.data(), input.right.data()};
    float* out[2] = {output.left.data(), output.right.data()};
    plugin->process(in, out, 256, claphost::EventList());
    ASSERT_EQ(plugin->sent.size(), 3u) << "the gesture is still held";
    EXPECT_EQ(plugin->sent[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ(plugin->sent[1].value, -6.0);
    EXPECT_EQ(plugin->sent[2].value, -7.0);
    letGo();
    plugin->process(in, out, 256, claphost::EventList());
    ASSERT_EQ(plugin->sent.size(), 4u);
    EXPECT_EQ(plugin->sent[3].type, CLAP_EVENT_PARAM_GESTURE_END);
    close();
}

// The editor's Bypass button is part of the saved state, not a parameter: the
// host hears that the project changed.
TEST_F(ClapGuiTest, TheBypassButtonMarksTheProjectChanged)
{
    ASSERT_TRUE(open(1.0));
    HWND button = GetDlgItem(editorWindow(), ControlId::BypassButton);
    ASSERT_TRUE(button);
    SendMessageA(editorWindow(), WM_COMMAND, MAKEWPARAM(ControlId::BypassButton, PBN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(plugin->dirtyMarks, 1);
    EXPECT_TRUE(plugin->sent.empty()) << "no parameter event";
    std::vector<std::uint8_t> state;
    ASSERT_TRUE(plugin->save(&state));
    EXPECT_EQ(state[80] & 1, 1) << "the saved state holds the bypass";
    close();
}

// A host that destroys its frame first, then the gui; and a plug-in
// destroyed with its editor open.
TEST_F(ClapGuiTest, AFrameGoneFirstOrAPluginDestroyedOpenLeavesNothing)
{
    countObjectsAfter([&] {
        for (double scale : {1.5, 2.0}) {
            ASSERT_TRUE(open(scale));
            EditorHost::pump(100);
            close();
        }
        // The first frame after this test's own makes an object the
        // system keeps.
        DestroyWindow(createHostFrame());
    });
    HWND first = createHostFrame();
    ASSERT_TRUE(open(1.5, first));
    EditorHost::pump(100);
    DestroyWindow(first);
    gui->destroy(plugin->plugin());
    EXPECT_EQ(editorWindowCount(), 0);
    EXPECT_EQ(liveGdiObjects(), gdiObjectsBefore);

    // Destroying the last instance unloads the module, and what it kept for
    // all its instances goes with it: no more objects than before.
    HWND second = createHostFrame();
    ASSERT_TRUE(open(2.0, second));
    EditorHost::pump(100);
    plugin.reset();
    EXPECT_EQ(FindWindowExA(second, nullptr, kEditorClass, nullptr), nullptr);
    DestroyWindow(second);
    EXPECT_EQ(editorWindowCount(), 0);
    EXPECT_LE(liveGdiObjects(), gdiObjectsBefore);
}

} // namespace
