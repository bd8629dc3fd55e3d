// What the system tells about the editor's size: the user's choice, kept per
// user in the registry, the resolution of the host's window, and the host
// window's DPI awareness, which the editor's calls run in. The process's own
// awareness is the host's and is never changed.
#pragma once

#include <windows.h>

// The size the user chose for every editor of the product (a size in
// percent), or 0 to follow the display.
int readChosenEditorSize();
// Remembers the choice; false when it could not be stored.
bool writeChosenEditorSize(int percent);

// Pixels per inch of a window (GetDpiForWindow where the system has it, else
// the resolution its device context reports); of the screen for nullptr.
int dpiOfWindow(HWND window);

// For its lifetime, the calling thread runs in the DPI awareness of
// `hostWindow` when that window is per-monitor aware, so that the editor's
// windows are made and sized for the monitor's own resolution; the thread's
// previous awareness comes back at the end. Nothing happens on systems
// without per-monitor awareness or for other host windows.
class HostDpiContext {
public:
    explicit HostDpiContext(HWND hostWindow);
    ~HostDpiContext();
    HostDpiContext(const HostDpiContext&) = delete;
    HostDpiContext& operator=(const HostDpiContext&) = delete;

private:
    HANDLE previous = nullptr;
    bool changed = false;
};
