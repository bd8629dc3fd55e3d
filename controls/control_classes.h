// The nine control classes: their names, their private messages and
// notification codes, and their registration.
//
// Every class but the static ones takes the editor's size with its
// xxM_SETSCALE message (an offered size in percent, control_scale.h; others
// are ignored): lengths of the design then scale, and the parent gives the
// strips and bitmaps of that size. It answers 1 when the size was taken.
//
// Messages named xxM_ go from the parent to the control (sent); those named
// xxN_ go from the control to its parent. Slider notifications and
// PBN_RBUTTONDOWN are sent, the other private notifications posted. A
// notification carrying the control's identifier has it in the low 16 bits
// of wParam, and a sub-code or signed step in the high 16 bits. A message a
// class does not know, including another class's number, goes to the
// system's default processing.
#pragma once

#include <windows.h>

// Class names, in the order they are registered.
constexpr const char* kPushButtonClass = "zt:PushButton";
constexpr const char* kSliderClass = "zt:Slider";
constexpr const char* kEditClass = "zt:Edit";
constexpr const char* kStaticTextClass = "zt:StaticText";
constexpr const char* kStaticImageClass = "zt:StaticImage";
constexpr const char* kStaticNoHitImageClass = "zt:StaticNoHitImage";
constexpr const char* kFreqDisplayClass = "zt:FreqDisplay";
constexpr const char* kRevTimeClass = "zt:RevTime";
constexpr const char* kMeterClass = "zt:Meter";

// Push button, 2025...
constexpr UINT PBM_SETCHECK = 2025;      // wParam latched 0/1, lParam non-zero: repaint at once
constexpr UINT PBM_GETCHECK = 2026;      // returns the latched state
constexpr UINT PBM_REDRAW = 2027;        // lParam non-zero: repaint at once
constexpr UINT PBM_SETDBLCLKCODE = 2028; // wParam non-zero: a double-click notifies PBN_DBLPRESSED
constexpr UINT PBM_SETICON = 2029;       // wParam bitmap resource id (0 none), lParam: repaint
constexpr UINT PBM_SETICONKEY = 2030;    // wParam transparent colour of the icon
constexpr UINT PBN_RBUTTONDOWN = 2031;   // sent: wParam id, lParam mouse position; answer returned
constexpr UINT PBM_RELEASE = 2032;       // ends a press, drops one queued left-button message
constexpr UINT PBM_SETSTRIPS = 2033;     // wParam normal strip, lParam pressed strip
constexpr UINT PBM_SETFOCUSINSET = 2034; // wParam const RECT* offsets, lParam thin latched border
constexpr UINT PBM_SETTINT = 2036;       // wParam tint of the latched look
constexpr UINT PBM_SETSCALE = 2037;      // wParam editor size in percent (see control_scale.h)
// Push button command codes (high word of WM_COMMAND's wParam; sent).
constexpr WORD PBN_CLICKED = 0;
constexpr WORD PBN_PRESSED = 1;
constexpr WORD PBN_DBLPRESSED = 2;
constexpr WORD PBN_ENTER = 3;
constexpr WORD PBN_LEAVE = 4;

// Slider, 2125...
constexpr UINT SLM_GETPOS = 2125;         // returns the value
constexpr UINT SLM_SETPOS = 2126;         // wParam value, lParam non-zero: repaint at once
constexpr UINT SLM_SETRANGE = 2127;       // wParam minimum, lParam maximum
constexpr UINT SLN_CHANGED = 2129;        // sent: wParam new value, lParam window
constexpr UINT SLN_DBLCLK = 2130;         // sent: wParam id, lParam window
constexpr UINT SLM_SETACCEL = 2131;       // wParam non-zero: accelerated dragging
constexpr UINT SLM_SETTICKSTEP = 2132;    // wParam tick spacing in value units, 0 none
constexpr UINT SLM_SETPAGE = 2133;        // wParam step of the page keys
constexpr UINT SLM_SETTICKOFFSET = 2134;  // wParam offset added once after the first tick
constexpr UINT SLM_SETBITMAP = 2135;      // wParam bitmap resource id of the solid face
constexpr UINT SLM_SETTHUMB = 2136;       // wParam thumb strip
constexpr UINT SLN_ENDCHANGE = 2137;      // sent: wParam 0, lParam window
constexpr UINT SLM_SETGROOVE = 2138;      // wParam non-zero: draw groove and ticks
constexpr UINT SLM_SETTHUMBLENGTH = 2139; // wParam thumb length in pixels of the design
constexpr UINT SLM_SETSCALE = 2140;       // wParam editor size in percent

