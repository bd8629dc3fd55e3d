// The 18 parameters and the bypass as VST 3 parameters: their descriptions,
// the normalized and plain values, and the value texts both ways. The texts
// and conversions are the core's; this only maps ids and char16 strings.
#pragma once

#include "model/parameter_table.h"
#include "vst3/edit_controller.h"

namespace vst3_params {

// The host's bypass, the same switch as the editor's Bypass button. Its id
// follows the 18 ParamIds, so that every id is also the parameter's index.
constexpr vst3::ParamID kBypassId = kNumParams;
constexpr vst3::int32 kCount = kNumParams + 1;

constexpr bool isKnown(vst3::ParamID id)
{
    return id <= kBypassId;
}

bool describe(vst3::int32 index, vst3::ParameterInfo& info);
// The integer value in display units (0 or 1 for the bypass) and back.
std::int32_t toInteger(vst3::ParamID id, vst3::ParamValue normalized);
vst3::ParamValue toNormalized(vst3::ParamID id, std::int32_t value);
void formatText(vst3::ParamID id, std::int32_t value, vst3::String128 text);
bool parseText(vst3::ParamID id, const vst3::TChar* text, std::int32_t* value);

} // namespace vst3_params
