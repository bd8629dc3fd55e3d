// "zt:Meter": a level shown as a lit bar over an unlit face, both strips, with
// optional ballistics (fall-back, peak hold, maximum).
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_scale.h"
#include "controls/control_window.h"
#include "controls/skin_bitmap.h"
#include "controls/strip_blend.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kSilence = -9999;
constexpr int kHoldUpdates = 30;   // updates a new peak stays before it falls
constexpr int kHoldFall = 30;      // fall of the held peak per update after that
constexpr int kBarInset = 2;       // the bar leaves the face's rim free at both ends
constexpr int kCentreZeroTop = 77; // zero line of a centre-zero meter 154 pixels high

struct MeterState {
    // Back buffer, made at the first painting and kept until destruction: the
    // meter repaints at every level update.
    HDC backDc = nullptr;
    HBITMAP backBitmap = nullptr;
    HGDIOBJ backPrevious = nullptr;
    int backWidth = 0;
    int backHeight = 0;
    int level = kSilence; // the shown levels
    int secondLevel = kSilence;
    int bottom = 0;      // MTM_SETRANGE: the level shown as empty
    int top = 100;       //   and as full
    int hold = kSilence; // held peaks
    int secondHold = kSilence;
    int maximum = kSilence; // highest levels since the last reset
    int secondMaximum = kSilence;
    int holdCount = 0; // updates left before the held peak starts to fall
    int secondHoldCount = 0;
    bool vertical = false;      // style kMeterVertical
    bool inverted = false;      // style kMeterInverted
    bool ballistics = false;    // style kMeterBallistics
    bool centreZero = false;    // style kMeterCentreZero
    bool marker = false;        // style kMeterMarker
    int fall = 20;              // MTM_SETFALL: drop of the shown level per update
    Strip unlitStrip = nullptr; // MTM_SETSTRIPS
    Strip litStrip = nullptr;
    ControlScale scale; // MTM_SETSCALE: the insets and lines below are of the design
};

// The meter keeps no skin: the creation parameter is ignored.
LRESULT createMeter(HWND, MeterState& state, const CREATESTRUCTA& creation)
{
    state.vertical = (creation.style & kMeterVertical) != 0;
    state.inverted = (creation.style & kMeterInverted) != 0;
    state.ballistics = (creation.style & kMeterBallistics) != 0;
    state.centreZero = (creation.style & kMeterCentreZero) != 0;
    state.marker = (creation.style & kMeterMarker) != 0;
    return 0;
}

bool makeBackBuffer(HWND window, MeterState& state, HDC reference)
{
    if (state.backDc)
        return true;
    RECT client;
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return false;
    state.backBitmap = CreateCompatibleBitmap(reference, client.right, client.bottom);
    if (!state.backBitmap)
        return false;
    state.backDc = CreateCompatibleDC(reference);
    if (!state.backDc) {
        DeleteObject(state.backBitmap);
        state.backBitmap = nullptr;
        return false;
    }
    state.backPrevious = SelectObject(state.backDc, state.backBitmap);
    state.backWidth = client.right;
    state.backHeight = client.bottom;
    return true;
}

void releaseBackBuffer(MeterState& state)
{
    if (state.backDc) {
        SelectObject(state.backDc, state.backPrevious);
        DeleteDC(state.backDc);
        state.backDc = nullptr;
    }
    if (state.backBitmap) {
        DeleteObject(state.backBitmap);
        state.backBitmap = nullptr;
    }
}

// --- Ballistics ---------------------------------------------------------------

// Levels are plain integers from the parent; the falls saturate instead of
// wrapping, so that no level, however low, turns into a full bar.
int lowered(int value, int amount)
{
    long long result = static_cast<long long>(value) - amount;
    if (result < INT_MIN)
        return INT_MIN;
    if (result > INT_MAX)
        return INT_MAX;
    return static_cast<int>(result);
}

struct Channel {
    int& level;
    int& hold;
    int& maximum;
    int& holdCount;
};

