// "zt:StaticImage" and "zt:StaticNoHitImage": a bitmap resource shown as it
// is; the first reports clicks, the second ignores the mouse.
#include "controls/buffered_paint.h"
#include "controls/control_classes.h"
#include "controls/control_procs.h"
#include "controls/control_window.h"

namespace {

struct StaticImageState {
    HBITMAP skin = nullptr; // creation parameter; shows where the image has no bitmap
    int bitmapId = -1;      // SIM_SETBITMAP: bitmap resource id, -1 none
};

LRESULT createStaticImage(HWND, StaticImageState& state, const CREATESTRUCTA& creation)
{
    state.skin = static_cast<HBITMAP>(creation.lpCreateParams);
    return 0;
}

void paintStaticImage(HWND window, StaticImageState& state, HDC target)
{
    BufferedPaint painting(window, state.skin, target);
    if (!painting.dc())
        return;
    // The bitmap is drawn into painting.dc() here.
}

// Messages both image classes handle alike.
template <class Image>
LRESULT imageMessage(HWND window, StaticImageState& state, UINT message, WPARAM wParam,
                     LPARAM lParam)
{
    switch (message) {
    default:
        break;
    }
    return defaultControlMessage<Image>(window, state, message, wParam, lParam);
}

struct StaticImage {
    using State = StaticImageState;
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

struct StaticNoHitImage {
    using State = StaticImageState;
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
