// Showing values: the refresh groups that write the current parameters into
// the controls, and the meters with their peak readouts.
#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "editor/value_text.h"
#include "shell/reverb_plugin.h"

#include <cstdio>

namespace {

void setText(HWND control, const char* text)
{
    SetWindowTextA(control, text);
}

void setWholeNumber(HWND control, std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setText(control, text);
}

void setTenths(HWND control, std::int32_t value, std::int32_t floor)
{
    char text[16];
    formatTenths(value, floor, text, sizeof text);
    setText(control, text);
}

// The refresh groups in ascending order of their keys; a key that names no
// group updates nothing.
constexpr int kGroupKeys[] = {
    ControlId::InputSlider,     ControlId::MuteInputButton,    ControlId::LowCutEdit,
    ControlId::HighCutEdit,     ControlId::PredelaySlider,     ControlId::RoomSizeSlider,
    ControlId::DiffusionSlider, ControlId::BassMultiplierEdit, ControlId::CrossoverEdit,
    ControlId::DecayEdit,       ControlId::HighDampingEdit,    ControlId::DrySlider,
    ControlId::MuteDryButton,   ControlId::ErSlider,           ControlId::MuteErButton,
    ControlId::ReverbSlider,    ControlId::MuteReverbButton,   ControlId::WidthEdit,
};

} // namespace

void ReverbEditor::refreshControls(int groupKey)
{
    if (!window)
        return;
    if (groupKey == 0) {
        for (int key : kGroupKeys)
            refreshControls(key);
        return;
    }

    auto value = [this](int param) { return plugin->getParameterInt(param); };
    auto setSlider = [this](int id, std::int32_t v) {
        SendMessageA(control(id), SLM_SETPOS, static_cast<WPARAM>(v), 1);
    };

    switch (groupKey) {
    case ControlId::InputSlider:
    case ControlId::DrySlider:
    case ControlId::ErSlider:
    case ControlId::ReverbSlider: {
        // Each slider's edit field has the id just below it... except Input.
        int edit = groupKey == ControlId::InputSlider ? ControlId::InputEdit : groupKey - 1;
        std::int32_t v = getControlValue(groupKey);
        setSlider(groupKey, v);
        setTenths(control(edit), v, -361);
        break;
    }
    case ControlId::MuteInputButton:
    case ControlId::MuteDryButton:
    case ControlId::MuteErButton:
    case ControlId::MuteReverbButton:
        SendMessageA(control(groupKey), PBM_SETCHECK,
                     static_cast<WPARAM>(getControlValue(groupKey)), 1);
        break;
    case ControlId::LowCutEdit: {
        std::int32_t v = value(kLowCut);
        SendMessageA(control(ControlId::FreqDisplay), FDM_SETLOWCUT, static_cast<WPARAM>(v), 0);
        if (v <= 19)
            setText(control(groupKey), "OFF");
        else
            setWholeNumber(control(groupKey), v);
        break;
    }
    case ControlId::HighCutEdit: {
        std::int32_t v = value(kHighCut);
        SendMessageA(control(ControlId::FreqDisplay), FDM_SETHIGHCUT, static_cast<WPARAM>(v * 100),
                     0);
        if (v >= 221)
            setText(control(groupKey), "OFF");
        else
            setTenths(control(groupKey), v, -9999);
        break;
    }
    case ControlId::PredelaySlider:
    case ControlId::RoomSizeSlider:
    case ControlId::DiffusionSlider: {
        std::int32_t v = getControlValue(groupKey);
        setSlider(groupKey, v);
        setWholeNumber(control(groupKey - 1), v);
        break;
    }
    case ControlId::BassMultiplierEdit: {
        std::int32_t v = value(kBassMultiplier);
        SendMessageA(control(ControlId::RevTimeDisplay), RTM_SETITEM, 0, v);
        setTenths(control(groupKey), v, -9999);
        break;
    }
    case ControlId::CrossoverEdit: {
        std::int32_t v = value(kCrossover);
        SendMessageA(control(ControlId::RevTimeDisplay), RTM_SETITEM, 1, v);
        setWholeNumber(control(groupKey), v);
        break;
    }
    case ControlId::DecayEdit: {
        std::int32_t v = value(kDecay);
        SendMessageA(control(ControlId::RevTimeDisplay), RTM_SETITEM, 2, v * 100);
        setTenths(control(groupKey), v, -9999);
        break;
    }
    case ControlId::HighDampingEdit: {
        std::int32_t v = value(kHighDamping);
        SendMessageA(control(ControlId::RevTimeDisplay), RTM_SETITEM, 3, v * 100);
        if (v >= 221)
            setText(control(groupKey), "OFF");
        else
            setTenths(control(groupKey), v, -9999);
        break;
    }
    case ControlId::WidthEdit:
        setWholeNumber(control(groupKey), value(kWidth));
        break;
    default:
        break;
    }
}

void ReverbEditor::refreshMeters()
{
    if (!window)
        return;
    float peaks[4];
    for (int channel = 0; channel < 4; ++channel)
        peaks[channel] = plugin->peakLevels[channel].load(std::memory_order_relaxed);
    plugin->metersRead.store(1, std::memory_order_relaxed);

    const int meters[4] = {ControlId::InputMeterLeft, ControlId::InputMeterRight,
                           ControlId::OutputMeterLeft, ControlId::OutputMeterRight};
    for (int channel = 0; channel < 4; ++channel)
        SendMessageA(control(meters[channel]), MTM_SETLEVEL,
                     static_cast<WPARAM>(peakToTenths(peaks[channel])), 0);

    setReadoutText(0, ControlId::InputReadout, ControlId::InputMeterLeft,
                   ControlId::InputMeterRight);
    setReadoutText(1, ControlId::OutputReadout, ControlId::OutputMeterLeft,
                   ControlId::OutputMeterRight);
}

void ReverbEditor::setReadoutText(int readout, int readoutId, int leftMeterId, int rightMeterId)
{
    int maxima[2] = {-9999, -9999};
    SendMessageA(control(leftMeterId), MTM_GETMAX, reinterpret_cast<WPARAM>(&maxima[0]), 0);
    SendMessageA(control(rightMeterId), MTM_GETMAX, reinterpret_cast<WPARAM>(&maxima[1]), 0);
    // The maxima change rarely; measuring and setting the same text again at
    // every tick would only cost time.
    if (readoutShown[readout] && maxima[0] == readoutMaxima[readout][0] &&
        maxima[1] == readoutMaxima[readout][1])
        return;
    readoutShown[readout] = true;
    readoutMaxima[readout][0] = maxima[0];
    readoutMaxima[readout][1] = maxima[1];

    char left[16], right[16];
    formatReadoutValue(maxima[0], left, sizeof left);
    formatReadoutValue(maxima[1], right, sizeof right);

    // Space the two values so that they stand over their meters.
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE leftSize = {}, rightSize = {};
    GetTextExtentPoint32A(dc, left, lstrlenA(left), &leftSize);
    GetTextExtentPoint32A(dc, right, lstrlenA(right), &rightSize);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    int blanks = (px(47) - leftSize.cx - rightSize.cx) / px(3);
    if (blanks < 1)
        blanks = 1;

    char text[64];
    std::snprintf(text, sizeof text, "%s%*s%s", left, blanks, "", right);
    setText(control(readoutId), text);
}
