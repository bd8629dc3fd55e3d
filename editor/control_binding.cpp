/*
 * Resolves a control id to its parameter through the control records, then reads or writes that
 * parameter in the plug-in.
 */
#include "editor/control_binding.h"

#include "editor/control_records.h"
#include "shell/reverb_plugin.h"

int boundParameter(int controlId)
{
    const ControlRecord* record = findControl(controlId);
    return record ? record->param : kNoParameter;
}

void setControlValue(ReverbPlugin& plugin, int controlId, std::int32_t value)
{
    int param = boundParameter(controlId);
    // An unknown id and a control without a parameter end alike: writing does nothing, reading
    // gives 0.
    if (param == kNoParameter)
        return;
    plugin.setParameterIntAutomated(param, clampToRange(param, value));
}

std::int32_t getControlValue(const ReverbPlugin& plugin, int controlId)
{
    int param = boundParameter(controlId);
    return param == kNoParameter ? 0 : plugin.getParameterInt(param);
}
