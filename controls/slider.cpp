// "zt:Slider": a horizontal or vertical slider with a strip thumb, changed by
// relative dragging, keys and the wheel. Painting: slider_painting.cpp.
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/drawing.h"
#include "controls/edit_field.h"
#include "controls/slider_state.h"
#include "controls/wheel_step.h"

#include <cstdint>

namespace {

// A press counts as on the thumb over this part of it along the axis.
constexpr int kThumbHitLength = 26;

LRESULT createSlider(HWND, SliderState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.vertical = (creation.style & kSliderVertical) != 0;
    state.solidFace = (creation.style & kSliderSolidFace) != 0;
    state.faceColour = screenBitsPerPixel() > 8 ? 0x989898 : 0x808080;
    return 0;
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

// The parent's value, limited like the user's changes, so that the thumb
// never stands outside its travel.
int givenPosition(const SliderState& state, WPARAM wParam)
{
    return limited(state, static_cast<int>(wParam));
}

LRESULT setPosition(HWND window, SliderState& state, WPARAM wParam, LPARAM lParam)
{
    int value = givenPosition(state, wParam);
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
    state.value = limited(state, state.value);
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
    static bool leavesLookAlone(HWND, const State& state, UINT message, WPARAM wParam, LPARAM)
    {
        return message == SLM_SETPOS && givenPosition(state, wParam) == state.value;
    }
    static void paintMessage(HWND window, State& state)
    {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        // The first painting runs with no thumb position of a painting
        // before it, so the first paint message paints twice.
        if (state.firstPainting) {
            state.firstPainting = false;
            paintSlider(window, state, nullptr);
        }
        paintOrReuse<Slider>(window, state, nullptr, paint.hdc);
        EndPaint(window, &paint);
    }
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
