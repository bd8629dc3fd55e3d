// "zt:RevTime": the decay time over frequency as two blocks on logarithmic
// axes, with draggable corners and edges.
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
#include <cstdlib>

namespace {

enum RevTimeDragPart { kRevTimeNone = -1, kBassCorner = 0, kMainCorner = 1 };

// What lies under the pointer, as chosen with the cursor; a corner press
// (elsewhere) moves both values of the corner, an edge press one.
enum HoverZone {
    kCrossoverEdge = 1,
    kDampingEdge = 2,
    kBassTop = 4,
    kMainTop = 8,
    kElsewhere = 15,
};

// The display is made for the decay parameters: its limits and its
// starting values are theirs, in tenths, milliseconds and hertz. Its
// frequency axis is the frequency display's, from the lowest LowCut to the
// highest HighCut.
constexpr int kAxisLowestHz = paramRow(kLowCut).graphLowest();
constexpr int kAxisHighestHz = paramRow(kHighCut).graphHighest();

struct RevTimeState {
    int dragPart = kRevTimeNone;
    int grabX = 0; // pointer's offset from the grabbed corner at the press
    int grabY = 0;
    int hoverZone = kElsewhere;
    double xMinimum = std::log10(double(kAxisLowestHz)); // frequency axis, 19 Hz to 22100 Hz
    double xSpan = std::log10(double(kAxisHighestHz)) - std::log10(double(kAxisLowestHz));
    double yMinimum = std::log10(60.0); // time axis, 60 ms to 40000 ms
    double ySpan = std::log10(40000.0) - std::log10(60.0);
    int multiplier = paramRow(kBassMultiplier).graphFactory(); // tenths, limits [2, 30]
    int decay = paramRow(kDecay).graphFactory();               // milliseconds, limits [100, 20000]
    int crossover = paramRow(kCrossover).graphFactory();       // hertz, limits [25, 2000]
    int damping = paramRow(kHighDamping).graphFactory();       // hertz, limits [500, 22100]
    int bassDecay = decay * multiplier / 10;                   // kept up to date
    HBITMAP skin = nullptr;                                    // creation parameter
    HBITMAP shade = nullptr;                                   // RTM_SETSHADE
    COLORREF bassColour = 0;
    COLORREF mainColour = 0;
    COLORREF disabledBassColour = 0;
    COLORREF disabledMainColour = 0;
    ControlScale scale; // RTM_SETSCALE: the lengths below are of the design
};

constexpr int kMultiplierMinimum = paramRow(kBassMultiplier).graphLowest();
constexpr int kMultiplierMaximum = paramRow(kBassMultiplier).graphHighest();
constexpr int kDecayMinimum = paramRow(kDecay).graphLowest();
constexpr int kDecayMaximum = paramRow(kDecay).graphHighest();
constexpr int kCrossoverMinimum = paramRow(kCrossover).graphLowest();
constexpr int kCrossoverMaximum = paramRow(kCrossover).graphHighest();
constexpr int kDampingMinimum = paramRow(kHighDamping).graphLowest();
constexpr int kDampingMaximum = paramRow(kHighDamping).graphHighest();
constexpr COLORREF kMainLightEdge = 0xEDDCBF;
// The main block's slope falls two pixels per pixel to the right.
constexpr int kSlopeRise = 2;
// A drag may carry the pointer a little past the right and top of the
// display, so that the highest values stay reachable.
constexpr int kDragOvershoot = 20;

// The two axes over a rectangle of the client: inset 4 for drawing, inset 2
// for the pointer, so that a value is easier to catch near the rim.
struct RevTimeAxes {
    LogAxis frequency;
    LogAxis time;
    int left, right, top, bottom;
};

RevTimeAxes axesOf(const RevTimeState& state, int width, int height, int inset)
{
    RevTimeAxes axes;
    axes.left = inset;
    axes.right = width - inset;
    axes.top = inset;
    axes.bottom = height - inset;
    axes.frequency = {double(axes.left), double(axes.right - axes.left), state.xMinimum,
                      state.xSpan};
    axes.time = {double(axes.bottom), -double(axes.bottom - axes.top), state.yMinimum, state.ySpan};
    return axes;
}

// The axes of the window's client, `inset` being of the design.
RevTimeAxes axesOf(HWND window, const RevTimeState& state, int inset)
{
    RECT client = {};
    GetClientRect(window, &client);
    return axesOf(state, client.right, client.bottom, state.scale.px(inset));
}

constexpr int kDrawingInset = 4;
constexpr int kPointerInset = 2;

// The corners' positions on one pair of axes.
struct Corners {
    int crossoverX, dampingX, bassY, mainY;
};

Corners cornersOf(const RevTimeState& state, const RevTimeAxes& axes)
{
    return {axes.frequency.pixelOf(state.crossover), axes.frequency.pixelOf(state.damping),
            axes.time.pixelOf(state.bassDecay), axes.time.pixelOf(state.decay)};
}

// Bass decay is derived; the product is widened because values set from
// outside are stored unlimited.
void updateBassDecay(RevTimeState& state)
{
    long long bass = static_cast<long long>(state.decay) * state.multiplier / 10;
    state.bassDecay = static_cast<int>(
        bass > 2000000000 ? 2000000000 : (bass < -2000000000 ? -2000000000 : bass));
}

LRESULT createRevTime(HWND, RevTimeState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    bool deep = screenBitsPerPixel() > 8;
    state.bassColour = deep ? 0xD6AB6A : 0xC0C0C0;
    state.mainColour = deep ? 0xEAD6B2 : 0xFFFFFF;
    state.disabledBassColour = deep ? 0x989898 : 0x808080;
    state.disabledMainColour = 0xC0C0C0;
    return 0;
}

void drawBassBlock(HDC dc, const RevTimeState& state, const RevTimeAxes& axes, const Corners& at,
                   bool enabled)
{
    const ControlScale& scale = state.scale;
    int one = scale.px(1);
    int two = scale.px(2);
    int line = scale.line();
    int left = axes.left - one;
    int bottom = axes.bottom;
    POINT block[] = {
        {left, at.bassY}, {at.crossoverX, at.bassY}, {at.crossoverX, bottom}, {left, bottom}};
    drawFilledPolygon(dc, block, 4, kDisplayOutline,
                      enabled ? state.bassColour : state.disabledBassColour, line);
    drawParallelLines(dc, left, at.bassY, at.crossoverX, at.bassY, kDisplayLightEdge, two, 0, 1);
    drawParallelLines(dc, left, at.bassY, left, bottom, kDisplayLightEdge, two, 1, 0);
    drawParallelLines(dc, at.crossoverX - one, at.bassY, at.crossoverX - one, bottom,
                      kDisplayOutline, line, 1, 0);
    drawParallelLines(dc, left, bottom - one, at.crossoverX, bottom - one, kDisplayOutline, line, 0,
                      1);
}

// Flat from the crossover to the damping frequency, then falling; when the
// damping lies at or below the crossover only the fall remains.
void drawMainBlock(HDC dc, const RevTimeState& state, const RevTimeAxes& axes, const Corners& at,
                   bool enabled)
{
    const ControlScale& scale = state.scale;
    int one = scale.px(1);
    int two = scale.px(2);
    int line = scale.line();
    int bottom = axes.bottom;
    int slopeEnd = at.dampingX + (bottom - at.mainY) / kSlopeRise;
    COLORREF fill = enabled ? state.mainColour : state.disabledMainColour;
    if (at.crossoverX >= at.dampingX) {
        POINT slope[] = {{at.dampingX, at.mainY}, {slopeEnd, bottom}, {at.dampingX, bottom}};
        drawFilledPolygon(dc, slope, 3, kDisplayOutline, fill, line);
        return;
    }
    POINT block[] = {{at.crossoverX, at.mainY},
                     {at.dampingX, at.mainY},
                     {slopeEnd, bottom},
                     {at.crossoverX, bottom}};
    drawFilledPolygon(dc, block, 4, kDisplayOutline, fill, line);
    drawParallelLines(dc, at.crossoverX, at.mainY, at.dampingX, at.mainY, kMainLightEdge, two, 0,
                      1);
    drawParallelLines(dc, at.crossoverX, at.mainY, at.crossoverX, bottom, kMainLightEdge, two, 1,
                      0);
    drawParallelLines(dc, at.crossoverX, bottom - one, slopeEnd, bottom - one, kDisplayLightEdge,
                      line, 0, 1);
    drawParallelLines(dc, at.dampingX - one, at.mainY, slopeEnd - one, bottom, kDisplayLightEdge,
                      line, 1, 0);
}

void paintRevTime(HWND window, RevTimeState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    HDC dc = painting.dc();
    if (!dc)
        return;
    int width = painting.width();
    int height = painting.height();
    const ControlScale& scale = state.scale;
    RevTimeAxes axes = axesOf(state, width, height, scale.px(kDrawingInset));
    Corners at = cornersOf(state, axes);
    bool enabled = IsWindowEnabled(window) != FALSE;
    int inset = scale.px(kDisplayInset);

    IntersectClipRect(dc, inset, inset, width - inset, height - inset);
    drawBassBlock(dc, state, axes, at, enabled);
    drawMainBlock(dc, state, axes, at, enabled);
    // Each handle ends a pixel right of its corner.
    int back = scale.px(kHandleSize) - scale.px(1);
    drawDragHandle(dc, at.crossoverX - back, at.bassY, state.dragPart == kBassCorner, scale);
    drawDragHandle(dc, at.dampingX - back, at.mainY, state.dragPart == kMainCorner, scale);
    SelectClipRgn(dc, nullptr);
    if (state.shade)
        shadeArea(dc, inset, inset, width - 2 * inset, height - 2 * inset, state.shade);
}

// The zone under the pointer picks the cursor and is kept for the next
// press; the first match wins. The system asks for no cursor while the
// mouse is captured, so the zone of the press holds for the whole drag.
LRESULT chooseCursor(HWND window, RevTimeState& state)
{
    POINT pointer = pointerInClient(window);
    Corners at = cornersOf(state, axesOf(window, state, kPointerInset));
    int x = pointer.x;
    int y = pointer.y;
    const ControlScale& scale = state.scale;
    int reach = scale.px(kHandleSize);
    int tolerance = scale.px(2);
    if (x < at.crossoverX - reach && std::abs(y - at.bassY) <= tolerance)
        state.hoverZone = kBassTop;
    else if (at.crossoverX < x && x < at.dampingX - reach && std::abs(y - at.mainY) <= tolerance)
        state.hoverZone = kMainTop;
    else if (std::abs(x - at.crossoverX) <= tolerance && y > at.bassY + reach)
        state.hoverZone = kCrossoverEdge;
    else if (std::abs(x - at.dampingX) <= tolerance && y > at.mainY + reach)
        state.hoverZone = kDampingEdge;
    else
        state.hoverZone = kElsewhere;

    if (state.hoverZone == kBassTop || state.hoverZone == kMainTop)
        setModuleCursor(window, ZT_CURSOR_REVTIME_TOP, scale);
    else if (state.hoverZone == kElsewhere)
        setArrowCursor();
    else
        setModuleCursor(window, ZT_CURSOR_REVTIME_EDGE, scale);
    return 1;
}

// The handle's square as it is drawn, ending a pixel right of the corner.
bool insideHandle(const ControlScale& scale, POINT pointer, int cornerX, int cornerY)
{
    int size = scale.px(kHandleSize);
    int one = scale.px(1);
    return pointer.x >= cornerX + one - size && pointer.x < cornerX + one && pointer.y >= cornerY &&
           pointer.y < cornerY + size;
}

// A press on a corner's handle grabs both of its values; one on an edge or
// a block's top (the hover zone) grabs that corner for one value. The
// offset keeps the grabbed spot under the pointer.
LRESULT press(HWND window, RevTimeState& state, LPARAM lParam, bool doubleClick)
{
    POINT pointer = pointerFromMessage(lParam);
    Corners at = cornersOf(state, axesOf(window, state, kPointerInset));
    state.dragPart = kRevTimeNone;
    if (insideHandle(state.scale, pointer, at.crossoverX, at.bassY) ||
        state.hoverZone == kCrossoverEdge || state.hoverZone == kBassTop) {
        state.dragPart = kBassCorner;
        state.grabX = pointer.x - at.crossoverX;
        state.grabY = pointer.y - at.bassY;
    }
    if (insideHandle(state.scale, pointer, at.dampingX, at.mainY) ||
        state.hoverZone == kDampingEdge || state.hoverZone == kMainTop) {
        state.dragPart = kMainCorner;
        state.grabX = pointer.x - at.dampingX;
        state.grabY = pointer.y - at.mainY;
    }
    if (doubleClick) {
        PostMessageA(GetParent(window), RTN_DBLCLK, GetDlgCtrlID(window), state.dragPart);
        state.dragPart = kRevTimeNone;
        SetFocus(window);
        return 0;
    }
    if (state.dragPart != kRevTimeNone) {
        paintRevTime(window, state, nullptr);
        SetCapture(window);
    }
    SetFocus(window);
    return 0;
}

void postChange(HWND window, int item, int value)
{
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), static_cast<WORD>(item));
    PostMessageA(GetParent(window), RTN_CHANGED, wParam, value);
}