// One update is one step: the shown level falls by `fall` unless the new
// level is higher, a new peak is held for 30 updates and then falls by 30
// per update until a level rises above it.
void applyBallistics(Channel channel, int fall, int received)
{
    int shown = lowered(channel.level, fall);
    if (channel.holdCount != 0)
        --channel.holdCount;
    else
        channel.hold = lowered(channel.hold, kHoldFall);
    channel.level = received > shown ? received : shown;
    if (received > channel.maximum)
        channel.maximum = received;
    if (channel.hold < channel.level) {
        channel.hold = channel.level;
        channel.holdCount = kHoldUpdates;
    }
}

void setLevels(MeterState& state, int first, int second)
{
    if (!state.ballistics) {
        state.level = first;
        state.secondLevel = second;
        return;
    }
    applyBallistics({state.level, state.hold, state.maximum, state.holdCount}, state.fall, first);
    applyBallistics(
        {state.secondLevel, state.secondHold, state.secondMaximum, state.secondHoldCount},
        state.fall, second);
}

void readPair(WPARAM firstAddress, LPARAM secondAddress, int first, int second)
{
    if (int* target = reinterpret_cast<int*>(firstAddress))
        *target = first;
    if (int* target = reinterpret_cast<int*>(secondAddress))
        *target = second;
}

// --- Painting ------------------------------------------------------------------

// The pixel length of `level` on a scale of `pixels`: floor(x + 0.5) in
// floating point. An empty scale (top equal to bottom) divides by zero:
// infinities are limited to far beyond any client, and the undefined result
// at the bottom itself counts as empty.
int barLength(const MeterState& state, int level, int pixels)
{
    double span = static_cast<double>(state.top) - state.bottom;
    double length = std::floor((static_cast<double>(level) - state.bottom) * pixels / span + 0.5);
    constexpr double kFar = 1e6;
    if (std::isnan(length) || length < -kFar)
        return static_cast<int>(-kFar);
    if (length > kFar)
        return static_cast<int>(kFar);
    return static_cast<int>(length);
}

// Lit rows [first, first + count) of the full width, kept inside the client.
void lightRows(const MeterState& state, int width, int height, int first, int count)
{
    int last = first + count;
    if (first < 0)
        first = 0;
    if (last > height)
        last = height;
    if (last > first)
        blendStripPart(state.backDc, 0, first, width, last - first, state.litStrip, 0, first, width,
                       kStripOpaque);
}

void lightColumns(const MeterState& state, int width, int height, int first, int count)
{
    int last = first + count;
    if (first < 0)
        first = 0;
    if (last > width)
        last = width;
    if (last > first)
        blendStripPart(state.backDc, first, 0, last - first, height, state.litStrip, first, 0,
                       width, kStripOpaque);
}

// The edge of a vertical bar: the row above which nothing is lit, counted
// from the top of the bar (inverted meters measure it from the top).
int verticalEdge(const MeterState& state, int level, int height)
{
    int inset = state.scale.px(kBarInset);
    int length = barLength(state, level, height - 2 * inset);
    int edge = state.inverted ? length : height - 2 * inset - length;
    return edge < 0 ? 0 : edge;
}

void drawVerticalBar(const MeterState& state, int width, int height)
{
    int inset = state.scale.px(kBarInset);
    int zero = state.scale.px(kCentreZeroTop);
    int edge = verticalEdge(state, state.level, height);
    int barRows = height - 2 * inset;
    if (!state.centreZero) {
        if (edge < barRows)
            lightRows(state, width, height, edge + inset, barRows - edge);
        return;
    }
    // Below zero the bar hangs from the zero line down to the level (a level
    // far below the scale stops at the bar's lower end); at zero or above it
    // rises from the lower zero line up to the level.
    if (state.level < 0) {
        int last = edge + inset < height - inset ? edge + inset : height - inset;
        lightRows(state, width, height, zero, last - zero);
    } else {
        lightRows(state, width, height, edge + inset, height - zero - inset - edge);
    }
}

void drawPeakLine(const MeterState& state, int width, int height)
{
    int inset = state.scale.px(kBarInset);
    int edge = verticalEdge(state, state.hold, height);
    if (edge < height - 2 * inset)
        lightRows(state, width, height, edge + inset, state.scale.px(2));
}

