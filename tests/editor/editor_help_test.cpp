// The Help button: the help file installed next to the plug-in, found
// through the plug-in's registration, opens in the HTML Help viewer; without
// a registration the user is told where it was looked for. These tests change
// the plug-in's own registration key, and put back what was there.
#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "presets/plugin_identity.h"
#include "tests/editor/dialog_driver.h"
#include "tests/editor/editor_host.h"
#include "tests/editor/registered_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The built help file's folder as Windows writes paths.
std::string helpFolder()
{
    std::string path = ZT_HELP_FILE;
    path = path.substr(0, path.rfind('/'));
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

BOOL CALLBACK findViewer(HWND window, LPARAM found)
{
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && lstrcmpA(className, "HH Parent") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND viewerOfThisProcess()
{
    HWND found = nullptr;
    EnumWindows(findViewer, reinterpret_cast<LPARAM>(&found));
    return found;
}

void pressHelp(EditorHost& host)
{
    SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(ControlId::HelpButton, PBN_CLICKED),
                 reinterpret_cast<LPARAM>(host.control(ControlId::HelpButton)));
}

TEST(EditorHelp, OpensTheInstalledHelpFile)
{
    std::string folder = helpFolder();
    PluginPathValue registration(&folder);
    EditorHost host;
    ASSERT_TRUE(host.openEditor());
    DialogDriver dialogs; // an error box would be answered and recorded
    pressHelp(host);
    HWND viewer = nullptr;
    EXPECT_TRUE(EditorHost::pumpUntil([&] { return (viewer = viewerOfThisProcess()) != nullptr; }));
    EXPECT_TRUE(dialogs.seen.empty());
    char title[128] = {};
    GetWindowTextA(viewer, title, sizeof title);
    EXPECT_STREQ(title, "zt:Reverb Help");
    if (viewer)
        DestroyWindow(viewer);
}

TEST(EditorHelp, SaysWhereItLookedWhenTheFileIsMissing)
{
    std::string folder = "C:\\No Such Folder\\";
    PluginPathValue registration(&folder);
    EditorHost host;
    ASSERT_TRUE(host.openEditor());
    DialogDriver dialogs;
    dialogs.then([](HWND box) { DialogDriver::press(box, IDOK); });
    pressHelp(host);
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_EQ(dialogs.seen[0].title, "Error");
    EXPECT_NE(dialogs.seen[0].text.find("help file could not be opened"), std::string::npos);
    EXPECT_NE(dialogs.seen[0].text.find("C:\\No Such Folder\\CorvaneztReverb.chm"),
              std::string::npos)
        << "one backslash between folder and file: " << dialogs.seen[0].text;
    EXPECT_EQ(viewerOfThisProcess(), nullptr);
}

} // namespace
