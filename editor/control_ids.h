// Identifiers of the editor's controls and of its menu commands.
#pragma once

namespace ControlId {
enum : int {
    // Parameter controls.
    InputEdit = 10000,
    InputSlider = 10001,
    MuteInputButton = 10002,
    LowCutEdit = 10005,
    HighCutEdit = 10006,
    FreqDisplay = 10007,
    PredelayEdit = 10008,
    PredelaySlider = 10009,
    RoomSizeEdit = 10010,
    RoomSizeSlider = 10011,
    DiffusionEdit = 10012,
    DiffusionSlider = 10013,
    BassMultiplierEdit = 10014,
    CrossoverEdit = 10016,
    DecayEdit = 10018,
    HighDampingEdit = 10020,
    RevTimeDisplay = 10021,
    DryEdit = 10022,
    DrySlider = 10023,
    MuteDryButton = 10024,
    ErEdit = 10025,
    ErSlider = 10026,
    MuteErButton = 10027,
    ReverbEdit = 10028,
    ReverbSlider = 10029,
    MuteReverbButton = 10030,
    WidthEdit = 10031,

    // Meters, readouts and clip indicators.
    InputMeterLeft = 10600,
    InputMeterRight = 10601,
    InputReadout = 10602,
    OutputMeterLeft = 10603,
    OutputMeterRight = 10604,
    OutputReadout = 10605,
    InputClipLeft = 10606,
    InputClipRight = 10607,
    OutputClipLeft = 10608,
    OutputClipRight = 10609,

    // The top row.
    BypassButton = 20010,
    UndoButton = 20011,
    CompareButton = 20012,
    CompareMenuButton = 20013,
    ResetButton = 20014,
    PresetButton = 20015,
    HelpButton = 20016,
};
} // namespace ControlId

// Entries of the compare menu.
namespace CompareCommand {
enum : int {
    SelectA = 10502,
    SelectB = 10503,
    CopyToOther = 10504,
    TakeOther = 10505,
};
} // namespace CompareCommand
