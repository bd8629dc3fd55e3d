#include "controls/control_font.h"

#include "controls/control_scale.h"

namespace {

// The fonts made so far: Arial 14 for 100 % on a context of another
// resolution, and one scaled face for each larger size. Used from the
// user-interface thread only.
HFONT arialAtDesign = nullptr;
HFONT scaledFonts[ControlScales::kCount] = {};

HFONT stockFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The stock font's face at its height for 96 pixels per inch (the system
// makes the stock font for its own resolution), scaled.
HFONT createScaledFont(int percent)
{
    LOGFONTA font = {};
    if (!GetObjectA(stockFont(), sizeof font, &font))
        return nullptr;
    HDC screen = GetDC(nullptr);
    int systemDpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    int heightAt96 = systemDpi > 0 ? MulDiv(font.lfHeight, 96, systemDpi) : font.lfHeight;
    font.lfHeight = scaledLength(heightAt96, percent);
    font.lfWidth = 0;
    return CreateFontIndirectA(&font);
}

} // namespace

HFONT controlFont(HDC dc, int percent)
{
    int index = ControlScales::indexOf(percent);
    if (index <= 0) {
        if (GetDeviceCaps(dc, LOGPIXELSY) == 96)
            return stockFont();
        if (!arialAtDesign)
            arialAtDesign = CreateFontA(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        return arialAtDesign ? arialAtDesign : stockFont();
    }
    if (!scaledFonts[index])
        scaledFonts[index] = createScaledFont(percent);
    return scaledFonts[index] ? scaledFonts[index] : stockFont();
}

void releaseControlFonts()
{
    if (arialAtDesign)
        DeleteObject(arialAtDesign);
    arialAtDesign = nullptr;
    for (HFONT& font : scaledFonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

ControlFont::ControlFont(HDC dc, int percent) : dc(dc)
{
    previous = SelectObject(dc, controlFont(dc, percent));
}

ControlFont::~ControlFont()
{
    SelectObject(dc, previous);
}
