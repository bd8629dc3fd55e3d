// The editor's openings and closings as hosts really send them, through the
// built DLL with two plug-in instances: closings with no editor open, a
// second opening without a closing, in the same frame or another, parents
// that are no window, a frame destroyed before the closing, and a plug-in
// closed with its editor open. After each sequence nothing of the editor may
// be left: no window, no registered class, no GDI object.
#include "tests/editor/editor_host.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kEditorClass = "ztReverbWindowClass";

HINSTANCE pluginModule()
{
    const char* path = ZT_PLUGIN_FILE;
    const char* name = path;
    for (const char* at = path; *at; ++at)
        if (*at == '/' || *at == '\\')
            name = at + 1;
    return GetModuleHandleA(name);
}

bool classRegistered(const char* name)
{
    WNDCLASSA info;
    return GetClassInfoA(pluginModule(), name, &info) != FALSE;
}

BOOL CALLBACK countEditorChildren(HWND window, LPARAM count)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, kEditorClass) == 0)
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK countInTopLevel(HWND window, LPARAM count)
{
    countEditorChildren(window, count);
    EnumChildWindows(window, countEditorChildren, count);
    return TRUE;
}

// Editor windows anywhere on this thread, whatever their parent.
int editorWindowCount()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countInTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

int editorWindowsIn(HWND frame)
{
    int count = 0;
    for (HWND child = FindWindowExA(frame, nullptr, kEditorClass, nullptr); child;
         child = FindWindowExA(frame, child, kEditorClass, nullptr))
        ++count;
    return count;
}

class EditorLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first openings make objects the system then keeps for the
        // process (stock objects made on first use, font caches).
        ASSERT_TRUE(first.openEditor());
        ASSERT_TRUE(second.openEditor());
        EditorHost::pump(200);
        first.closeEditor();
        second.closeEditor();
        ASSERT_EQ(editorWindowCount(), 0);
        gdiObjectsBefore = liveGdiObjects();
    }

    // Both instances closed as a host closes them at the end.
    void expectNothingLeft()
    {
        first.closeEditor();
        second.closeEditor();
        EXPECT_EQ(editorWindowCount(), 0);
        EXPECT_FALSE(classRegistered(kEditorClass));
        EXPECT_FALSE(classRegistered("zt:Slider"));
        EXPECT_EQ(liveGdiObjects(), gdiObjectsBefore);
    }

    EditorHost first, second;
    int gdiObjectsBefore = 0;
};

TEST_F(EditorLifecycleTest, AClosingWithNoEditorOpenChangesNothing)
{
    second.closeEditor();
    second.closeEditor();
    ASSERT_TRUE(first.openEditor()) << "openings still make windows";
    ASSERT_TRUE(second.openEditor());
    EXPECT_EQ(SendMessageA(second.control(10001), 2125 /* SLM_GETPOS */, 0, 0), 0);

    first.closeEditor();
    first.closeEditor();
    EXPECT_TRUE(second.editorWindow()) << "one instance's closings leave the other's editor";
    EXPECT_TRUE(classRegistered("zt:Slider"));
    expectNothingLeft();
}

TEST_F(EditorLifecycleTest, AnOpeningInTheSameFrameKeepsTheEditor)
{
    ASSERT_TRUE(first.openEditor());
    HWND editor = first.editorWindow();
    EXPECT_EQ(first.openEditorIn(first.frameWindow()), 1);
    EXPECT_EQ(first.editorWindow(), editor);
    EXPECT_EQ(editorWindowCount(), 1);
    expectNothingLeft();
}

TEST_F(EditorLifecycleTest, AnOpeningInAnotherFrameMovesTheEditorThere)
{
    HWND otherFrame = createHostFrame();
    ASSERT_TRUE(first.openEditor());
    ASSERT_TRUE(second.openEditor());
    EXPECT_EQ(first.openEditorIn(otherFrame), 1);
    EXPECT_EQ(editorWindowsIn(first.frameWindow()), 0);
    EXPECT_EQ(editorWindowsIn(otherFrame), 1);
    EXPECT_EQ(editorWindowCount(), 2);

    first.plugin().dispatch(vst::effEditClose);
    EXPECT_EQ(editorWindowsIn(otherFrame), 0);
    DestroyWindow(otherFrame);
    expectNothingLeft();
}

TEST_F(EditorLifecycleTest, AParentThatIsNoWindowIsRefused)
{
    HWND destroyed = createHostFrame();
    DestroyWindow(destroyed);
    for (HWND parent : {HWND(nullptr), destroyed}) {
        EXPECT_EQ(first.openEditorIn(parent), 0);
        EXPECT_EQ(editorWindowCount(), 0);
        EXPECT_FALSE(classRegistered(kEditorClass));
        EXPECT_EQ(liveGdiObjects(), gdiObjectsBefore);
    }
    ASSERT_TRUE(second.openEditor());
    ASSERT_TRUE(first.openEditor());
    EXPECT_EQ(first.openEditorIn(nullptr), 0);
    EXPECT_EQ(editorWindowsIn(first.frameWindow()), 1) << "a refused opening keeps the editor";
    expectNothingLeft();
}

TEST_F(EditorLifecycleTest, TheFrameDestroyedBeforeTheClosing)
{
    HWND otherFrame = createHostFrame();
    ASSERT_EQ(first.openEditorIn(otherFrame), 1);
    ASSERT_TRUE(second.openEditor());
    DestroyWindow(otherFrame);
    EXPECT_EQ(editorWindowCount(), 1);
    first.plugin().dispatch(vst::effEditClose);
    EXPECT_TRUE(classRegistered(kEditorClass)) << "the second editor is still open";

    ASSERT_TRUE(first.openEditor()) << "the instance opens again";
    EXPECT_EQ(editorWindowCount(), 2);
    expectNothingLeft();
}

TEST_F(EditorLifecycleTest, ThePluginClosedWithItsEditorOpen)
{
    {
        EditorHost third;
        ASSERT_TRUE(third.openEditor());
        ASSERT_TRUE(first.openEditor());
        third.plugin().close();
        EXPECT_EQ(editorWindowsIn(third.frameWindow()), 0);
        EXPECT_EQ(editorWindowCount(), 1);
    }
    expectNothingLeft();
}

} // namespace
