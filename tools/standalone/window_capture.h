// Saves what a window shows in its client area as a 32-bit BMP file.
#pragma once

#include <windows.h>

#include <string>

namespace standalone {

// Copies the client area, child windows included, from the window's device
// context into a 32-bit top-down DIB and writes it as a BMP that image tools
// read as opaque RGB. Returns false and fills error on failure.
bool saveClientBitmap(HWND window, const std::string& path, std::string* error);

} // namespace standalone
