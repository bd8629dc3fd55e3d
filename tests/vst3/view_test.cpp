// The editor in a VST 3 host's frame (Windows): the view attaches to a real
// window under Xvfb, follows the host's content scale among its sizes (1,
// 1.5 and 2 here), asks the frame for a size the user picks in its menu,
// holds to its size against the host's, sends its gestures and its Bypass
// button to the component handler, shows the host's bypass, and leaves no
// window or GDI object behind when removed.
#include "controls/control_classes.h"
#include "controls/control_scale.h"
#include "editor/control_ids.h"
#include "model/parameter_table.h"
#include "tests/editor/editor_host.h"
#include "tools/host/vst3_host.h"
#include "vst3/view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vst3host;
using namespace vst3;

namespace {

constexpr ParamID kBypassId = kNumParams;
constexpr const char* kSettingsKey = "Software\\Lorimette Corvane\\zt-Reverb";
constexpr const char* kEditorSizeValue = "EditorSize";

// A host's frame: records each resize the view asks for and carries it out
// as hosts do, with onSize in the same call.
class RecordingFrame final : public IPlugFrame {
public:
    tresult VST3_CALL queryInterface(const TUID iid, void** object) override
    {
        *object = sameUid(iid, IPlugFrame::iid) || sameUid(iid, FUnknown::iid) ? this : nullptr;
        return *object ? kResultOk : kNoInterface;
    }
    uint32 VST3_CALL addRef() override { return 1; }
    uint32 VST3_CALL release() override { return 1; }
    tresult VST3_CALL resizeView(IPlugView* view, ViewRect* size) override
    {
        requests.push_back({size->width(), size->height()});
        return view->onSize(size);
    }

    std::vector<std::pair<int, int>> requests;
};

class Vst3View : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearChosenSize();
        std::string error;
        module = Module::load(ZT_VST3_BUNDLE, &error);
        ASSERT_NE(module, nullptr) << error;
        plugin = Instance::create(*module, &error);
        ASSERT_NE(plugin, nullptr) << error;
        ASSERT_EQ(plugin->controller->setComponentHandler(&handler), kResultOk);
        frameWindow = createHostFrame();
        ASSERT_NE(frameWindow, nullptr);
    }
    void TearDown() override
    {
        if (frameWindow)
            DestroyWindow(frameWindow);
        clearChosenSize();
    }

    static void clearChosenSize()
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(key, kEditorSizeValue);
            RegCloseKey(key);
        }
    }

    IPlugView* newView()
    {
        IPlugView* view = plugin->controller->createView("editor");
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_EQ(view->setFrame(&frame), kResultOk);
        }
        return view;
    }
    static IPlugViewContentScaleSupport* scaling(IPlugView* view)
    {
        void* object = nullptr;
        EXPECT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid.data(), &object),
                  kResultOk);
        return static_cast<IPlugViewContentScaleSupport*>(object);
    }
    static std::pair<int, int> sizeAt(int percent)
    {
        return {scaledLength(428, percent), scaledLength(453, percent)};
    }
    static std::pair<int, int> viewSize(IPlugView* view)
    {
        ViewRect rect{};
        EXPECT_EQ(view->getSize(&rect), kResultOk);
        return {rect.width(), rect.height()};
    }
    HWND editorWindow() const { return GetWindow(frameWindow, GW_CHILD); }
    std::pair<int, int> windowSize() const
    {
        RECT client{};
        GetClientRect(editorWindow(), &client);
        return {client.right, client.bottom};
    }
    void click(int id)
    {
        SendMessageA(editorWindow(), WM_COMMAND, MAKEWPARAM(id, PBN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(editorWindow(), id)));
    }

    std::unique_ptr<Module> module;
    std::unique_ptr<Instance> plugin;
    RecordingHandler handler;
    RecordingFrame frame;
    HWND frameWindow = nullptr;
};

