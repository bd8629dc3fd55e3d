// A panel window as the editor makes it, for driving one control with real
// messages: the classes registered, a skin whose every pixel tells its
// position, strips made in code, a parent procedure that records what the
// controls tell it, and reading back what a control drew.
#pragma once

#include "controls/control_classes.h"
#include "controls/skin_bitmap.h"

#include "tests/controls/canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// What the panel received from its controls, with the message time current
// while it was handled (for sent notifications, that of the message that
// caused them).
struct Notification {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LONG time;
};

inline std::vector<Notification>& panelInbox()
{
    static std::vector<Notification> inbox;
    return inbox;
}

inline bool isControlNotification(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case SLN_CHANGED:
    case SLN_DBLCLK:
    case SLN_ENDCHANGE:
    case EFN_STEP:
    case EFN_TEXTREQUEST:
    case SIN_CLICKED:
        return true;
    }
    return false;
}

inline LRESULT CALLBACK recordingPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (isControlNotification(message)) {
        panelInbox().push_back({message, wParam, lParam, GetMessageTime()});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

inline COLORREF panelSkinColour(int x, int y)
{
    return RGB((3 * x) & 0xFF, (5 * y) & 0xFF, (x + 2 * y) & 0xFF);
}

// A strip of one colour and transparency.
inline std::vector<std::uint8_t> plainStrip(int width, int height, COLORREF colour,
                                            std::uint8_t transparency)
{
    std::vector<std::uint8_t> strip;
    for (int i = 0; i < width * height; ++i) {
        strip.push_back(GetRValue(colour));
        strip.push_back(GetGValue(colour));
        strip.push_back(GetBValue(colour));
        strip.push_back(transparency);
    }
    return strip;
}

// Each message waiting for this thread, dispatched; the times of the wheel
// messages among them are kept. Pointer movements are dropped: the system
// makes them of every SetCursorPos, and the tests send each movement they
// mean themselves, with the position they put the pointer at.
inline void pumpMessages(std::vector<LONG>* wheelTimes = nullptr)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_MOUSEMOVE)
            continue;
        if (wheelTimes && message.message == WM_MOUSEWHEEL)
            wheelTimes->push_back(static_cast<LONG>(message.time));
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class NotifyingPanel : public ::testing::Test {
protected:
    static constexpr int kPanelLeft = 100, kPanelTop = 80;
    static constexpr int kPanelWidth = 300, kPanelHeight = 200;
    static constexpr int kControlId = 10007;

    static HINSTANCE instance() { return GetModuleHandleA(nullptr); }

    void SetUp() override
    {
        ASSERT_TRUE(registerControlClasses(instance()));
        WNDCLASSA panelClass = {};
        panelClass.lpfnWndProc = recordingPanelProc;
        panelClass.hInstance = instance();
        panelClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        panelClass.lpszClassName = "ztRecordingPanel";
        RegisterClassA(&panelClass);
        panel =
            CreateWindowExA(0, "ztRecordingPanel", "", WS_POPUP | WS_VISIBLE, kPanelLeft, kPanelTop,
                            kPanelWidth, kPanelHeight, nullptr, nullptr, instance(), nullptr);
        ASSERT_NE(panel, nullptr);
        SetForegroundWindow(panel);
        SetFocus(panel);
        UpdateWindow(panel);
        skin = makeScreenBitmap(kPanelWidth, kPanelHeight, panelSkinColour);
        pumpMessages();
        panelInbox().clear();
    }

    void TearDown() override
    {
        DestroyWindow(panel);
        DeleteObject(skin);
        UnregisterClassA("ztRecordingPanel", instance());
        unregisterControlClasses(instance());
        pumpMessages();
        panelInbox().clear();
    }

    HWND createControl(const char* className, DWORD style, int x, int y, int width, int height,
                       int id = kControlId)
    {
        HWND control = CreateWindowExA(
            0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, panel,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance(), skin);
        EXPECT_NE(control, nullptr) << className;
        return control;
    }

    // The notifications so far, after the posted ones have arrived; the
    // record starts afresh.
    std::vector<Notification> takeNotifications(std::vector<LONG>* wheelTimes = nullptr)
    {
        pumpMessages(wheelTimes);
        std::vector<Notification> taken = panelInbox();
        panelInbox().clear();
        return taken;
    }

    static void readWindow(HWND window, Canvas& canvas)
    {
        HDC dc = GetDC(window);
        BitBlt(canvas.dc(), 0, 0, canvas.width, canvas.height, dc, 0, 0, SRCCOPY);
        ReleaseDC(window, dc);
    }

    // Covers the window's pixels with a colour no control draws, and
    // validates it, so that only a painting of the control's own removes it.
    static void paintOver(HWND window, COLORREF colour = RGB(255, 0, 255))
    {
        RECT client;
        GetClientRect(window, &client);
        HDC dc = GetDC(window);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
        ValidateRect(window, nullptr);
    }

    static bool stillPaintedOver(HWND window, COLORREF colour = RGB(255, 0, 255))
    {
        RECT client;
        GetClientRect(window, &client);
        Canvas canvas(client.right, client.bottom);
        readWindow(window, canvas);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.at(x, y) != colour)
                    return false;
        return true;
    }

    // The skin's colour under the control's client pixel (x, y).
    static COLORREF skinUnder(HWND control, int x, int y)
    {
        POINT at = {x, y};
        MapWindowPoints(control, GetParent(control), &at, 1);
        return panelSkinColour(at.x, at.y);
    }

    static Strip stripOf(const std::vector<std::uint8_t>& strip) { return strip.data(); }

    HWND panel = nullptr;
    HBITMAP skin = nullptr;
};
