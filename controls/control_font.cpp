#include "controls/control_font.h"

HFONT createControlFont(HDC dc)
{
    if (GetDeviceCaps(dc, LOGPIXELSY) == 96)
        return nullptr;
    return CreateFontA(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
}

ControlFont::ControlFont(HDC dc) : dc(dc), made(createControlFont(dc))
{
    selected = made ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    previous = SelectObject(dc, selected);
}

ControlFont::~ControlFont()
{
    SelectObject(dc, previous);
    if (made)
        DeleteObject(made);
}