// A horizontal bar grows from the left edge; at and past the top of the scale
// it stops short of the right rim, as a vertical bar does at its top.
void drawHorizontalBar(const MeterState& state, int width, int height)
{
    int inset = state.scale.px(kBarInset);
    if (state.marker) {
        int position = barLength(state, state.level, width - state.scale.px(7));
        if (position >= 0 && position < width - 2 * inset)
            lightColumns(state, width, height, position + inset, state.scale.px(3));
        return;
    }
    int length = barLength(state, state.level, width - 2 * inset);
    if (length < 0)
        length = 0;
    if (length > width - 2 * inset)
        length = width - 2 * inset;
    lightColumns(state, width, height, 0, length + inset);
}

// The held peak as the last two columns a bar at its level would light.
void drawHorizontalPeak(const MeterState& state, int width, int height)
{
    int inset = state.scale.px(kBarInset);
    int length = barLength(state, state.hold, width - 2 * inset);
    if (length < 0)
        return;
    if (length > width - 2 * inset)
        length = width - 2 * inset;
    lightColumns(state, width, height, length, state.scale.px(2));
}

void drawMeter(const MeterState& state)
{
    int width = state.backWidth;
    int height = state.backHeight;
    if (!state.unlitStrip || !state.litStrip)
        return;
    blendStrip(state.backDc, 0, 0, width, height, state.unlitStrip, kStripOpaque, 0, kTintAll);
    if (state.vertical) {
        drawVerticalBar(state, width, height);
        if (state.ballistics)
            drawPeakLine(state, width, height);
    } else {
        drawHorizontalBar(state, width, height);
        if (state.ballistics && !state.marker)
            drawHorizontalPeak(state, width, height);
    }
}

// The meter repaints at every level update, so it keeps its back buffer; it
// has no skin behind it (the face strip covers the client).
void paintMeter(HWND window, MeterState& state, HDC target)
{
    HDC dc = target ? target : GetDC(window);
    if (!dc)
        return;
    // The buffer matches the window, even when the first painting is a print
    // into some other context.
    bool ready = state.backDc != nullptr;
    if (!ready) {
        HDC windowDc = target ? GetDC(window) : dc;
        ready = windowDc && makeBackBuffer(window, state, windowDc);
        if (target && windowDc)
            ReleaseDC(window, windowDc);
    }
    if (ready) {
        drawMeter(state);
        BitBlt(dc, 0, 0, state.backWidth, state.backHeight, state.backDc, 0, 0, SRCCOPY);
        if (KeptPainting* kept = paintingToKeep(window))
            kept->keep(state.backDc, state.backWidth, state.backHeight);
    }
    if (!target)
        ReleaseDC(window, dc);
}

struct Meter {
    using State = MeterState;
    static constexpr UINT dialogCode = 0;
    static constexpr bool repaintOnFocus = false;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createMeter(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target) { paintMeter(window, state, target); }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_DESTROY:
            releaseBackBuffer(state);
            break;
        case MTM_SETRANGE:
            state.bottom = static_cast<int>(wParam);
            state.top = static_cast<int>(lParam);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case MTM_SETLEVEL:
            setLevels(state, static_cast<int>(wParam), static_cast<int>(lParam));
            paintMeter(window, state, nullptr);
            return 0;
        case MTM_GETHOLD:
            readPair(wParam, lParam, state.hold, state.secondHold);
            return 0;
        case MTM_RESETMAX:
            state.maximum = kSilence;
            state.secondMaximum = kSilence;
            return 0;
        case MTM_GETMAX:
            readPair(wParam, lParam, state.maximum, state.secondMaximum);
            return 0;
        case MTM_SETSTRIPS:
            state.unlitStrip = reinterpret_cast<Strip>(wParam);
            state.litStrip = reinterpret_cast<Strip>(lParam);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case MTM_SETFALL:
            state.fall = static_cast<int>(wParam);
            return 0;
        case MTM_SETSCALE:
            if (!takeScale(state.scale, wParam))
                return 0;
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        default:
            break;
        }
        return defaultControlMessage<Meter>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK meterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<Meter>(window, message, wParam, lParam);
}
