// A parameter's CLAP value: the integer value in the units the plug-in
// shows (dB, Hz, kHz, ms, s, %, x), one step of the parameter per integer,
// as the LV2 ports hold it: Decay 0.1 .. 20.0 s, LowCut 19 .. 3000 Hz.
#pragma once

#include <cstdint>

namespace clapreverb {

// Integer steps per shown unit: 10 where the integer counts tenths of what
// is shown (-35 shows -3.5 dB), else 1.
int stepsPerUnit(int id);

// Whole numbers and switches: every value the host may give is an integer.
bool isStepped(int id);

double plainFromInteger(int id, std::int32_t value);

// The nearest step, half a step rounding up, limited to the range. False for
// a value that is not finite.
bool integerFromPlain(int id, double plain, std::int32_t* value);

} // namespace clapreverb
