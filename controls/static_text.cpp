// "zt:StaticText": one line of text on the skin that reports clicks.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"

namespace {

// Characters drawn at most; the buffer has one more for the terminator, and a longer text is cut.
constexpr int kMostTextLength = 255;

struct StaticTextState {
    HBITMAP skin = nullptr; // creation parameter
    HFONT font = nullptr;   // WM_SETFONT; belongs to whoever set it
};

// Keeps the skin's handle without taking ownership, as the image controls do.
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
    HDC dc = painting.dc();
    char text[kMostTextLength + 1] = "";
    GetWindowTextA(window, text, sizeof text);
    // Until a font is set, or after a null one, the stock GUI font serves; being a stock object,
    // it needs no deletion.
    HFONT font = state.font ? state.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT area = painting.client();
    // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter, and a line
    // too wide for the client ends in an ellipsis.
    DrawTextA(dc, text, -1, &area,
              DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The caller's font must not stay selected in the context, or its owner could not delete it.
    SelectObject(dc, previous);
}

// Invalidating first is enough: it only marks the window, and the paint message comes after
// DefWindowProcA has stored the text that paintStaticText reads back. Without that call the old
// text would stay.
LRESULT setText(HWND window, WPARAM wParam, LPARAM lParam)
{
    InvalidateRect(window, nullptr, FALSE);
    return DefWindowProcA(window, WM_SETTEXT, wParam, lParam);
}

// The previous font is not deleted, as it belongs to its setter. A nonzero lParam asks for a
// redraw at once; otherwise the new font shows at the next painting.
LRESULT setFont(HWND window, StaticTextState& state, WPARAM wParam, LPARAM lParam)
{
    state.font = reinterpret_cast<HFONT>(wParam);
    if (lParam)
        InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// The readouts reset their meters' maxima on a click, so a press and a
// double-click report alike.
LRESULT click(HWND window)
{
    // Reported in the form of a standard control's notification: id in the low word, code 0 in the
    // high word, window handle in lParam.
    WORD id = static_cast<WORD>(GetDlgCtrlID(window));
    PostMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(id, 0),
                 reinterpret_cast<LPARAM>(window));
    return 0;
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
        // The font messages are answered here because the font lives in this state; the text
        // itself stays with the window.
        switch (message) {
        case WM_SETTEXT:
            return setText(window, wParam, lParam);
        case WM_SETFONT:
            return setFont(window, state, wParam, lParam);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state.font);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return click(window);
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
