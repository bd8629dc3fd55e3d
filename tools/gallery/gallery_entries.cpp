/*
 * Supplies the table that drives the gallery: what each control is, where it lies in the skin and
 * which functions bring it into its looks. The setup functions run once on a new control and send
 * it strips, ranges and values; the activate functions then latch, press or drive it with the
 * messages the mouse or the editor would send. An entry without an activate function has no active
 * look. One with a deactivate function stays held until that is called, so the two must be used as
 * a pair.
 */
#include "tools/gallery/gallery_entries.h"

#include "controls/control_classes.h"
#include "controls/skin_bitmap.h"
#include "resources/resource_ids.h"

#include <cmath>

namespace {

// The displays' values in the gallery.
constexpr int kGalleryLowCut = 120;   // Hz
// This and the damping both set the display and tell grabMainCorner where to press, so the press
// follows the handle when a value changes.
constexpr int kGalleryDecay = 2400;   // ms
constexpr int kGalleryDamping = 6500; // Hz

// --- Push buttons -----------------------------------------------------------------

void setStrips(HWND button, const Artwork& artwork, int normal, int pressed)
{
    SendMessageA(button, PBM_SETSTRIPS, reinterpret_cast<WPARAM>(loadStrip(artwork.module, normal)),
                 reinterpret_cast<LPARAM>(loadStrip(artwork.module, pressed)));
}

void setUpBypass(HWND button, const Artwork& artwork)
{
    setStrips(button, artwork, ZT_STRIP_BYPASS, ZT_STRIP_BYPASS_PRESSED);
}

void setUpMute(HWND button, const Artwork& artwork)
{
    setStrips(button, artwork, ZT_STRIP_MUTE, ZT_STRIP_MUTE_PRESSED);
}

void setUpPresets(HWND button, const Artwork& artwork)
{
    setStrips(button, artwork, ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED);
}

void setUpCompare(HWND button, const Artwork& artwork)
{
    setStrips(button, artwork, ZT_STRIP_COMPARE, ZT_STRIP_COMPARE_PRESSED);
    // The rectangle is on the stack. SendMessageA returns only after the button has handled the
    // message, so the address is good for that long and no longer.
    RECT inset = {0, 0, 1, 0};
    SendMessageA(button, PBM_SETFOCUSINSET, reinterpret_cast<WPARAM>(&inset), 0);
}

void setUpHelp(HWND button, const Artwork& artwork)
{
    setStrips(button, artwork, ZT_STRIP_HELP, ZT_STRIP_HELP_PRESSED);
}

// The checked state needs no mouse, so it stays without a deactivate function.
void latch(HWND button)
{
    SendMessageA(button, PBM_SETCHECK, 1, 1);
}

// The mouse is not kept: the look stays pressed for the picture.
void press(HWND control)
{
    // The point (5, 5) lies inside even the smallest button pressed this way, the 24 x 21 help
    // button. No button-up follows.
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ReleaseCapture();
}

// --- Slider and edit field ------------------------------------------------------

void setUpSlider(HWND slider, const Artwork& artwork)
{
    SendMessageA(slider, SLM_SETTICKSTEP, 20, 0);
    SendMessageA(slider, SLM_SETTICKOFFSET, 1, 0);
    SendMessageA(slider, SLM_SETPAGE, 20, 0);
    SendMessageA(slider, SLM_SETTHUMB,
                 reinterpret_cast<WPARAM>(loadStrip(artwork.module, ZT_STRIP_SLIDER_THUMB)), 0);
    // The range goes before the position, which has to lie within it: -60 is between -361 and 60.
    SendMessageA(slider, SLM_SETRANGE, static_cast<WPARAM>(-361), 60);
    SendMessageA(slider, SLM_SETPOS, static_cast<WPARAM>(-60), 1);
}

// Unlike press(), this leaves the mouse with the slider, so releaseSlider has to follow. The point
// is near the middle of the 154 x 20 control, and the release uses the same one, so the pointer
// does not travel in between.
void pressSlider(HWND slider)
{
    SendMessageA(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 10));
}

void releaseSlider(HWND slider)
{
    SendMessageA(slider, WM_LBUTTONUP, 0, MAKELPARAM(80, 10));
}

