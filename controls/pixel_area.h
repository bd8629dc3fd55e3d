// A copy of an area of a device context as 32-bit top-down pixels (blue,
// green, red, unused), the common ground of the per-pixel drawing helpers.
#pragma once

#include <windows.h>

#include <cstdint>

class PixelArea {
public:
    // Allocates the pixels; valid() tells whether that worked.
    PixelArea(HDC reference, int width, int height);
    ~PixelArea();
    PixelArea(const PixelArea&) = delete;
    PixelArea& operator=(const PixelArea&) = delete;

    bool valid() const { return pixels != nullptr; }
    HDC dc() const { return memory; }
    std::uint8_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * width * 4; }

    void copyFrom(HDC source, int x, int y) const;
    void copyTo(HDC target, int x, int y) const;

private:
    int width;
    int height;
    HDC memory = nullptr;
    HBITMAP section = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint8_t* pixels = nullptr;
};
