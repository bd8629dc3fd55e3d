// "zt:PushButton": a strip-faced button with a caption, momentary or latched.
//
// The button reports what the user does with sent command notifications
// (pressed, clicked, and enter/leave while held); it never latches itself: the
// parent sets the latched look with PBM_SETCHECK when it toggles a state.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_font.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/drawing.h"
#include "controls/skin_bitmap.h"
#include "controls/strip_blend.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

enum PressState { kIdle = 0, kPressedWithMouse = 1, kPressedWithSpace = 2 };

constexpr COLORREF kCaptionColour = 0x404040;
constexpr COLORREF kDisabledCaptionColour = 0x808080;
constexpr COLORREF kArrowColour = 0x404040;
constexpr COLORREF kFocusColour = 0x909090;
constexpr COLORREF kGlyphKey = 0xFF00FF;
constexpr int kGlyphBitmap = 7500; // 7 x 11, drawn at the right with style kPushButtonGlyph
constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 11;
constexpr int kDisabledOpacity = 160; // a disabled face fades into the skin

struct PushButtonState {
    int pressState = kIdle;
    bool inside = false;                // a release now would click
    bool pressedLook = false;           // pressed strip, face shifted by one pixel
    bool latched = false;               // PBM_SETCHECK
    bool doubleClickCode = false;       // PBM_SETDBLCLKCODE: a double-click notifies PBN_DBLPRESSED
    bool menuArrow = false;             // style kPushButtonMenuArrow
    bool glyph = false;                 // style kPushButtonGlyph
    bool thinLatchedBorder = false;     // lParam of PBM_SETFOCUSINSET
    int icon = 0;                       // PBM_SETICON: bitmap resource id, 0 none
    COLORREF iconKey = 0xFF00FF;        // PBM_SETICONKEY
    std::uint32_t tint = kLatchedTint;  // PBM_SETTINT: the latched look
    std::optional<std::string> caption; // own copy of the window text, or none
    HBITMAP skin = nullptr;             // creation parameter
    Strip normalStrip = nullptr;        // PBM_SETSTRIPS
    Strip pressedStrip = nullptr;
    RECT focusOffsets = {}; // PBM_SETFOCUSINSET: added to the focus frame's edges
};

// The copy starts as the window text the button was created with, so that a
// caption given at creation is drawn like one set later.
LRESULT createPushButton(HWND, PushButtonState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.menuArrow = (creation.style & kPushButtonMenuArrow) != 0;
    state.glyph = (creation.style & kPushButtonGlyph) != 0;
    if (creation.lpszName && !IS_INTRESOURCE(creation.lpszName))
        state.caption = creation.lpszName;
    return 0;
}

// --- Painting -------------------------------------------------------------

HINSTANCE moduleOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

SIZE bitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

void drawFace(HDC dc, const PushButtonState& state, int width, int height, bool enabled)
{
    Strip face = state.pressedLook && state.pressedStrip ? state.pressedStrip : state.normalStrip;
    if (!face) {
        // Without strips the button is still visible and clickable.
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, 0, 0, width, height);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        return;
    }
    int border = kTintAll;
    if (state.latched)
        border = state.thinLatchedBorder ? kTintInsideThinRim : kTintInsideWideRim;
    blendStrip(dc, 0, 0, width, height, face, enabled ? kStripOpaque : kDisabledOpacity,
               state.latched ? state.tint : 0, border);
}

// At most the inner rectangle's size, centred vertically, its right edge on
// the rectangle's right edge.
void drawIcon(HDC dc, HWND window, const PushButtonState& state, const RECT& inner)
{
    HBITMAP icon = LoadBitmapA(moduleOf(window), MAKEINTRESOURCEA(state.icon));
    if (!icon)
        return;
    SIZE size = bitmapSize(icon);
    int width = std::min<int>(size.cx, inner.right - inner.left);
    int height = std::min<int>(size.cy, inner.bottom - inner.top);
    int top = inner.top + (inner.bottom - inner.top - height) / 2;
    drawKeyedBitmap(dc, inner.right - width, top, icon, 0, 0, width, height, state.iconKey);
    DeleteObject(icon);
}

void drawCaption(HDC dc, const PushButtonState& state, RECT& area, bool enabled)
{
    area.top += (area.bottom - area.top) % 2 != 0 ? 2 : 1;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (state.menuArrow || state.glyph) {
        area.left += 3;
        format |= DT_LEFT;
    } else {
        format |= DT_CENTER;
    }
    ControlFont font(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? kCaptionColour : kDisabledCaptionColour);
    RECT text = area;
    DrawTextA(dc, state.caption->c_str(), static_cast<int>(state.caption->size()), &text, format);
}

