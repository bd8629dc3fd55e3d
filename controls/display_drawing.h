// What the two graphic displays (frequency band and reverb time) share:
// truncated positions on their logarithmic axes, outlined polygons, the small
// square drag handles, and the cursors of the module their classes were
// registered from.
#pragma once

#include "controls/control_scale.h"
#include "controls/scaled_artwork.h"

#include <windows.h>

#include <cmath>

// The displays' colours that do not depend on the screen depth.
constexpr COLORREF kDisplayOutline = 0xC19253;
constexpr COLORREF kDisplayLightEdge = 0xDCB67C;
constexpr COLORREF kHandleOutline = 0x606060;
constexpr COLORREF kHandleFill = 0xFFFFFF;
constexpr COLORREF kHandleDraggedFill = 0x80FFFF;
// Lengths of the design, scaled with the display.
constexpr int kHandleSize = 7;
// Both displays draw inside their client inset by this much, the rim of the
// skin's frame around them staying untouched; the shading covers the same area.
constexpr int kDisplayInset = 3;

// A position computed on a floating-point axis, truncated toward zero. Values
// the caller may hand over as given (zero, negative, absurdly large) map to
// -inf, NaN or far outside; those are held at a coordinate GDI still draws
// with instead of converting an unrepresentable double.
inline int truncatePixel(double position)
{
    constexpr double reach = 30000.0;
    if (!(position > -reach))
        return -30000;
    if (position > reach)
        return 30000;
    return static_cast<int>(position);
}

// A value (hertz, milliseconds) taken back from a pointer position, truncated
// toward zero and held inside the int range before any limits are applied.
inline int truncateValue(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value > 2.0e9)
        return 2000000000;
    return static_cast<int>(value);
}

// A logarithmic axis: `origin` is where `minimum` (a log10) lies, and the
// axis covers `span` decades over `extent` pixels (negative for an axis that
// runs upwards). The product comes before the division, as everywhere the
// positions are worked out.
struct LogAxis {
    double origin;
    double extent;
    double minimum;
    double span;

    int pixelOf(double value) const
    {
        return truncatePixel(origin + extent * (std::log10(value) - minimum) / span);
    }
    int valueAt(int pixel) const
    {
        return truncateValue(std::pow(10.0, minimum + (pixel - origin) * span / extent));
    }
};

inline int limitTo(int value, int minimum, int maximum)
{
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// A polygon outlined with a pen of `line` pixels and filled with a solid
// colour.
inline void drawFilledPolygon(HDC dc, const POINT* points, int count, COLORREF outline,
                              COLORREF fill, int line = 1)
{
    HPEN pen = CreatePen(PS_SOLID, line, outline);
    HBRUSH brush = CreateSolidBrush(fill);
    if (pen && brush) {
        HGDIOBJ previousPen = SelectObject(dc, pen);
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        Polygon(dc, points, count);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
    }
    if (brush)
        DeleteObject(brush);
    if (pen)
        DeleteObject(pen);
}

// A square handle of 7 pixels of the design whose top-left pixel is (left,
// top), its outline inside it, light yellow while it is being dragged.
inline void drawDragHandle(HDC dc, int left, int top, bool dragged, const ControlScale& scale)
{
    HPEN pen =
        CreatePen(scale.line() > 1 ? PS_INSIDEFRAME : PS_SOLID, scale.line(), kHandleOutline);
    HBRUSH brush = CreateSolidBrush(dragged ? kHandleDraggedFill : kHandleFill);
    if (pen && brush) {
        HGDIOBJ previousPen = SelectObject(dc, pen);
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        int size = scale.px(kHandleSize);
        Rectangle(dc, left, top, left + size, top + size);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
    }
    if (brush)
        DeleteObject(brush);
    if (pen)
        DeleteObject(pen);
}

// Sets a cursor resource of the module the window's class belongs to (the
// plug-in's, or a test program's), drawn for the display's size. A missing
// resource falls back to the arrow: setting no cursor at all would hide the
// pointer over the display.
inline void setModuleCursor(HWND window, int resourceId, const ControlScale& scale)
{
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(window, GCLP_HMODULE));
    HCURSOR cursor = loadScaledCursor(module, resourceId, scale.percent);
    SetCursor(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW));
}

inline void setArrowCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// The pointer's position in the window's client coordinates, for the
// set-cursor message, which carries none.
inline POINT pointerInClient(HWND window)
{
    POINT pointer = {};
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    return pointer;
}

// Mouse messages carry signed 16-bit coordinates: a captured pointer left or
// above the window gives negative ones.
inline POINT pointerFromMessage(LPARAM lParam)
{
    POINT pointer = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return pointer;
}