// Every movement posts the grabbed values, changed or not, frequency first.
LRESULT drag(HWND window, RevTimeState& state, LPARAM lParam)
{
    if (state.dragPart == kRevTimeNone)
        return 0;
    RECT client = {};
    GetClientRect(window, &client);
    POINT pointer = pointerFromMessage(lParam);
    const ControlScale& scale = state.scale;
    int overshoot = scale.px(kDragOvershoot);
    int x =
        std::min<int>(pointer.x, client.right - scale.px(kDrawingInset) + overshoot) - state.grabX;
    int y = std::max<int>(pointer.y, -overshoot) - state.grabY;
    RevTimeAxes axes = axesOf(state, client.right, client.bottom, scale.px(kPointerInset));
    int zone = state.hoverZone;

    if (state.dragPart == kBassCorner) {
        if (zone & kCrossoverEdge) {
            state.crossover =
                limitTo(axes.frequency.valueAt(x), kCrossoverMinimum, kCrossoverMaximum);
            postChange(window, kRevTimeCrossover, state.crossover);
        }
        if (zone & kBassTop) {
            // The bass time moves in tenths of the decay; a decay set to 0
            // from outside leaves the multiplier where it is.
            long long bass = axes.time.valueAt(y);
            if (state.decay > 0)
                state.multiplier = static_cast<int>(
                    std::min<long long>(bass * 10 / state.decay, kMultiplierMaximum));
            state.multiplier = limitTo(state.multiplier, kMultiplierMinimum, kMultiplierMaximum);
            updateBassDecay(state);
            postChange(window, kRevTimeMultiplier, state.multiplier);
        }
    } else {
        if (zone & kDampingEdge) {
            state.damping = limitTo(axes.frequency.valueAt(x), kDampingMinimum, kDampingMaximum);
            postChange(window, kRevTimeDamping, state.damping);
        }
        if (zone & kMainTop) {
            state.decay = limitTo(axes.time.valueAt(y), kDecayMinimum, kDecayMaximum);
            updateBassDecay(state);
            postChange(window, kRevTimeDecay, state.decay);
        }
    }
    paintRevTime(window, state, nullptr);
    return 0;
}

