/*
 * Allocates, copies and frees preset records and keeps the array of pointers that owns them.
 * Creation uses the non-throwing new and reports a shortage by a null or false result, leaving
 * what existed before untouched. A record enters a list through append, leaves it alive through
 * removeAt or is released with it in clear, so one side at a time is responsible for it.
 */
#include "presets/preset_list.h"

#include "presets/settings_request.h"

#include <cstring>
#include <new>
#include <utility>

void setPresetText(char (&field)[kPresetTextSize], const char* text)
{
    std::size_t length = std::strlen(text);
    if (length > kPresetTextSize - 1)
        length = kPresetTextSize - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

PresetRecord* newPresetRecord(std::int32_t version, const char* name, const char* bank,
                              const char* data, std::int32_t id)
{
    PresetRecord* record = new (std::nothrow) PresetRecord;
    if (!record)
        return nullptr;
    // A null data counts as the empty text. The copy is made before any field is set, so a
    // shortage leaves only the bare record to delete.
    record->data = newDataText(data ? data : "");
    if (!record->data) {
        delete record;
        return nullptr;
    }
    record->version = version;
    setPresetText(record->name, name);
    setPresetText(record->bank, bank);
    record->id = id;
    return record;
}

PresetRecord* copyPresetRecord(const PresetRecord& record)
{
    return newPresetRecord(record.version, record.name, record.bank, record.data, record.id);
}

void releasePresetRecord(PresetRecord* record)
{
    if (!record)
        return;
    releaseDataText(record->data);
    delete record;
}

bool PresetList::append(PresetRecord* record)
{
    if (count == capacity && !reserve(count + 1))
        return false;
    items[count++] = record;
    return true;
}

bool PresetList::reserve(int wanted)
{
    if (wanted <= capacity)
        return true;
    PresetRecord** grown = new (std::nothrow) PresetRecord*[wanted];
    if (!grown)
        return false;
    if (count > 0)
        std::memcpy(grown, items, sizeof(PresetRecord*) * static_cast<std::size_t>(count));
    // Only the array of pointers goes; the records now hang from the grown one.
    delete[] items;
    items = grown;
    capacity = wanted;
    return true;
}

PresetRecord* PresetList::removeAt(int index)
{
    if (index < 0 || index >= count)
        return nullptr;
    PresetRecord* record = items[index];
    for (int i = index; i + 1 < count; ++i)
        items[i] = items[i + 1];
    // The slot past the new end keeps its old pointer and the capacity stays; count alone decides
    // what the list owns.
    --count;
    return record;
}

void PresetList::clear()
{
    for (int i = 0; i < count; ++i)
        releasePresetRecord(items[i]);
    delete[] items;
    // Back to the empty state, so that a second clear, such as the destructor's, releases nothing
    // twice.
    items = nullptr;
    count = 0;
    capacity = 0;
}

void PresetList::swapWith(PresetList& other)
{
    std::swap(items, other.items);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
}

int PresetList::indexOfId(std::int32_t id) const
{
    for (int i = 0; i < count; ++i) {
        if (items[i]->id == id)
            return i;
    }
    return -1;
}

PresetRecord* PresetList::findId(std::int32_t id) const
{
    int index = indexOfId(id);
    return index < 0 ? nullptr : items[index];
}
