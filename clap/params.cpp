// The params extension: the 18 parameters in shown units, their texts
// through the plug-in's own text code, and the flush.
#include "clap/extensions.h"
#include "clap/plain_values.h"
#include "clap/reverb_clap.h"
#include "core/value_text.h"

#include <cstdio>
#include <cstring>

namespace clapreverb {

namespace {

// clap_id is unsigned, so one comparison covers both ends: -1 converted to it is 4294967295 and
// fails.
bool isParam(clap_id id)
{
    return id < static_cast<clap_id>(kNumParams);
}

std::uint32_t paramCount(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).expectMainThread();
    return kNumParams;
}

bool paramInfo(const clap_plugin_t* plugin, std::uint32_t index, clap_param_info_t* info)
{
    ReverbClap::of(plugin).expectMainThread();
    // Index and id are the same number here, so one test serves both.
    if (!isParam(index) || !info)
        return false;
    int id = static_cast<int>(index);
    const ParamRow& row = paramRow(id);
    // Leaves the fields not set below, such as the module path and the cookie, empty.
    std::memset(info, 0, sizeof *info);
    info->id = index;
    info->flags = CLAP_PARAM_IS_AUTOMATABLE;
    if (isStepped(id))
        info->flags |= CLAP_PARAM_IS_STEPPED;
    std::snprintf(info->name, sizeof info->name, "%s", row.name);
    // The limits use the same conversion as the values: for a parameter counted in tenths, 200
    // becomes 20.0.
    info->min_value = plainFromInteger(id, row.minValue);
    info->max_value = plainFromInteger(id, row.maxValue);
    info->default_value = plainFromInteger(id, row.factoryValue);
    return true;
}

bool paramValue(const clap_plugin_t* plugin, clap_id id, double* value)
{
    ReverbClap::of(plugin).expectMainThread();
    return ReverbClap::of(plugin).plainValue(id, value);
}

// A number carries its unit ("-3.5 dB", "250 ms"); the words that stand
// for an end of the range ("-Inf", "OFF") and the switches' "On" and "Off"
// stand alone, as the plug-in has always shown them.
bool startsWithNumber(const char* text)
{
    // Skipping the minus sign tells "-3.5" from "-Inf": the next character is a digit in the
    // first, a letter in the second. An empty text ends at its terminator and gives false.
    if (*text == '-')
        ++text;
    return *text >= '0' && *text <= '9';
}

bool valueToText(const clap_plugin_t* plugin, clap_id id, double value, char* text,
                 std::uint32_t capacity)
{
    ReverbClap::of(plugin).expectMainThread();
    std::int32_t integer = 0;
    // A value outside the range is shown as the nearest end; one that is not finite is refused.
    // Capacity 0 is refused because snprintf could not write even the terminator.
    if (!isParam(id) || !text || capacity == 0 ||
        !integerFromPlain(static_cast<int>(id), value, &integer))
        return false;
    char shown[kMaxDisplayText];
    formatValue(static_cast<int>(id), integer, TextStyle::HostDisplay, shown, sizeof shown);
    const char* label = paramRow(static_cast<int>(id)).label;
    // snprintf cuts a text that is too long for the host's buffer and still terminates it.
    if (*label && startsWithNumber(shown))
        std::snprintf(text, capacity, "%s %s", shown, label);
    else
        std::snprintf(text, capacity, "%s", shown);
    return true;
}

bool textToValue(const clap_plugin_t* plugin, clap_id id, const char* text, double* value)
{
    ReverbClap::of(plugin).expectMainThread();
    std::int32_t integer = 0;
    // The id is tested before parseValue sees it. A number beyond the range is not an error: it is
    // clamped below, then converted to shown units.
    if (!isParam(id) || !text || !value || !parseValue(static_cast<int>(id), text, &integer))
        return false;
    *value = plainFromInteger(static_cast<int>(id), clampToRange(static_cast<int>(id), integer));
    return true;
}

void paramFlush(const clap_plugin_t* plugin, const clap_input_events_t* in,
                const clap_output_events_t* out)
{
    ReverbClap& self = ReverbClap::of(plugin);
    // CLAP calls flush on the audio thread while the plug-in is active and on the main thread
    // otherwise, so the thread to expect depends on the state.
    if (self.isActive())
        self.expectAudioThread();
    else
        self.expectMainThread();
    self.flush(in, out);
}

} // namespace

// Filled by position, in the order of clap_plugin_params_t.
const clap_plugin_params_t kParamsExtension = {paramCount,  paramInfo,   paramValue,
                                               valueToText, textToValue, paramFlush};

} // namespace clapreverb
