/*
 * Leads from a control's id to its parameter: writes pass through EditGestures, reads come
 * straight from the core.
 */
#include "editor/control_binding.h"

#include "core/plugin_core.h"
#include "editor/control_records.h"
#include "editor/edit_gestures.h"

int boundParameter(int controlId)
{
    const ControlRecord* record = findControl(controlId);
    // An id without a record gives kNoParameter, which turns a write into nothing and a read into
    // 0.
    return record ? record->param : kNoParameter;
}

void setControlValue(EditGestures& gestures, int controlId, std::int32_t value)
{
    int param = boundParameter(controlId);
    if (param != kNoParameter)
        gestures.set(param, value);
}

std::int32_t getControlValue(const PluginCore& core, int controlId)
{
    int param = boundParameter(controlId);
    return param == kNoParameter ? 0 : core.value(param);
}
