// "zt:FreqDisplay": the band between the low-cut and high-cut frequencies on a
// logarithmic axis, with draggable edges and band.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/display_drawing.h"
#include "controls/drawing.h"
#include "controls/shading.h"
#include "model/parameter_table.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cmath>

namespace {

enum FreqDragPart { kFreqNone = -1, kFreqLowEdge = 0, kFreqHighEdge = 1, kFreqBand = 2 };

// The display is made for the input filters: its limits and its axis, in
// hertz, are the ranges of LowCut and HighCut.
constexpr int kLowestLowCut = paramRow(kLowCut).graphLowest();     // 19 Hz
constexpr int kHighestLowCut = paramRow(kLowCut).graphHighest();   // 3000 Hz
constexpr int kLowestHighCut = paramRow(kHighCut).graphLowest();   // 500 Hz
constexpr int kHighestHighCut = paramRow(kHighCut).graphHighest(); // 22100 Hz

struct FreqDisplayState {
    int lowCut = kLowestLowCut; // hertz
    int lowMinimum = kLowestLowCut;
    int lowMaximum = kHighestLowCut;
    int highCut = kHighestHighCut; // hertz
    int highMinimum = kLowestHighCut;
    int highMaximum = kHighestHighCut;
    double xMinimum = std::log10(double(kLowestLowCut)); // the axis runs from 19 Hz to 22100 Hz
    double xSpan = std::log10(double(kHighestHighCut)) - std::log10(double(kLowestLowCut));
    int dragPart = kFreqNone;
    int grab1 = 0;           // pointer's offset from the grabbed edge (band: from the low edge)
    int grab2 = 0;           // band: offset from the high edge
    HBITMAP skin = nullptr;  // creation parameter
    HBITMAP shade = nullptr; // FDM_SETSHADE
    COLORREF bandColour = 0;
    COLORREF disabledBandColour = 0;
    ControlScale scale; // FDM_SETSCALE: the lengths below are of the design
};

// The band's sides fall off outward by this many pixels over the height.
constexpr int kSkirt = 18;
// A drag may carry the pointer a little past the right of the display, so
// that the highest frequency stays reachable.
constexpr int kDragOvershoot = 16;

// The frequency axis for drawing (the client inset by 3) and for the pointer
// (inset by 2, a value is easier to catch near the rim).
LogAxis drawingAxis(const FreqDisplayState& state, int width)
{
    int inset = state.scale.px(kDisplayInset);
    return {double(inset), double(width - 2 * inset), state.xMinimum, state.xSpan};
}

LogAxis pointerAxis(const FreqDisplayState& state, int width)
{
    int inset = state.scale.px(2);
    return {double(inset), double(width - 2 * inset), state.xMinimum, state.xSpan};
}

int clientWidth(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return client.right;
}

LRESULT createFreqDisplay(HWND, FreqDisplayState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    bool deep = screenBitsPerPixel() > 8;
    state.bandColour = deep ? 0xD6AB6A : 0xC0C0C0;
    state.disabledBandColour = deep ? 0x989898 : 0x808080;
    return 0;
}

// The plateau between the two edges with its skirts; the edges are
// independent, so a low cut above the high cut draws a crossed outline.
void drawBand(HDC dc, const FreqDisplayState& state, int low, int high, int top, int bottom,
              bool enabled)
{
    const ControlScale& scale = state.scale;
    int skirt = scale.px(kSkirt);
    int one = scale.px(1);
    int two = scale.px(2);
    int line = scale.line();
    POINT band[] = {
        {low, top}, {high, top}, {high + skirt, bottom - one}, {low - skirt, bottom - one}};
    drawFilledPolygon(dc, band, 4, kDisplayOutline,
                      enabled ? state.bandColour : state.disabledBandColour, line);
    drawParallelLines(dc, low, top, high, top, kDisplayLightEdge, two, 0, 1);
    drawParallelLines(dc, low, top, low - skirt, bottom - one, kDisplayLightEdge, two, 1, 0);
    drawParallelLines(dc, low - skirt + two, bottom - two, high + skirt, bottom - two,
                      kDisplayOutline, line, 0, 1);
    drawParallelLines(dc, high - one, top, high + skirt - one, bottom - two, kDisplayOutline, line,
                      1, 0);
}

void paintFreqDisplay(HWND window, FreqDisplayState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    HDC dc = painting.dc();
    if (!dc)
        return;
    int width = painting.width();
    int height = painting.height();
    const ControlScale& scale = state.scale;
    int inset = scale.px(kDisplayInset);
    int top = inset;
    int bottom = height - inset;
    LogAxis axis = drawingAxis(state, width);
    int low = axis.pixelOf(state.lowCut);
    int high = axis.pixelOf(state.highCut);

    IntersectClipRect(dc, inset, inset, width - inset, bottom);
    drawBand(dc, state, low, high, top, bottom, IsWindowEnabled(window) != FALSE);
    // The handles stand on the edges: the low one from a pixel left of its
    // edge, the high one up to a pixel right of its edge.
    int handle = scale.px(kHandleSize);
    int one = scale.px(1);
    drawDragHandle(dc, low - one, top, state.dragPart == kFreqLowEdge, scale);
    drawDragHandle(dc, high + one - handle, top, state.dragPart == kFreqHighEdge, scale);
    SelectClipRgn(dc, nullptr);
    if (state.shade)
        shadeArea(dc, inset, inset, width - 2 * inset, height - 2 * inset, state.shade);
}

// Over the band, away from the edges' handles, the band can be moved.
LRESULT chooseCursor(HWND window, FreqDisplayState& state)
{
    LogAxis axis = pointerAxis(state, clientWidth(window));
    int low = axis.pixelOf(state.lowCut);
    int high = axis.pixelOf(state.highCut);
    int x = pointerInClient(window).x;
    int handle = state.scale.px(kHandleSize);
    if (x < low + handle || x >= high - handle)
        setArrowCursor();
    else
        setModuleCursor(window, ZT_CURSOR_FREQ_BAND, state.scale);
    return 1;
}

// Only the pointer's x counts, over the whole height. The high edge wins
// where both edges' handles apply; the offsets keep the grabbed spot under
// the pointer.
LRESULT press(HWND window, FreqDisplayState& state, LPARAM lParam, bool doubleClick)
{
    int x = pointerFromMessage(lParam).x;
    LogAxis axis = pointerAxis(state, clientWidth(window));
    int low = axis.pixelOf(state.lowCut);
    int high = axis.pixelOf(state.highCut);
    int handle = state.scale.px(kHandleSize);
    state.dragPart = kFreqNone;
    if (low <= x && x < low + handle) {
        state.dragPart = kFreqLowEdge;
        state.grab1 = x - low;
    }
    if (high - handle <= x && x < high) {
        state.dragPart = kFreqHighEdge;
        state.grab1 = x - high;
    }
    if (state.dragPart == kFreqNone && low + handle <= x && x < high - handle) {
        state.dragPart = kFreqBand;
        state.grab1 = x - low;
        state.grab2 = x - high;
        setModuleCursor(window, ZT_CURSOR_FREQ_BAND_MOVING, state.scale);
    }
    if (doubleClick) {
        PostMessageA(GetParent(window), FDN_DBLCLK, GetDlgCtrlID(window), state.dragPart);
        state.dragPart = kFreqNone;
        SetFocus(window);
        return 0;
    }
    if (state.dragPart != kFreqNone) {
        paintFreqDisplay(window, state, nullptr);
        SetCapture(window);
    }
    SetFocus(window);
    return 0;
}

void postChange(HWND window, int edge, int hertz)
{
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), static_cast<WORD>(edge));
    PostMessageA(GetParent(window), FDN_CHANGED, wParam, hertz);
}

