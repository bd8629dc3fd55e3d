// "zt:Slider": a horizontal or vertical slider with a strip thumb, changed by
// relative dragging, keys and the wheel.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/drawing.h"
#include "controls/edit_field.h"
#include "controls/skin_bitmap.h"
#include "controls/strip_blend.h"
#include "controls/wheel_step.h"

#include <cstdint>

namespace {

struct SliderState {
    bool dragging = false;         // the left button went down here and is not yet up
    bool moved = false;            // the pointer moved during the current press
    bool accelerate = false;       // SLM_SETACCEL
    bool vertical = false;         // style kSliderVertical: minimum at the bottom
    bool solidFace = false;        // style kSliderSolidFace: colour face with a bitmap
    bool skipNextMove = false;     // the pointer was just put back to the screen's centre
    int lastCoordinate = 0;        // last pointer position along the axis, client, 16-bit signed
    HCURSOR savedCursor = nullptr; // cursor before the press hid the pointer
    HBITMAP skin = nullptr;        // creation parameter
    Strip thumbStrip = nullptr;    // SLM_SETTHUMB
    POINT pressPosition = {};      // pointer's screen position at the press
    bool onThumb = false;          // the press hit the thumb
    int faceBitmap = 0;            // SLM_SETBITMAP: bitmap resource id of the solid face
    int thumbPosition = 0; // written by every painting: left edge, or bottom edge if vertical
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int range = 0;             // maximum - minimum
    int tickStep = 20;         // SLM_SETTICKSTEP, value units; 0 draws no ticks
    int tickOffset = 0;        // SLM_SETTICKOFFSET: added once after the first tick
    LONG lastWheelTime = 0;    // message time of the last wheel message, ms
    int page = 0;              // SLM_SETPAGE
    bool groove = true;        // SLM_SETGROOVE: draw groove and ticks
    int thumbLength = 29;      // SLM_SETTHUMBLENGTH, pixels along the axis
    bool firstPainting = true; // the first paint message paints twice
    COLORREF faceColour = 0;   // of the solid face; chosen by the screen's depth
};

constexpr COLORREF kGrooveColour = 0x202020;
constexpr COLORREF kDisabledGrooveColour = 0xA0A0A0;
constexpr COLORREF kLongTickColour = 0x505050;
constexpr COLORREF kShortTickColour = 0x888888;
constexpr int kDisabledThumbOpacity = 192;
constexpr int kSolidFaceThumbExtent = 11;
constexpr int kThumbThickness = 16;           // across the axis, with the groove
constexpr int kGroovelessThumbThickness = 18; // vertical sliders without a groove
// A press counts as on the thumb over this part of it along the axis.
constexpr int kThumbHitLength = 26;
constexpr std::int64_t kMostTicks = 65536;

LRESULT createSlider(HWND, SliderState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.vertical = (creation.style & kSliderVertical) != 0;
    state.solidFace = (creation.style & kSliderSolidFace) != 0;
    state.faceColour = screenBitsPerPixel() > 8 ? 0x989898 : 0x808080;
    return 0;
}

HINSTANCE moduleOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

// Pixels the thumb can travel: the client's length along the axis less the
// thumb's extent.
int travelOf(const SliderState& state, int width, int height)
{
    int extent = state.solidFace ? kSolidFaceThumbExtent : state.thumbLength;
    return (state.vertical ? height : width) - extent;
}

// Offset of value v along the travel, rounded to the nearest pixel. Computed
// in 64 bits: value and range may each be large.
int pixelOffset(const SliderState& state, std::int64_t v, int travel)
{
    if (state.range == 0)
        return 0;
    std::int64_t offset = ((v - state.minimum) * travel + state.range / 2) / state.range;
    return static_cast<int>(offset);
}

void drawGroove(HDC dc, const SliderState& state, int width, int height, bool enabled)
{
    COLORREF colour = enabled ? kGrooveColour : kDisabledGrooveColour;
    if (state.vertical) {
        int c = (width - 4) / 2;
        drawLine(dc, c, 4, c, height - 4, colour);
        drawLine(dc, c + 1, 4, c + 1, height - 4, colour);
    } else {
        int c = (height - 4) / 2;
        drawLine(dc, 4, c - 2, width - 4, c - 2, colour);
        drawLine(dc, 4, c - 1, width - 4, c - 1, colour);
    }
}

// A faded thumb lets the groove show through; the skin is put back where the
// thumb stood at the previous painting, all but its last 3 pixels.
void uncoverPreviousThumb(HDC dc, HWND window, const SliderState& state, int width, int height)
{
    RECT area;
    if (state.vertical)
        area = {0, state.thumbPosition - state.thumbLength, width, state.thumbPosition - 3};
    else
        area = {state.thumbPosition, 0, state.thumbPosition + state.thumbLength - 3, height};
    if (area.right > area.left && area.bottom > area.top)
        copySkinBehind(dc, window, state.skin, area);
}

void drawTick(HDC dc, const SliderState& state, int offset, bool isLong, int width, int height)
{
    COLORREF colour = isLong ? kLongTickColour : kShortTickColour;
    if (state.vertical) {
        // Mirrors the horizontal placement, counted up from the bottom.
        int row = height - 13 - offset;
        drawLine(dc, width - (isLong ? 8 : 6), row, width - 2, row, colour);
    } else {
        int column = 12 + offset;
        drawLine(dc, column, height - (isLong ? 10 : 8), column, height - 4, colour);
    }
}

// Ticks from the minimum, then once the offset, then every tick step; the
// walk ends with a tick at the maximum. Long ticks mark minimum, 0, maximum.
void drawTicks(HDC dc, const SliderState& state, int width, int height, int travel)
{
    // A negative spacing would never reach the maximum, and far more ticks
    // than pixels would only cost time.
    if (state.tickStep <= 0 || std::int64_t{state.range} / state.tickStep > kMostTicks)
        return;
    std::int64_t e = state.minimum;
    bool first = true;
    while (e <= state.maximum) {
        bool isLong = e == state.minimum || e == 0 || e == state.maximum;
        drawTick(dc, state, pixelOffset(state, e, travel), isLong, width, height);
        if (first)
            e += state.tickOffset;
        first = false;
        e += state.tickStep;
    }
    drawTick(dc, state, pixelOffset(state, state.maximum, travel), true, width, height);
}

void drawSolidFace(HDC dc, HWND window, const SliderState& state, int width, int height)
{
    HBRUSH brush = CreateSolidBrush(state.faceColour);
    if (brush) {
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    if (state.faceBitmap == 0)
        return;
    HPALETTE palette = nullptr;
    HBITMAP face = loadSkinBitmap(moduleOf(window), state.faceBitmap, &palette);
    BITMAP size = {};
    if (face && GetObjectA(face, sizeof size, &size)) {
        // A bitmap smaller than the client leaves the face colour around it.
        drawKeyedBitmap(dc, 0, 0, face, 0, 0, size.bmWidth < width ? size.bmWidth : width,
                        size.bmHeight < height ? size.bmHeight : height, state.faceColour);
    }
    if (face)
        DeleteObject(face);
    if (palette)
        DeleteObject(palette);
}

// Draws the thumb and returns its offset along the travel.
int drawThumb(HDC dc, HWND window, const SliderState& state, int height, int travel, bool enabled)
{
    int f = pixelOffset(state, state.value, travel);
    if (!state.thumbStrip)
        return f;
    bool inUse = state.dragging || GetFocus() == window;
    std::uint32_t tint = enabled && inUse ? kLatchedTint : 0;
    int opacity = enabled ? kStripOpaque : kDisabledThumbOpacity;
    if (state.vertical) {
        int x = state.groove ? 2 : 0;
        int thickness = state.groove ? kThumbThickness : kGroovelessThumbThickness;
        blendStrip(dc, x, height - state.thumbLength - f, thickness, state.thumbLength,
                   state.thumbStrip, opacity, tint, kTintAll);
    } else {
        blendStrip(dc, f, 0, state.thumbLength, kThumbThickness, state.thumbStrip, opacity, tint,
                   kTintAll);
    }
    return f;
}

void paintSlider(HWND window, SliderState& state, HDC target)
{
    BufferedPaint painting(window, state.solidFace ? nullptr : state.skin, target);
    if (!painting.dc())
        return;
    HDC dc = painting.dc();
    int width = painting.width();
    int height = painting.height();
    bool enabled = IsWindowEnabled(window) != FALSE;
    int travel = travelOf(state, width, height);
    if (state.solidFace) {
        drawSolidFace(dc, window, state, width, height);
    } else if (state.groove) {
        drawGroove(dc, state, width, height, enabled);
        if (!enabled)
            uncoverPreviousThumb(dc, window, state, width, height);
        if (state.tickStep != 0)
            drawTicks(dc, state, width, height, travel);
    }
    int f = drawThumb(dc, window, state, height, travel, enabled);
    state.thumbPosition = state.vertical ? height - f : f;
}

void paintMessage(HWND window, SliderState& state)
{
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    paintSlider(window, state, nullptr);
    // The first painting runs with no thumb position of a painting before it.
    if (state.firstPainting) {
        state.firstPainting = false;
        paintSlider(window, state, nullptr);
    }
    EndPaint(window, &paint);
}

int limited(const SliderState& state, std::int64_t v)
{
    if (v > state.maximum)
        v = state.maximum;
    if (v < state.minimum)
        v = state.minimum;
    return static_cast<int>(v);
}

void notify(HWND window, UINT code, WPARAM wParam)
{
    SendMessageA(GetParent(window), code, wParam, reinterpret_cast<LPARAM>(window));
}

// A key or wheel step: change, limit, paint, tell the parent.
LRESULT applyStep(HWND window, SliderState& state, std::int64_t step)
{
    state.value = limited(state, state.value + step);
    paintSlider(window, state, nullptr);
    notify(window, SLN_CHANGED, static_cast<WPARAM>(state.value));
    notify(window, SLN_ENDCHANGE, 0);
    return 0;
}

int axisCoordinate(const SliderState& state, LPARAM lParam)
{
    return state.vertical ? static_cast<short>(HIWORD(lParam)) : static_cast<short>(LOWORD(lParam));
}

LRESULT pressLeft(HWND window, SliderState& state, LPARAM lParam)
{
    state.dragging = true;
    state.lastCoordinate = axisCoordinate(state, lParam);
    paintSlider(window, state, nullptr);
    SetCapture(window);
    state.savedCursor = SetCursor(nullptr);
    state.moved = false;
    state.onThumb = false;
    GetCursorPos(&state.pressPosition);
    SetFocus(window);
    int at = state.lastCoordinate;
    int edge = state.thumbPosition;
    if (state.vertical)
        state.onThumb = at >= edge - 29 && at < edge - 5;
    else
        state.onThumb = at >= edge && at < edge + kThumbHitLength;
    return 0;
}

// The drag has no end of travel: the hidden pointer is kept off the screen's
// edges by putting it back to the centre, a jump that is not counted.
LRESULT movePointer(HWND window, SliderState& state, LPARAM lParam)
{
    if (!state.dragging)
        return 0;
    POINT pointer;
    RECT desktop;
    GetCursorPos(&pointer);
    GetWindowRect(GetDesktopWindow(), &desktop);
    bool inside = desktop.left < pointer.x && pointer.x < desktop.right - 1 &&
                  desktop.top < pointer.y && pointer.y < desktop.bottom - 1;
    if (!inside) {
        state.skipNextMove = true;
        SetCursorPos((desktop.left + desktop.right) / 2, (desktop.top + desktop.bottom) / 2);
        return 0;
    }
    int coordinate = axisCoordinate(state, lParam);
    std::int64_t d = coordinate - state.lastCoordinate;
    if (state.vertical)
        d = -d;
    state.lastCoordinate = coordinate;
    state.moved = true;
    if (state.skipNextMove) {
        state.skipNextMove = false;
        return 0;
    }
    if (state.accelerate && d > 0)
        d = d * d / 2 + 1;
    else if (state.accelerate && d < 0)
        d = -(d * d / 2) - 1;
    state.value = limited(state, state.value + d);
    paintSlider(window, state, nullptr);
    notify(window, SLN_CHANGED, static_cast<WPARAM>(state.value));
    return 0;
}

// Puts the pointer back where the user expects it: on the thumb when the
// press grabbed it, else where the press was.
void returnPointer(HWND window, const SliderState& state)
{
    if (!state.onThumb) {
        SetCursorPos(state.pressPosition.x, state.pressPosition.y);
        return;
    }
    RECT placed;
    GetWindowRect(window, &placed);
    if (state.vertical)
        SetCursorPos((placed.left + placed.right) / 2 - 2, placed.top + state.thumbPosition - 16);
    else
        SetCursorPos(placed.left + state.thumbPosition + 12, (placed.top + placed.bottom) / 2 - 2);
}

// The end of a drag by the button's release, or by the loss of the capture
// to another window (which would otherwise leave a drag that follows a
// pointer whose button is up).
void endDrag(HWND window, SliderState& state)
{
    // Cleared before the capture goes, so that the capture-change message
    // this causes finds no drag to end.
    state.dragging = false;
    if (GetCapture() == window)
        ReleaseCapture();
    paintSlider(window, state, nullptr);
    if (state.moved) {
        returnPointer(window, state);
        notify(window, SLN_ENDCHANGE, 0);
    }
    SetCursor(state.savedCursor);
}

LRESULT releaseLeft(HWND window, SliderState& state)
{
    if (state.dragging)
        endDrag(window, state);
    return 0;
}

LRESULT loseCapture(HWND window, SliderState& state, LPARAM newCapture)
{
    if (state.dragging && reinterpret_cast<HWND>(newCapture) != window)
        endDrag(window, state);
    return 0;
}

LRESULT doubleClick(HWND window)
{
    notify(window, SLN_DBLCLK, static_cast<WPARAM>(GetDlgCtrlID(window)));
    return 0;
}

bool keyDown(HWND window, SliderState& state, WPARAM key)
{
    std::int64_t step = 0;
    switch (key) {
    case VK_PRIOR:
        step = state.page;
        break;
    case VK_NEXT:
        step = -static_cast<std::int64_t>(state.page);
        break;
    case VK_END:
        step = static_cast<std::int64_t>(state.maximum) - state.value;
        break;
    case VK_HOME:
        step = static_cast<std::int64_t>(state.minimum) - state.value;
        break;
    case VK_UP:
    case VK_RIGHT:
        applyStep(window, state, 1);
        return true;
    case VK_LEFT:
    case VK_DOWN:
        applyStep(window, state, -1);
        return true;
    default:
        return false;
    }
    if (step != 0)
        applyStep(window, state, step);
    return true;
}

LRESULT turnWheel(HWND window, SliderState& state, WPARAM wParam)
{
    if (isEntryOpen())
        return 0;
    int delta = static_cast<short>(HIWORD(wParam));
    int notches = delta / WHEEL_DELTA;
    if (notches == 0)
        notches = delta > 0 ? 1 : -1;
    return applyStep(window, state, wheelStep(notches, GetMessageTime(), state.lastWheelTime));
}

LRESULT setPosition(HWND window, SliderState& state, WPARAM wParam, LPARAM lParam)
{
    int value = static_cast<int>(wParam);
    if (value == state.value)
        return 0;
    state.value = value;
    if (lParam)
        paintSlider(window, state, nullptr);
    else
        InvalidateRect(window, nullptr, FALSE);
    return 0;
}

LRESULT setRange(HWND window, SliderState& state, WPARAM wParam, LPARAM lParam)
{
    int minimum = static_cast<int>(wParam);
    int maximum = static_cast<int>(lParam);
    if (minimum == state.minimum && maximum == state.maximum)
        return 0;
    state.minimum = minimum;
    state.maximum = maximum;
    state.range = maximum - minimum;
    if (state.page == 0) {
        RECT client;
        GetClientRect(window, &client);
        int length = state.vertical ? client.bottom : client.right;
        std::int64_t page = std::int64_t{state.range} * 15;
        if (length >= 5)
            page /= length - 4;
        state.page = page <= 0 ? 1 : static_cast<int>(page);
    }
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    return 0;
}

// The settings the parent makes once; they take effect at the next painting.
bool setOption(SliderState& state, UINT message, WPARAM wParam)
{
    int value = static_cast<int>(wParam);
    switch (message) {
    case SLM_SETACCEL:
        state.accelerate = wParam != 0;
        return true;
    case SLM_SETTICKSTEP:
        state.tickStep = value;
        return true;
    case SLM_SETPAGE:
        state.page = value;
        return true;
    case SLM_SETTICKOFFSET:
        state.tickOffset = value;
        return true;
    case SLM_SETBITMAP:
        state.faceBitmap = value;
        return true;
    case SLM_SETTHUMB:
        state.thumbStrip = reinterpret_cast<Strip>(wParam);
        return true;
    case SLM_SETGROOVE:
        state.groove = wParam != 0;
        return true;
    case SLM_SETTHUMBLENGTH:
        state.thumbLength = value;
        return true;
    }
    return false;
}

struct Slider {
    using State = SliderState;
    static constexpr UINT dialogCode = DLGC_WANTARROWS;
    static constexpr bool repaintOnFocus = true;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createSlider(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target) { paintSlider(window, state, target); }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_PAINT:
            paintMessage(window, state);
            return 0;
        case WM_ENABLE:
            // The disabled look is read from the window at every painting.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            return pressLeft(window, state, lParam);
        case WM_MOUSEMOVE:
            return movePointer(window, state, lParam);
        case WM_LBUTTONUP:
            return releaseLeft(window, state);
        case WM_CAPTURECHANGED:
            return loseCapture(window, state, lParam);
        case WM_LBUTTONDBLCLK:
            return doubleClick(window);
        case WM_KEYDOWN:
            if (keyDown(window, state, wParam))
                return 0;
            break;
        case WM_MOUSEWHEEL:
            return turnWheel(window, state, wParam);
        case SLM_GETPOS:
            return state.value;
        case SLM_SETPOS:
            return setPosition(window, state, wParam, lParam);
        case SLM_SETRANGE:
            return setRange(window, state, wParam, lParam);
        default:
            if (setOption(state, message, wParam))
                return 0;
            break;
        }
        return defaultControlMessage<Slider>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK sliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<Slider>(window, message, wParam, lParam);
}
