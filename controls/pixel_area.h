// A copy of an area of a device context as 32-bit top-down pixels (blue,
// green, red, unused), the common ground of the per-pixel drawing helpers.
#pragma once

#include "controls/paint_scratch.h"

#include <windows.h>

#include <cstdint>

class PixelArea {
public:
    // Borrows the pixels; valid() tells whether that worked.
    PixelArea(int width, int height);

    bool valid() const { return surface.pixels() != nullptr; }
    HDC dc() const { return surface.dc(); }
    std::uint8_t* row(int y) const
    {
        return surface.pixels() + static_cast<std::size_t>(y) * surface.stride();
    }

    void copyFrom(HDC source, int x, int y) const;
    void copyTo(HDC target, int x, int y) const;

private:
    int width;
    int height;
    ScratchSurface surface;
};
