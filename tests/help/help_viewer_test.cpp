// The built help file opened with the system's HTML Help viewer, as the
// editor's Help button opens it: through HtmlHelpA of hhctrl.ocx with
// HH_DISPLAY_TOPIC. The viewer window is found by its class and by the title
// of the help project, and its contents tree must list the help's topics.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kDisplayTopic = 0x0000; // HH_DISPLAY_TOPIC
constexpr UINT kCloseAll = 0x0012;     // HH_CLOSE_ALL
constexpr char kViewerClass[] = "HH Parent";
constexpr char kHelpTitle[] = "zt:Reverb Help";
constexpr DWORD kPatienceMs = 15000;

using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpProc htmlHelp()
{
    static HtmlHelpProc proc = [] {
        HMODULE library = LoadLibraryA("hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpProc>(
                             reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")))
                       : nullptr;
    }();
    return proc;
}

// The build passes the file by its Unix path; the viewer wants a Windows one.
std::string helpPath()
{
    char full[MAX_PATH] = {};
    GetFullPathNameA(ZT_HELP_FILE, MAX_PATH, full, nullptr);
    return full;
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Pumps messages until condition holds or the patience runs out.
template <typename Condition> bool waitFor(Condition condition)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > kPatienceMs)
            return false;
        pumpMessages();
        Sleep(5);
    }
    return true;
}

BOOL CALLBACK matchViewer(HWND window, LPARAM data)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = {};
    char title[128] = {};
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, title, sizeof(title));
    if (process != GetCurrentProcessId() || lstrcmpA(name, kViewerClass) != 0 ||
        lstrcmpA(title, kHelpTitle) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
}

// The viewer of this process only: CTest runs other test programs, which may
// show their own viewer, side by side.
HWND findViewer()
{
    HWND found = nullptr;
    EnumWindows(matchViewer, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct ClassSearch {
    const char* className;
    HWND found;
};

BOOL CALLBACK matchClass(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<ClassSearch*>(data);
    char name[64] = {};
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, search->className) != 0)
        return TRUE;
    search->found = child;
    return FALSE;
}

HWND findChildOfClass(HWND parent, const char* className)
{
    ClassSearch search = {className, nullptr};
    EnumChildWindows(parent, matchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::string> topLevelTopics(HWND tree)
{
    std::vector<std::string> topics;
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (item) {
        char text[256] = {};
        TVITEMA query = {};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = text;
        query.cchTextMax = sizeof(text);
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
        topics.push_back(text);
        item = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    return topics;
}

class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(htmlHelp()) << "hhctrl.ocx has no HtmlHelpA"; }
    void TearDown() override
    {
        if (htmlHelp())
            htmlHelp()(nullptr, nullptr, kCloseAll, 0);
        waitFor([] { return findViewer() == nullptr; });
    }
};

TEST_F(HelpViewer, OpensTheHelpFileWithItsTitleAndContents)
{
    HWND viewer = htmlHelp()(GetDesktopWindow(), helpPath().c_str(), kDisplayTopic, 0);
    ASSERT_TRUE(viewer) << "HtmlHelpA did not open " << helpPath();
    ASSERT_TRUE(waitFor([] { return findViewer() != nullptr; }))
        << "no window of class \"" << kViewerClass << "\" titled \"" << kHelpTitle << "\"";
    EXPECT_TRUE(IsWindowVisible(findViewer()));

    HWND tree = nullptr;
    ASSERT_TRUE(waitFor([&] {
        tree = findChildOfClass(findViewer(), WC_TREEVIEWA);
        return tree && SendMessageA(tree, TVM_GETCOUNT, 0, 0) > 0;
    })) << "the viewer shows no contents tree";
    std::vector<std::string> topics = topLevelTopics(tree);
    const std::vector<std::string> expected = {"Welcome to zt:Reverb",
                                               "Getting started",
                                               "How zt:Reverb works",
                                               "The editor",
                                               "Parameters",
                                               "Presets",
                                               "Working with your host",
                                               "Keyboard and mouse reference",
                                               "Troubleshooting",
                                               "About zt:Reverb"};
    EXPECT_EQ(topics, expected);
}

TEST_F(HelpViewer, OpensATopicInsideTheFile)
{
    std::string topic = helpPath() + "::/parameters.html";
    EXPECT_TRUE(htmlHelp()(GetDesktopWindow(), topic.c_str(), kDisplayTopic, 0));
    EXPECT_TRUE(waitFor([] { return findViewer() != nullptr; }));
}

TEST_F(HelpViewer, OpensNothingForAMissingFile)
{
    // The editor tells the user when the viewer does not open; it relies on
    // this answer for a help file that is not where it looked.
    std::string missing = helpPath() + ".missing.chm";
    EXPECT_FALSE(htmlHelp()(GetDesktopWindow(), missing.c_str(), kDisplayTopic, 0));
    EXPECT_EQ(findViewer(), nullptr);
}

} // namespace
