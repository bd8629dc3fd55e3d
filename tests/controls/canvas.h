// A memory device context on a 32-bit top-down section whose pixels the tests
// set and read directly, as COLORREF values (0x00BBGGRR).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// Owns the device context and the section; the pixel memory belongs to the section and goes with
// it.
class Canvas {
public:
    Canvas(int width, int height) : width(width), height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts row 0 at the top, so y * width + x finds a pixel; 32-bit rows
        // need no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        memory = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = SelectObject(memory, section);
        pixels = static_cast<std::uint32_t*>(bits);
    }
    ~Canvas()
    {
        // The section has to leave the context first, because GDI does not delete a bitmap that is
        // still selected.
        SelectObject(memory, previous);
        DeleteObject(section);
        DeleteDC(memory);
    }
    // A copy would release the same handles twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return memory; }

    COLORREF at(int x, int y) const
    {
        // GDI may batch drawing calls; flushing completes them before the memory is touched
        // directly.
        GdiFlush();
        std::uint32_t value = pixels[y * width + x];
        // The section keeps red in bits 16 to 23, COLORREF in the low byte: a stored 0x00FF0000
        // returns as 0x000000FF, pure red.
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }
    void set(int x, int y, COLORREF colour)
    {
        GdiFlush();
        pixels[y * width + x] =
            (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }
    void fill(COLORREF colour)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                set(x, y, colour);
    }
    // Copies a bitmap's top-left corner in.
    void drawBitmap(HBITMAP bitmap)
    {
        // The bitmap must not be selected into another context at this time, or SelectObject
        // fails.
        HDC source = CreateCompatibleDC(memory);
        HGDIOBJ old = SelectObject(source, bitmap);
        BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }

    const int width;
    const int height;

private:
    HDC memory;
    HBITMAP section;
    HGDIOBJ previous;
    std::uint32_t* pixels;
};

// A screen-compatible bitmap (as the skin is) whose pixel (x, y) is
// colourAt(x, y).
template <class ColourAt> HBITMAP makeScreenBitmap(int width, int height, ColourAt colourAt)
{
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.set(x, y, colourAt(x, y));
    // The screen's context sets the colour format; a new memory context holds a monochrome bitmap
    // and would yield a monochrome one.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC target = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(target, bitmap);
    BitBlt(target, 0, 0, width, height, canvas.dc(), 0, 0, SRCCOPY);
    // Deselected so that the caller can select the bitmap elsewhere; the caller also has to delete
    // it.
    SelectObject(target, old);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
