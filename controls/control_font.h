// The font of the controls' texts.
#pragma once

#include <windows.h>

// The font a control draws its text with on `dc` at a size of the editor.
// At 100 %: the stock default GUI font when the context has 96 logical pixels
// per inch vertically, else "Arial" of height 14 and weight 400. At the other
// sizes: the stock GUI font's face at its height for 96 pixels per inch,
// scaled. The library keeps the fonts it makes (one of each) until the last
// user of the classes leaves; callers do not delete them.
HFONT controlFont(HDC dc, int percent);

// Deletes the fonts controlFont made.
void releaseControlFonts();

// The control font selected into a context for one painting; the previous
// font is put back on destruction.
class ControlFont {
public:
    ControlFont(HDC dc, int percent);
    ~ControlFont();
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};
