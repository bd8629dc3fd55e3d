/*
 * Draws bitmaps with one colour left out, and lines and bevelled frames, into a device context the
 * caller supplies. The line and frame functions all end in drawLine, which puts back the pen and
 * pen colour it found, so calls can follow each other in any order. The keyed copy instead builds
 * its picture in scratch surfaces and touches the destination once, at the end. Two further
 * helpers only answer questions about window position and screen depth.
 */
#include "controls/drawing.h"

#include "controls/paint_scratch.h"

#include <initializer_list>

void drawKeyedBitmap(HDC dc, int x, int y, HBITMAP bitmap, int sourceX, int sourceY, int width,
                     int height, COLORREF key)
{
    if (!bitmap || width <= 0 || height <= 0)
        return;
    SelectedBitmap selected(bitmap);
    if (!selected.valid())
        return;
    HDC source = selected.dc();
    {
        ScratchSurface mask(ScratchKind::Mono, width, height);
        ScratchSurface result(ScratchKind::Screen, width, height);
        ScratchSurface part(ScratchKind::Screen, width, height);
        if (mask.valid() && result.valid() && part.valid()) {
            // Key pixels become white (1) in the mask, all others black.
            SetBkColor(source, key);
            BitBlt(mask.dc(), 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
            // The mask's 1 bits turn into the background colour of the colour
            // context it is combined into, its 0 bits into the text colour.
            for (HDC colour : {result.dc(), part.dc()}) {
                SetBkColor(colour, RGB(255, 255, 255));
                SetTextColor(colour, RGB(0, 0, 0));
            }
            BitBlt(result.dc(), 0, 0, width, height, dc, x, y, SRCCOPY);
            // White mask bits keep the destination's pixel and black ones clear it, leaving black
            // holes where the bitmap will show.
            BitBlt(result.dc(), 0, 0, width, height, mask.dc(), 0, 0, SRCAND);
            BitBlt(part.dc(), 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
            // Keeps the bitmap's pixel only where the mask is black: a key pixel becomes 0, so the
            // OR below adds nothing to the destination's pixel there, and any other pixel is ORed
            // into a black hole unchanged.
            BitBlt(part.dc(), 0, 0, width, height, mask.dc(), 0, 0, 0x00220326 /* DSna */);
            BitBlt(result.dc(), 0, 0, width, height, part.dc(), 0, 0, SRCPAINT);
            BitBlt(dc, x, y, width, height, result.dc(), 0, 0, SRCCOPY);
        }
    }
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    // The context's own pen takes the colour: a pen made for each line cost
    // more than the line.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DC_PEN));
    COLORREF previousColour = SetDCPenColor(dc, colour);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SetDCPenColor(dc, previousColour);
    SelectObject(dc, previous);
}

void drawParallelLines(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int count,
                       int stepX, int stepY)
{
    for (int line = 0; line < (count < 1 ? 1 : count); ++line)
        drawLine(dc, x1 + line * stepX, y1 + line * stepY, x2 + line * stepX, y2 + line * stepY,
                 colour);
}

void drawWideLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width)
{
    bool vertical = x1 == x2;
    // A vertical line at x 10 with width 3 covers columns 10, 11 and 12; any line that is not
    // exactly vertical is repeated downwards.
    drawParallelLines(dc, x1, y1, x2, y2, colour, width, vertical ? 1 : 0, vertical ? 0 : 1);
}

void drawWideBevelFrame(HDC dc, const RECT& frame, COLORREF topLeft, COLORREF bottomRight,
                        int width)
{
    RECT ring = frame;
    for (int step = 0; step < (width < 1 ? 1 : width); ++step) {
        drawBevelFrame(dc, ring, topLeft, bottomRight);
        InflateRect(&ring, -1, -1);
    }
}

void drawBevelFrame(HDC dc, const RECT& frame, COLORREF topLeft, COLORREF bottomRight)
{
    drawLine(dc, frame.left, frame.top, frame.right, frame.top, topLeft);
    drawLine(dc, frame.left, frame.top, frame.left, frame.bottom, topLeft);
    // With a bottom of 5 the last row is 4. Drawn after the top and left edges, these two take
    // over the top right and bottom left corners.
    drawLine(dc, frame.left, frame.bottom - 1, frame.right, frame.bottom - 1, bottomRight);
    drawLine(dc, frame.right - 1, frame.top, frame.right - 1, frame.bottom, bottomRight);
}

void drawFrame(HDC dc, const RECT& frame, COLORREF colour)
{
    drawBevelFrame(dc, frame, colour, colour);
}

RECT childRectInParent(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The rectangle is converted as two points, its top left and bottom right corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int screenBitsPerPixel()
{
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits;
}
