// How the ports and presets write parameter values in Turtle: exact
// decimal texts, units and the words the plug-in shows at the ends.
#pragma once

#include <cstdint>
#include <string>

namespace lv2reverb {

// The port value of an integer as an exact decimal text: "-3.5", "75", "22.1".
std::string portValueText(int id, std::int32_t value);

// The LV2 unit of a parameter: a units: name such as "units:db", a Turtle
// description of a unit of our own, or empty for a parameter without one.
std::string unitTurtle(int id);

// The label of a scale point at an end of the range, for the ends that show
// a word rather than a number ("-Inf", "OFF"); empty for the other ends.
std::string endLabel(int id, std::int32_t value);

} // namespace lv2reverb
