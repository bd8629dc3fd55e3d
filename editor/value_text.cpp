#include "editor/value_text.h"

#include "editor/control_records.h"
#include "editor/parse_fixed.h"
#include "model/parameter_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// What a decibel field shows at silence, and what typed there means silence.
constexpr const char* kSilenceText = "-Inf.";

} // namespace

void formatTenths(std::int32_t value, std::int32_t floor, char* text, std::size_t size)
{
    if (value <= floor) {
        std::snprintf(text, size, "%s", kSilenceText);
        return;
    }
    unsigned magnitude = static_cast<unsigned>(std::abs(value));
    std::snprintf(text, size, "%s%u.%u", value < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

std::int32_t peakToTenths(float peak)
{
    if (!(peak > 0.0f))
        return -9999;
    // An infinite input sample reads as the largest finite one: converting an
    // infinite level to an integer is undefined.
    peak = std::min(peak, std::numeric_limits<float>::max());
    return static_cast<std::int32_t>(200.0 * std::log10(static_cast<double>(peak)));
}

void formatReadoutValue(std::int32_t tenths, char* text, std::size_t size)
{
    // Digits of our own, not "%.1f": the C runtime's decimal mark is whatever
    // locale the host has set.
    if (tenths < -999)
        std::snprintf(text, size, "-Inf");
    else
        formatTenths(tenths, INT32_MIN, text, size);
}

namespace {

bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// The text's leading decimal integer, 0 when there is none, saturated to the
// 32-bit range.
std::int32_t leadingInteger(const char* text)
{
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

} // namespace

void formatFieldText(int param, std::int32_t value, char* text, std::size_t size)
{
    const ParamRow& row = paramRow(param);
    if (row.isOff(value)) {
        std::snprintf(text, size, "%s",
                      row.display == DisplayKind::Decibels ? kSilenceText : "OFF");
        return;
    }
    switch (row.display) {
    case DisplayKind::Decibels:
    case DisplayKind::Tenths:
        formatTenths(value, INT32_MIN, text, size);
        break;
    case DisplayKind::Whole:
    case DisplayKind::OnOff:
        std::snprintf(text, size, "%d", value);
        break;
    }
}

bool parseEntryText(int controlId, const char* text, std::int32_t* value)
{
    const ControlRecord* record = findControl(controlId);
    if (!record || record->kind != ControlKind::Edit)
        return false;
    const ParamRow& row = paramRow(record->param);
    switch (row.display) {
    case DisplayKind::Decibels:
        *value = equalsIgnoringCase(text, kSilenceText) ? row.offValue() : parseFixed(text, 1);
        break;
    case DisplayKind::Tenths:
        *value = parseFixed(text, 1);
        break;
    case DisplayKind::Whole:
    case DisplayKind::OnOff:
        *value = leadingInteger(text);
        break;
    }
    return true;
}
