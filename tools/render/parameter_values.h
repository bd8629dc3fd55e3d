// Parameters by name and value in display units, for any VST 2.x plug-in.
//
// A host knows a parameter only by its normalized value and the texts the
// plug-in shows for it, so a value given as "Decay=3.5" is found by asking:
// the search sets normalized values and reads the display text back
// (effGetParamDisplay) until the text shows the value wanted. That works
// whatever curve the plug-in maps its values with, as long as the shown
// number grows or falls steadily with the normalized value; the result is
// read back and checked before it is used.
#pragma once

#include "tools/host/vst_host.h"

#include <string>

namespace render {

struct ParameterSetting {
    int index = -1;
    float normalized = 0.0f;
    std::string shown; // the display text at that value
    bool exact = true; // false when the value asked for lay between two steps
};

// The index of the parameter called name: the exact name first, else one
// that differs only in case. -1 with a message naming the parameters that
// exist otherwise.
int findParameter(host::HostedPlugin& plugin, const std::string& name, std::string* error);

// The normalized value at which parameter index shows text: a text the
// plug-in shows ("OFF", "-Inf", "On"; case-blind) or a number within the
// shown range, optionally followed by the parameter's unit. A number between
// two steps takes the nearer step. The value lies in the middle of the run
// of normalized values that show the same text, away from rounding edges.
// Leaves the parameter at the value found. False with a message when the
// text cannot be shown.
bool findValue(host::HostedPlugin& plugin, int index, const std::string& text,
               ParameterSetting* setting, std::string* error);

} // namespace render
