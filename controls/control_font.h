// The font of the controls' texts, chosen afresh for every painting.
#pragma once

#include <windows.h>

// The font a control draws its text with on `dc`: nullptr when the context
// has 96 logical pixels per inch vertically (then the stock default GUI font
// is the one), else a new "Arial" of height 14 and weight 400 that the caller
// deletes.
HFONT createControlFont(HDC dc);

// The control font selected into a context for one painting; the previous
// font is put back and a font made for the painting deleted on destruction.
class ControlFont {
public:
    explicit ControlFont(HDC dc);
    ~ControlFont();
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;

    HFONT font() const { return selected; }

private:
    HDC dc;
    HFONT made;
    HFONT selected;
    HGDIOBJ previous;
};
