/*
 * Mixes strip pixels with what a device context already shows. Both public functions end in one
 * loop, which copies the destination area into memory, tints and mixes it pixel by pixel, and
 * copies the whole area back. A strip pixel is four bytes: red, green, blue and transparency,
 * where 255 means the destination shows fully. The strip carries no size, so the caller's measures
 * must fit its data.
 */
#include "controls/strip_blend.h"

#include "controls/pixel_area.h"

#include <algorithm>

namespace {

struct Tint {
    int red;
    int green;
    int blue;
    int divisor;
};

// For a width of 10 the wide rim leaves columns 2 to 8 to the tint, the thin rim columns 1 to 7.
// An unknown mode tints everything.
bool tintReaches(int borderMode, int column, int row, int width, int height)
{
    switch (borderMode) {
    case kTintInsideWideRim:
        return column >= 2 && column <= width - 2 && row >= 2 && row <= height - 2;
    case kTintInsideThinRim:
        return column >= 1 && column <= width - 3 && row >= 1 && row <= height - 3;
    default:
        return true;
    }
}

// The limit matters because a multiplier may exceed the divisor: 240 * 255 / 235 is 260, which
// would wrap to 4 in a byte. The divisor must not be 0; blendStrip sees to that.
int tinted(int channel, int multiplier, int divisor)
{
    return std::min(255, channel * multiplier / divisor);
}

// The destination's share of the mix, 0..256: transparency 255 keeps the
// destination whole, 0 replaces it.
int destinationShare(int transparency, int opacityLimit)
{
    // Squeezes 0..255 into opacityLimit..255. With a limit of 192, transparency 0 becomes 192, 128
    // becomes 223 and 255 stays 255.
    if (opacityLimit != kStripOpaque)
        transparency = opacityLimit + (255 - opacityLimit) * transparency / 255;
    // Adding 1 turns 255 into 256, so that the shift by 8 in mix gives back the destination
    // exactly.
    return transparency > 0 ? transparency + 1 : 0;
}

int mix(int stripChannel, int destinationChannel, int share)
{
    return stripChannel + (((destinationChannel - stripChannel) * share) >> 8);
}

// Rows of `strip` start every `stripWidth` pixels; (sourceX, sourceY) is the
// strip pixel that lands on the area's top-left corner.
void blend(HDC dc, int x, int y, int width, int height, Strip strip, int sourceX, int sourceY,
           int stripWidth, int opacityLimit, const Tint* tint, int borderMode)
{
    if (width <= 0 || height <= 0 || !strip)
        return;
    PixelArea area(width, height);
    if (!area.valid())
        return;
    // The mix reads the destination, so it must be fetched before the loop.
    area.copyFrom(dc, x, y);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* target = area.row(row);
        const std::uint8_t* source =
            strip + (static_cast<std::size_t>(sourceY + row) * stripWidth + sourceX) * 4;
        for (int column = 0; column < width; ++column, target += 4, source += 4) {
            int red = source[0];
            int green = source[1];
            int blue = source[2];
            if (tint && tintReaches(borderMode, column, row, width, height)) {
                red = tinted(red, tint->red, tint->divisor);
                green = tinted(green, tint->green, tint->divisor);
                blue = tinted(blue, tint->blue, tint->divisor);
            }
            int share = destinationShare(source[3], opacityLimit);
            // The target bytes run blue, green, red, the reverse of the strip's, hence the crossed
            // indices.
            target[0] = static_cast<std::uint8_t>(mix(blue, target[0], share));
            target[1] = static_cast<std::uint8_t>(mix(green, target[1], share));
            target[2] = static_cast<std::uint8_t>(mix(red, target[2], share));
        }
    }
    area.copyTo(dc, x, y);
}

} // namespace

void blendStrip(HDC dc, int x, int y, int width, int height, Strip strip, int opacityLimit,
                std::uint32_t tint, int borderMode)
{
    // kLatchedTint splits into 255, 248, 120 over 235, so a grey of 200 becomes red 217, green
    // 211, blue 102.
    Tint factors = {static_cast<int>(tint & 0xFF), static_cast<int>((tint >> 8) & 0xFF),
                    static_cast<int>((tint >> 16) & 0xFF), static_cast<int>(tint >> 24)};
    // A divisor of 0 cannot tint anything; such a value counts as no tint.
    bool tinting = tint != 0 && factors.divisor != 0;
    blend(dc, x, y, width, height, strip, 0, 0, width, opacityLimit, tinting ? &factors : nullptr,
          borderMode);
}

void blendStripPart(HDC dc, int x, int y, int width, int height, Strip strip, int sourceX,
                    int sourceY, int stripWidth, int opacityLimit)
{
    blend(dc, x, y, width, height, strip, sourceX, sourceY, stripWidth > 0 ? stripWidth : width,
          opacityLimit, nullptr, kTintAll);
}
