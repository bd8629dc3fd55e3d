#include "editor/parse_fixed.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::int32_t parseFixed(const char* text, int places)
{
    // Accumulate in 64 bits and saturate, so that a long row of digits gives
    // a large value (limited later to the parameter's range) rather than an
    // overflowed one of either sign.
    constexpr std::int64_t kLimit = 0x7FFFFFFF;
    while (isBlank(*text))
        ++text;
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
