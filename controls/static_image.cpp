// "zt:StaticImage" and "zt:StaticNoHitImage": a bitmap resource shown as it
// is; the first reports clicks, the second ignores the mouse.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"
#include "controls/skin_bitmap.h"

namespace {

// State of one image window, of either class. It holds a resource id and not a loaded bitmap, so
// changing the image has nothing to free.
struct StaticImageState {
    HBITMAP skin = nullptr; // creation parameter; shows where the image has no bitmap
    int bitmapId = -1;      // SIM_SETBITMAP: bitmap resource id, -1 none
};

// The skin arrives as the window's creation parameter. Only the handle is kept and nothing here
// deletes it, so it must stay valid as long as the control can paint.
LRESULT createStaticImage(HWND, StaticImageState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    return 0;
}

void paintStaticImage(HWND window, StaticImageState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    // The id is tested after the painting object is made, so that a control with no bitmap still
    // goes through a painting and shows its skin.
    if (!painting.dc() || state.bitmapId < 0)
        return;
    // Loaded for each painting: the image controls hold no GDI objects.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    HPALETTE palette = nullptr;
    HBITMAP bitmap = loadSkinBitmap(module, state.bitmapId, &palette);
    // The copy below does not use the palette, so it goes before the bitmap is tested and neither
    // exit leaves it behind.
    if (palette)
        DeleteObject(palette);
    if (!bitmap)
        return;
    // Where the bitmap is smaller than the client, the skin behind shows.
    BITMAP size = {};
    // If this call fails, the zeroed size makes width and height 0 and nothing is copied.
    GetObjectA(bitmap, sizeof size, &size);
    // A bitmap 40 pixels wide in a client of 52 copies 40 columns; one 60 wide copies 52.
    int width = size.bmWidth < painting.width() ? size.bmWidth : painting.width();
    int height = size.bmHeight < painting.height() ? size.bmHeight : painting.height();
    {
        // The inner block ends the selection before DeleteObject runs, since GDI does not delete a
        // bitmap that is still selected into a device context.
        SelectedBitmap source(bitmap);
        if (source.valid())
            BitBlt(painting.dc(), 0, 0, width, height, source.dc(), 0, 0, SRCCOPY);
    }
    DeleteObject(bitmap);
}

// Any negative id takes the image away. The id is not looked up here: one that cannot be loaded
// shows up at the next painting, which then draws no bitmap.
LRESULT setBitmap(HWND window, StaticImageState& state, WPARAM wParam)
{
    state.bitmapId = static_cast<int>(wParam);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// Posted and not sent, so the parent acts after this handler has returned. The position is passed
// on unchanged, in this control's client coordinates.
LRESULT click(HWND window, LPARAM position)
{
    PostMessageA(GetParent(window), SIN_CLICKED, static_cast<WPARAM>(GetDlgCtrlID(window)),
                 position);
    return 0;
}

// Messages both image classes handle alike.
template <class Image>
LRESULT imageMessage(HWND window, StaticImageState& state, UINT message, WPARAM wParam,
                     LPARAM lParam)
{
    if (message == SIM_SETBITMAP)
        return setBitmap(window, state, wParam);
    // The second press of a quick pair can arrive as a double-click message, so both count as
    // clicks. For the class without clicks the test is false and the press falls through to the
    // default handling.
    if (Image::reportsClicks && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK))
        return click(window, lParam);
    return defaultControlMessage<Image>(window, state, message, wParam, lParam);
}

struct StaticImage {
    using State = StaticImageState;
    static constexpr bool reportsClicks = true;
    static constexpr UINT dialogCode = 0;
    static constexpr bool repaintOnFocus = false;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createStaticImage(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintStaticImage(window, state, target);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return imageMessage<StaticImage>(window, state, message, wParam, lParam);
    }
};

// Differs from StaticImage in reportsClicks alone. It is a type of its own because the shared
// templates take the class, not the state, as their argument.
struct StaticNoHitImage {
    using State = StaticImageState;
    static constexpr bool reportsClicks = false;
    static constexpr UINT dialogCode = 0;
    static constexpr bool repaintOnFocus = false;
    static LRESULT create(HWND window, State& state, const CREATESTRUCTA& creation)
    {
        return createStaticImage(window, state, creation);
    }
    static void paint(HWND window, State& state, HDC target)
    {
        paintStaticImage(window, state, target);
    }
    static LRESULT message(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return imageMessage<StaticNoHitImage>(window, state, message, wParam, lParam);
    }
};

} // namespace

LRESULT CALLBACK staticImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<StaticImage>(window, message, wParam, lParam);
}

LRESULT CALLBACK staticNoHitImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return controlWindowProc<StaticNoHitImage>(window, message, wParam, lParam);
}
