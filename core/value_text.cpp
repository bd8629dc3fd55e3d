#include "core/value_text.h"

#include "model/parameter_table.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kHostSilence = "-Inf";
constexpr const char* kFieldSilence = "-Inf.";
constexpr const char* kFilterOff = "OFF";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* skipBlanks(const char* text)
{
    while (isBlank(*text))
        ++text;
    return text;
}

// True when text, after leading blanks, begins with word in any case and the
// word is not followed by another letter.
bool startsWithWord(const char* text, const char* word)
{
    text = skipBlanks(text);
    for (; *word; ++word, ++text)
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*word)))
            return false;
    return !std::isalpha(static_cast<unsigned char>(*text));
}

} // namespace

// Accumulates in 64 bits and saturates, so that a long row of digits gives a
// large value (limited later to the parameter's range) rather than an
// overflowed one of either sign.
std::int32_t parseFixed(const char* text, int places)
{
    constexpr std::int64_t kLimit = 0x7FFFFFFF;
    text = skipBlanks(text);
    bool negative = *text == '-';
    if (negative)
        ++text;

    std::int64_t value = 0;
    while (isDigit(*text)) {
        value = value * 10 + (*text - '0');
        if (value > kLimit)
            value = kLimit;
        ++text;
    }
    char end = *text;
    if (end)
        ++text;
    for (int place = 0; place < places; ++place) {
        value *= 10;
        if (value > kLimit)
            value = kLimit;
    }

    if (end == '.') {
        std::int64_t fraction = 0;
        for (int place = 0; place < places; ++place) {
            int digit = 0;
            if (isDigit(*text)) {
                digit = *text - '0';
                ++text;
            }
            fraction = fraction * 10 + digit;
        }
        value += fraction;
        if (value > kLimit)
            value = kLimit;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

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

int stepsPerShownUnit(int id)
{
    switch (paramRow(id).display) {
    case DisplayKind::Decibels:
    case DisplayKind::Tenths:
        return 10;
    case DisplayKind::Whole:
    case DisplayKind::OnOff:
        return 1;
    }
    return 1;
}

void writeTenths(std::int32_t value, char* text, std::size_t size)
{
    // Digits of our own, not "%.1f": the C runtime's decimal mark is whatever
    // locale the host has set.
    unsigned magnitude = static_cast<unsigned>(std::abs(value));
    std::snprintf(text, size, "%s%u.%u", value < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

void formatValue(int id, std::int32_t value, TextStyle style, char* text, std::size_t size)
{
    const ParamRow& row = paramRow(id);
    const bool field = style == TextStyle::EditorField;
    if (style == TextStyle::Number) {
        if (stepsPerShownUnit(id) == 10)
            writeTenths(value, text, size);
        else
            std::snprintf(text, size, "%d", value);
        return;
    }
    if (row.isOff(value)) {
        // Silence for a level, "OFF" for a filter.
        const char* silence = field ? kFieldSilence : kHostSilence;
        std::snprintf(text, size, "%s",
                      row.display == DisplayKind::Decibels ? silence : kFilterOff);
        return;
    }
    switch (row.display) {
    case DisplayKind::Decibels:
    case DisplayKind::Tenths:
        writeTenths(value, text, size);
        break;
    case DisplayKind::Whole:
        std::snprintf(text, size, "%d", value);
        break;
    case DisplayKind::OnOff:
        if (field)
            std::snprintf(text, size, "%d", value);
        else
            std::snprintf(text, size, "%s", value != 0 ? "On" : "Off");
        break;
    }
}

bool parseValue(int id, const char* text, std::int32_t* value)
{
    if (!isValidParam(id) || !text)
        return false;
    const ParamRow& row = paramRow(id);
    if (row.off != OffEnd::None &&
        (startsWithWord(text, kFieldSilence) || startsWithWord(text, kHostSilence) ||
         startsWithWord(text, kFilterOff))) {
        *value = row.offValue();
        return true;
    }
    switch (row.display) {
    case DisplayKind::Decibels:
    case DisplayKind::Tenths:
        *value = parseFixed(text, 1);
        break;
    case DisplayKind::Whole:
        *value = leadingInteger(text);
        break;
    case DisplayKind::OnOff:
        if (startsWithWord(text, "On"))
            *value = 1;
        else if (startsWithWord(text, "Off"))
            *value = 0;
        else
            *value = leadingInteger(text);
        break;
    }
    return true;
}
