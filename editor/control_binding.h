// Controls to parameters: the control's record names the parameter it shows.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

class EditGestures;
class PluginCore;

// The ParamId bound to a control id, or -1 for a control bound to none.
int boundParameter(int controlId);

// A user's change through a control, reported inside an edit gesture.
void setControlValue(EditGestures& gestures, int controlId, std::int32_t value);
std::int32_t getControlValue(const PluginCore& core, int controlId);
