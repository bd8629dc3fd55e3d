/*
 * Shows the plug-in's editor in a top-level window and pumps messages until that window is gone,
 * filling in a result along the way. runHostWindow creates the window, attaches a WindowState from
 * its own stack and opens the editor before anything is shown. From then on windowProc is in
 * charge: one timer passes idle calls to the editor, and an optional second one takes the
 * screenshot and posts WM_CLOSE. Closing leads through closeEditor and DestroyWindow to
 * WM_DESTROY, whose quit message ends the loop.
 */
#include "tools/standalone/host_window.h"

#include "tools/host/vst_host.h"
#include "tools/standalone/window_capture.h"

#include <cmath>

namespace standalone {

namespace {

constexpr char kClassName[] = "ztStandaloneHostWindow";
constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT_PTR kDeadlineTimer = 2;
// Hosts call the editor's idle some 20 to 30 times a second; 40 ms keeps
// parameter changes from the host visible without busy redrawing.
constexpr UINT kIdlePeriodMs = 40;
// The size of the empty frame when the plug-in has no editor.
constexpr int kNoEditorWidth = 320;
constexpr int kNoEditorHeight = 120;
// There is no sizing border or maximise box, so the user cannot pull the frame away from the
// editor's size. WS_CLIPCHILDREN stops the frame from painting over the editor.
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Borrows all its pointers from runHostWindow, whose message loop outlasts the window in normal
// closing.
struct WindowState {
    host::HostedPlugin* plugin = nullptr;
    const HostWindowSettings* settings = nullptr;
    HostWindowResult* result = nullptr;
    bool editorOpen = false;
};

// Null for messages sent during CreateWindowExA, before the state is attached; windowProc passes
// those to the default handler.
WindowState* stateOf(HWND window)
{
    return reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Returns false when the plug-in declines, supplies no rectangle or reports an empty one. The size
// comes from differences, so the rectangle need not start at 0, 0.
bool editorRect(host::HostedPlugin* plugin, int* width, int* height)
{
    vst::ERect* rect = nullptr;
    if (!plugin->dispatch(vst::effEditGetRect, 0, 0, &rect) || !rect)
        return false;
    *width = rect->right - rect->left;
    *height = rect->bottom - rect->top;
    return *width > 0 && *height > 0;
}

void sizeClientTo(HWND window, int width, int height)
{
    // The adjusted rectangle grows outwards from the client area, so left and top can turn
    // negative and the outer size is again a difference. The style must match the one the window
    // was created with.
    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void openEditor(HWND window, WindowState* state)
{
    HostWindowResult* result = state->result;
    host::HostedPlugin* plugin = state->plugin;
    // Without an editor, editorOpen stays false and the reported editor size stays 0.
    if (!(plugin->effect()->flags & vst::effFlagsHasEditor)) {
        sizeClientTo(window, kNoEditorWidth, kNoEditorHeight);
        return;
    }
    // A host on a scaled display tells the editor its content scale; the
    // frame then follows the size the editor asks for.
    if (state->settings->scalePercent > 0)
        plugin->dispatch(vst::effVendorSpecific, vst::kContentScaleIndex, vst::kContentScaleValue,
                         nullptr, state->settings->scalePercent / 100.0f);
    // Installed before the editor opens, so that a size request made during opening already
    // reaches the frame.
    plugin->onSizeWindow = [window](int width, int height) { sizeClientTo(window, width, height); };
    // The rectangle is asked for before opening, to size the frame the editor
    // is built in, and again afterwards: some editors know their size only
    // once they are open.
    int width = 0, height = 0;
    if (editorRect(plugin, &width, &height))
        sizeClientTo(window, width, height);
    state->editorOpen = plugin->dispatch(vst::effEditOpen, 0, 0, window) != 0;
    if (editorRect(plugin, &width, &height)) {
        result->editorWidth = width;
        result->editorHeight = height;
        sizeClientTo(window, width, height);
    }
}

// Reached from both WM_CLOSE and WM_DESTROY; the flag makes the second call do nothing.
void closeEditor(WindowState* state)
{
    if (!state->editorOpen)
        return;
    state->plugin->dispatch(vst::effEditClose);
    state->plugin->onSizeWindow = nullptr;
    state->editorOpen = false;
}

void onDeadline(HWND window, WindowState* state)
{
    // A window timer repeats until it is killed, so without this the deadline could fire again.
    KillTimer(window, kDeadlineTimer);
    const std::string& path = state->settings->screenshotPath;
    if (!path.empty())
        state->result->screenshotSaved = saveClientBitmap(window, path, &state->result->error);
    // Posting WM_CLOSE takes the same route as a user closing the window, and does so whether or
    // not the screenshot was saved.
    PostMessageA(window, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = stateOf(window);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_TIMER:
        if (wParam == kIdleTimer && state->editorOpen)
            state->plugin->dispatch(vst::effEditIdle);
        else if (wParam == kDeadlineTimer)
            onDeadline(window, state);
        return 0;
    case WM_CLOSE:
        // The editor goes before its frame, so that it never outlives the
        // window it was built in.
        KillTimer(window, kIdleTimer);
        closeEditor(state);
        DestroyWindow(window);
        return 0;
    // Repeats the clean-up for a window destroyed without WM_CLOSE. The child windows still exist
    // at this point, so the editor can still be closed in order.
    case WM_DESTROY:
        KillTimer(window, kIdleTimer);
        KillTimer(window, kDeadlineTimer);
        closeEditor(state);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool registerWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    // A system colour used as a class brush is passed as its index plus 1.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    // A class left registered from before counts as success.
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

HostWindowResult runHostWindow(host::HostedPlugin* plugin, const HostWindowSettings& settings)
{
    HostWindowResult result;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registerWindowClass(instance)) {
        result.error = "cannot register the window class";
        return result;
    }
    HWND window = CreateWindowExA(0, kClassName, settings.title.c_str(), kWindowStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, kNoEditorWidth, kNoEditorHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) {
        result.error = "cannot create the host window";
        return result;
    }
    WindowState state;
    state.plugin = plugin;
    state.settings = &settings;
    state.result = &result;
    // Must precede openEditor and the timers, since windowProc ignores the timers and the clean-up
    // until it finds the state.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));

    openEditor(window, &state);
    RECT client = {};
    // Measured after the editor has opened, so the result shows whether the frame really took on
    // the editor's size.
    GetClientRect(window, &client);
    result.clientWidth = client.right - client.left;
    result.clientHeight = client.bottom - client.top;

    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetTimer(window, kIdleTimer, kIdlePeriodMs, nullptr);
    // A value of 2.5 seconds becomes a 2500 ms timer; 0 sets none and leaves closing to the user.
    if (settings.seconds > 0.0)
        SetTimer(window, kDeadlineTimer, static_cast<UINT>(std::lround(settings.seconds * 1000.0)),
                 nullptr);

    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error, and both end the loop. The null window
    // argument also admits messages for the editor's own windows on this thread.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    UnregisterClassA(kClassName, instance);
    return result;
}

} // namespace standalone
