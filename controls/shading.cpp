#include "controls/shading.h"

#include "controls/pixel_area.h"

void shadeArea(HDC dc, int x, int y, int width, int height, HBITMAP shading)
{
    if (width <= 0 || height <= 0 || !shading)
        return;
    PixelArea area(dc, width, height);
    PixelArea shade(dc, width, height);
    if (!area.valid() || !shade.valid())
        return;
    area.copyFrom(dc, x, y);
    HDC shadingDc = CreateCompatibleDC(dc);
    if (!shadingDc)
        return;
    HGDIOBJ previous = SelectObject(shadingDc, shading);
    shade.copyFrom(shadingDc, 0, 0);
    SelectObject(shadingDc, previous);
    DeleteDC(shadingDc);

    for (int row = 0; row < height; ++row) {
        std::uint8_t* target = area.row(row);
        const std::uint8_t* factor = shade.row(row);
        for (int column = 0; column < width; ++column, target += 4, factor += 4) {
            int s = factor[0];
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = static_cast<std::uint8_t>((target[channel] * s + 1) >> 8);
        }
    }
    area.copyTo(dc, x, y);
}
