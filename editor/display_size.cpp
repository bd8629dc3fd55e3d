/*
 * Keeps the user's editor size in the registry, measures a window's pixels per inch, and lends the
 * calling thread the host window's DPI awareness for a scope. The size functions share one key and
 * value, so what one stores the other reads back. Newer user32 functions are looked up by name at
 * run time; where one is absent, dpiOfWindow falls back to a device context and HostDpiContext
 * changes nothing.
 */
#include "editor/display_size.h"

namespace {

// Under the maker's and the product's names, as the installer's own key.
constexpr const char* kSettingsKey = "Software\\Lorimette Corvane\\zt-Reverb";
constexpr const char* kEditorSizeValue = "EditorSize";

// The per-monitor awareness of DPI_AWARENESS (Windows 10 1607 and later).
constexpr int kPerMonitorAware = 2;

// Functions that systems before Windows 10 lack, found at run time.
template <class Function> Function user32Function(const char* name)
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetWindowDpiAwarenessContextFunction = HANDLE(WINAPI*)(HWND);
using GetAwarenessFromDpiAwarenessContextFunction = int(WINAPI*)(HANDLE);
using SetThreadDpiAwarenessContextFunction = HANDLE(WINAPI*)(HANDLE);
using GetThreadDpiAwarenessContextFunction = HANDLE(WINAPI*)();

} // namespace

int readChosenEditorSize()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type flag makes a value of another registry type fail, so a missing and a mistyped entry
    // both give 0.
    if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, kEditorSizeValue, RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS)
        return 0;
    // 1000 is kept and 1001 gives 0; a stored -1 reads as 4294967295 and also gives 0.
    return value <= 1000 ? static_cast<int>(value) : 0;
}

bool writeChosenEditorSize(int percent)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    DWORD value = static_cast<DWORD>(percent);
    bool stored =
        RegSetValueExA(key, kEditorSizeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

int dpiOfWindow(HWND window)
{
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (window && getDpiForWindow) {
        UINT dpi = getDpiForWindow(window);
        // Zero means the window was not valid; the device context below is asked instead.
        if (dpi != 0)
            return static_cast<int>(dpi);
    }
    HDC dc = GetDC(window);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc)
        ReleaseDC(window, dc);
    return dpi > 0 ? dpi : 96;
}

// Each early return leaves `changed` false, so the destructor then restores nothing. All four
// functions must exist before the thread is touched.
HostDpiContext::HostDpiContext(HWND hostWindow)
{
    static const auto windowContext =
        user32Function<GetWindowDpiAwarenessContextFunction>("GetWindowDpiAwarenessContext");
    static const auto awarenessOf = user32Function<GetAwarenessFromDpiAwarenessContextFunction>(
        "GetAwarenessFromDpiAwarenessContext");
    static const auto threadContext =
        user32Function<GetThreadDpiAwarenessContextFunction>("GetThreadDpiAwarenessContext");
    static const auto setThreadContext =
        user32Function<SetThreadDpiAwarenessContextFunction>("SetThreadDpiAwarenessContext");
    if (!hostWindow || !windowContext || !awarenessOf || !threadContext || !setThreadContext)
        return;
    HANDLE context = windowContext(hostWindow);
    if (!context || awarenessOf(context) != kPerMonitorAware)
        return;
    // The thread's context as it is now: what setting one answers is null
    // on some systems for a thread that had set none.
    HANDLE current = threadContext();
    HANDLE answered = setThreadContext(context);
    previous = answered ? answered : current;
    changed = previous != nullptr;
}

// Must run on the constructor's thread, because the awareness belongs to the thread; nested
// objects have to end in reverse order.
HostDpiContext::~HostDpiContext()
{
    static const auto setThreadContext =
        user32Function<SetThreadDpiAwarenessContextFunction>("SetThreadDpiAwarenessContext");
    if (changed && setThreadContext)
        setThreadContext(previous);
}
