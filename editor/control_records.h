// The editor's controls as records, one per control in the order the editor
// creates them: what the control is, where it sits, and what it serves (a
// parameter, a command, or a meter slot). Creation, refresh, typed entry,
// steps and the meters are loops over these records; everything about a
// parameter itself (range, texts, factory value, graph units) comes from the
// parameter table.
//
// No window-system header: the records also build natively, for the tests.
#pragma once

#include "model/parameter_table.h"

#include <array>
#include <cstdint>

enum class ControlKind {
    Button,        // strips, caption; a parameter's button latches its switch
    Edit,          // stock GUI font, face strip; shows its parameter as text
    Slider,        // tick step, optional tick offset, page, thumb strip
    FreqDisplay,   // shading bitmap 121; graph items LowCut and HighCut
    RevTime,       // shading bitmap 120; graph items of the decay
    ClipIndicator, // system static with bitmap 111
    Meter,         // strips 136 and 137, scale -600..0
    Readout,       // the editor's font; the maxima of a pair of meters
};

// What a click on a control without a parameter does.
enum class Command {
    None,
    Bypass,
    Undo,
    CompareToggle,
    CompareMenu,
    Reset,
    PresetMenu,
    Help,
    ResetMaxima, // a readout: its meters start new maxima
    ClearClips,  // a clip indicator: both counters of its pair
};

struct ControlRect {
    int x, y, width, height; // in the panel's pixels
};

// Where a button's focus frame is moved from its edges, in pixels.
struct FocusInset {
    int left, top, right, bottom;
};

constexpr int kNoParameter = -1;
constexpr int kNoMeter = -1;

struct ControlRecord {
    int id;
    ControlKind kind;
    ControlRect rect;
    std::uint32_t style;
    int param = kNoParameter;        // the ParamId it shows and sets
    Command command = Command::None; // for controls without a parameter
    // The ReverbEngine::MeterSlot of a meter or a clip indicator, the first
    // of a readout's pair of meters.
    int meterSlot = kNoMeter;
    int normalStrip = 0, pressedStrip = 0;      // buttons
    const char* caption = nullptr;              // buttons; a readout's first text
    int tickStep = 0, tickOffset = 0, page = 0; // sliders; tickOffset 0 means none
    FocusInset focusInset = {0, 0, 0, 0};       // buttons
};

// An item of a graph: which parameter it shows. The graph takes the
// parameter's integer value times its graph scale (hertz, milliseconds) and
// posts values in the same unit.
struct GraphItem {
    int graphId;
    int item;
    int param;
};

// Styles of the controls' windows.
namespace ControlStyle {
constexpr std::uint32_t Tabbed = 0x50010000;          // child, visible, tab stop
constexpr std::uint32_t TabbedMenuArrow = 0x50010001; // ... with the push button's menu arrow
constexpr std::uint32_t Plain = 0x50000000;           // child, visible
constexpr std::uint32_t EditA = 0x50010087;           // right-aligned text, no acceleration
constexpr std::uint32_t EditB = 0x50010086;           // right-aligned text, accelerated dragging
constexpr std::uint32_t Meter = 0x50000009;           // vertical, with ballistics
constexpr std::uint32_t Readout = 0x50000101;
constexpr std::uint32_t ClipIndicator = 0x5000010E; // notify, bitmap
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

// All controls, in creation order.
extern const ControlRecord kControlRecords[];
extern const int kControlCount;

// The window class of a kind of control.
const char* windowClassOf(ControlKind kind);

// The record of a control id, or null.
const ControlRecord* findControl(int id);

// The control that holds a parameter's value for a whole setting (Reset,
// presets, the settings request): its edit field, or its button.
int fieldControlOf(int param);

// A parameter's refresh group is keyed by its slider, or by its only field.
int groupKeyOf(int param);
// The group keys in ascending order, the order of a refresh of all groups.
extern const std::array<int, kNumParams> kGroupKeysAscending;

// A meter of the pair whose first slot is firstSlot: the meters a readout
// stands over.
constexpr bool isMeterOfPair(const ControlRecord& record, int firstSlot)
{
    return record.kind == ControlKind::Meter &&
           (record.meterSlot == firstSlot || record.meterSlot == firstSlot + 1);
}

const GraphItem* graphItemOf(int param);
const GraphItem* findGraphItem(int graphId, int item);
