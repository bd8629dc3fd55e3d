// The one writer and reader of parameter value texts, keyed by each row's
// display kind: the host's display texts, the editor's fields and typed
// entries, and the value texts of every plug-in format.
#pragma once

#include <cstddef>
#include <cstdint>

// How a value is written. The host's display and the editor's fields differ
// only where they always have: silence is "-Inf" for the host and "-Inf." in a
// field, and a switch is "On"/"Off" for the host and "1"/"0" in a field.
// Everything else ("OFF" at a filter's off end, "-3.5", "4.0", "250") is the
// same. A number is the value in shown units with no words at all, as a
// format's description files write it ("-36.1" for silence).
enum class TextStyle { HostDisplay, EditorField, Number };

// A display text is at most 5 characters for values in range.
constexpr int kMaxDisplayText = 16;

// Writes the text of an integer value into text (size bytes, at least 1).
void formatValue(int id, std::int32_t value, TextStyle style, char* text, std::size_t size);

// The host's display text into a kMaxDisplayText buffer.
inline void formatDisplay(int id, std::int32_t value, char* text)
{
    formatValue(id, value, TextStyle::HostDisplay, text, kMaxDisplayText);
}

// Reads a typed or host-given value text by the row's kind: decibels and
// tenths as numbers with one decimal place ("-3.5" is -35), whole numbers,
// and for a switch "On" and "Off" as well as numbers. Silence ("-Inf" or
// "-Inf.") and "OFF" read as the row's off end. Blanks before the number and
// anything after it (a unit) are ignored; a text without a number reads 0.
// The value is not limited to the range. False for an id out of range.
bool parseValue(int id, const char* text, std::int32_t* value);

// Integer steps per shown unit: 10 where the integer counts tenths of what
// is shown (-35 shows -3.5 dB, 40 shows 4.0 kHz), else 1. Formats whose host
// values are in shown units (LV2 ports, CLAP) divide the integer by it.
int stepsPerShownUnit(int id);

// Writes "-3.5", "4.0": tenths with one decimal place.
void writeTenths(std::int32_t value, char* text, std::size_t size);

// Reads a typed number as a whole number of 10^places units: "3.5" with one
// place gives 35. Anything after the number is ignored; a text without a
// number gives 0.
std::int32_t parseFixed(const char* text, int places);
