// Pictures of the two graphic displays at given values, drawn by the real
// controls over the skin exactly where the editor places them, for the
// README and the gallery.
#pragma once

#include <windows.h>

struct RevTimeSettings {
    int multiplier; // tenths
    int crossover;  // hertz
    int decay;      // milliseconds
    int damping;    // hertz
};

struct FreqSettings {
    int lowCut;  // hertz
    int highCut; // hertz
};

// How the control looks: enabled or not, and optionally with a part held
// down by a press at `press` (client coordinates of the control), which
// draws that part's handle as while it is dragged.
struct PictureState {
    bool enabled = true;
    bool pressed = false;
    POINT press = {0, 0};
};

// The editor's rectangles of the two displays.
constexpr RECT kRevTimeRect = {178, 207, 178 + 154, 207 + 90};
constexpr RECT kFreqRect = {178, 76, 178 + 154, 76 + 44};

// Each draws the display's client area (154 x 90 or 154 x 44) into `dc` at
// (x, y). `module` holds the control classes' resources (cursors); the
// classes are registered for the call and unregistered after it. `shade`
// may be nullptr.
void drawRevTimePicture(HDC dc, int x, int y, HINSTANCE module, HBITMAP skin, HBITMAP shade,
                        const RevTimeSettings& settings, const PictureState& state = {});
void drawFreqPicture(HDC dc, int x, int y, HINSTANCE module, HBITMAP skin, HBITMAP shade,
                     const FreqSettings& settings, const PictureState& state = {});
