#include "lv2/turtle/port_turtle.h"

#include "core/value_text.h"
#include "lv2/parameter_ports.h"

#include <cstring>

namespace lv2reverb {

std::string portValueText(int id, std::int32_t value)
{
    char text[kMaxDisplayText];
    formatValue(id, value, TextStyle::Number, text, sizeof text);
    return text;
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
    // The plug-in's own display text: a word where the stage is off.
    char text[kMaxDisplayText];
    formatDisplay(id, value, text);
    std::string shown = text;
    // Any digit marks the text as a number: "-Inf" is returned as a label, "-36.0" gives an empty
    // one.
    bool showsNumber = shown.find_first_of("0123456789") != std::string::npos;
    return showsNumber ? "" : shown;
}

} // namespace lv2reverb