void setUpEdit(HWND field, const Artwork& artwork)
{
    // A stock font, so nobody has to delete it.
    SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    SendMessageA(field, EFM_SETSTRIP,
                 reinterpret_cast<WPARAM>(loadStrip(artwork.module, ZT_STRIP_EDIT_FACE)), 0);
}

// --- Displays -------------------------------------------------------------------

// The shading bitmaps stay loaded for the gallery's lifetime.
HBITMAP shading(const Artwork& artwork, int id)
{
    // Starts as null so that the test below holds when no palette comes back. Only the bitmap is
    // wanted; the palette would leak if it were not deleted here.
    HPALETTE palette = nullptr;
    HBITMAP bitmap = loadSkinBitmap(artwork.module, id, &palette);
    if (palette)
        DeleteObject(palette);
    return bitmap;
}

void setUpFreqDisplay(HWND display, const Artwork& artwork)
{
    SendMessageA(display, FDM_SETSHADE,
                 reinterpret_cast<WPARAM>(shading(artwork, ZT_BITMAP_FREQ_SHADE)), 0);
    SendMessageA(display, FDM_SETLOWCUT, kGalleryLowCut, 0);
    // A plain number, because no press is aimed at the high cut.
    SendMessageA(display, FDM_SETHIGHCUT, 9000, 0);
}

void setUpRevTime(HWND display, const Artwork& artwork)
{
    SendMessageA(display, RTM_SETSHADE,
                 reinterpret_cast<WPARAM>(shading(artwork, ZT_BITMAP_REVTIME_SHADE)), 0);
    SendMessageA(display, RTM_SETITEM, kRevTimeMultiplier, 14);
    SendMessageA(display, RTM_SETITEM, kRevTimeCrossover, 600);
    SendMessageA(display, RTM_SETITEM, kRevTimeDecay, kGalleryDecay);
    SendMessageA(display, RTM_SETITEM, kRevTimeDamping, kGalleryDamping);
}

// A press on a part grabs it: its handle turns yellow until the release.
// The pointer's axes are the client inset by 2, logarithmic in frequency
// from 19 Hz to 22100 Hz and in time from 60 ms to 40 s.
int pointerX(HWND display, double hertz)
{
    RECT client;
    GetClientRect(display, &client);
    // Subtracting 4 takes off the inset on both sides. In a client 154 wide, 120 Hz gives log(120
    // / 19) / log(22100 / 19) = 0.261, times 150 is 39, plus 2 is x = 41. A frequency outside the
    // axis would land outside the inset.
    return 2 +
           static_cast<int>((client.right - 4) * std::log10(hertz / 19) / std::log10(22100.0 / 19));
}

int pointerY(HWND display, double milliseconds)
{
    RECT client;
    GetClientRect(display, &client);
    // Time grows upwards, so the distance is taken from the bottom. In a client 90 high, 2400 ms
    // gives 0.567 of 86, cut to 48, and y = 90 - 2 - 48 = 40.
    return client.bottom - 2 -
           static_cast<int>((client.bottom - 4) * std::log10(milliseconds / 60) /
                            std::log10(40000.0 / 60));
}

