// A panel window as the editor makes one: the parent of the controls under
// test, with the classes registered, a skin whose every pixel tells its
// position, and a record, in order, of what the controls send or post to it.
#pragma once

#include "controls/control_classes.h"

#include "tests/controls/canvas.h"

#include <windows.h>

#include <vector>

struct PanelMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PanelMessage& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

class RecordingPanel {
public:
    static constexpr int kWidth = 200, kHeight = 200;

    RecordingPanel()
    {
        registerControlClasses(instance());
        WNDCLASSA panelClass = {};
        panelClass.lpfnWndProc = panelProc;
        panelClass.hInstance = instance();
        panelClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        panelClass.lpszClassName = "ztRecordingPanel";
        RegisterClassA(&panelClass);
        window = CreateWindowExA(0, "ztRecordingPanel", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                 kHeight, nullptr, nullptr, instance(), this);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetForegroundWindow(window);
        SetFocus(window);
        UpdateWindow(window);
        skin = makeScreenBitmap(kWidth, kHeight, skinColour);
    }
    ~RecordingPanel()
    {
        DestroyWindow(window);
        DeleteObject(skin);
        UnregisterClassA("ztRecordingPanel", instance());
        unregisterControlClasses(instance());
    }
    RecordingPanel(const RecordingPanel&) = delete;
    RecordingPanel& operator=(const RecordingPanel&) = delete;

    static HINSTANCE instance() { return GetModuleHandleA(nullptr); }

    static COLORREF skinColour(int x, int y) { return RGB(x, y, (x + y) & 0xFF); }

    HWND create(const char* className, DWORD style, int x, int y, int width, int height,
                const char* text = "", int id = 10000)
    {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                               height, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               instance(), skin);
    }

    // The mark of the pointer moves a test posts. The real pointer belongs
    // to the whole display, where other tests may move it, and its moves go
    // to a control that holds the mouse: the pump drops every unmarked move.
    static constexpr WPARAM kTestMove = 0x4000;

    // Delivers everything posted to this thread's windows.
    static void pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_MOUSEMOVE && !(message.wParam & kTestMove))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // The controls' notifications: command messages and the private ones.
    std::vector<PanelMessage> received;
    // What the panel answers to a private notification.
    LRESULT privateAnswer = 0;

    HWND window = nullptr;
    HBITMAP skin = nullptr;

private:
    static LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* panel = reinterpret_cast<RecordingPanel*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (panel && (message == WM_COMMAND || (message >= 2025 && message <= 2875))) {
            panel->received.push_back({message, wParam, lParam});
            return message == WM_COMMAND ? 0 : panel->privateAnswer;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

// The window's pixels as they are on the screen.
inline void readWindow(HWND window, Canvas& canvas)
{
    HDC dc = GetDC(window);
    BitBlt(canvas.dc(), 0, 0, canvas.width, canvas.height, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

// Covers the window with one colour without going through the control, and
// clears its update region: what the next read shows came from the control.
inline void coverWindow(HWND window, COLORREF colour)
{
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    ValidateRect(window, nullptr);
}

// A copy of a window's pixels as they are on the screen now.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[y * width + x]; }
};

inline Picture picture(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    Canvas canvas(client.right, client.bottom);
    readWindow(window, canvas);
    Picture result{client.right, client.bottom, {}};
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            result.pixels.push_back(canvas.at(x, y));
    return result;
}

inline bool hasUpdateRegion(HWND window)
{
    return GetUpdateRect(window, nullptr, FALSE) != FALSE;
}
