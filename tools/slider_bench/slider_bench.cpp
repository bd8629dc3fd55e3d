// Prints the cost of slider repaints: 1 000 position changes that each repaint
// at once, as the editor's refresh does, on the editor's 154 x 20 slider with
// a skin, groove, ticks and a thumb strip made here.
#include "controls/control_classes.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Paints bands 4 pixels high whose red value climbs from 90 to 146 and starts again every 60 rows.
// The caller owns the returned bitmap and must delete it.
HBITMAP makeSkin(int width, int height)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    HBITMAP skin = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, skin);
    for (int y = 0; y < height; y += 4) {
        RECT band = {0, y, width, y + 4};
        HBRUSH brush = CreateSolidBrush(RGB(90 + y % 60, 100, 110));
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return skin;
}

// A grey thumb with a soft, partly transparent rim.
std::vector<std::uint8_t> makeThumb(int width, int height)
{
    std::vector<std::uint8_t> strip;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool rim = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Four bytes per pixel, row after row, so the 29 x 16 thumb takes 1856 bytes.
            strip.insert(strip.end(), {200, 200, 200, static_cast<std::uint8_t>(rim ? 128 : 0)});
        }
    return strip;
}

double millisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

} // namespace

int main()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registerControlClasses(instance)) {
        std::fprintf(stderr, "could not register the control classes\n");
        return 1;
    }
    WNDCLASSA panelClass = {};
    panelClass.lpfnWndProc = DefWindowProcA;
    panelClass.hInstance = instance;
    panelClass.lpszClassName = "ztBenchPanel";
    RegisterClassA(&panelClass);
    HWND panel = CreateWindowExA(0, "ztBenchPanel", "", WS_POPUP | WS_VISIBLE, 0, 0, 428, 453,
                                 nullptr, nullptr, instance, nullptr);
    HBITMAP skin = makeSkin(428, 453);
    std::vector<std::uint8_t> thumb = makeThumb(29, 16);
    HWND slider = CreateWindowExA(0, kSliderClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 40, 100,
                                  154, 20, panel, reinterpret_cast<HMENU>(10000), instance, skin);
    if (!panel || !slider) {
        std::fprintf(stderr, "could not create the windows\n");
        return 1;
    }
    SendMessageA(slider, SLM_SETTICKSTEP, 20, 0);
    SendMessageA(slider, SLM_SETTICKOFFSET, 1, 0);
    // The vector lives until main returns, so the pointer stays valid for as long as the slider
    // exists.
    SendMessageA(slider, SLM_SETTHUMB, reinterpret_cast<WPARAM>(thumb.data()), 0);
    SendMessageA(slider, SLM_SETRANGE, static_cast<WPARAM>(-361), 60);
    UpdateWindow(panel);

    constexpr int kRepaints = 1000;
    for (int round = 0; round < 3; ++round) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        // Positions run from -361 to 59 and wrap after 421 steps. Neighbouring messages therefore
        // always carry different values, also across rounds, where -204 is followed by -361.
        for (int i = 0; i < kRepaints; ++i)
            SendMessageA(slider, SLM_SETPOS, static_cast<WPARAM>(-361 + i % 421), 1);
        // GDI may batch drawing calls, so the flush brings the work still queued into the measured
        // time.
        GdiFlush();
        double total = millisecondsSince(start);
        std::printf("slider: %d repaints in %.1f ms, %.3f ms each\n", kRepaints, total,
                    total / kRepaints);
    }

    // Destroying the panel also destroys its child slider. That has to come before the skin is
    // deleted and the classes are unregistered, since a class with a living window cannot be
    // unregistered.
    DestroyWindow(panel);
    DeleteObject(skin);
    unregisterControlClasses(instance);
    return 0;
}