// Rows 7, 5, 3 and 1 pixels wide; the tip 8 rows below the top, centred 7
// columns left of the right edge.
void drawMenuArrow(HDC dc, const RECT& area)
{
    int centre = area.right - 7;
    int tip = area.top + 8;
    for (int half = 0; half <= 3; ++half)
        drawLine(dc, centre - half, tip - half, centre + half + 1, tip - half, kArrowColour);
}

void drawGlyph(HDC dc, HWND window, const RECT& area)
{
    HBITMAP glyph = LoadBitmapA(moduleOf(window), MAKEINTRESOURCEA(kGlyphBitmap));
    if (!glyph)
        return;
    drawKeyedBitmap(dc, area.right - 10, area.top + 1, glyph, 0, 0, kGlyphWidth, kGlyphHeight,
                    kGlyphKey);
    DeleteObject(glyph);
}

void drawFocusFrame(HDC dc, const PushButtonState& state, const RECT& inner)
{
    RECT frame = inner;
    InflateRect(&frame, -1, -1);
    frame.left += state.focusOffsets.left;
    frame.top += state.focusOffsets.top;
    frame.right += state.focusOffsets.right;
    frame.bottom += state.focusOffsets.bottom;
    drawFrame(dc, frame, kFocusColour);
}

void paintPushButton(HWND window, PushButtonState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    HDC dc = painting.dc();
    if (!dc)
        return;
    bool enabled = IsWindowEnabled(window) != FALSE;
    drawFace(dc, state, painting.width(), painting.height(), enabled);

    RECT inner = painting.client();
    InflateRect(&inner, -2, -2);
    if (state.pressedLook)
        OffsetRect(&inner, 1, 1);
    if (state.icon != 0)
        drawIcon(dc, window, state, inner);
    RECT captionArea = inner;
    if (state.caption)
        drawCaption(dc, state, captionArea, enabled);
    if (state.menuArrow)
        drawMenuArrow(dc, captionArea);
    if (state.glyph)
        drawGlyph(dc, window, captionArea);
    if (GetFocus() == window)
        drawFocusFrame(dc, state, inner);
}

// --- Notifications and input ------------------------------------------------

void notifyParent(HWND window, WORD code)
{
    WORD id = static_cast<WORD>(GetDlgCtrlID(window));
    SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(window));
}

LRESULT press(HWND window, PushButtonState& state, bool doubleClick)
{
    state.pressedLook = true;
    paintPushButton(window, state, nullptr);
    if (state.pressState != kPressedWithSpace)
        state.pressState = kPressedWithMouse;
    state.inside = true;
    SetCapture(window);
    SetFocus(window);
    notifyParent(window, doubleClick && state.doubleClickCode ? PBN_DBLPRESSED : PBN_PRESSED);
    return 0;
}

// Negative positions wrap to large unsigned ones and so count as outside.
LRESULT moveWhilePressed(HWND window, PushButtonState& state, LPARAM position)
{
    if (state.pressState != kPressedWithMouse)
        return 0;
    RECT client;
    GetClientRect(window, &client);
    unsigned x = LOWORD(position);
    unsigned y = HIWORD(position);
    bool inside =
        x < static_cast<unsigned>(client.right) && y < static_cast<unsigned>(client.bottom);
    if (inside == state.inside)
        return 0;
    state.inside = inside;
    state.pressedLook = inside;
    paintPushButton(window, state, nullptr);
    notifyParent(window, inside ? PBN_ENTER : PBN_LEAVE);
    return 0;
}

void release(HWND window, PushButtonState& state)
{
    if (state.pressState == kIdle)
        return;
    state.pressState = kIdle;
    ReleaseCapture();
    state.pressedLook = false;
    paintPushButton(window, state, nullptr);
    if (state.inside)
        notifyParent(window, PBN_CLICKED);
}

// Space clicks on its release; releasing any other key while the button is
// held cancels the click.
void keyUp(HWND window, PushButtonState& state, WPARAM key)
{
    if (key != VK_SPACE)
        state.inside = false;
    release(window, state);
}

LRESULT keyDown(HWND window, PushButtonState& state, WPARAM key, LPARAM flags)
{
    if (key != VK_SPACE)
        return DefWindowProcA(window, WM_KEYDOWN, key, flags);
    state.pressState = kPressedWithSpace;
    return press(window, state, false);
}

// After a popup menu opened on the press: the menu took the mouse, so the
// button ends the press itself, and the click that closed the menu, if it
// is still queued for the button, must not press it again.
void releaseAfterMenu(HWND window, PushButtonState& state)
{
    release(window, state);
    MSG queued;
    PeekMessageA(&queued, window, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE);
}

