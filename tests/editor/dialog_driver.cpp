/*
 * Installs a CBT hook on the constructing thread and, when a dialog window is about to be
 * activated, records what it shows and lets the next queued action answer it. The hook procedure
 * is static and finds its object through activeDriver, so one driver can be in use at a time. The
 * hook stays in place until the driver is destroyed.
 */
#include "tests/editor/dialog_driver.h"

namespace {

DialogDriver* activeDriver = nullptr;

std::string windowText(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool isDialog(HWND window)
{
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

} // namespace

DialogDriver::DialogDriver()
{
    activeDriver = this;
    hook = SetWindowsHookExA(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
}

DialogDriver::~DialogDriver()
{
    UnhookWindowsHookEx(hook);
    activeDriver = nullptr;
}

LRESULT CALLBACK DialogDriver::hookProc(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    // The code is tested first because wParam is a window handle only for some hook codes.
    if (code == HCBT_ACTIVATE && activeDriver && isDialog(window))
        activeDriver->activated(window);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void DialogDriver::activated(HWND dialog)
{
    Seen shown{windowText(dialog), ""};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        std::string text = windowText(child);
        // Statics without text are passed over, so that an icon does not hide the message.
        if (lstrcmpiA(className, "Static") == 0 && !text.empty()) {
            shown.text = text;
            break;
        }
    }
    seen.push_back(shown);
    if (actions.empty()) {
        press(dialog, IDCANCEL);
        return;
    }
    // Leaves the queue before it runs, so that a dialog activated during the action takes the
    // following one.
    Action action = std::move(actions.front());
    actions.pop_front();
    action(dialog);
}

void DialogDriver::press(HWND dialog, int buttonId)
{
    // Posted, not sent: the hook runs while the activation is still under way, and the dialog
    // handles the press later from its message loop.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

void DialogDriver::setText(HWND dialog, int controlId, const char* text)
{
    SetDlgItemTextA(dialog, controlId, text);
}

std::vector<std::string> DialogDriver::comboItems(HWND dialog, int comboId)
{
    std::vector<std::string> items;
    HWND combo = GetDlgItem(dialog, comboId);
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}
