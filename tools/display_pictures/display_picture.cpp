#include "tools/display_pictures/display_picture.h"

#include "controls/control_classes.h"

namespace {

// A hidden panel of the editor's size that holds one display at its place,
// so that the control copies the right part of the skin behind itself.
class PictureHost {
public:
    PictureHost(HINSTANCE module, const char* className, const RECT& place, HBITMAP skin)
        : module(module)
    {
        registerControlClasses(module);
        panel = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 428, 453, nullptr, nullptr, module,
                                nullptr);
        control = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, panel,
                                  reinterpret_cast<HMENU>(1), module, skin);
    }
    ~PictureHost()
    {
        if (panel)
            DestroyWindow(panel);
        unregisterControlClasses(module);
    }
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    HWND window() const { return control; }

    // Prints the control into dc at (x, y): it paints into a print-client
    // context at its origin, which the viewport moves.
    void print(HDC dc, int x, int y, const PictureState& state)
    {
        if (!control)
            return;
        EnableWindow(control, state.enabled);
        LPARAM at = MAKELPARAM(state.press.x, state.press.y);
        if (state.pressed)
            SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
        POINT previous = {};
        SetViewportOrgEx(dc, x, y, &previous);
        SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        if (state.pressed)
            SendMessageA(control, WM_LBUTTONUP, 0, at);
        // The press posts nothing, but a double-click bound would; keep the
        // queue of this thread clean for the caller.
        MSG posted;
        while (PeekMessageA(&posted, panel, 0, 0, PM_REMOVE))
            ;
    }

private:
    HINSTANCE module;
    HWND panel = nullptr;
    HWND control = nullptr;
};

} // namespace

void drawRevTimePicture(HDC dc, int x, int y, HINSTANCE module, HBITMAP skin, HBITMAP shade,
                        const RevTimeSettings& settings, const PictureState& state)
{
    PictureHost host(module, kRevTimeClass, kRevTimeRect, skin);
    HWND control = host.window();
    SendMessageA(control, RTM_SETSHADE, reinterpret_cast<WPARAM>(shade), 0);
    SendMessageA(control, RTM_SETITEM, kRevTimeMultiplier, settings.multiplier);
    SendMessageA(control, RTM_SETITEM, kRevTimeCrossover, settings.crossover);
    SendMessageA(control, RTM_SETITEM, kRevTimeDecay, settings.decay);
    SendMessageA(control, RTM_SETITEM, kRevTimeDamping, settings.damping);
    host.print(dc, x, y, state);
}

void drawFreqPicture(HDC dc, int x, int y, HINSTANCE module, HBITMAP skin, HBITMAP shade,
                     const FreqSettings& settings, const PictureState& state)
{
    PictureHost host(module, kFreqDisplayClass, kFreqRect, skin);
    HWND control = host.window();
    SendMessageA(control, FDM_SETSHADE, reinterpret_cast<WPARAM>(shade), 0);
    SendMessageA(control, FDM_SETLOWCUT, settings.lowCut, 0);
    SendMessageA(control, FDM_SETHIGHCUT, settings.highCut, 0);
    host.print(dc, x, y, state);
}