// --- Private messages -------------------------------------------------------

void invalidateAndMaybePaint(HWND window, PushButtonState& state, LPARAM paintNow)
{
    InvalidateRect(window, nullptr, FALSE);
    if (paintNow)
        paintPushButton(window, state, nullptr);
}

void setCheck(HWND window, PushButtonState& state, WPARAM latched, LPARAM paintNow)
{
    bool value = latched != 0;
    if (value == state.latched && !paintNow)
        return;
    state.latched = value;
    invalidateAndMaybePaint(window, state, paintNow);
}

void setIcon(HWND window, PushButtonState& state, WPARAM icon, LPARAM paintNow)
{
    if (static_cast<int>(icon) == state.icon)
        return;
    state.icon = static_cast<int>(icon);
    invalidateAndMaybePaint(window, state, paintNow);
}

void setFocusInset(HWND window, PushButtonState& state, WPARAM offsets, LPARAM thinBorder)
{
    const RECT* given = reinterpret_cast<const RECT*>(offsets);
    state.focusOffsets = given ? *given : RECT{};
    state.thinLatchedBorder = thinBorder != 0;
    InvalidateRect(window, nullptr, FALSE);
}

bool holdsCaption(const PushButtonState& state, LPARAM text)
{
    const char* given = reinterpret_cast<const char*>(text);
    return given ? state.caption && *state.caption == given : !state.caption;
}

// An equal text changes nothing and is not passed on; any other is copied,
// drawn at once and then stored as the window text by default processing.
LRESULT setCaption(HWND window, PushButtonState& state, LPARAM text)
{
    const char* given = reinterpret_cast<const char*>(text);
    if (holdsCaption(state, text))
        return 0;
    if (given)
        state.caption = given;
    else
        state.caption.reset();
    invalidateAndMaybePaint(window, state, 1);
    return DefWindowProcA(window, WM_SETTEXT, 0, text);
}

struct PushButton {
    using State = PushButtonState;
    static constexpr UINT dialogCode = DLGC_WANTARROWS | DLGC_UNDEFPUSHBUTTON;
    static constexpr bool repaintOnFocus = true;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createPushButton(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintPushButton(window, state, target);
    }
    // Captions and latched states the button already shows (the editor sets
    // the mutes' states at every refresh). A latched state with a repaint
    // asked for is drawn again all the same, as it was.
    static bool leavesLookAlone(HWND, const State& state, UINT message, WPARAM wParam,
                                LPARAM lParam)
    {
        if (message == WM_SETTEXT)
            return holdsCaption(state, lParam);
        return message == PBM_SETCHECK && (wParam != 0) == state.latched;
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_LBUTTONDOWN:
            return press(window, state, false);
        case WM_LBUTTONDBLCLK:
            return press(window, state, true);
        case WM_MOUSEMOVE:
            return moveWhilePressed(window, state, lParam);
        case WM_LBUTTONUP:
            release(window, state);
            return 0;
        case WM_RBUTTONDOWN:
            return SendMessageA(GetParent(window), PBN_RBUTTONDOWN,
                                static_cast<WORD>(GetDlgCtrlID(window)), lParam);
        case WM_KEYDOWN:
            return keyDown(window, state, wParam, lParam);
        case WM_KEYUP:
            keyUp(window, state, wParam);
            return 0;
        case WM_SETTEXT:
            return setCaption(window, state, lParam);
        case WM_ENABLE:
            // The disabled look differs; nothing else repaints it.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case PBM_SETCHECK:
            setCheck(window, state, wParam, lParam);
            return 0;
        case PBM_GETCHECK:
            return state.latched ? 1 : 0;
        case PBM_REDRAW:
            invalidateAndMaybePaint(window, state, lParam);
            return 0;
        case PBM_SETDBLCLKCODE:
            state.doubleClickCode = wParam != 0;
            return 0;
        case PBM_SETICON:
            setIcon(window, state, wParam, lParam);
            return 0;
        case PBM_SETICONKEY:
            state.iconKey = static_cast<COLORREF>(wParam);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case PBM_RELEASE:
            releaseAfterMenu(window, state);
            return 0;
        case PBM_SETSTRIPS:
            state.normalStrip = reinterpret_cast<Strip>(wParam);
            state.pressedStrip = reinterpret_cast<Strip>(lParam);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case PBM_SETFOCUSINSET:
            setFocusInset(window, state, wParam, lParam);
            return 0;
        case PBM_SETTINT:
            state.tint = static_cast<std::uint32_t>(wParam);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        default:
            break;
        }
        return defaultControlMessage<PushButton>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK pushButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<PushButton>(window, message, wParam, lParam);
}
