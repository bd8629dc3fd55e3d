// Loading the skin and the other bitmap resources, and the strips.
#pragma once

#include <windows.h>

#include <cstdint>

// A strip: headerless pixels in the module's resources, rows top to bottom,
// four bytes per pixel (red, green, blue, transparency). Its size is that of
// the area that draws it.
using Strip = const std::uint8_t*;

// The device-dependent bitmap (compatible with the screen) of bitmap resource
// `id`, or nullptr when there is none. For images of 8 bits per pixel or
// fewer, `palette` receives a palette of the image's colours (the caller
// deletes it), else nullptr. 8-bit run-length images are expanded here.
HBITMAP loadSkinBitmap(HMODULE module, int id, HPALETTE* palette);

// The same from an RCDATA resource that holds the bitmap resource's bytes
// compressed: their count (32 bits, least significant byte first), then the
// zlib stream. nullptr when it is missing or damaged.
HBITMAP loadCompressedBitmap(HMODULE module, int id, HPALETTE* palette);

// The pixels of RCDATA resource `id` in place in the loaded module, or
// nullptr. Valid while the module is loaded; never freed.
Strip loadStrip(HMODULE module, int id);