// Edit field, 2225...
constexpr UINT EFN_STEP = 2225;        // posted: wParam id | signed step << 16, lParam window
constexpr UINT EFM_SETACCEL = 2226;    // wParam non-zero: squared drag steps; returns 0
constexpr UINT EFM_SETFLAGS = 2227;    // wParam bit kEditInvert
constexpr UINT EFM_CHECKTEXT = 2228;   // counts down text changes, or posts EFN_TEXTREQUEST
constexpr UINT EFN_TEXTREQUEST = 2229; // posted: wParam id, lParam window
constexpr UINT EFM_SETSTRIP = 2230;    // wParam face strip
constexpr UINT EFM_SETSCALE = 2231;    // wParam editor size in percent
// Posted around the steps that make one change: a drag's, and a committed
// entry with its step 0. wParam id, lParam window.
constexpr UINT EFN_BEGINCHANGE = 2232;
constexpr UINT EFN_ENDCHANGE = 2233;
constexpr WPARAM kEditInvert = 0x2;             // EFM_SETFLAGS: invert drag and wheel direction
constexpr WORD kEditEntryCommitted = EN_CHANGE; // WM_COMMAND code of a committed entry (0x300)

// Frequency display, 2325...
constexpr UINT FDN_CHANGED = 2325;    // posted: wParam id | edge << 16 (0 low, 1 high), lParam Hz
constexpr UINT FDM_SETLIMIT = 2326;   // wParam FreqLimit, lParam Hz; no repaint
constexpr UINT FDM_SETLOWCUT = 2327;  // wParam Hz; repaints at once
constexpr UINT FDM_SETHIGHCUT = 2328; // wParam Hz; repaints at once
constexpr UINT FDN_DBLCLK = 2329;     // posted: wParam id, lParam part (-1 none, 0, 1, 2 band)
constexpr UINT FDM_SETSHADE = 2330;   // wParam shading bitmap
constexpr UINT FDM_SETSCALE = 2331;   // wParam editor size in percent
constexpr UINT FDN_ENDDRAG = 2332;    // posted after a drag's last FDN_CHANGED: wParam id
enum FreqLimit { kLowCutMinimum = 0, kLowCutMaximum = 1, kHighCutMinimum = 2, kHighCutMaximum = 3 };

// Reverb-time display, 2425...
constexpr UINT RTN_CHANGED = 2425;  // posted: wParam id | item << 16, lParam value
constexpr UINT RTM_SETITEM = 2426;  // wParam item, lParam value; repaints at once
constexpr UINT RTN_DBLCLK = 2427;   // posted: wParam id, lParam corner (-1 none, 0 bass, 1 main)
constexpr UINT RTM_SETSHADE = 2428; // wParam shading bitmap
constexpr UINT RTM_SETSCALE = 2429; // wParam editor size in percent
constexpr UINT RTN_ENDDRAG = 2430;  // posted after a drag's last RTN_CHANGED: wParam id
enum RevTimeItem {
    kRevTimeMultiplier = 0, // bass multiplier in tenths
    kRevTimeCrossover = 1,  // hertz
    kRevTimeDecay = 2,      // milliseconds
    kRevTimeDamping = 3,    // hertz
};

// Meter, 2625...
constexpr UINT MTM_SETRANGE = 2625;  // wParam bottom, lParam top of the scale
constexpr UINT MTM_SETLEVEL = 2626;  // wParam level, lParam second level; repaints at once
constexpr UINT MTM_GETHOLD = 2627;   // wParam int* held peak, lParam int* second; returns 0
constexpr UINT MTM_RESETMAX = 2628;  // both maxima to -9999
constexpr UINT MTM_GETMAX = 2629;    // wParam int* maximum, lParam int* second; returns 0
constexpr UINT MTM_SETSTRIPS = 2630; // wParam unlit face strip, lParam lit bar strip
constexpr UINT MTM_SETFALL = 2631;   // wParam fall per level update
constexpr UINT MTM_SETSCALE = 2632;  // wParam editor size in percent

// Static images, 2874...
constexpr UINT SIM_SETBITMAP = 2874; // wParam bitmap resource id, -1 none; invalidates
constexpr UINT SIN_CLICKED = 2875;   // posted by "zt:StaticImage": wParam id, lParam position

// Class style bits (low 16 bits of the window style, read at creation).
constexpr DWORD kPushButtonMenuArrow = 0x1;
constexpr DWORD kPushButtonGlyph = 0x2;
constexpr DWORD kSliderVertical = 0x1;
constexpr DWORD kSliderSolidFace = 0x2;
constexpr DWORD kEditNoAcceleration = 0x1;
constexpr DWORD kEditAlignRight = 0x2;
constexpr DWORD kMeterVertical = 0x1;
constexpr DWORD kMeterInverted = 0x2;
constexpr DWORD kMeterBallistics = 0x8;
constexpr DWORD kMeterCentreZero = 0x10;
constexpr DWORD kMeterMarker = 0x40;

// Registers the nine classes with `instance` (the module's) for one user,
// normally an opening editor; only the first of several users registers.
// Returns whether all nine are registered afterwards.
bool registerControlClasses(HINSTANCE instance);

// Ends one user's need of the classes; the last one unregisters all nine.
// Without a matching registerControlClasses it does nothing.
void unregisterControlClasses(HINSTANCE instance);
