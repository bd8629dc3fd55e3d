/*
 * Converts between the values a host sees on the control ports and the plug-in's integer
 * parameters. Both directions take their scale from one table, copied from the parameter rows, so
 * a step sent out through portFromInteger comes back unchanged through integerFromPort.
 */
#include "lv2/parameter_ports.h"

#include "core/value_text.h"
#include "model/parameter_table.h"

#include <cmath>

namespace lv2reverb {

static_assert(kParameterCount == kNumParams, "one port per parameter");

namespace {

struct InfoTable {
    ParameterInfo rows[kParameterCount];
    InfoTable()
    {
        for (int id = 0; id < kParameterCount; ++id) {
            const ParamRow& row = paramRow(id);
            rows[id] = {row.name,
                        row.label,
                        row.minValue,
                        row.maxValue,
                        row.factoryValue,
                        stepsPerShownUnit(id),
                        row.display == DisplayKind::OnOff};
        }
    }
};

} // namespace

const ParameterInfo& parameterInfo(int id)
{
    // Built on the first call and shared by all later ones; id is not checked and must be below
    // kParameterCount.
    static const InfoTable table;
    return table.rows[id];
}

std::int32_t integerFromPort(int id, float portValue, std::int32_t current)
{
    const ParameterInfo& info = parameterInfo(id);
    if (std::isnan(portValue))
        return current;
    if (info.isSwitch)
        return portValue > 0.0f ? 1 : 0;
    // Rounding half up, as the table rounds a host's value to its steps.
    double step = std::floor(static_cast<double>(portValue) * info.stepsPerUnit + 0.5);
    // Limiting while still a double keeps infinities and huge values away from the integer cast,
    // where they would be undefined.
    if (step <= info.minValue)
        return info.minValue;
    if (step >= info.maxValue)
        return info.maxValue;
    return static_cast<std::int32_t>(step);
}

float portFromInteger(int id, std::int32_t value)
{
    return static_cast<float>(static_cast<double>(value) / parameterInfo(id).stepsPerUnit);
}

} // namespace lv2reverb
