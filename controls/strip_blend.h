// Blending strips (per-pixel transparency) over what a device context holds.
#pragma once

#include "controls/skin_bitmap.h"

#include <cstdint>

// Opacity limit of an enabled control: the strip's own transparency.
constexpr int kStripOpaque = 255;

// Recolouring of a strip: bytes 0, 1, 2 are the red, green and blue
// multipliers, byte 3 their common divisor; 0 is no tint. This one turns a
// grey face warm yellow (the latched button, the slider thumb in use).
constexpr std::uint32_t kLatchedTint = 0xEB78F8FF;

// Which pixels the tint reaches: every one, or all but a rim (mode 1: two
// pixels at the left and top, one at the right and bottom; mode 2: one pixel
// at the left and top, two at the right and bottom).
enum TintBorder { kTintAll = 0, kTintInsideWideRim = 1, kTintInsideThinRim = 2 };

// Blends the whole strip of width x height pixels onto the area at (x, y).
// opacityLimit L < 255 makes every pixel at least L transparent.
void blendStrip(HDC dc, int x, int y, int width, int height, Strip strip, int opacityLimit,
                std::uint32_t tint, int borderMode);

// Blends the width x height part at (sourceX, sourceY) of a strip whose rows
// are stripWidth pixels long (0: width) onto the area at (x, y).
void blendStripPart(HDC dc, int x, int y, int width, int height, Strip strip, int sourceX,
                    int sourceY, int stripWidth, int opacityLimit);
