// Photographs the Preset Manager on a library of several banks, for the
// README: opens the editor in a host window, opens the Manager from the
// preset menu with a preset of a bank selected, and saves the dialog's
// window as a 32-bit BMP (tools/manager_screenshot.sh converts it).
//   manager_screenshot OUTPUT.bmp
#include "tests/editor/manager_fixture.h"

#include <cstdio>

using namespace manager_test;

namespace {

bool saveWindowBitmap(HWND window, const char* path)
{
    RECT place;
    GetWindowRect(window, &place);
    int width = place.right - place.left, height = place.bottom - place.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Icons leave alpha in the fourth byte and GDI leaves 0 there: make
    // every pixel opaque, or converters read most of the picture as clear.
    auto* pixel = static_cast<unsigned char*>(pixels);
    for (int index = 0; index < width * height; ++index)
        pixel[index * 4 + 3] = 0xFF;

    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + static_cast<DWORD>(width * height * 4);
    FILE* file = std::fopen(path, "wb");
    bool written = file && std::fwrite(&header, sizeof header, 1, file) == 1 &&
                   std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file) == 1 &&
                   std::fwrite(pixels, 4, static_cast<size_t>(width * height), file) ==
                       static_cast<size_t>(width * height);
    if (file)
        std::fclose(file);
    DeleteObject(bitmap);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: manager_screenshot OUTPUT.bmp\n");
        return 2;
    }
    RegisteredLibrary library;
    std::vector<Record> records = severalBanks();
    records.push_back({3, "Cathedral", "Halls", dataWith(100, 220)});
    records.push_back({3, "Vocal Plate", "Plates", dataWith(35, 14)});
    records.push_back({3, "Drum Room", "Rooms", dataWith(25, 7)});
    library.write(records);
    EditorHost host;
    if (!host.openEditor()) {
        std::fprintf(stderr, "manager_screenshot: the editor did not open\n");
        return 1;
    }
    bool saved = false;
    DialogScript script([&] { host.closeEditor(); });
    script.onManager([](HWND manager) {
        HWND control = tree::of(manager);
        for (const char* bank : {"halls", "Plates"})
            SendMessageA(control, TVM_EXPAND, TVE_EXPAND,
                         reinterpret_cast<LPARAM>(tree::find(manager, {bank})));
        tree::select(manager, {"halls", "Cathedral"});
        SetForegroundWindow(manager);
        RedrawWindow(manager, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    // Half a second of ticks lets everything paint before the picture.
    int ticks = 0;
    script.step([&] { return ++ticks > 50 ? DialogScript::manager() : nullptr; },
                [&](HWND manager) {
                    saved = saveWindowBitmap(manager, argv[1]);
                    press(manager, ZT_CONTROL_CANCEL_CHANGES);
                });
    chooseNextMenuItem(1);
    SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(ControlId::PresetButton, PBN_PRESSED),
                 reinterpret_cast<LPARAM>(host.control(ControlId::PresetButton)));
    host.closeEditor();
    return saved && !script.timedOut ? 0 : 1;
}
