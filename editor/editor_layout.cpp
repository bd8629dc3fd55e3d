/*
 * Lays out the editor as one constant table: a row gives a control's id, kind, window class, place
 * and size, style, button strips, first text and slider ticks. The top buttons come first, then
 * the parameter controls from input to width, then clip indicators, meters and readouts. Columns
 * that a kind does not use hold 0 or null. Nothing runs here; the row count is taken from the
 * array itself.
 */
#include "editor/editor_layout.h"

#include "editor/control_ids.h"
#include "resources/resource_ids.h"

namespace {
using namespace ControlId;
using K = ControlKind;
namespace S = ControlStyle;

// Buttons of the top row stand 3 pixels apart: Bypass ends at 16 + 50 = 66 and Undo starts at 69.
// The compare button and its menu button touch instead, at 148 + 61 = 209, so widening the first
// means moving the second.
constexpr const char* kButton = "zt:PushButton";
// Fields stand at x 109, and a graph spans the fields beside it exactly: the two cut fields run
// from 76 to 99 + 21 = 120, which is 76 + 44, and the four decay fields from 207 to 276 + 21 =
// 297, which is 207 + 90. Moving one of these fields means resizing its graph.
constexpr const char* kEdit = "zt:Edit";
// A slider lies 3 pixels below the top of its field, 48 against 45 for the input. Its last three
// columns are tick step, tick offset and page; page equals step in each slider row.
constexpr const char* kSlider = "zt:Slider";
// A meter starts where its clip indicator ends, 55 + 9 = 64 for the input. The output group is the
// input group moved down by 184, so the two should be changed together.
constexpr const char* kMeter = "zt:Meter";
// A readout is centred over its two meters: 347 to 399 against 352 to 394, 5 pixels more on either
// side.
constexpr const char* kText = "zt:StaticText";
// The system's own class, for the clip indicators. It takes a bitmap from STM_SETIMAGE only with
// the bitmap style and reports clicks only with the notify style; S::ClipIndicator carries both.
constexpr const char* kStatic = "Static";
} // namespace

