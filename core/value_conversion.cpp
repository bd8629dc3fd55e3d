/*
 * Maps linearly both ways: scale and addend lead to the integer, minValue and reciprocal lead
 * back.
 */
#include "core/value_conversion.h"

#include <cmath>

std::int32_t normalizedToInt(int id, float normalized)
{
    const ParamRow& entry = paramRow(id);
    double scaled = static_cast<double>(normalized) * static_cast<double>(entry.scale) +
                    static_cast<double>(entry.addend);
    // The cast alone would round negatives toward zero: floor takes -3.2 to -4, not -3.
    return static_cast<std::int32_t>(std::floor(scaled));
}

float intToNormalized(int id, std::int32_t value)
{
    const ParamRow& entry = paramRow(id);
    return static_cast<float>(value - entry.minValue) * entry.reciprocal;
}