void moveLowCut(HWND window, FreqDisplayState& state, const LogAxis& axis, int x)
{
    state.lowCut = limitTo(axis.valueAt(x), state.lowMinimum, state.lowMaximum);
    postChange(window, 0, state.lowCut);
}

void moveHighCut(HWND window, FreqDisplayState& state, const LogAxis& axis, int x)
{
    state.highCut = limitTo(axis.valueAt(x), state.highMinimum, state.highMaximum);
    postChange(window, 1, state.highCut);
}

// Every movement posts, changed or not; the band posts low then high, each
// edge stopping at its own limits.
LRESULT drag(HWND window, FreqDisplayState& state, LPARAM lParam)
{
    if (state.dragPart == kFreqNone)
        return 0;
    int width = clientWidth(window);
    int x = std::min<int>(pointerFromMessage(lParam).x, width + state.scale.px(kDragOvershoot));
    LogAxis axis = pointerAxis(state, width);
    if (state.dragPart == kFreqLowEdge) {
        moveLowCut(window, state, axis, x - state.grab1);
    } else if (state.dragPart == kFreqHighEdge) {
        moveHighCut(window, state, axis, x - state.grab1);
    } else {
        moveLowCut(window, state, axis, x - state.grab1);
        moveHighCut(window, state, axis, x - state.grab2);
    }
    paintFreqDisplay(window, state, nullptr);
    return 0;
}

