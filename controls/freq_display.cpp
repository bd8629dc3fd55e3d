// "zt:FreqDisplay": the band between the low-cut and high-cut frequencies on a
// logarithmic axis, with draggable edges and band.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/drawing.h"

#include <cmath>

namespace {

enum FreqDragPart { kFreqNone = -1, kFreqLowEdge = 0, kFreqHighEdge = 1, kFreqBand = 2 };

struct FreqDisplayState {
    int lowCut = 19; // hertz
    int lowMinimum = 19;
    int lowMaximum = 3000;
    int highCut = 22100; // hertz
    int highMinimum = 500;
    int highMaximum = 22100;
    double xMinimum = std::log10(19.0); // the axis runs from 19 Hz to 22100 Hz
    double xSpan = std::log10(22100.0) - std::log10(19.0);
    int dragPart = kFreqNone;
    int grab1 = 0;           // pointer's offset from the grabbed edge (band: from the low edge)
    int grab2 = 0;           // band: offset from the high edge
    HBITMAP skin = nullptr;  // creation parameter
    HBITMAP shade = nullptr; // FDM_SETSHADE
    COLORREF bandColour = 0;
    COLORREF disabledBandColour = 0;
};

LRESULT createFreqDisplay(HWND, FreqDisplayState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    bool deep = screenBitsPerPixel() > 8;
    state.bandColour = deep ? 0xD6AB6A : 0xC0C0C0;
    state.disabledBandColour = deep ? 0x989898 : 0x808080;
    return 0;
}

void paintFreqDisplay(HWND window, FreqDisplayState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    // Band, edges, handles and shading are drawn into painting.dc() here.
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
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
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
