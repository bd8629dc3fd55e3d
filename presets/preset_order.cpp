/*
 * Compares preset texts and sorts the library by them. comparePresets looks at the names only when
 * the banks tie, and sortPresetList reorders just the pointers, so the records stay where they are
 * in memory.
 */
#include "presets/preset_order.h"

#include <algorithm>

namespace {

unsigned char foldAscii(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

} // namespace

int comparePresetText(const char* a, const char* b)
{
    bool aEmpty = a[0] == '\0';
    bool bEmpty = b[0] == '\0';
    // For a = "" and b = "Pad" this gives 1 - 0 = 1, so a sorts after b; two empty texts give 0.
    if (aEmpty || bEmpty)
        return (aEmpty ? 1 : 0) - (bEmpty ? 1 : 0);
    for (;; ++a, ++b) {
        unsigned char x = foldAscii(*a);
        unsigned char y = foldAscii(*b);
        // The bytes are unsigned, so those above 127 sort after the ASCII letters.
        if (x != y || x == 0)
            return x - y;
    }
}

int comparePresets(const PresetRecord& a, const PresetRecord& b)
{
    int byBank = comparePresetText(a.bank, b.bank);
    return byBank != 0 ? byBank : comparePresetText(a.name, b.name);
}

void sortPresetList(PresetList& list)
{
    if (list.count < 2)
        return;
    std::stable_sort(
        list.items, list.items + list.count,
        [](const PresetRecord* a, const PresetRecord* b) { return comparePresets(*a, *b) < 0; });
}

bool equalIgnoringAsciiCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (foldAscii(*a) != foldAscii(*b))
            return false;
        if (*a == '\0')
            return true;
    }
}
