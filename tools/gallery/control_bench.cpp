// Prints what the controls' frequent repaints cost: 1 000 meter updates
// (each applies the ballistics and repaints at once, as the editor's timer
// does four times per tick) and 1 000 push button repaints, on the
// plug-in's own skin and strips, in a real window. (The slider has a
// benchmark of its own.)
//
//   control_bench.exe [count]
#include "controls/control_classes.h"
#include "controls/skin_bitmap.h"
#include "resources/resource_ids.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

double seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

template <class Step> void measure(const char* what, int count, Step step)
{
    step(0); // the first painting makes what the later ones keep
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 1; i <= count; ++i)
        step(i);
    GdiFlush();
    QueryPerformanceCounter(&end);
    double total = seconds(start, end);
    std::printf("%-28s %6d x: %8.2f ms in all, %7.1f us each\n", what, count, total * 1e3,
                total * 1e6 / count);
}

HWND child(HWND parent, const char* className, DWORD style, int x, int y, int width, int height,
           HBITMAP skin)
{
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                           parent, nullptr, GetModuleHandleA(nullptr), skin);
}

} // namespace

int main(int argc, char** argv)
{
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (count <= 0)
        count = 1000;
    HMODULE module = GetModuleHandleA(nullptr);
    HBITMAP skin = loadSkinBitmap(module, ZT_BITMAP_SKIN, nullptr);
    registerControlClasses(module);
    HWND panel = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 428, 453, nullptr,
                                 nullptr, module, nullptr);

    HWND meter =
        child(panel, kMeterClass, kMeterVertical | kMeterBallistics, 352, 64, 12, 144, skin);
    SendMessageA(meter, MTM_SETSTRIPS,
                 reinterpret_cast<WPARAM>(loadStrip(module, ZT_STRIP_METER_UNLIT)),
                 reinterpret_cast<LPARAM>(loadStrip(module, ZT_STRIP_METER_LIT)));
    SendMessageA(meter, MTM_SETRANGE, static_cast<WPARAM>(-600), 0);
    // A level that moves every update, as music does.
    measure("meter update (MTM_SETLEVEL)", count, [&](int i) {
        SendMessageA(meter, MTM_SETLEVEL, static_cast<WPARAM>(-600 + (i * 37) % 620), 0);
    });

    HWND button = child(panel, kPushButtonClass, WS_TABSTOP, 306, 16, 76, 21, skin);
    SetWindowTextA(button, "Presets");
    SendMessageA(button, PBM_SETSTRIPS,
                 reinterpret_cast<WPARAM>(loadStrip(module, ZT_STRIP_WIDE_BUTTON)),
                 reinterpret_cast<LPARAM>(loadStrip(module, ZT_STRIP_WIDE_BUTTON_PRESSED)));
    measure("push button repaint", count,
            [&](int i) { SendMessageA(button, PBM_SETCHECK, i % 2, 1); });

    DestroyWindow(panel);
    unregisterControlClasses(module);
    DeleteObject(skin);
    return 0;
}
