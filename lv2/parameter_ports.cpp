#include "lv2/parameter_ports.h"

#include "lv2/reverb_adapter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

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

std::string portValueText(int id, std::int32_t value)
{
    const ParameterInfo& info = parameterInfo(id);
    if (info.stepsPerUnit == 1)
        return std::to_string(value);
    std::int32_t magnitude = std::abs(value);
    return (value < 0 ? "-" : "") + std::to_string(magnitude / info.stepsPerUnit) + "." +
           std::to_string(magnitude % info.stepsPerUnit);
}

std::string unitTurtle(int id)
{
    struct UnitName {
        const char* label;
        const char* turtle;
    };
    static const UnitName kUnits[] = {
        {"dB", "units:db"},
        {"Hz", "units:hz"},
        {"kHz", "units:khz"},
        {"ms", "units:ms"},
        {"s", "units:s"},
        {"%", "units:pc"},
        // A multiple shown as "1.0 x": no unit of the LV2 set is written so.
        {"x", "[\n            a units:Unit ;\n            rdfs:label \"times\" ;\n"
              "            units:symbol \"x\" ;\n            units:render \"%.1f x\"\n        ]"},
    };
    const char* label = parameterInfo(id).label;
    for (const UnitName& unit : kUnits)
        if (std::strcmp(unit.label, label) == 0)
            return unit.turtle;
    return "";
}

std::string endLabel(int id, std::int32_t value)
{
    std::string text = displayText(id, value);
    bool showsNumber = text.find_first_of("0123456789") != std::string::npos;
    return showsNumber ? "" : text;
}

} // namespace lv2reverb
