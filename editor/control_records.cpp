/*
 * Holds the editor's layout as one compile-time table and answers lookups on it. Small builder
 * functions fill one record per control, and a second table ties the items of the two graphs to
 * their parameters. Static assertions check the table while compiling, so the lookups can search
 * it linearly and take the first match. A parameter may have both an edit field and a slider; the
 * field counts as the holder of its value, the slider as the key of its group.
 */
#include "editor/control_records.h"

#include "editor/control_ids.h"
#include "resources/resource_ids.h"

#include <array>

namespace {

using namespace ControlId;
namespace S = ControlStyle;
using C = Command;

// Leaves param at its default, which is no parameter; muteButton adds one. The inset defaults to
// none, and the two halves of the compare button pass their own.
constexpr ControlRecord button(int id, ControlRect rect, std::uint32_t style, Command command,
                               int normalStrip, int pressedStrip, const char* caption,
                               FocusInset inset = {0, 0, 0, 0})
{
    ControlRecord record{id, ControlKind::Button, rect, style};
    record.command = command;
    record.normalStrip = normalStrip;
    record.pressedStrip = pressedStrip;
    record.caption = caption;
    record.focusInset = inset;
    return record;
}

// A button with a parameter in place of a command, so holdsValue counts it as that parameter's
// field.
constexpr ControlRecord muteButton(int id, ControlRect rect, int param)
{
    ControlRecord record =
        button(id, rect, S::Tabbed, C::None, ZT_STRIP_MUTE, ZT_STRIP_MUTE_PRESSED, Caption::Mute);
    record.param = param;
    return record;
}

constexpr ControlRecord edit(int id, ControlRect rect, int param, std::uint32_t style = S::EditA)
{
    ControlRecord record{id, ControlKind::Edit, rect, style};
    record.param = param;
    return record;
}

// Ticks are in value units. As the slider's painter walks them, step 20 with offset 1 puts ticks
// at 0, 21 and 41 above the minimum; step 10 with offset -1 gives 0, 9 and 19.
constexpr ControlRecord slider(int id, ControlRect rect, int param, int tickStep, int tickOffset,
                               int page)
{
    ControlRecord record{id, ControlKind::Slider, rect, S::Tabbed};
    record.param = param;
    record.tickStep = tickStep;
    record.tickOffset = tickOffset;
    record.page = page;
    return record;
}

// A graph serves several parameters, so its record names none; kGraphItems lists them instead.
constexpr ControlRecord graph(int id, ControlKind kind, ControlRect rect)
{
    return {id, kind, rect, S::Plain};
}

// The slot ties the indicator to one channel, and its command clears the clips.
constexpr ControlRecord clipIndicator(int id, ControlRect rect, int slot)
{
    ControlRecord record{id, ControlKind::ClipIndicator, rect, S::ClipIndicator};
    record.command = C::ClearClips;
    record.meterSlot = slot;
    return record;
}

constexpr ControlRecord meter(int id, ControlRect rect, int slot)
{
    ControlRecord record{id, ControlKind::Meter, rect, S::Meter};
    record.meterSlot = slot;
    return record;
}

// firstSlot is the left channel of a pair whose slots are neighbours: 0 for the input, 2 for the
// output. The caption is the text before any level is known.
constexpr ControlRecord readout(int id, ControlRect rect, int firstSlot)
{
    ControlRecord record{id, ControlKind::Readout, rect, S::Readout};
    record.command = C::ResetMaxima;
    record.meterSlot = firstSlot;
    record.caption = "-Inf    -Inf";
    return record;
}

// Meter slots, as the engine numbers them.
constexpr int kInputLeft = 0, kInputRight = 1, kOutputLeft = 2, kOutputRight = 3;

} // namespace

