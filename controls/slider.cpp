// "zt:Slider": a horizontal or vertical slider with a strip thumb, changed by
// relative dragging, keys and the wheel.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/drawing.h"
#include "controls/skin_bitmap.h"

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

LRESULT createSlider(HWND, SliderState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.vertical = (creation.style & kSliderVertical) != 0;
    state.solidFace = (creation.style & kSliderSolidFace) != 0;
    state.faceColour = screenBitsPerPixel() > 8 ? 0x989898 : 0x808080;
    return 0;
}

void paintSlider(HWND window, SliderState& state, HDC target)
{
    BufferedPaint painting(window, state.solidFace ? nullptr : state.skin, target);
    if (!painting.dc())
        return;
    // Groove, ticks and thumb are drawn into painting.dc() here.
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
        default:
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
