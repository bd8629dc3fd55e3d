// "zt:RevTime": the decay time over frequency as two blocks on logarithmic
// axes, with draggable corners and edges.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/drawing.h"

#include <cmath>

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

struct RevTimeState {
    int dragPart = kRevTimeNone;
    int grabX = 0; // pointer's offset from the grabbed corner at the press
    int grabY = 0;
    int hoverZone = kElsewhere;
    double xMinimum = std::log10(19.0); // frequency axis, 19 Hz to 22100 Hz
    double xSpan = std::log10(22100.0) - std::log10(19.0);
    double yMinimum = std::log10(60.0); // time axis, 60 ms to 40000 ms
    double ySpan = std::log10(40000.0) - std::log10(60.0);
    int multiplier = 10;     // bass multiplier in tenths, limits [2, 30]
    int decay = 1500;        // milliseconds, limits [100, 20000]
    int crossover = 500;     // hertz, limits [25, 2000]
    int damping = 4000;      // hertz, limits [500, 22100]
    int bassDecay = 1500;    // decay * multiplier / 10, kept up to date
    HBITMAP skin = nullptr;  // creation parameter
    HBITMAP shade = nullptr; // RTM_SETSHADE
    COLORREF bassColour = 0;
    COLORREF mainColour = 0;
    COLORREF disabledBassColour = 0;
    COLORREF disabledMainColour = 0;
};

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

void paintRevTime(HWND window, RevTimeState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    // Blocks, edges, corner handles and shading are drawn into painting.dc() here.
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
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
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