void postEndDrag(HWND window)
{
    PostMessageA(GetParent(window), FDN_ENDDRAG, static_cast<WPARAM>(GetDlgCtrlID(window)), 0);
}

LRESULT release(HWND window, FreqDisplayState& state)
{
    if (state.dragPart != kFreqNone) {
        // Cleared before the capture goes, so that the capture-change
        // message this causes finds no drag to end.
        state.dragPart = kFreqNone;
        ReleaseCapture();
        paintFreqDisplay(window, state, nullptr);
        postEndDrag(window);
    }
    return 0;
}

// Losing the capture to another window (a host dialog, a task switch) ends
// the drag, so that later movements without the button do not drag.
LRESULT captureLost(HWND window, FreqDisplayState& state)
{
    if (state.dragPart != kFreqNone && GetCapture() != window) {
        state.dragPart = kFreqNone;
        paintFreqDisplay(window, state, nullptr);
        postEndDrag(window);
    }
    return 0;
}

LRESULT setLimit(FreqDisplayState& state, WPARAM which, LPARAM hertz)
{
    int value = static_cast<int>(hertz);
    switch (which) {
    case kLowCutMinimum:
        state.lowMinimum = value;
        break;
    case kLowCutMaximum:
        state.lowMaximum = value;
        break;
    case kHighCutMinimum:
        state.highMinimum = value;
        break;
    case kHighCutMaximum:
        state.highMaximum = value;
        break;
    default:
        break;
    }
    return 0;
}

struct FreqDisplay {
    using State = FreqDisplayState;
    static constexpr UINT dialogCode = 0;
    static constexpr bool repaintOnFocus = true;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createFreqDisplay(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintFreqDisplay(window, state, target);
    }
    // The editor sends both cuts at every refresh; a cut it already shows
    // is neither drawn again nor lets the kept painting go.
    static bool leavesLookAlone(HWND, const State& state, UINT message, WPARAM wParam, LPARAM)
    {
        int hertz = static_cast<int>(wParam);
        return (message == FDM_SETLOWCUT && hertz == state.lowCut) ||
               (message == FDM_SETHIGHCUT && hertz == state.highCut);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_SETCURSOR:
            return chooseCursor(window, state);
        case WM_LBUTTONDOWN:
            return press(window, state, lParam, false);
        case WM_LBUTTONDBLCLK:
            return press(window, state, lParam, true);
        case WM_MOUSEMOVE:
            return drag(window, state, lParam);
        case WM_LBUTTONUP:
            return release(window, state);
        case WM_CAPTURECHANGED:
            return captureLost(window, state);
        case WM_ENABLE:
            // The band takes its disabled colour.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case FDM_SETLIMIT:
            return setLimit(state, wParam, lParam);
        case FDM_SETLOWCUT:
        case FDM_SETHIGHCUT:
            if (!leavesLookAlone(window, state, message, wParam, lParam)) {
                (message == FDM_SETLOWCUT ? state.lowCut : state.highCut) =
                    static_cast<int>(wParam);
                paintFreqDisplay(window, state, nullptr);
            }
            return 0;
        case FDM_SETSHADE:
            state.shade = reinterpret_cast<HBITMAP>(wParam);
            return 0;
        case FDM_SETSCALE:
            if (!takeScale(state.scale, wParam))
                return 0;
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        default:
            break;
        }
        return defaultControlMessage<FreqDisplay>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK freqDisplayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<FreqDisplay>(window, message, wParam, lParam);
}
