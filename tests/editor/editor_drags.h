// The pointer in the editor's controls, as the system reports it to them:
// presses, movements and releases sent to the control with the pointer
// placed where the message says, and where the graphs draw their handles.
#pragma once

#include "tests/controls/canvas.h"

#include <memory>
#include <vector>
#include <windows.h>

// The pointer comes to rest over the point: placed there, and the control
// asked for its cursor, as the system asks before a press.
void hover(HWND control, int x, int y);
void press(HWND control, int x, int y);
void moveTo(HWND control, int x, int y);
void release(HWND control, int x, int y);

// The window's pixels as the screen shows them.
std::unique_ptr<Canvas> capture(HWND window);

// The handles of a graph: squares of light grey-white (white under the
// display's shading), the only grey pixels inside its rim of `rim`. Their
// centres, left to right.
std::vector<POINT> handleCentres(const Canvas& canvas, int rim);
