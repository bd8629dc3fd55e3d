#include "controls/buffered_paint.h"

#include "controls/drawing.h"

void copySkinBehind(HDC dc, HWND window, HBITMAP skin, const RECT& area)
{
    if (!skin)
        return;
    HDC skinDc = CreateCompatibleDC(dc);
    if (!skinDc)
        return;
    HGDIOBJ previous = SelectObject(skinDc, skin);
    RECT placed = childRectInParent(window);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, skinDc,
           placed.left + area.left, placed.top + area.top, SRCCOPY);
    SelectObject(skinDc, previous);
    DeleteDC(skinDc);
}

BufferedPaint::BufferedPaint(HWND window, HBITMAP skin, HDC target)
    : window(window), target(target ? target : GetDC(window)), ownTarget(target == nullptr)
{
    GetClientRect(window, &clientRect);
    if (!this->target || clientRect.right <= 0 || clientRect.bottom <= 0)
        return;
    bitmap = CreateCompatibleBitmap(this->target, clientRect.right, clientRect.bottom);
    if (bitmap)
        memory = CreateCompatibleDC(this->target);
    if (!memory)
        return;
    previous = SelectObject(memory, bitmap);
    copySkinBehind(memory, window, skin, clientRect);
}

BufferedPaint::~BufferedPaint()
{
    if (memory) {
        BitBlt(target, 0, 0, clientRect.right, clientRect.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (ownTarget && target)
        ReleaseDC(window, target);
}
