// A display control in a real top-level window, driven with the mouse
// messages the system would send, for the tests of the two graphic displays.
#pragma once

#include "controls/control_classes.h"
#include "tests/controls/canvas.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

// One posted notification as the parent found it in its queue.
struct Notice {
    UINT message;
    int id;
    int code; // high word of the first parameter
    int value;
};

inline bool operator==(const Notice& a, const Notice& b)
{
    return a.message == b.message && a.id == b.id && a.code == b.code && a.value == b.value;
}

inline void PrintTo(const Notice& notice, std::ostream* out)
{
    *out << "{" << notice.message << ", id " << notice.id << ", code " << notice.code << ", "
         << notice.value << "}";
}

constexpr COLORREF kTestSkinColour = 0x404040;
constexpr int kTestControlId = 10021;

class DisplayWindow {
public:
    DisplayWindow(const char* className, int width, int height)
    {
        registerControlClasses(GetModuleHandleA(nullptr));
        registerParentClass();
        skin = makeScreenBitmap(400, 300, [](int, int) { return kTestSkinColour; });
        parent =
            CreateWindowExA(0, "ztDisplayTestParent", "displays", WS_POPUP | WS_VISIBLE, 60, 40,
                            300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        control = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, 20, 30, width, height,
                                  parent, reinterpret_cast<HMENU>(kTestControlId),
                                  GetModuleHandleA(nullptr), skin);
        SetForegroundWindow(parent);
        pumpAll();
    }
    ~DisplayWindow()
    {
        DestroyWindow(parent);
        DeleteObject(skin);
        unregisterControlClasses(GetModuleHandleA(nullptr));
    }
    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;

    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return SendMessageA(control, message, wParam, lParam);
    }

    // The pointer comes to rest over (x, y): the system moves the cursor and
    // asks the control for its shape. Returns the cursor it chose. The
    // pointer is shared by every program on the display, and other tests
    // running at the same time move it too, so the question is asked again
    // until the pointer stayed where it was put throughout.
    HCURSOR hover(int x, int y)
    {
        POINT target = {x, y};
        ClientToScreen(control, &target);
        for (int attempt = 0; attempt < 200; ++attempt) {
            SetCursorPos(target.x, target.y);
            pumpAll(); // whatever the move itself queued, before the control is asked
            if (!pointerIsAt(target))
                continue;
            send(WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            HCURSOR chosen = GetCursor();
            if (pointerIsAt(target))
                return chosen;
        }
        ADD_FAILURE() << "the pointer did not stay at " << x << ", " << y;
        return nullptr;
    }
    void press(int x, int y) { send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void doubleClick(int x, int y) { send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y)); }
    void move(int x, int y) { send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void release(int x, int y) { send(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

    // The notifications posted to the parent so far, in order. Only the
    // given message range is taken, so that no mouse message is dispatched
    // in the middle of a drag.
    std::vector<Notice> takeNotices(UINT first, UINT last)
    {
        std::vector<Notice> notices;
        MSG posted;
        while (PeekMessageA(&posted, parent, first, last, PM_REMOVE))
            notices.push_back({posted.message, LOWORD(posted.wParam),
                               static_cast<short>(HIWORD(posted.wParam)),
                               static_cast<int>(posted.lParam)});
        return notices;
    }

    // What the window shows now, read from its own device context.
    void capture(Canvas& canvas) const
    {
        HDC dc = GetDC(control);
        BitBlt(canvas.dc(), 0, 0, canvas.width, canvas.height, dc, 0, 0, SRCCOPY);
        ReleaseDC(control, dc);
    }

    HCURSOR moduleCursor(int id) const
    {
        return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    }

    // Dispatches what is queued, except input from the real mouse: the
    // tests drive the control with the messages they send, and the shared
    // pointer may pass over the window when other programs move it.
    static void pumpAll()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST)
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    HWND parent = nullptr;
    HWND control = nullptr;
    HBITMAP skin = nullptr;

private:
    static bool pointerIsAt(POINT target)
    {
        POINT now = {};
        return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
    }
    static void registerParentClass()
    {
        WNDCLASSA record = {};
        record.lpfnWndProc = DefWindowProcA;
        record.hInstance = GetModuleHandleA(nullptr);
        record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        record.lpszClassName = "ztDisplayTestParent";
        RegisterClassA(&record);
    }
};