void postEndDrag(HWND window)
{
    PostMessageA(GetParent(window), RTN_ENDDRAG, static_cast<WPARAM>(GetDlgCtrlID(window)), 0);
}

LRESULT release(HWND window, RevTimeState& state)
{
    if (state.dragPart != kRevTimeNone) {
        // Cleared before the capture goes, so that the capture-change
        // message this causes finds no drag to end.
        state.dragPart = kRevTimeNone;
        ReleaseCapture();
        paintRevTime(window, state, nullptr);
        postEndDrag(window);
    }
    return 0;
}

// Losing the capture to another window (a host dialog, a task switch) ends
// the drag, so that later movements without the button do not drag.
LRESULT captureLost(HWND window, RevTimeState& state)
{
    if (state.dragPart != kRevTimeNone && GetCapture() != window) {
        state.dragPart = kRevTimeNone;
        paintRevTime(window, state, nullptr);
        postEndDrag(window);
    }
    return 0;
}

// The field an item sets (const or not as the state); nullptr for a number
// that is no item.
template <class State> auto itemField(State& state, WPARAM item) -> decltype(&state.decay)
{
    switch (item) {
    case kRevTimeMultiplier:
        return &state.multiplier;
    case kRevTimeCrossover:
        return &state.crossover;
    case kRevTimeDecay:
        return &state.decay;
    case kRevTimeDamping:
        return &state.damping;
    default:
        return nullptr;
    }
}

