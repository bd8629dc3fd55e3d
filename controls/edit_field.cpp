// "zt:Edit": a numeric value field on a strip face, changed by dragging, keys
// and the wheel, with an in-place text entry.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/skin_bitmap.h"

namespace {

struct EditFieldState {
    bool dragging = false;   // the left button went down here and is not yet up
    bool accelerate = true;  // squared drag steps; off with kEditNoAcceleration; EFM_SETACCEL
    bool invert = false;     // EFM_SETFLAGS kEditInvert: drag and wheel steps change sign
    bool alignRight = false; // style kEditAlignRight
    int lastX = 0;           // last pointer position, client, 16-bit signed
    int lastY = 0;
    LONG lastWheelTime = 0;    // message time of the last wheel message, ms
    bool verticalMode = false; // the drag currently follows the vertical axis
    int textChanges = 0;       // counted by text changes, counted down by EFM_CHECKTEXT
    HBITMAP skin = nullptr;    // creation parameter
    Strip faceStrip = nullptr; // EFM_SETSTRIP
};

LRESULT createEditField(HWND, EditFieldState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.accelerate = (creation.style & kEditNoAcceleration) == 0;
    state.alignRight = (creation.style & kEditAlignRight) != 0;
    return 0;
}

void paintEditField(HWND window, EditFieldState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    // Face, focus frame and text are drawn into painting.dc() here.
}

struct EditField {
    using State = EditFieldState;
    static constexpr UINT dialogCode = DLGC_WANTARROWS;
    static constexpr bool repaintOnFocus = true;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createEditField(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintEditField(window, state, target);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        default:
            break;
        }
        return defaultControlMessage<EditField>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK editFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<EditField>(window, message, wParam, lParam);
}
