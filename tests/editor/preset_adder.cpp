// Adds presets through the editor of the built plug-in as fast as the user
// interface lets it: the preset button, the menu's Add item, a name, OK;
// every Add saves the library. Started twice at once by the bitness test,
// once as a 32-bit and once as a 64-bit host process:
//   preset_adder TAG COUNT EVENT
// opens the editor, sets the event "EVENT-ready-TAG" (which the test made),
// waits for the event EVENT, then adds "TAG 1" to "TAG COUNT". Exit code 0
// when every Add dialog took its name.
#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "presets/dialog_ids.h"
#include "tests/editor/dialog_driver.h"
#include "tests/editor/editor_host.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The preset menu of this process only: the other adder's menus are open
// on the same desktop at the same time.
BOOL CALLBACK findOwnMenu(HWND window, LPARAM found)
{
    char name[16] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    GetClassNameA(window, name, sizeof name);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        std::string(name) == "#32768") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK chooseAdd(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = nullptr;
    EnumWindows(findOwnMenu, reinterpret_cast<LPARAM>(&menu));
    if (!menu)
        return;
    KillTimer(nullptr, timer);
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: preset_adder TAG COUNT EVENT\n");
        return 2;
    }
    EditorHost host;
    if (!host.openEditor())
        return 3;
    std::string readyName = std::string(argv[3]) + "-ready-" + argv[1];
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyName.c_str());
    if (!ready || !SetEvent(ready))
        return 5;
    CloseHandle(ready);
    HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (!start || WaitForSingleObject(start, 60000) != WAIT_OBJECT_0)
        return 4;
    int count = std::atoi(argv[2]);
    int named = 0;
    DialogDriver dialogs;
    for (int n = 1; n <= count; ++n) {
        std::string name = std::string(argv[1]) + " " + std::to_string(n);
        dialogs.then([name, &named](HWND dialog) {
            DialogDriver::setText(dialog, ZT_CONTROL_PRESET_NAME, name.c_str());
            DialogDriver::press(dialog, IDOK);
            ++named;
        });
        SetTimer(nullptr, 0, 1, chooseAdd);
        SendMessageA(host.editorWindow(), WM_COMMAND,
                     MAKEWPARAM(ControlId::PresetButton, PBN_PRESSED),
                     reinterpret_cast<LPARAM>(host.control(ControlId::PresetButton)));
    }
    host.closeEditor();
    return named == count ? 0 : 1;
}