// clang-format off
const ControlLayout kEditorControls[] = {
    // id               kind          class            x    y    w    h   style               strips      caption            ticks
    {BypassButton,      K::Button,    kButton,         16,  16,  50,  21, S::Tabbed,          ZT_STRIP_BYPASS, ZT_STRIP_BYPASS_PRESSED, Caption::Bypass,   0, 0, 0},
    {UndoButton,        K::Button,    kButton,         69,  16,  76,  21, S::Tabbed,          ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED, Caption::Undo,     0, 0, 0},
    {CompareButton,     K::Button,    kButton,         148, 16,  61,  21, S::Tabbed,          ZT_STRIP_COMPARE, ZT_STRIP_COMPARE_PRESSED, Caption::SettingA, 0, 0, 0},
    {CompareMenuButton, K::Button,    kButton,         209, 16,  15,  21, S::TabbedMenuArrow, ZT_STRIP_COMPARE_MENU, ZT_STRIP_COMPARE_MENU_PRESSED, "",                0, 0, 0},
    {ResetButton,       K::Button,    kButton,         227, 16,  76,  21, S::Tabbed,          ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED, Caption::Reset,    0, 0, 0},
    {PresetButton,      K::Button,    kButton,         306, 16,  76,  21, S::TabbedMenuArrow, ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED, Caption::Presets,  0, 0, 0},
    {HelpButton,        K::Button,    kButton,         385, 16,  24,  21, S::Tabbed,          ZT_STRIP_HELP, ZT_STRIP_HELP_PRESSED, Caption::Help,     0, 0, 0},
    {MuteInputButton,   K::Button,    kButton,         69,  45,  36,  21, S::Tabbed,          ZT_STRIP_MUTE, ZT_STRIP_MUTE_PRESSED, Caption::Mute,     0, 0, 0},
    {InputEdit,         K::Edit,      kEdit,           109, 45,  40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {InputSlider,       K::Slider,    kSlider,         178, 48,  154, 20, S::Tabbed,          0,   0,   nullptr,           20, 1, 20},
    {LowCutEdit,        K::Edit,      kEdit,           109, 76,  40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {FreqDisplay,       K::FreqDisplay, "zt:FreqDisplay", 178, 76, 154, 44, S::Plain,         0,   0,   nullptr,           0, 0, 0},
    {HighCutEdit,       K::Edit,      kEdit,           109, 99,  40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {PredelayEdit,      K::Edit,      kEdit,           109, 130, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {PredelaySlider,    K::Slider,    kSlider,         178, 133, 154, 20, S::Tabbed,          0,   0,   nullptr,           25, 0, 25},
    {RoomSizeEdit,      K::Edit,      kEdit,           109, 153, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {RoomSizeSlider,    K::Slider,    kSlider,         178, 156, 154, 20, S::Tabbed,          0,   0,   nullptr,           10, -1, 10},
    {DiffusionEdit,     K::Edit,      kEdit,           109, 176, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {DiffusionSlider,   K::Slider,    kSlider,         178, 179, 154, 20, S::Tabbed,          0,   0,   nullptr,           10, 0, 10},
    {BassMultiplierEdit, K::Edit,     kEdit,           109, 207, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {RevTimeDisplay,    K::RevTime,   "zt:RevTime",    178, 207, 154, 90, S::Plain,           0,   0,   nullptr,           0, 0, 0},
    {CrossoverEdit,     K::Edit,      kEdit,           109, 230, 40,  21, S::EditB,           0,   0,   nullptr,           0, 0, 0},
    {DecayEdit,         K::Edit,      kEdit,           109, 253, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {HighDampingEdit,   K::Edit,      kEdit,           109, 276, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {MuteDryButton,     K::Button,    kButton,         69,  307, 36,  21, S::Tabbed,          ZT_STRIP_MUTE, ZT_STRIP_MUTE_PRESSED, Caption::Mute,     0, 0, 0},
    {DryEdit,           K::Edit,      kEdit,           109, 307, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {DrySlider,         K::Slider,    kSlider,         178, 310, 154, 20, S::Tabbed,          0,   0,   nullptr,           20, 1, 20},
    {MuteErButton,      K::Button,    kButton,         69,  330, 36,  21, S::Tabbed,          ZT_STRIP_MUTE, ZT_STRIP_MUTE_PRESSED, Caption::Mute,     0, 0, 0},
    {ErEdit,            K::Edit,      kEdit,           109, 330, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {ErSlider,          K::Slider,    kSlider,         178, 333, 154, 20, S::Tabbed,          0,   0,   nullptr,           20, 1, 20},
    {MuteReverbButton,  K::Button,    kButton,         69,  353, 36,  21, S::Tabbed,          ZT_STRIP_MUTE, ZT_STRIP_MUTE_PRESSED, Caption::Mute,     0, 0, 0},
    {ReverbEdit,        K::Edit,      kEdit,           109, 353, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {ReverbSlider,      K::Slider,    kSlider,         178, 356, 154, 20, S::Tabbed,          0,   0,   nullptr,           20, 1, 20},
    {WidthEdit,         K::Edit,      kEdit,           109, 384, 40,  21, S::EditA,           0,   0,   nullptr,           0, 0, 0},
    {InputClipLeft,     K::ClipIndicator, kStatic,     352, 55,  12,  9,  S::ClipIndicator,   0,   0,   nullptr,           0, 0, 0},
    {InputClipRight,    K::ClipIndicator, kStatic,     382, 55,  12,  9,  S::ClipIndicator,   0,   0,   nullptr,           0, 0, 0},
    {OutputClipLeft,    K::ClipIndicator, kStatic,     352, 239, 12,  9,  S::ClipIndicator,   0,   0,   nullptr,           0, 0, 0},
    {OutputClipRight,   K::ClipIndicator, kStatic,     382, 239, 12,  9,  S::ClipIndicator,   0,   0,   nullptr,           0, 0, 0},
    {InputMeterLeft,    K::Meter,     kMeter,          352, 64,  12,  144, S::Meter,          0,   0,   nullptr,           0, 0, 0},
    {InputMeterRight,   K::Meter,     kMeter,          382, 64,  12,  144, S::Meter,          0,   0,   nullptr,           0, 0, 0},
    {InputReadout,      K::Readout,   kText,           347, 43,  52,  11, S::Readout,         0,   0,   "-Inf    -Inf",    0, 0, 0},
    {OutputMeterLeft,   K::Meter,     kMeter,          352, 248, 12,  144, S::Meter,          0,   0,   nullptr,           0, 0, 0},
    {OutputMeterRight,  K::Meter,     kMeter,          382, 248, 12,  144, S::Meter,          0,   0,   nullptr,           0, 0, 0},
    {OutputReadout,     K::Readout,   kText,           347, 227, 52,  11, S::Readout,         0,   0,   "-Inf    -Inf",    0, 0, 0},
};
// clang-format on

const int kEditorControlCount =
    static_cast<int>(sizeof kEditorControls / sizeof kEditorControls[0]);
// The array takes its size from its rows, so a row added or lost would otherwise pass unnoticed;
// the build stops until this number is changed too. The rows are 11 buttons, 14 fields, 7 sliders,
// 2 graphs, 4 clip indicators, 4 meters and 2 readouts.
static_assert(sizeof kEditorControls / sizeof kEditorControls[0] == 44,
              "the editor has 44 controls");
