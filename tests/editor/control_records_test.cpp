// The editor's control records against the tables the editor is built to:
// which parameter each control serves, which control holds a parameter's
// value for a whole setting, the refresh groups and their order, the graph
// items and their units, and the texts of the edit fields.
#include "editor/control_binding.h"
#include "editor/control_ids.h"
#include "editor/control_records.h"
#include "editor/value_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ControlId;

// The edit field and the slider of one parameter both lead to it. The two graph displays give -1
// because each covers several parameters, which findGraphItem tells apart by item. An id that
// belongs to no control, 12345 here, gives the same -1.
TEST(ControlRecords, EachControlServesItsParameter)
{
    struct Case {
        int id;
        int param;
    };
    const Case cases[] = {
        {InputEdit, kInput},
        {InputSlider, kInput},
        {LowCutEdit, kLowCut},
        {HighCutEdit, kHighCut},
        {PredelayEdit, kPredelay},
        {PredelaySlider, kPredelay},
        {RoomSizeEdit, kRoomSize},
        {RoomSizeSlider, kRoomSize},
        {DiffusionEdit, kDiffusion},
        {DiffusionSlider, kDiffusion},
        {BassMultiplierEdit, kBassMultiplier},
        {CrossoverEdit, kCrossover},
        {DecayEdit, kDecay},
        {HighDampingEdit, kHighDamping},
        {DryEdit, kDry},
        {DrySlider, kDry},
        {ErEdit, kER},
        {ErSlider, kER},
        {ReverbEdit, kReverb},
        {ReverbSlider, kReverb},
        {WidthEdit, kWidth},
        {MuteInputButton, kMuteInput},
        {MuteDryButton, kMuteDry},
        {MuteErButton, kMuteER},
        {MuteReverbButton, kMuteReverb},
        {FreqDisplay, -1},
        {RevTimeDisplay, -1},
        {InputMeterLeft, -1},
        {OutputReadout, -1},
        {InputClipRight, -1},
        {BypassButton, -1},
        {HelpButton, -1},
        {12345, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boundParameter(c.id), c.param) << c.id;
}

// Where a parameter has both a slider and an edit field, the field is the one chosen: kInput gives
// InputEdit, not InputSlider. The mute parameters have no edit field, so their buttons stand in.
TEST(ControlRecords, WholeSettingsGoThroughTheFieldsInParameterOrder)
{
    // Reset, presets and the settings request use these, in ParamId order.
    const std::vector<int> expected = {InputEdit,          LowCutEdit,    HighCutEdit,
                                       PredelayEdit,       RoomSizeEdit,  DiffusionEdit,
                                       BassMultiplierEdit, CrossoverEdit, DecayEdit,
                                       HighDampingEdit,    DryEdit,       ErEdit,
                                       ReverbEdit,         WidthEdit,     MuteInputButton,
                                       MuteDryButton,      MuteErButton,  MuteReverbButton};
    // The position in this list is the parameter number, so comparing whole vectors checks each
    // choice, the order and the number of parameters together.
    std::vector<int> fields;
    for (int param = 0; param < kNumParams; ++param)
        fields.push_back(fieldControlOf(param));
    EXPECT_EQ(fields, expected);
}

// A group's key is the slider if the parameter has one, otherwise its edit field or button. It can
// therefore differ from fieldControlOf: kInput has the key InputSlider but the field InputEdit,
// while kWidth has WidthEdit for both.
TEST(ControlRecords, RefreshGroupsAreKeyedBySliderOrFieldInAscendingOrder)
{
    // This is not parameter order: MuteInputButton comes second, right after the input slider, and
    // WidthEdit comes last, although kWidth precedes the mutes among the parameters.
    const std::vector<int> expected = {
        InputSlider,     MuteInputButton,  LowCutEdit,         HighCutEdit,   PredelaySlider,
        RoomSizeSlider,  DiffusionSlider,  BassMultiplierEdit, CrossoverEdit, DecayEdit,
        HighDampingEdit, DrySlider,        MuteDryButton,      ErSlider,      MuteErButton,
        ReverbSlider,    MuteReverbButton, WidthEdit};
    EXPECT_EQ(std::vector<int>(kGroupKeysAscending.begin(), kGroupKeysAscending.end()), expected);
    EXPECT_EQ(groupKeyOf(kInput), InputSlider);
    EXPECT_EQ(groupKeyOf(kWidth), WidthEdit);
}

TEST(ControlRecords, SlidersReturnToTheFactoryValues)
{
    // What a double-click on each slider restores.
    struct Case {
        int id;
        // In the parameter's stored integer units, not as displayed: -120 for kReverb is -12.0,
        // just as 60 shows as "6.0".
        int value;
    };
    const Case cases[] = {{InputSlider, 0},       {PredelaySlider, 0}, {RoomSizeSlider, 50},
                          {DiffusionSlider, 100}, {DrySlider, 0},      {ErSlider, -35},
                          {ReverbSlider, -120}};
    // Counting the sliders in the records ties the table above to them: a slider added to the
    // records fails here until the count, and with it the cases, is brought up to date.
    int sliders = 0;
    for (int index = 0; index < kControlCount; ++index)
        sliders += kControlRecords[index].kind == ControlKind::Slider ? 1 : 0;
    EXPECT_EQ(sliders, 7);
    for (const Case& c : cases)
        EXPECT_EQ(paramRow(boundParameter(c.id)).factoryValue, c.value) << c.id;
}

TEST(ControlRecords, GraphItemsAndTheirUnits)
{
    struct Case {
        int graph, item, param;
        int value, graphValue; // the parameter's integer value and what the graph takes
    };
    // The frequencies kept in tenths reach the graph multiplied by 100, so 40 becomes 4000 and 221
    // becomes 22100. kDecay is scaled the same way, 15 to 1500, while kLowCut, kBassMultiplier and
    // kCrossover pass unchanged.
    const Case cases[] = {
        {FreqDisplay, 0, kLowCut, 75, 75},
        {FreqDisplay, 1, kHighCut, 40, 4000},
        {RevTimeDisplay, 0, kBassMultiplier, 10, 10},
        {RevTimeDisplay, 1, kCrossover, 500, 500},
        {RevTimeDisplay, 2, kDecay, 15, 1500},
        {RevTimeDisplay, 3, kHighDamping, 221, 22100},
    };
    for (const Case& c : cases) {
        const GraphItem* item = findGraphItem(c.graph, c.item);
        ASSERT_TRUE(item) << c.graph << " " << c.item;
        EXPECT_EQ(item->param, c.param);
        // Compares pointers: the lookup by graph and item and the lookup by parameter must return
        // the very same record, not two equal ones.
        EXPECT_EQ(graphItemOf(c.param), item);
        EXPECT_EQ(paramRow(c.param).toGraph(c.value), c.graphValue);
        // Adds the largest remainder that still belongs to the same value. For kHighCut, 4000 +
        // 100 - 1 = 4099 must read back as 40, not round to 41. With a step of 1 nothing is added.
        int graphStep = paramRow(c.param).graphScale;
        EXPECT_EQ(paramRow(c.param).fromGraph(c.graphValue + graphStep - 1), c.value)
            << "posted values are truncated";
    }
    // Items are numbered from 0, so 2 and 4 are the first numbers past the end of each graph. A
    // negative item and a parameter that no graph shows must also give null rather than a
    // neighbouring record.
    EXPECT_FALSE(findGraphItem(FreqDisplay, 2));
    EXPECT_FALSE(findGraphItem(RevTimeDisplay, 4));
    EXPECT_FALSE(findGraphItem(RevTimeDisplay, -1));
    EXPECT_FALSE(graphItemOf(kWidth));
}

TEST(ControlRecords, FieldTexts)
{
    struct Case {
        int param;
        int value;
        const char* text;
    };
    // The off position lies at opposite ends: kLowCut is off at 19, one below its lowest number
    // 20, and kHighCut at 221, one above its highest number 220. Each pair of cases checks both
    // sides of that step.
    const Case cases[] = {
        {kInput, -361, "-Inf."},      {kInput, 0, "0.0"},
        {kDry, -5, "-0.5"},           {kReverb, 60, "6.0"},
        {kLowCut, 19, "OFF"},         {kLowCut, 20, "20"},
        {kHighCut, 221, "OFF"},       {kHighCut, 220, "22.0"},
        {kHighDamping, 5, "0.5"},     {kDecay, 15, "1.5"},
        {kBassMultiplier, 30, "3.0"}, {kPredelay, 250, "250"},
        {kCrossover, 500, "500"},     {kWidth, 0, "0"},
    };
    for (const Case& c : cases) {
        char text[16];
        formatFieldText(c.param, c.value, text, sizeof text);
        // The std::string makes this a comparison of characters; two char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(text), c.text) << paramRow(c.param).name << " " << c.value;
    }
}

TEST(ControlRecords, MetersIndicatorsAndReadoutsByPair)
{
    struct Case {
        int id;
        ControlKind kind;
        int slot;
        Command command;
    };
    // Slots 0 and 1 are input left and right, 2 and 3 output left and right. A clip indicator
    // shares the slot of its meter, and a readout carries the first slot of its pair, so
    // OutputReadout has 2.
    const Case cases[] = {
        {InputMeterLeft, ControlKind::Meter, 0, Command::None},
        {InputMeterRight, ControlKind::Meter, 1, Command::None},
        {OutputMeterLeft, ControlKind::Meter, 2, Command::None},
        {OutputMeterRight, ControlKind::Meter, 3, Command::None},
        {InputClipLeft, ControlKind::ClipIndicator, 0, Command::ClearClips},
        {InputClipRight, ControlKind::ClipIndicator, 1, Command::ClearClips},
        {OutputClipLeft, ControlKind::ClipIndicator, 2, Command::ClearClips},
        {OutputClipRight, ControlKind::ClipIndicator, 3, Command::ClearClips},
        {InputReadout, ControlKind::Readout, 0, Command::ResetMaxima},
        {OutputReadout, ControlKind::Readout, 2, Command::ResetMaxima},
    };
    for (const Case& c : cases) {
        const ControlRecord* record = findControl(c.id);
        // Must be an ASSERT: the lines below dereference the record, and an EXPECT would carry on
        // with a null pointer.
        ASSERT_TRUE(record) << c.id;
        EXPECT_EQ(record->kind, c.kind) << c.id;
        EXPECT_EQ(record->meterSlot, c.slot) << c.id;
        EXPECT_EQ(record->command, c.command) << c.id;
    }
}

} // namespace
