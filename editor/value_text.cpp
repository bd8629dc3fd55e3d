/*
 * Turns levels and parameter values into the editor's texts and typed text back into values: the
 * level texts test for silence here before writeTenths prints the number, while field texts and
 * entries are handed on with their parameter.
 */
#include "editor/value_text.h"

#include "core/value_text.h"
#include "editor/control_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

void formatTenths(std::int32_t value, std::int32_t floor, char* text, std::size_t size)
{
    if (value <= floor)
        std::snprintf(text, size, "-Inf.");
    else
        writeTenths(value, text, size);
}

std::int32_t peakToTenths(float peak)
{
    // Written as a negated test so that NaN, which fails every comparison, also counts as silence.
    if (!(peak > 0.0f))
        return -9999;
    // An infinite input sample reads as the largest finite one: converting an
    // infinite level to an integer is undefined.
    peak = std::min(peak, std::numeric_limits<float>::max());
    // The cast drops the fraction: a peak of 0.5 is -60.2 tenths and gives -60.
    return static_cast<std::int32_t>(200.0 * std::log10(static_cast<double>(peak)));
}

void formatReadoutValue(std::int32_t tenths, char* text, std::size_t size)
{
    if (tenths < -999)
        std::snprintf(text, size, "-Inf");
    else
        writeTenths(tenths, text, size);
}

void formatFieldText(int param, std::int32_t value, char* text, std::size_t size)
{
    formatValue(param, value, TextStyle::EditorField, text, size);
}

bool parseEntryText(int controlId, const char* text, std::int32_t* value)
{
    const ControlRecord* record = findControl(controlId);
    // Other kinds of control are refused here, with *value left untouched.
    if (!record || record->kind != ControlKind::Edit)
        return false;
    return parseValue(record->param, text, value);
}
