/*
 * Composes a control's look off screen and shows it in one copy. Construction lays black and then
 * the skin into a borrowed surface, the caller draws over that, and destruction copies the result
 * to the target and hands it on for reuse.
 */
#include "controls/buffered_paint.h"

#include "controls/drawing.h"

void copySkinBehind(HDC dc, HWND window, HBITMAP skin, const RECT& area)
{
    if (!skin)
        return;
    SelectedBitmap skinDc(skin);
    if (!skinDc.valid())
        return;
    // With the window at (40, 10) in its parent, its own pixel (5, 0) comes from skin pixel (45,
    // 10).
    RECT placed = childRectInParent(window);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, skinDc.dc(),
           placed.left + area.left, placed.top + area.top, SRCCOPY);
}

BufferedPaint::BufferedPaint(HWND window, HBITMAP skin, HDC target)
    : window(window), target(target ? target : GetDC(window)), ownTarget(target == nullptr),
      keepInto(paintingToKeep(window))
{
    GetClientRect(window, &clientRect);
    // An empty client leaves memory null, so the destructor copies nothing yet still releases a
    // context fetched here.
    if (!this->target || clientRect.right <= 0 || clientRect.bottom <= 0)
        return;
    buffer.emplace(ScratchKind::Screen, clientRect.right, clientRect.bottom);
    memory = buffer->dc();
    if (!memory)
        return;
    // A borrowed bitmap still holds an earlier painting, which must not show
    // where there is no skin.
    PatBlt(memory, 0, 0, clientRect.right, clientRect.bottom, BLACKNESS);
    copySkinBehind(memory, window, skin, clientRect);
}

BufferedPaint::~BufferedPaint()
{
    if (memory) {
        BitBlt(target, 0, 0, clientRect.right, clientRect.bottom, memory, 0, 0, SRCCOPY);
        if (keepInto)
            keepInto->keep(memory, clientRect.right, clientRect.bottom);
    }
    buffer.reset();
    if (ownTarget && target)
        ReleaseDC(window, target);
}
