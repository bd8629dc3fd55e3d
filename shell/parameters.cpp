/*
 * Converts between the host's 0..1 values and whole steps of the display unit, and prints such
 * steps as text, with the constants of the parameter's table row. Nothing is stored here, and ids
 * go to paramRow unchecked, so an id has to be valid beforehand.
 */
#include "shell/parameters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::int32_t normalizedToInt(int id, float normalized)
{
    const ParamRow& entry = paramRow(id);
    // The sum is formed in double so that rounding to float cannot tip it over an integer just
    // before the floor.
    double scaled = static_cast<double>(normalized) * static_cast<double>(entry.scale) +
                    static_cast<double>(entry.addend);
    return static_cast<std::int32_t>(std::floor(scaled));
}

float intToNormalized(int id, std::int32_t value)
{
    const ParamRow& entry = paramRow(id);
    return static_cast<float>(value - entry.minValue) * entry.reciprocal;
}

void formatDisplay(int id, std::int32_t value, char* text)
{
    const ParamRow& entry = paramRow(id);
    // The off step is tested first because it is an ordinary integer that the switch would print
    // as a number.
    if (entry.isOff(value)) {
        // Silence for a level, "OFF" for a filter.
        std::snprintf(text, kMaxDisplayText, "%s",
                      entry.display == DisplayKind::Decibels ? "-Inf" : "OFF");
        return;
    }
    switch (entry.display) {
    case DisplayKind::Decibels:
        // The sign is printed apart because integer division loses it: -5 / 10 is 0, yet the text
        // must be "-0.5".
        std::snprintf(text, kMaxDisplayText, "%s%d.%d", value < 0 ? "-" : "", std::abs(value) / 10,
                      std::abs(value) % 10);
        break;
    case DisplayKind::Whole:
        std::snprintf(text, kMaxDisplayText, "%d", value);
        break;
    case DisplayKind::Tenths:
        std::snprintf(text, kMaxDisplayText, "%d.%d", value / 10, value % 10);
        break;
    case DisplayKind::OnOff:
        std::snprintf(text, kMaxDisplayText, "%s", value != 0 ? "On" : "Off");
        break;
    }
}
