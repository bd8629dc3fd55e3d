// The editor's controls in the order the editor creates them: class, id,
// place, style and the setup each gets right after creation.
#pragma once

#include <windows.h>

enum class ControlKind {
    Button,        // strips, caption; Bypass also its latched state
    Edit,          // stock GUI font, face strip
    Slider,        // tick step, optional tick offset, page, thumb strip
    FreqDisplay,   // shading bitmap 121
    RevTime,       // shading bitmap 120
    ClipIndicator, // system static with bitmap 111
    Meter,         // strips 136 and 137, scale -600..0
    Readout,       // the editor's font
};

struct ControlLayout {
    int id;
    ControlKind kind;
    const char* className;
    int x, y, width, height;
    DWORD style;
    int normalStrip, pressedStrip;  // buttons
    const char* caption;            // buttons; readouts' initial text
    int tickStep, tickOffset, page; // sliders; tickOffset 0 means none
};

extern const ControlLayout kEditorControls[];
extern const int kEditorControlCount;

namespace ControlStyle {
constexpr DWORD Tabbed = 0x50010000;          // child, visible, tab stop
constexpr DWORD TabbedMenuArrow = 0x50010001; // ... with the push button's menu arrow
constexpr DWORD Plain = 0x50000000;           // child, visible
constexpr DWORD EditA = 0x50010087;           // right-aligned text, no acceleration
constexpr DWORD EditB = 0x50010086;           // right-aligned text, accelerated dragging
constexpr DWORD Meter = 0x50000009;           // vertical, with ballistics
constexpr DWORD Readout = 0x50000101;
constexpr DWORD ClipIndicator = 0x5000010E; // notify, bitmap
} // namespace ControlStyle

// Button captions in the product's language.
namespace Caption {
constexpr const char* Bypass = "Bypass";
constexpr const char* Undo = "Undo";
constexpr const char* SettingA = "Setting A";
constexpr const char* SettingB = "Setting B";
constexpr const char* Reset = "Reset";
constexpr const char* Presets = "Presets";
constexpr const char* Mute = "Mute";
constexpr const char* Help = "?";
} // namespace Caption
