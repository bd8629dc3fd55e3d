// The UTF-16 strings of the interface (String128 and the other char16
// fields): ASCII texts in and out.
#pragma once

#include "vst3/base.h"

#include <cstddef>

namespace vst3 {

// Copies an ASCII text into a char16 buffer of `size` units, cut to fit and
// always terminated.
inline void copyToUtf16(char16* out, std::size_t size, const char* text)
{
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < size; ++i)
        out[i] = static_cast<char16>(static_cast<unsigned char>(text[i]));
    if (size > 0)
        out[i] = 0;
}

// Copies a char16 text into a char buffer of `size` bytes; units beyond
// ASCII become '?'. Stops at the terminator or after `limit` units.
inline void copyFromUtf16(char* out, std::size_t size, const char16* text, std::size_t limit)
{
    std::size_t i = 0;
    for (; text && i < limit && text[i] && i + 1 < size; ++i)
        out[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    if (size > 0)
        out[i] = 0;
}

// Copies an ASCII text into a char buffer of `size` bytes, cut to fit.
inline void copyText(char8* out, std::size_t size, const char* text)
{
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < size; ++i)
        out[i] = text[i];
    if (size > 0)
        out[i] = 0;
}

} // namespace vst3