// clang-format off
constexpr ControlRecord kControlRecords[] = {
    // kind(id, {x, y, width, height}, what it serves, ...), in creation order
    button(BypassButton,      {16,  16, 50,  21},  S::Tabbed, C::Bypass, ZT_STRIP_BYPASS, ZT_STRIP_BYPASS_PRESSED, Caption::Bypass),
    button(UndoButton,        {69,  16, 76,  21},  S::Tabbed, C::Undo, ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED, Caption::Undo),
    button(CompareButton,     {148, 16, 61,  21},  S::Tabbed, C::CompareToggle, ZT_STRIP_COMPARE, ZT_STRIP_COMPARE_PRESSED, Caption::SettingA, {0, 0, 1, 0}),
    button(CompareMenuButton, {209, 16, 15,  21},  S::TabbedMenuArrow, C::CompareMenu, ZT_STRIP_COMPARE_MENU, ZT_STRIP_COMPARE_MENU_PRESSED, "", {-2, 0, 0, 0}),
    button(ResetButton,       {227, 16, 76,  21},  S::Tabbed, C::Reset, ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED, Caption::Reset),
    button(PresetButton,      {306, 16, 76,  21},  S::TabbedMenuArrow, C::PresetMenu, ZT_STRIP_WIDE_BUTTON, ZT_STRIP_WIDE_BUTTON_PRESSED, Caption::Presets),
    button(HelpButton,        {385, 16, 24,  21},  S::Tabbed, C::Help, ZT_STRIP_HELP, ZT_STRIP_HELP_PRESSED, Caption::Help),
    muteButton(MuteInputButton, {69, 45, 36, 21},  kMuteInput),
    edit(InputEdit,           {109, 45,  40, 21},  kInput),
    slider(InputSlider,       {178, 48,  154, 20}, kInput, 20, 1, 20),
    edit(LowCutEdit,          {109, 76,  40, 21},  kLowCut),
    graph(FreqDisplay,        ControlKind::FreqDisplay, {178, 76, 154, 44}),
    edit(HighCutEdit,         {109, 99,  40, 21},  kHighCut),
    edit(PredelayEdit,        {109, 130, 40, 21},  kPredelay),
    slider(PredelaySlider,    {178, 133, 154, 20}, kPredelay, 25, 0, 25),
    edit(RoomSizeEdit,        {109, 153, 40, 21},  kRoomSize),
    slider(RoomSizeSlider,    {178, 156, 154, 20}, kRoomSize, 10, -1, 10),
    edit(DiffusionEdit,       {109, 176, 40, 21},  kDiffusion),
    slider(DiffusionSlider,   {178, 179, 154, 20}, kDiffusion, 10, 0, 10),
    edit(BassMultiplierEdit,  {109, 207, 40, 21},  kBassMultiplier),
    graph(RevTimeDisplay,     ControlKind::RevTime, {178, 207, 154, 90}),
    edit(CrossoverEdit,       {109, 230, 40, 21},  kCrossover, S::EditB),
    edit(DecayEdit,           {109, 253, 40, 21},  kDecay),
    edit(HighDampingEdit,     {109, 276, 40, 21},  kHighDamping),
    muteButton(MuteDryButton, {69,  307, 36, 21},  kMuteDry),
    edit(DryEdit,             {109, 307, 40, 21},  kDry),
    slider(DrySlider,         {178, 310, 154, 20}, kDry, 20, 1, 20),
    muteButton(MuteErButton,  {69,  330, 36, 21},  kMuteER),
    edit(ErEdit,              {109, 330, 40, 21},  kER),
    slider(ErSlider,          {178, 333, 154, 20}, kER, 20, 1, 20),
    muteButton(MuteReverbButton, {69, 353, 36, 21}, kMuteReverb),
    edit(ReverbEdit,          {109, 353, 40, 21},  kReverb),
    slider(ReverbSlider,      {178, 356, 154, 20}, kReverb, 20, 1, 20),
    edit(WidthEdit,           {109, 384, 40, 21},  kWidth),
    clipIndicator(InputClipLeft,   {352, 55,  12, 9},   kInputLeft),
    clipIndicator(InputClipRight,  {382, 55,  12, 9},   kInputRight),
    clipIndicator(OutputClipLeft,  {352, 239, 12, 9},   kOutputLeft),
    clipIndicator(OutputClipRight, {382, 239, 12, 9},   kOutputRight),
    meter(InputMeterLeft,     {352, 64,  12, 144}, kInputLeft),
    meter(InputMeterRight,    {382, 64,  12, 144}, kInputRight),
    readout(InputReadout,     {347, 43,  52, 11},  kInputLeft),
    meter(OutputMeterLeft,    {352, 248, 12, 144}, kOutputLeft),
    meter(OutputMeterRight,   {382, 248, 12, 144}, kOutputRight),
    readout(OutputReadout,    {347, 227, 52, 11},  kOutputLeft),
};

// clang-format on

const int kControlCount = static_cast<int>(sizeof kControlRecords / sizeof kControlRecords[0]);

