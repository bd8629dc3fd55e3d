/*
 * Copies an area between a device context and borrowed pixels that can be edited in memory.
 */
#include "controls/pixel_area.h"

PixelArea::PixelArea(int width, int height)
    : width(width), height(height), surface(ScratchKind::Pixels, width, height)
{
}

void PixelArea::copyFrom(HDC source, int x, int y) const
{
    BitBlt(dc(), 0, 0, width, height, source, x, y, SRCCOPY);
    // GDI may batch the blit; without the flush, row() could still show the old pixels.
    GdiFlush();
}

void PixelArea::copyTo(HDC target, int x, int y) const
{
    GdiFlush();
    BitBlt(target, x, y, width, height, dc(), 0, 0, SRCCOPY);
}
