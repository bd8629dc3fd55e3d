// The settings request: how the preset store obtains a Data text of the
// current parameter values from the editor window. Both sides include this
// header, so that the text is allocated and released the same way.
//
//   SendMessage(editorWindow, kSettingsRequestMessage, (WPARAM)&slot, 0)
//
// wParam is the address of a char* slot that holds nullptr when the message
// arrives. The editor window answers by storing a text from newDataText() in
// the slot and returning kSettingsRequestAnswered; from then on the text
// belongs to the store, which releases it with releaseDataText(). A window that
// leaves the slot empty has not answered, and the store keeps what it had.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>

constexpr unsigned kSettingsRequestMessage = 10900;
constexpr long kSettingsRequestAnswered = 1;

// Every Data text the store owns, whether captured or read from a file, is a
// char array of new[]; nullptr when memory is short.
inline char* newDataText(const char* text)
{
    std::size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

inline void releaseDataText(char* text)
{
    delete[] text;
}
