// "zt:Meter": a level shown as a lit bar over an unlit face, both strips, with
// optional ballistics (fall-back, peak hold, maximum).
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/skin_bitmap.h"

namespace {

constexpr int kSilence = -9999;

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

void paintMeter(HWND window, MeterState& state, HDC target)
{
    HDC dc = target ? target : GetDC(window);
    if (!dc)
        return;
    if (makeBackBuffer(window, state, dc)) {
        // Face, bar and peak line are drawn into state.backDc here.
        BitBlt(dc, 0, 0, state.backWidth, state.backHeight, state.backDc, 0, 0, SRCCOPY);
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
