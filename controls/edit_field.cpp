// "zt:Edit": a numeric value field on a strip face, changed by dragging, keys
// and the wheel, with an in-place text entry (edit_entry.cpp). The field
// never changes a value itself: it posts signed steps and committed texts to
// its parent, which writes the applied value back as the window text. A
// drag's steps come between EFN_BEGINCHANGE and EFN_ENDCHANGE, so that the
// parent can tell the host where the user took hold and let go.
#include "controls/edit_field.h"
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_font.h"
#include "controls/control_procs.h"
#include "controls/control_scale.h"
#include "controls/control_window.h"
#include "controls/drawing.h"
#include "controls/skin_bitmap.h"
#include "controls/strip_blend.h"
#include "controls/wheel_step.h"

#include <cstdint>
#include <cstring>

namespace {

struct EditFieldState {
    bool dragging = false;   // the left button went down here and is not yet up
    bool changing = false;   // the drag posted EFN_BEGINCHANGE and not yet its end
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
    ControlScale scale;        // EFM_SETSCALE
    DesignMotion motion;       // the drag's movement in pixels of the design
};

constexpr int kDisabledFaceOpacity = 160;
constexpr COLORREF kFocusTopLeft = 0x0000E1;
constexpr COLORREF kFocusBottomRight = 0x0000C8;
constexpr COLORREF kTextShadow = 0xCBC7C5;
constexpr COLORREF kTextColour = 0x454140;
constexpr COLORREF kDisabledTextColour = 0x909090;
constexpr int kMostTextLength = 255;
// Page keys, and the End and Home steps, larger than any parameter's range,
// which the parent's limiting turns into its maximum and minimum.
constexpr int kPageStep = 10;
constexpr int kFarStep = 17504;

LRESULT createEditField(HWND, EditFieldState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    state.accelerate = (creation.style & kEditNoAcceleration) == 0;
    state.alignRight = (creation.style & kEditAlignRight) != 0;
    return 0;
}

void drawText(HDC dc, HWND window, const EditFieldState& state, RECT area, bool enabled)
{
    char text[kMostTextLength + 1] = "";
    GetWindowTextA(window, text, sizeof text);
    ControlFont font(dc, state.scale.percent);
    SetBkMode(dc, TRANSPARENT);
    UINT format =
        (state.alignRight ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    RECT shadow = area;
    OffsetRect(&shadow, state.scale.px(1), state.scale.px(1));
    SetTextColor(dc, kTextShadow);
    DrawTextA(dc, text, -1, &shadow, format);
    SetTextColor(dc, enabled ? kTextColour : kDisabledTextColour);
    DrawTextA(dc, text, -1, &area, format);
}

void paintEditField(HWND window, EditFieldState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    HDC dc = painting.dc();
    bool enabled = IsWindowEnabled(window) != FALSE;
    int width = painting.width();
    int height = painting.height();
    if (state.faceStrip)
        blendStrip(dc, 0, 0, width, height, state.faceStrip,
                   enabled ? kStripOpaque : kDisabledFaceOpacity, 0, kTintAll);
    const ControlScale& scale = state.scale;
    if (GetFocus() == window) {
        int inset = scale.px(2);
        RECT frame = {inset, inset, width - inset, height - inset};
        drawWideBevelFrame(dc, frame, kFocusTopLeft, kFocusBottomRight, scale.line());
    }
    int inset = scale.px(3);
    RECT area = {inset, inset, width - inset, height - inset};
    if ((area.bottom - area.top) % 2 != 0)
        area.top += 1;
    area.right -= scale.px(2);
    drawText(dc, window, state, area, enabled);
}

// Steps travel in the high word of the notification: beyond 16 bits they
// are held at the largest step that fits rather than wrapping round to the
// opposite direction.
int heldTo16Bits(std::int64_t step)
{
    if (step > 32767)
        return 32767;
    if (step < -32767)
        return -32767;
    return static_cast<int>(step);
}

void postNotice(HWND window, UINT notice)
{
    PostMessageA(GetParent(window), notice, static_cast<WPARAM>(GetDlgCtrlID(window)),
                 reinterpret_cast<LPARAM>(window));
}

void postStep(HWND window, std::int64_t step)
{
    WORD id = static_cast<WORD>(GetDlgCtrlID(window));
    WORD high = static_cast<WORD>(static_cast<short>(heldTo16Bits(step)));
    PostMessageA(GetParent(window), EFN_STEP, MAKEWPARAM(id, high),
                 reinterpret_cast<LPARAM>(window));
}

LRESULT pressLeft(HWND window, EditFieldState& state, LPARAM lParam)
{
    state.lastX = static_cast<short>(LOWORD(lParam));
    state.lastY = static_cast<short>(HIWORD(lParam));
    state.dragging = true;
    state.motion.reset();
    SetCapture(window);
    SetFocus(window);
    paintEditField(window, state, nullptr);
    return 0;
}

// Follows one axis, switching only when the other clearly dominates, so that
// a slightly slanted drag keeps its direction.
int axisStep(EditFieldState& state, int dx, int dy)
{
    auto magnitude = [](int v) { return v < 0 ? -v : v; };
    if (!state.verticalMode && magnitude(dy) > 2 * magnitude(dx))
        state.verticalMode = true;
    else if (state.verticalMode && magnitude(dx) > 2 * magnitude(dy))
        state.verticalMode = false;
    return state.verticalMode ? dy : dx;
}

LRESULT movePointer(HWND window, EditFieldState& state, LPARAM lParam)
{
    if (!state.dragging)
        return 0;
    int x = static_cast<short>(LOWORD(lParam));
    int y = static_cast<short>(HIWORD(lParam));
    int dx = static_cast<short>(x - state.lastX);
    int dy = static_cast<short>(state.lastY - y);
    bool wasVertical = state.verticalMode;
    int pixels = axisStep(state, dx, dy);
    if (state.verticalMode != wasVertical)
        state.motion.reset();
    std::int64_t step = state.motion.take(pixels, state.scale);
    if (state.invert)
        step = -step;
    state.lastX = x;
    state.lastY = y;
    if (state.accelerate)
        step = step * (step < 0 ? -step : step);
    if (!state.changing) {
        state.changing = true;
        postNotice(window, EFN_BEGINCHANGE);
    }
    postStep(window, step);
    return 0;
}

void endDrag(HWND window, EditFieldState& state)
{
    // Cleared first: releasing the capture sends the capture-change message.
    state.dragging = false;
    if (GetCapture() == window)
        ReleaseCapture();
    paintEditField(window, state, nullptr);
    if (state.changing) {
        state.changing = false;
        postNotice(window, EFN_ENDCHANGE);
    }
}

LRESULT releaseLeft(HWND window, EditFieldState& state)
{
    if (state.dragging)
        endDrag(window, state);
    return 0;
}

// Another window took the capture (a menu, a dialog): the drag is over, as
// if the button had been released.
LRESULT loseCapture(HWND window, EditFieldState& state, LPARAM newCapture)
{
    if (state.dragging && reinterpret_cast<HWND>(newCapture) != window)
        endDrag(window, state);
    return 0;
}

// The parent rewrites the text on the step 0, so a field always ends up
// showing the value that was applied.
LRESULT loseFocus(HWND window, EditFieldState& state)
{
    postStep(window, 0);
    if (state.dragging)
        endDrag(window, state);
    else
        paintEditField(window, state, nullptr);
    return 0;
}

bool keyDown(HWND window, const EditFieldState& state, WPARAM key)
{
    switch (key) {
    case VK_SPACE:
        openEntry(window, state.scale.percent);
        return true;
    case VK_PRIOR:
        postStep(window, kPageStep);
        return true;
    case VK_NEXT:
        postStep(window, -kPageStep);
        return true;
    case VK_END:
        postStep(window, kFarStep);
        return true;
    case VK_HOME:
        postStep(window, -kFarStep);
        return true;
    case VK_UP:
    case VK_RIGHT:
        postStep(window, 1);
        return true;
    case VK_LEFT:
    case VK_DOWN:
        postStep(window, -1);
        return true;
    }
    return false;
}

LRESULT turnWheel(HWND window, EditFieldState& state, WPARAM wParam)
{
    if (isEntryOpen())
        return 0;
    int delta = static_cast<short>(HIWORD(wParam));
    int notches = delta / WHEEL_DELTA;
    // A fine wheel's fraction of a notch counts as one, in the direction of
    // the turn; invert then applies to it like to whole notches.
    if (notches == 0)
        notches = delta <= 0 ? -1 : 1;
    if (state.invert)
        notches = -notches;
    postStep(window, wheelStep(notches, GetMessageTime(), state.lastWheelTime));
    return 0;
}

bool holdsText(HWND window, LPARAM lParam)
{
    const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    int length = GetWindowTextLengthA(window);
    if (length > kMostTextLength || static_cast<std::size_t>(length) != std::strlen(text))
        return false;
    char current[kMostTextLength + 1] = "";
    GetWindowTextA(window, current, sizeof current);
    return std::strcmp(current, text) == 0;
}

// An unchanged text is neither stored nor repainted nor counted.
LRESULT setText(HWND window, EditFieldState& state, WPARAM wParam, LPARAM lParam)
{
    if (holdsText(window, lParam))
        return TRUE;
    ++state.textChanges;
    InvalidateRect(window, nullptr, FALSE);
    return DefWindowProcA(window, WM_SETTEXT, wParam, lParam);
}

LRESULT checkText(HWND window, EditFieldState& state)
{
    if (state.textChanges != 0) {
        --state.textChanges;
        return 0;
    }
    PostMessageA(GetParent(window), EFN_TEXTREQUEST, static_cast<WPARAM>(GetDlgCtrlID(window)),
                 reinterpret_cast<LPARAM>(window));
    return 0;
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
    // The editor writes every field's text at every refresh.
    static bool leavesLookAlone(HWND window, const State&, UINT message, WPARAM, LPARAM lParam)
    {
        return message == WM_SETTEXT && holdsText(window, lParam);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_ENABLE:
            // The disabled look is read from the window at every painting.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            return pressLeft(window, state, lParam);
        case WM_MOUSEMOVE:
            return movePointer(window, state, lParam);
        case WM_LBUTTONUP:
            return releaseLeft(window, state);
        case WM_CAPTURECHANGED:
            return loseCapture(window, state, lParam);
        case WM_LBUTTONDBLCLK:
            openEntry(window, state.scale.percent);
            return 0;
        case WM_RBUTTONDOWN:
            if (state.dragging)
                return 0;
            break;
        case WM_KILLFOCUS:
            return loseFocus(window, state);
        case WM_KEYDOWN:
            if (keyDown(window, state, wParam))
                return 0;
            break;
        case WM_MOUSEWHEEL:
            return turnWheel(window, state, wParam);
        case WM_SETTEXT:
            return setText(window, state, wParam, lParam);
        case EFM_SETACCEL:
            state.accelerate = wParam != 0;
            return 0;
        case EFM_SETFLAGS:
            state.invert = (wParam & kEditInvert) != 0;
            return 0;
        case EFM_CHECKTEXT:
            return checkText(window, state);
        case EFM_SETSTRIP:
            state.faceStrip = reinterpret_cast<Strip>(wParam);
            return 0;
        case EFM_SETSCALE:
            if (!takeScale(state.scale, wParam))
                return 0;
            InvalidateRect(window, nullptr, FALSE);
            return 1;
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