void grab(HWND display, int x, int y)
{
    // The pointer arrives with no button down and then presses at the same point, as a real mouse
    // does.
    SendMessageA(display, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(display, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

// Serves both displays, since the release needs no part or position.
void letGo(HWND display)
{
    SendMessageA(display, WM_LBUTTONUP, 0, 0);
}

void grabLowCut(HWND display)
{
    // Two pixels right of the cut's own x: 41 + 2 = 43 in a client 154 wide.
    grab(display, pointerX(display, kGalleryLowCut) + 2, 6);
}

// The main block's corner, whose handle hangs below and left of it.
void grabMainCorner(HWND display)
{
    // In a 154 x 90 client the corner is at (125, 40), so the press goes to (122, 43).
    grab(display, pointerX(display, kGalleryDamping) - 3, pointerY(display, kGalleryDecay) + 3);
}

// --- Statics and meter --------------------------------------------------------------

void setUpReadout(HWND readout, const Artwork&)
{
    // Created on the first call and shared by all readouts. WM_SETFONT does not hand over
    // ownership, so the font has to outlive the controls; being static, it does.
    static HFONT font = CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SendMessageA(readout, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
}

void setUpClipImage(HWND image, const Artwork&)
{
    // This message takes the resource number itself, not a loaded bitmap handle as the strip
    // messages do.
    SendMessageA(image, SIM_SETBITMAP, ZT_BITMAP_CLIP_NOW, 0);
}

void setUpHeldImage(HWND image, const Artwork&)
{
    SendMessageA(image, SIM_SETBITMAP, ZT_BITMAP_CLIP_HELD, 0);
}

void setUpMeter(HWND meter, const Artwork& artwork)
{
    SendMessageA(meter, MTM_SETSTRIPS,
                 reinterpret_cast<WPARAM>(loadStrip(artwork.module, ZT_STRIP_METER_UNLIT)),
                 reinterpret_cast<LPARAM>(loadStrip(artwork.module, ZT_STRIP_METER_LIT)));
    // The range is set before the level, which lies inside it: -270 between -600 and 0.
    SendMessageA(meter, MTM_SETRANGE, static_cast<WPARAM>(-600), 0);
    SendMessageA(meter, MTM_SETLEVEL, static_cast<WPARAM>(-270), 0);
}

// A loud peak a few updates ago: the bar has fallen back below the held
// peak line.
void driveMeter(HWND meter)
{
    // Each message is one update of the ballistics, so the six that follow decide how far the bar
    // has dropped from the peak at -40 towards -400.
    SendMessageA(meter, MTM_SETLEVEL, static_cast<WPARAM>(-40), 0);
    for (int update = 0; update < 6; ++update)
        SendMessageA(meter, MTM_SETLEVEL, static_cast<WPARAM>(-400), 0);
}

constexpr DWORD kTabStop = WS_TABSTOP;

} // namespace

// The table is built on the first call and lives until the program ends. The gallery's rows keep
// pointers to its entries, so it must not change afterwards. The last three values of an entry are
// its setup, activate and deactivate functions, the latter two null where there is none.
const std::vector<GalleryEntry>& galleryEntries()
{
    // Places are those of the editor's layout (left, top, right, bottom).
    // clang-format off
    static const std::vector<GalleryEntry> entries = {
        {"Bypass switch", "zt:PushButton", {16, 16, 66, 37}, kTabStop, "Bypass",
         setUpBypass, latch, nullptr},
        {"Mute", "zt:PushButton", {69, 45, 105, 66}, kTabStop, "Mute",
         setUpMute, latch, nullptr},
        {"Compare", "zt:PushButton", {148, 16, 209, 37}, kTabStop, "Setting A",
         setUpCompare, press, nullptr},
        {"Presets menu", "zt:PushButton", {306, 16, 382, 37}, kTabStop | kPushButtonMenuArrow, "Presets",
         setUpPresets, press, nullptr},
        {"Help", "zt:PushButton", {385, 16, 409, 37}, kTabStop, "?",
         setUpHelp, press, nullptr},
        {"Slider", "zt:Slider", {178, 48, 332, 68}, kTabStop, "",
         setUpSlider, pressSlider, releaseSlider},
        {"Numeric field", "zt:Edit", {109, 45, 149, 66}, kTabStop | 0x87, "-6.0",
         setUpEdit, nullptr, nullptr},
        {"Frequency display", "zt:FreqDisplay", {178, 76, 332, 120}, 0, "",
         setUpFreqDisplay, grabLowCut, letGo},
        {"Reverb-time display", "zt:RevTime", {178, 207, 332, 297}, 0, "",
         setUpRevTime, grabMainCorner, letGo},
        {"Peak readout", "zt:StaticText", {347, 43, 399, 54}, 0x101, "-3.2    -4.8",
         setUpReadout, nullptr, nullptr},
        {"Image (clicks)", "zt:StaticImage", {352, 55, 364, 64}, 0, "",
         setUpClipImage, nullptr, nullptr},
        {"Image (no hit)", "zt:StaticNoHitImage", {382, 55, 394, 64}, 0, "",
         setUpHeldImage, nullptr, nullptr},
        {"Level meter", "zt:Meter", {352, 64, 364, 208}, kMeterVertical | kMeterBallistics, "",
         setUpMeter, driveMeter, nullptr},
    };
    // clang-format on
    return entries;
}
