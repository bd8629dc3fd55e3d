/*
 * Takes a picture of a window's client area and stores it as a BMP file. saveClientBitmap brings
 * the window up to date, copies its pixels into a DIB section whose memory the program can
 * address, makes them opaque and hands them to writeBmp. Both functions use the same layout, 32
 * bits a pixel with the top row first, so the pixels go to disk without conversion.
 */
#include "tools/standalone/window_capture.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace standalone {

namespace {

bool writeBmp(const std::string& path, int width, int height, const void* pixels,
              std::string* error)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = -height; // top-down rows, as the DIB holds them
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    // Rows of 4-byte pixels already meet the BMP rule that a row's length is a multiple of 4, so
    // no padding is counted. 800 by 600 gives 1920000 bytes.
    DWORD pixelBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    info.biSizeImage = pixelBytes;

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    // The pixels follow the two headers directly, at 14 + 40 = 54.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + pixelBytes;

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    bool written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                   std::fwrite(&info, sizeof(info), 1, out) == 1 &&
                   std::fwrite(pixels, pixelBytes, 1, out) == 1;
    // fclose stands first so that it runs even after a failed write. It also flushes buffered
    // data, so its result decides whether the file is complete.
    written = std::fclose(out) == 0 && written;
    if (!written)
        *error = "writing " + path + " failed";
    return written;
}

} // namespace

bool saveClientBitmap(HWND window, const std::string& path, std::string* error)
{
    RECT client = {};
    GetClientRect(window, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    // client starts zeroed, so a failed GetClientRect ends here too.
    if (width <= 0 || height <= 0) {
        *error = "the window has no client area";
        return false;
    }
    // Everything that is due to be painted is painted first, so the copy
    // shows the window as the user sees it.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (memoryDc && dib && bits) {
        HGDIOBJ previous = SelectObject(memoryDc, dib);
        ok = BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY | CAPTUREBLT) != 0;
        // A bitmap must not be selected into a device context when it is deleted, so the old one
        // goes back first.
        SelectObject(memoryDc, previous);
        // GDI may batch its calls; the flush makes sure the copy has finished before bits is
        // accessed directly.
        GdiFlush();
        if (ok) {
            // The copy leaves the unused fourth byte as it finds it; an opaque
            // alpha keeps viewers that honour it from showing a blank image.
            auto* pixel = static_cast<unsigned char*>(bits);
            for (int i = 0; i < width * height; ++i)
                pixel[4 * i + 3] = 0xFF;
            ok = writeBmp(path, width, height, bits, error);
        } else {
            *error = "copying the window's pixels failed";
        }
    } else {
        *error = "no memory bitmap for the copy";
    }
    if (dib)
        DeleteObject(dib);
    if (memoryDc)
        DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return ok;
}

} // namespace standalone
