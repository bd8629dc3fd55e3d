#include "editor/control_binding.h"

#include "editor/control_ids.h"
#include "shell/reverb_plugin.h"

namespace {

struct Binding {
    int controlId;
    int param;
};

// Sliders and their edit fields share a parameter.
constexpr Binding kBindings[] = {
    {ControlId::InputEdit, kInput},
    {ControlId::InputSlider, kInput},
    {ControlId::LowCutEdit, kLowCut},
    {ControlId::HighCutEdit, kHighCut},
    {ControlId::PredelayEdit, kPredelay},
    {ControlId::PredelaySlider, kPredelay},
    {ControlId::RoomSizeEdit, kRoomSize},
    {ControlId::RoomSizeSlider, kRoomSize},
    {ControlId::DiffusionEdit, kDiffusion},
    {ControlId::DiffusionSlider, kDiffusion},
    {ControlId::BassMultiplierEdit, kBassMultiplier},
    {ControlId::CrossoverEdit, kCrossover},
    {ControlId::DecayEdit, kDecay},
    {ControlId::HighDampingEdit, kHighDamping},
    {ControlId::DryEdit, kDry},
    {ControlId::DrySlider, kDry},
    {ControlId::ErEdit, kER},
    {ControlId::ErSlider, kER},
    {ControlId::ReverbEdit, kReverb},
    {ControlId::ReverbSlider, kReverb},
    {ControlId::WidthEdit, kWidth},
    {ControlId::MuteInputButton, kMuteInput},
    {ControlId::MuteDryButton, kMuteDry},
    {ControlId::MuteErButton, kMuteER},
    {ControlId::MuteReverbButton, kMuteReverb},
};

} // namespace

const int kParameterControls[kNumParams] = {
    ControlId::InputEdit,          ControlId::LowCutEdit,    ControlId::HighCutEdit,
    ControlId::PredelayEdit,       ControlId::RoomSizeEdit,  ControlId::DiffusionEdit,
    ControlId::BassMultiplierEdit, ControlId::CrossoverEdit, ControlId::DecayEdit,
    ControlId::HighDampingEdit,    ControlId::DryEdit,       ControlId::ErEdit,
    ControlId::ReverbEdit,         ControlId::WidthEdit,     ControlId::MuteInputButton,
    ControlId::MuteDryButton,      ControlId::MuteErButton,  ControlId::MuteReverbButton,
};

int boundParameter(int controlId)
{
    for (const Binding& binding : kBindings)
        if (binding.controlId == controlId)
            return binding.param;
    return -1;
}

void setControlValue(ReverbPlugin& plugin, int controlId, std::int32_t value)
{
    int param = boundParameter(controlId);
    if (param < 0)
        return;
    plugin.setParameterIntAutomated(param, clampToRange(param, value));
}

std::int32_t getControlValue(const ReverbPlugin& plugin, int controlId)
{
    int param = boundParameter(controlId);
    return param < 0 ? 0 : plugin.getParameterInt(param);
}
