// Texts the editor shows and reads: parameter values in its edit fields, the
// peak readouts, and typed entries. The parameter texts are the core's, in
// the editor fields' style.
#pragma once

#include <cstddef>
#include <cstdint>

// "-Inf." at or below the floor, else tenths as "-3.5", "4.0".
void formatTenths(std::int32_t value, std::int32_t floor, char* text, std::size_t size);

// A linear peak (1.0 = full scale) as tenths of a decibel: -9999 for silence.
std::int32_t peakToTenths(float peak);

// One maximum of a readout: "-Inf" below -99.9 dB, else "%.1f" dB.
void formatReadoutValue(std::int32_t tenths, char* text, std::size_t size);

// The text an edit field shows for a value of its parameter: "-Inf." for a
// silent level, "OFF" at a filter's off end, else the value in tenths
// ("-3.5", "4.0") or whole ("250") as the parameter table says.
void formatFieldText(int param, std::int32_t value, char* text, std::size_t size);

// The value typed into an edit field, read by its parameter's kind. Returns
// false for an id that takes no typed entry.
bool parseEntryText(int controlId, const char* text, std::int32_t* value);
