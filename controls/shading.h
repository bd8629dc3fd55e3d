// Multiplicative shading of the graphic displays.
#pragma once

#include <windows.h>

// Multiplies each colour channel of the width x height area at (x, y) by the
// blue byte s of the shading bitmap's pixel at the same place in its top-left
// corner: channel becomes (channel * s + 1) >> 8.
void shadeArea(HDC dc, int x, int y, int width, int height, HBITMAP shading);
