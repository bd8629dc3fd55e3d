// "zt:PushButton": a strip-faced button with a caption, momentary or latched.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/skin_bitmap.h"
#include "controls/strip_blend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

enum PressState { kIdle = 0, kPressedWithMouse = 1, kPressedWithSpace = 2 };

struct PushButtonState {
    int pressState = kIdle;
    bool inside = false;                // a release now would click
    bool pressedLook = false;           // pressed strip, face shifted by one pixel
    bool latched = false;               // PBM_SETCHECK
    bool doubleClickCode = false;       // PBM_SETDBLCLKCODE: a double-click notifies PBN_DBLPRESSED
    bool menuArrow = false;             // style kPushButtonMenuArrow
    bool glyph = false;                 // style kPushButtonGlyph
    bool thinLatchedBorder = false;     // lParam of PBM_SETFOCUSINSET
    int icon = 0;                       // PBM_SETICON: bitmap resource id, 0 none
    COLORREF iconKey = 0xFF00FF;        // PBM_SETICONKEY
    std::uint32_t tint = kLatchedTint;  // PBM_SETTINT: the latched look
    std::optional<std::string> caption; // own copy of the window text, or none
    HBITMAP skin = nullptr;             // creation parameter
    Strip normalStrip = nullptr;        // PBM_SETSTRIPS
    Strip pressedStrip = nullptr;
    RECT focusOffsets = {}; // PBM_SETFOCUSINSET: added to the focus frame's edges
};

LRESULT createPushButton(HWND, PushButtonState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.menuArrow = (creation.style & kPushButtonMenuArrow) != 0;
    state.glyph = (creation.style & kPushButtonGlyph) != 0;
    return 0;
}

void paintPushButton(HWND window, PushButtonState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    // Face, icon, caption, arrow or glyph and focus frame are drawn into
    // painting.dc() here.
}

struct PushButton {
    using State = PushButtonState;
    static constexpr UINT dialogCode = DLGC_WANTARROWS | DLGC_UNDEFPUSHBUTTON;
    static constexpr bool repaintOnFocus = true;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createPushButton(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintPushButton(window, state, target);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        default:
            break;
        }
        return defaultControlMessage<PushButton>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK pushButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<PushButton>(window, message, wParam, lParam);
}
