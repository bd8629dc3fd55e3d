// The editor's one path from a control to a parameter: the control's record
// names the parameter, the value is limited to the parameter's range and set
// with an automation report, so that the host records every change made in
// the editor.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

class ReverbPlugin;

// The ParamId bound to a control id, or -1 for a control bound to none.
int boundParameter(int controlId);

void setControlValue(ReverbPlugin& plugin, int controlId, std::int32_t value);
std::int32_t getControlValue(const ReverbPlugin& plugin, int controlId);