// An item given the value it holds changes nothing (the editor sends all
// four at every refresh).
bool holdsItem(const RevTimeState& state, WPARAM item, LPARAM value)
{
    const int* field = itemField(state, item);
    return field && *field == static_cast<int>(value);
}

// Values are stored as given; a drag limits them again. A number that is no
// item only recomputes and repaints.
LRESULT setItem(HWND window, RevTimeState& state, WPARAM item, LPARAM value)
{
    if (holdsItem(state, item, value))
        return 0;
    if (int* field = itemField(state, item))
        *field = static_cast<int>(value);
    updateBassDecay(state);
    paintRevTime(window, state, nullptr);
    return 0;
}

struct RevTime {
    using State = RevTimeState;
    static constexpr UINT dialogCode = 0;
    static constexpr bool repaintOnFocus = true;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createRevTime(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintRevTime(window, state, target);
    }
    static bool leavesLookAlone(HWND, const State& state, UINT message, WPARAM wParam,
                                LPARAM lParam)
    {
        return message == RTM_SETITEM && holdsItem(state, wParam, lParam);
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
            // The blocks take their disabled colours.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case RTM_SETITEM:
            return setItem(window, state, wParam, lParam);
        case RTM_SETSHADE:
            state.shade = reinterpret_cast<HBITMAP>(wParam);
            return 0;
        case RTM_SETSCALE:
            if (!takeScale(state.scale, wParam))
                return 0;
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        default:
            break;
        }
        return defaultControlMessage<RevTime>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK revTimeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<RevTime>(window, message, wParam, lParam);
}