namespace {

// clang-format off
constexpr GraphItem kGraphItems[] = {
    // graph          item  parameter
    {FreqDisplay,     0,    kLowCut},
    {FreqDisplay,     1,    kHighCut},
    {RevTimeDisplay,  0,    kBassMultiplier},
    {RevTimeDisplay,  1,    kCrossover},
    {RevTimeDisplay,  2,    kDecay},
    {RevTimeDisplay,  3,    kHighDamping},
};
// clang-format on

constexpr int kRecordCount = static_cast<int>(sizeof kControlRecords / sizeof kControlRecords[0]);
// Adding or removing a control means changing this number too, which catches a row lost by
// accident.
static_assert(kRecordCount == 44, "the editor has 44 controls");

// Sliders are left out because their parameter has an edit field as well; counting both would give
// it two holders. Buttons such as Bypass fail the first test.
constexpr bool holdsValue(const ControlRecord& record)
{
    return record.param != kNoParameter &&
           (record.kind == ControlKind::Edit || record.kind == ControlKind::Button);
}

// Gives 0, which no control uses as its id, for a number that is not a parameter.
constexpr int fieldControlAt(int param)
{
    for (const ControlRecord& record : kControlRecords)
        if (record.param == param && holdsValue(record))
            return record.id;
    return 0;
}

// The slider stands for the group if there is one: kInput gives InputSlider, 10001. Without a
// slider the field does: kLowCut gives LowCutEdit, 10005.
constexpr int groupKeyAt(int param)
{
    for (const ControlRecord& record : kControlRecords)
        if (record.param == param && record.kind == ControlKind::Slider)
            return record.id;
    return fieldControlAt(param);
}

// Every parameter has exactly one control holding its value, and the ids
// are unique: what the lookups below rely on.
constexpr bool recordsAreSound()
{
    for (int param = 0; param < kNumParams; ++param) {
        int fields = 0;
        // For kInput this counts InputEdit but not InputSlider, giving the one field required.
        for (const ControlRecord& record : kControlRecords)
            fields += record.param == param && holdsValue(record) ? 1 : 0;
        if (fields != 1)
            return false;
    }
    // Starting b after a compares each pair once and no record with itself.
    for (int a = 0; a < kRecordCount; ++a)
        for (int b = a + 1; b < kRecordCount; ++b)
            if (kControlRecords[a].id == kControlRecords[b].id)
                return false;
    return true;
}
// A bad table stops the build, so the lookups need no check of their own at run time.
static_assert(recordsAreSound(), "a parameter lacks its field, or an id is used twice");

} // namespace

// Insertion sort, at compile time.
constexpr std::array<int, kNumParams> sortedGroupKeys()
{
    // Before each round the first param entries are in ascending order, and the round inserts one
    // more key among them.
    std::array<int, kNumParams> sorted{};
    for (int param = 0; param < kNumParams; ++param) {
        int key = groupKeyAt(param);
        int place = param;
        // Larger keys move one place right until the gap fits: putting 10005 into 10001, 10009
        // shifts 10009 and lands at index 1.
        for (; place > 0 && sorted[place - 1] > key; --place)
            sorted[place] = sorted[place - 1];
        sorted[place] = key;
    }
    return sorted;
}

// No key occurs twice, since a record names at most one parameter and ids are unique.
constexpr std::array<int, kNumParams> kGroupKeysAscending = sortedGroupKeys();

// Clip indicators use the system's own Static class and readouts the text control, whose click
// notification serves their command. The empty name after the switch is reached only by a value
// outside the enumeration.
const char* windowClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return "zt:PushButton";
    case ControlKind::Edit:
        return "zt:Edit";
    case ControlKind::Slider:
        return "zt:Slider";
    case ControlKind::FreqDisplay:
        return "zt:FreqDisplay";
    case ControlKind::RevTime:
        return "zt:RevTime";
    case ControlKind::ClipIndicator:
        return "Static";
    case ControlKind::Meter:
        return "zt:Meter";
    case ControlKind::Readout:
        return "zt:StaticText";
    }
    return "";
}

// The pointer refers to the constant table, so it stays valid while the program's code is loaded
// and must not be freed. An unknown id gives nullptr, which callers have to test.
const ControlRecord* findControl(int id)
{
    for (const ControlRecord& record : kControlRecords)
        if (record.id == id)
            return &record;
    return nullptr;
}

// Run-time entrance to the search that the compile-time checks use, so both follow the same rule.
int fieldControlOf(int param)
{
    return fieldControlAt(param);
}

// The result is one of the values in kGroupKeysAscending for a valid parameter, and 0 otherwise.
int groupKeyOf(int param)
{
    return groupKeyAt(param);
}

// From parameter to graph: kDecay gives item 2 of RevTimeDisplay. A parameter that no graph shows,
// such as kInput, gives nullptr.
const GraphItem* graphItemOf(int param)
{
    for (const GraphItem& item : kGraphItems)
        if (item.param == param)
            return &item;
    return nullptr;
}

// The way back, from a graph's item to its parameter. Both numbers are needed because items start
// at 0 in each graph: item 1 is kHighCut in FreqDisplay but kCrossover in RevTimeDisplay.
const GraphItem* findGraphItem(int graphId, int item)
{
    for (const GraphItem& entry : kGraphItems)
        if (entry.graphId == graphId && entry.item == item)
            return &entry;
    return nullptr;
}
