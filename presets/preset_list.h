// One preset and the ordered list of presets that owns them.
#pragma once

#include <cstdint>

constexpr int kPresetTextSize = 128; // 127 characters and the terminator

struct PresetRecord {
    std::int32_t version = 0; // format version of the Data text
    char name[kPresetTextSize] = {};
    char bank[kPresetTextSize] = {}; // empty for a preset at the root
    char* data = nullptr;            // owned; from newDataText()
    std::int32_t id = 0;             // command id while the store exists
};

// Copies text into a name or bank field, cut to 127 characters.
void setPresetText(char (&field)[kPresetTextSize], const char* text);

// A new record with a copy of data, or nullptr when memory is short.
PresetRecord* newPresetRecord(std::int32_t version, const char* name, const char* bank,
                              const char* data, std::int32_t id);
// A complete copy: all fields and a copy of the Data text.
PresetRecord* copyPresetRecord(const PresetRecord& record);
void releasePresetRecord(PresetRecord* record);

// An ordered array of owned records. Appending to a full array replaces it
// by one with exactly one more slot; removing shifts the followers down.
struct PresetList {
    PresetRecord** items = nullptr;
    int count = 0;
    int capacity = 0;

    PresetList() = default;
    PresetList(const PresetList&) = delete;
    PresetList& operator=(const PresetList&) = delete;
    ~PresetList() { clear(); }

    PresetRecord* at(int index) const { return items[index]; }
    bool empty() const { return count == 0; }

    // Takes ownership; false (and the record still the caller's) when the
    // array cannot grow.
    bool append(PresetRecord* record);
    // Makes room for at least wanted records at once, so that reading
    // thousands of presets does not copy the array at every append; false
    // (the list unchanged) when memory is short.
    bool reserve(int wanted);
    // Takes the record out and hands it to the caller.
    PresetRecord* removeAt(int index);
    // Releases every record, with its Data text, and the array.
    void clear();
    // Exchanges the contents of two lists.
    void swapWith(PresetList& other);

    int indexOfId(std::int32_t id) const;
    PresetRecord* findId(std::int32_t id) const;
};