TEST_F(Vst3View, AttachesScalesAndLeavesNothingBehind)
{
    // One opening first, so that what the module keeps for its life (window
    // classes, cached fonts) is in the count.
    IPlugView* warmUp = newView();
    ASSERT_EQ(warmUp->attached(frameWindow, kPlatformTypeHWND), kResultOk);
    ASSERT_EQ(warmUp->removed(), kResultOk);
    warmUp->release();
    EditorHost::pump(50);
    const int gdiBefore = liveGdiObjects();

    IPlugView* view = newView();
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->attached(frameWindow, kPlatformTypeX11EmbedWindowID), kInvalidArgument);
    EXPECT_EQ(view->canResize(), kResultFalse);
    IPlugViewContentScaleSupport* scale = scaling(view);
    ASSERT_NE(scale, nullptr);

    // The factor before the attachment chooses the size it opens at.
    ASSERT_EQ(scale->setContentScaleFactor(1.5f), kResultOk);
    EXPECT_EQ(viewSize(view), sizeAt(150));
    ASSERT_EQ(view->attached(frameWindow, kPlatformTypeHWND), kResultOk);
    ASSERT_NE(editorWindow(), nullptr);
    EXPECT_EQ(windowSize(), sizeAt(150));
    EXPECT_EQ(view->attached(frameWindow, kPlatformTypeHWND), kResultFalse) << "already attached";

    // Afterwards it draws anew at once and asks the frame to follow.
    for (auto [factor, percent] : {std::pair{2.0f, 200}, std::pair{1.0f, 100}}) {
        ASSERT_EQ(scale->setContentScaleFactor(factor), kResultOk);
        EXPECT_EQ(windowSize(), sizeAt(percent));
        EXPECT_EQ(viewSize(view), sizeAt(percent));
        ASSERT_FALSE(frame.requests.empty());
        EXPECT_EQ(frame.requests.back(), sizeAt(percent));
    }
    // The host's sizes give way to the view's own.
    ViewRect wanted{10, 20, 900, 900};
    ASSERT_EQ(view->checkSizeConstraint(&wanted), kResultOk);
    EXPECT_EQ(std::make_pair(wanted.width(), wanted.height()), sizeAt(100));
    EXPECT_EQ(wanted.left, 10);
    ViewRect other{0, 0, 500, 500};
    EXPECT_EQ(view->onSize(&other), kResultFalse);
    EXPECT_EQ(windowSize(), sizeAt(100));
    scale->release();

    ASSERT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(editorWindow(), nullptr);
    EXPECT_EQ(view->removed(), kResultFalse);
    view->release();
    EditorHost::pump(50);
    EXPECT_EQ(liveGdiObjects(), gdiBefore);
}

TEST_F(Vst3View, ASizePickedInTheMenuIsAskedOfTheFrame)
{
    IPlugView* view = newView();
    ASSERT_EQ(view->attached(frameWindow, kPlatformTypeHWND), kResultOk);
    const std::pair<int, int> before = viewSize(view);
    // The "Editor size" submenu: 0 follows the display, 1 is 100 %, 4 is 175 %.
    chooseNextMenuItem(0, 4);
    POINT inside = {20, 420};
    ClientToScreen(editorWindow(), &inside);
    SendMessageA(editorWindow(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editorWindow()),
                 MAKELPARAM(inside.x, inside.y));
    ASSERT_FALSE(frame.requests.empty());
    EXPECT_EQ(frame.requests.back(), sizeAt(175));
    EXPECT_EQ(viewSize(view), sizeAt(175));
    EXPECT_NE(before, sizeAt(175));
    view->removed();
    view->release();
}

TEST_F(Vst3View, GesturesAndTheBypassButtonReachTheHost)
{
    IPlugView* view = newView();
    ASSERT_EQ(view->attached(frameWindow, kPlatformTypeHWND), kResultOk);

    click(ControlId::MuteDryButton);
    const std::vector<Edit> mute = handler.edits;
    ASSERT_EQ(mute.size(), 3u);
    EXPECT_EQ(mute[0].kind, Edit::Begin);
    EXPECT_EQ(mute[1].kind, Edit::Perform);
    EXPECT_EQ(mute[2].kind, Edit::End);
    for (const Edit& edit : mute)
        EXPECT_EQ(edit.id, static_cast<ParamID>(kMuteDry));
    EXPECT_EQ(mute[1].value, 1.0);
    EXPECT_EQ(plugin->controller->getParamNormalized(kMuteDry), 1.0);

    // The button is the host's bypass parameter.
    handler.edits.clear();
    click(ControlId::BypassButton);
    ASSERT_EQ(handler.edits.size(), 3u);
    EXPECT_EQ(handler.edits[0].kind, Edit::Begin);
    EXPECT_EQ(handler.edits[1].kind, Edit::Perform);
    EXPECT_EQ(handler.edits[1].value, 1.0);
    EXPECT_EQ(handler.edits[2].kind, Edit::End);
    for (const Edit& edit : handler.edits)
        EXPECT_EQ(edit.id, kBypassId);
    EXPECT_EQ(plugin->controller->getParamNormalized(kBypassId), 1.0);

    // And the host's bypass shows on the button, by the editor's own timer.
    HWND bypass = GetDlgItem(editorWindow(), ControlId::BypassButton);
    ASSERT_EQ(plugin->controller->setParamNormalized(kBypassId, 0.0), kResultOk);
    EXPECT_TRUE(
        EditorHost::pumpUntil([&] { return SendMessageA(bypass, PBM_GETCHECK, 0, 0) == 0; }));
    ASSERT_EQ(plugin->controller->setParamNormalized(kBypassId, 1.0), kResultOk);
    EXPECT_TRUE(
        EditorHost::pumpUntil([&] { return SendMessageA(bypass, PBM_GETCHECK, 0, 0) == 1; }));
    EXPECT_EQ(handler.edits.size(), 3u) << "the host's own changes are not sent back";
    view->removed();
    view->release();
}

} // namespace
