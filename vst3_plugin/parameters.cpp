/*
 * Describes each parameter to the host and converts its values between normalized, integer and
 * text forms. The integer in display units is the common middle: formatText takes what toInteger
 * gives, and what parseText reads goes on to toNormalized. The bypass has no row in the parameter
 * table, so each function branches on its id before a lookup. Nothing here keeps state. Only
 * describe checks its index; callers of the others must pass an id that isKnown accepts.
 */
#include "vst3_plugin/parameters.h"

#include "core/value_conversion.h"
#include "core/value_text.h"
#include "vst3/strings.h"

#include <cmath>

namespace vst3_params {

using namespace vst3;

bool describe(int32 index, ParameterInfo& info)
{
    if (index < 0 || index >= kCount)
        return false;
    info = ParameterInfo{};
    info.id = static_cast<ParamID>(index);
    info.unitId = kRootUnitId;
    if (info.id == kBypassId) {
        copyToUtf16(info.title, 128, "Bypass");
        copyToUtf16(info.shortTitle, 128, "Bypass");
        // One step means two states, off and on.
        info.stepCount = 1;
        info.defaultNormalizedValue = 0.0;
        info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass;
        return true;
    }
    const ParamRow& row = paramRow(index);
    copyToUtf16(info.title, 128, row.name);
    copyToUtf16(info.shortTitle, 128, row.name);
    copyToUtf16(info.units, 128, row.label);
    // Every parameter moves in whole steps of its display unit.
    info.stepCount = row.maxValue - row.minValue;
    // Uses the same conversion as live values, so a parameter at its factory value reports exactly
    // this default.
    info.defaultNormalizedValue = toNormalized(info.id, row.factoryValue);
    info.flags = ParameterInfo::kCanAutomate;
    return true;
}

std::int32_t toInteger(ParamID id, ParamValue normalized)
{
    // NaN compares false with both bounds and would slip through the clamp below into the integer
    // conversion, so it becomes 0 first.
    if (std::isnan(normalized))
        normalized = 0.0;
    normalized = normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
    // The switch flips at the middle: 0.49 gives 0 and 0.5 gives 1.
    if (id == kBypassId)
        return normalized >= 0.5 ? 1 : 0;
    return normalizedToInt(static_cast<int>(id), static_cast<float>(normalized));
}

ParamValue toNormalized(ParamID id, std::int32_t value)
{
    if (id == kBypassId)
        return value ? 1.0 : 0.0;
    return intToNormalized(static_cast<int>(id), clampToRange(static_cast<int>(id), value));
}

void formatText(ParamID id, std::int32_t value, String128 text)
{
    char display[kMaxDisplayText] = {};
    if (id == kBypassId)
        copyText(display, sizeof display, value ? "On" : "Off");
    else
        formatDisplay(static_cast<int>(id), value, display);
    copyToUtf16(text, 128, display);
}

bool parseText(ParamID id, const TChar* text, std::int32_t* value)
{
    char typed[128];
    copyFromUtf16(typed, sizeof typed, text, 128);
    // The bypass reads as a switch does.
    const int row = id == kBypassId ? static_cast<int>(kMuteInput) : static_cast<int>(id);
    // Parsing into a local leaves the caller's value untouched when the text can't be read.
    std::int32_t read = 0;
    if (!parseValue(row, typed, &read))
        return false;
    *value = clampToRange(row, read);
    return true;
}

} // namespace vst3_params
