/*
 * Converts between port values and the integer steps of the parameters, by the scale and range in
 * each one's table row.
 */
#include "lv2/parameter_ports.h"

#include "lv2/reverb_adapter.h"

#include <cmath>

namespace lv2reverb {

std::int32_t integerFromPort(int id, float portValue, std::int32_t current)
{
    const ParameterInfo& info = parameterInfo(id);
    if (std::isnan(portValue))
        return current;
    if (info.isSwitch)
        return portValue > 0.0f ? 1 : 0;
    // Rounding half up, as the table rounds a host's value to its steps.
    double step = std::floor(static_cast<double>(portValue) * info.stepsPerUnit + 0.5);
    // The limits apply while the step is still a double, because casting an infinite or huge value
    // to an integer is undefined.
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
