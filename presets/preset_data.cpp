/*
 * Converts between a preset's Data text and its integer values. Both parsers share readInteger,
 * which reads one number and returns where it stopped; parsePresetData chains those calls across
 * commas and counts the values, and presetValuesForVersion then adjusts the result for the first
 * format.
 */
#include "presets/preset_data.h"

#include <cstdio>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One integer as %d reads it: leading blanks, a sign, at least one digit.
// Returns the position after it, or nullptr when no integer starts here.
const char* readInteger(const char* p, std::int32_t& value)
{
    while (isBlank(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return nullptr;
    std::int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Growth stops once the limit is passed, so a number of any length fits in 64 bits:
        // "99999999999" stops at 9999999999 and is saturated to 2147483647 below. The remaining
        // digits are still skipped.
        if (magnitude <= INT32_MAX)
            magnitude = magnitude * 10 + (*p - '0');
    }
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX)
        signedValue = INT32_MAX;
    if (signedValue < INT32_MIN)
        signedValue = INT32_MIN;
    value = static_cast<std::int32_t>(signedValue);
    return p;
}

} // namespace

PresetValues parsePresetData(const char* text)
{
    PresetValues result{};
    const char* p = text;
    // Stops at the first flaw and keeps what came before: "5,7;9" gives two values and "1,,3"
    // gives one.
    while (p && result.parsedCount < kNumParams) {
        p = readInteger(p, result.values[result.parsedCount]);
        if (!p)
            break;
        ++result.parsedCount;
        // The separator is a comma exactly, as in the format.
        if (*p != ',')
            break;
        ++p;
    }
    return result;
}

PresetValues presetValuesForVersion(const char* text, std::int32_t version)
{
    PresetValues result = parsePresetData(text);
    // A stored Width of 7 becomes 350; a text too short to hold Width is left alone.
    if (version == kFirstFormatVersion && result.has(kWidth)) {
        std::int64_t scaled = std::int64_t{result.values[kWidth]} * kFirstFormatWidthFactor;
        if (scaled > INT32_MAX)
            scaled = INT32_MAX;
        if (scaled < INT32_MIN)
            scaled = INT32_MIN;
        result.values[kWidth] = static_cast<std::int32_t>(scaled);
    }
    return result;
}

void formatPresetData(const std::int32_t values[kNumParams], char* text)
{
    int length = 0;
    for (int id = 0; id < kNumParams; ++id) {
        // Each call starts on the zero that ended the previous one, which joins the pieces.
        length += std::snprintf(text + length, static_cast<std::size_t>(kDataTextSize - length),
                                id == 0 ? "%ld" : ",%ld", static_cast<long>(values[id]));
    }
}

std::int32_t parseLeadingInteger(const char* text)
{
    std::int32_t value = 0;
    return readInteger(text, value) ? value : 0;
}
