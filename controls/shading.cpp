/*
 * Copies the target area and the shading bitmap into two equally sized pixel buffers, scales the
 * first by the second in memory, then writes it back.
 */
#include "controls/shading.h"

#include "controls/pixel_area.h"

void shadeArea(HDC dc, int x, int y, int width, int height, HBITMAP shading)
{
    if (width <= 0 || height <= 0 || !shading)
        return;
    PixelArea area(width, height);
    PixelArea shade(width, height);
    if (!area.valid() || !shade.valid())
        return;
    {
        SelectedBitmap shadingDc(shading);
        if (!shadingDc.valid())
            return;
        shade.copyFrom(shadingDc.dc(), 0, 0);
    }
    area.copyFrom(dc, x, y);

    for (int row = 0; row < height; ++row) {
        std::uint8_t* target = area.row(row);
        const std::uint8_t* factor = shade.row(row);
        for (int column = 0; column < width; ++column, target += 4, factor += 4) {
            int s = factor[0];
            // At s = 128 a channel of 200 becomes 25601 >> 8 = 100; even s = 255 takes 255 down to
            // 254. The fourth byte stays as copied.
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = static_cast<std::uint8_t>((target[channel] * s + 1) >> 8);
        }
    }
    area.copyTo(dc, x, y);
}
