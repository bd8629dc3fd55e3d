#include "controls/pixel_area.h"

PixelArea::PixelArea(HDC reference, int width, int height) : width(width), height(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    memory = CreateCompatibleDC(reference);
    if (!memory)
        return;
    void* bits = nullptr;
    section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return;
    previous = SelectObject(memory, section);
    pixels = static_cast<std::uint8_t*>(bits);
}

PixelArea::~PixelArea()
{
    if (previous)
        SelectObject(memory, previous);
    if (section)
        DeleteObject(section);
    if (memory)
        DeleteDC(memory);
}

void PixelArea::copyFrom(HDC source, int x, int y) const
{
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    GdiFlush();
}

void PixelArea::copyTo(HDC target, int x, int y) const
{
    GdiFlush();
    BitBlt(target, x, y, width, height, memory, 0, 0, SRCCOPY);
}
