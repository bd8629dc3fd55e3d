// Small GDI drawing helpers shared by the controls.
#pragma once

#include <windows.h>

// Copies the width x height part at (sourceX, sourceY) of `bitmap` to (x, y),
// leaving the destination as it is wherever the bitmap's pixel is `key`.
void drawKeyedBitmap(HDC dc, int x, int y, HBITMAP bitmap, int sourceX, int sourceY, int width,
                     int height, COLORREF key);

// A solid one-pixel line from (x1, y1) towards (x2, y2), the end point itself
// not drawn.
void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);

// `count` one-pixel lines, each the one before moved by (stepX, stepY): a
// line of that width. A count of 1 (or less) is drawLine.
void drawParallelLines(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int count,
                       int stepX, int stepY);

// A horizontal or vertical line `width` pixels wide, growing down or right.
void drawWideLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width);

// The four edges of `frame`: top and left on its first row and column,
// bottom and right on its last (right and bottom are exclusive).
void drawFrame(HDC dc, const RECT& frame, COLORREF colour);
void drawBevelFrame(HDC dc, const RECT& frame, COLORREF topLeft, COLORREF bottomRight);
// The same, `width` pixels wide, growing inward from the frame's edges.
void drawWideBevelFrame(HDC dc, const RECT& frame, COLORREF topLeft, COLORREF bottomRight,
                        int width);

// The window's rectangle in its parent's client coordinates.
RECT childRectInParent(HWND window);

// Colour depth of the screen; several controls pick plainer colours at 8 bits
// per pixel or fewer.
int screenBitsPerPixel();
