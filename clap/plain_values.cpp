/*
 * Converts between the parameters' integers and the numbers a host sees, both ways through one
 * factor, 10 or 1, chosen by the display kind.
 */
#include "clap/plain_values.h"

#include "model/parameter_table.h"

#include <cmath>

namespace clapreverb {

int stepsPerUnit(int id)
{
    DisplayKind kind = paramRow(id).display;
    return kind == DisplayKind::Decibels || kind == DisplayKind::Tenths ? 10 : 1;
}

bool isStepped(int id)
{
    return stepsPerUnit(id) == 1;
}

double plainFromInteger(int id, std::int32_t value)
{
    return static_cast<double>(value) / stepsPerUnit(id);
}

bool integerFromPlain(int id, double plain, std::int32_t* value)
{
    if (!std::isfinite(plain))
        return false;
    const ParamRow& row = paramRow(id);
    // In tenths, -3.46 gives floor(-34.6 + 0.5) = -35, or -3.5. The range is tested before the
    // cast, which is undefined for doubles beyond int32.
    double step = std::floor(plain * stepsPerUnit(id) + 0.5);
    if (step <= row.minValue)
        *value = row.minValue;
    else if (step >= row.maxValue)
        *value = row.maxValue;
    else
        *value = static_cast<std::int32_t>(step);
    return true;
}

} // namespace clapreverb
