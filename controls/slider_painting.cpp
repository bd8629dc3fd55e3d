// Painting of "zt:Slider": the skin or a solid face, the groove with its
// ticks, and the strip thumb, tinted while in use and faded when disabled.
#include "controls/buffered_paint.h"
#include "controls/drawing.h"
#include "controls/slider_state.h"
#include "controls/strip_blend.h"

#include <cstdint>

namespace {

constexpr COLORREF kGrooveColour = 0x202020;
constexpr COLORREF kDisabledGrooveColour = 0xA0A0A0;
constexpr COLORREF kLongTickColour = 0x505050;
constexpr COLORREF kShortTickColour = 0x888888;
constexpr int kDisabledThumbOpacity = 192;
constexpr int kSolidFaceThumbExtent = 11;
constexpr int kThumbThickness = 16;           // across the axis, with the groove
constexpr int kGroovelessThumbThickness = 18; // vertical sliders without a groove
constexpr std::int64_t kMostTicks = 65536;

HINSTANCE moduleOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

// Pixels the thumb can travel: the client's length along the axis less the
// thumb's extent.
int travelOf(const SliderState& state, int width, int height)
{
    return (state.vertical ? height : width) - thumbExtent(state);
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

// Two pixels of the design wide, centred in the client less its last 4.
void drawGroove(HDC dc, const SliderState& state, int width, int height, bool enabled)
{
    COLORREF colour = enabled ? kGrooveColour : kDisabledGrooveColour;
    const ControlScale& scale = state.scale;
    int margin = scale.px(4);
    int thickness = scale.px(2);
    if (state.vertical) {
        int c = (width - margin) / 2;
        drawWideLine(dc, c, margin, c, height - margin, colour, thickness);
    } else {
        int c = (height - margin) / 2;
        drawWideLine(dc, margin, c - thickness, width - margin, c - thickness, colour, thickness);
    }
}

// A faded thumb lets the groove show through; the skin is put back where the
// thumb stood at the previous painting, all but its last 3 pixels.
void uncoverPreviousThumb(HDC dc, HWND window, const SliderState& state, int width, int height)
{
    RECT area;
    int length = state.scale.px(state.thumbLength);
    int spared = state.scale.px(3);
    if (state.vertical)
        area = {0, state.thumbPosition - length, width, state.thumbPosition - spared};
    else
        area = {state.thumbPosition, 0, state.thumbPosition + length - spared, height};
    if (area.right > area.left && area.bottom > area.top)
        copySkinBehind(dc, window, state.skin, area);
}

void drawTick(HDC dc, const SliderState& state, int offset, bool isLong, int width, int height)
{
    COLORREF colour = isLong ? kLongTickColour : kShortTickColour;
    const ControlScale& scale = state.scale;
    if (state.vertical) {
        // Mirrors the horizontal placement, counted up from the bottom.
        int row = height - scale.px(13) - offset;
        drawWideLine(dc, width - scale.px(isLong ? 8 : 6), row, width - scale.px(2), row, colour,
                     scale.line());
    } else {
        int column = scale.px(12) + offset;
        drawWideLine(dc, column, height - scale.px(isLong ? 10 : 8), column, height - scale.px(4),
                     colour, scale.line());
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
    RECT all = {0, 0, width, height};
    COLORREF previousColour = SetDCBrushColor(dc, state.faceColour);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previousColour);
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
    const ControlScale& scale = state.scale;
    int length = scale.px(state.thumbLength);
    if (state.vertical) {
        int x = state.groove ? scale.px(2) : 0;
        int thickness = scale.px(state.groove ? kThumbThickness : kGroovelessThumbThickness);
        blendStrip(dc, x, height - length - f, thickness, length, state.thumbStrip, opacity, tint,
                   kTintAll);
    } else {
        blendStrip(dc, f, 0, length, scale.px(kThumbThickness), state.thumbStrip, opacity, tint,
                   kTintAll);
    }
    return f;
}

} // namespace

int thumbExtent(const SliderState& state)
{
    return state.scale.px(state.solidFace ? kSolidFaceThumbExtent : state.thumbLength);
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
        if (!enabled) {
            uncoverPreviousThumb(dc, window, state, width, height);
            // Painting again would uncover where the thumb is now.
            painting.doNotKeep();
        }
        if (state.tickStep != 0)
            drawTicks(dc, state, width, height, travel);
    }
    int f = drawThumb(dc, window, state, height, travel, enabled);
    state.thumbPosition = state.vertical ? height - f : f;
}
