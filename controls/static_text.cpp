// "zt:StaticText": one line of text on the skin that reports clicks.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"

namespace {

struct StaticTextState {
    HBITMAP skin = nullptr; // creation parameter
    HFONT font = nullptr;   // WM_SETFONT; belongs to whoever set it
};

LRESULT createStaticText(HWND, StaticTextState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    return 0;
}

void paintStaticText(HWND window, StaticTextState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    // The text is drawn into painting.dc() here.
}

struct StaticText {
    using State = StaticTextState;
    static constexpr UINT dialogCode = 0;
    static constexpr bool repaintOnFocus = false;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createStaticText(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintStaticText(window, state, target);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        default:
            break;
        }
        return defaultControlMessage<StaticText>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK staticTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<StaticText>(window, message, wParam, lParam);
}
