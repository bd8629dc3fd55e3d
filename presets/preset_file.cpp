#include "presets/preset_file.h"

#include "presets/command_ids.h"
#include "presets/preset_data.h"
#include "presets/preset_order.h"
#include "presets/save_checkpoints.h"
#include "presets/settings_request.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr char kPluginSection[] = "Plug-in";
constexpr char kMissingKey[] = "KEY_NOT_FOUND";
constexpr int kMaxClsidRead = 99;
constexpr int kMaxVersionRead = 15;

struct SectionName {
    char text[24];
    explicit SectionName(int position) { std::snprintf(text, sizeof text, "Preset%d", position); }
};

// Reads one key of a preset section; false when it is absent, which includes
// a stored value that is literally the marker text.
bool readPresetKey(const char* path, const char* section, const char* key, char* value, DWORD size)
{
    GetPrivateProfileStringA(section, key, kMissingKey, value, size, path);
    return std::strcmp(value, kMissingKey) != 0;
}

// Reading a preset: the four keys of one section through one call. Wine
// charges every private-profile call a file check and a search through all
// sections, so four reads per preset made opening a library of thousands take
// seconds. The values are taken as a key read takes them: the first entry of
// that name (letters compared without case), one pair of enclosing quotes
// removed, cut to the reader's maximum. A section too large for the buffer is
// read key by key instead.
//
// The buffer holds any section this system writes, and one whose Data text is
// at the reading limit, with room to spare. It is not larger because the
// system's ANSI function allocates a wide buffer of four bytes per character
// of the size it is given, at every call: under Wine a 32 768-character buffer
// (128 KB there) cost a fresh allocation from the system each time, about a
// tenth of a second over 5 000 presets.
constexpr DWORD kSectionBufferSize = 8192;
static_assert(kSectionBufferSize > kMaxDataTextRead + 2 * kPresetTextSize + 64,
              "a section of the largest values this system reads fits at once");

struct SectionEntries {
    const char* entries = nullptr; // "key=value\0...\0\0"; nullptr: read key by key
};

bool sameKeyName(const char* entry, std::size_t length, const char* key)
{
    for (std::size_t i = 0; i < length; ++i) {
        char a = entry[i];
        char b = key[i];
        if (b == '\0')
            return false;
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a + ('a' - 'A'));
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b + ('a' - 'A'));
        if (a != b)
            return false;
    }
    return key[length] == '\0';
}

void copyProfileValue(const char* text, char* value, DWORD size)
{
    std::size_t length = std::strlen(text);
    if (length >= 2 && (text[0] == '"' || text[0] == '\'') && text[length - 1] == text[0]) {
        ++text;
        length -= 2;
    }
    if (length > size - 1)
        length = size - 1;
    std::memcpy(value, text, length);
    value[length] = '\0';
}

bool findEntry(const char* entries, const char* key, char* value, DWORD size)
{
    for (const char* entry = entries; *entry; entry += std::strlen(entry) + 1) {
        const char* equals = std::strchr(entry, '=');
        std::size_t nameLength =
            equals ? static_cast<std::size_t>(equals - entry) : std::strlen(entry);
        if (!sameKeyName(entry, nameLength, key))
            continue;
        if (!equals)
            return false; // a line without a value is found but yields the default
        copyProfileValue(equals + 1, value, size);
        return std::strcmp(value, kMissingKey) != 0;
    }
    return false;
}

// Too large for the stack of a host's thread; allocated for each reading, so
// that a reading started while another waits on the duplicate question (a
// second editor opening) has its own.
struct ReadBuffers {
    char section[kSectionBufferSize];
    char data[kMaxDataTextRead + 1];
};

SectionEntries readSectionEntries(const char* path, const char* section, char* buffer)
{
    DWORD length = GetPrivateProfileSectionA(section, buffer, kSectionBufferSize, path);
    // A full buffer means the section may have been cut.
    if (length >= kSectionBufferSize - 2)
        return {};
    buffer[length] = '\0';
    buffer[length + 1] = '\0';
    return {buffer};
}

bool readPresetKey(const char* path, const char* section, const SectionEntries& entries,
                   const char* key, char* value, DWORD size)
{
    if (entries.entries)
        return findEntry(entries.entries, key, value, size);
    return readPresetKey(path, section, key, value, size);
}

bool presetSectionExists(const char* path, const char* section)
{
    char version[kMaxVersionRead + 1];
    return readPresetKey(path, section, "Version", version, sizeof version);
}

bool namedLikePresetSection(const char* name)
{
    static const char kPrefix[] = "preset";
    for (int i = 0; kPrefix[i]; ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        if (c != kPrefix[i])
            return false;
    }
    return true;
}

// How many sections of the file have a name that begins like a preset
// section's: at least as many as a reading can take, found in one call, so
// that the list makes room for them at once. Only the room depends on it,
// never which sections are read; a names list cut short only makes it
// smaller.
int countPresetLikeSections(const char* path)
{
    constexpr DWORD kNamesBufferSize = 1 << 17;
    constexpr int kMostWorthRoom = 1 << 16; // beyond the ids a library has
    std::unique_ptr<char[]> names(new (std::nothrow) char[kNamesBufferSize]);
    if (!names)
        return 0;
    DWORD length = GetPrivateProfileSectionNamesA(names.get(), kNamesBufferSize, path);
    const char* end = names.get() + length;
    int count = 0;
    for (const char* name = names.get(); name < end && *name && count < kMostWorthRoom;
         name += std::strlen(name) + 1) {
        if (namedLikePresetSection(name))
            ++count;
    }
    return count;
}

bool isDuplicate(const PresetList& list, const PresetRecord& candidate)
{
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& other = *list.at(i);
        if (equalIgnoringAsciiCase(other.name, candidate.name) &&
            equalIgnoringAsciiCase(other.bank, candidate.bank) &&
            equalIgnoringAsciiCase(other.data, candidate.data))
            return true;
    }
    return false;
}

bool userWantsDuplicate(const DuplicateQuestion& question, const PresetRecord& record)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "The preset \"%s\" you are importing already exists in the %s preset list.\n"
                  "Do you want to add it anyway?",
                  record.name, question.pluginName);
    return MessageBoxA(question.owner, text, question.caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool writePluginSection(const char* path, const PresetFileIdentity& identity,
                        bool withDefaultPreset)
{
    return WritePrivateProfileStringA(kPluginSection, "PluginName", identity.pluginName, path) &&
           WritePrivateProfileStringA(kPluginSection, "CLSID", identity.identityText, path) &&
           (!withDefaultPreset ||
            WritePrivateProfileStringA(kPluginSection, "DefaultPreset", "1", path));
}

#ifdef ZT_PRESET_TEST_HOOKS
bool wholeSectionWrites = true;
#else
constexpr bool wholeSectionWrites = true;
#endif

// A section the file does not hold yet gets its four keys in one call: Wine
// rewrites the whole file at every private-profile write, so a save of
// thousands of presets spent minutes on key writes. Into a missing (or empty)
// section, the keys land in the same place and order either way; a section
// with keys of its own (one beyond a gap in the numbering) is written key by
// key, so that its other keys stay.
bool writeNewSection(const char* path, const char* section, const char* version,
                     const PresetRecord& record)
{
    char probe[4];
    if (!wholeSectionWrites || GetPrivateProfileSectionA(section, probe, sizeof probe, path) != 0)
        return false;
    const char* data = record.data ? record.data : "";
    std::size_t size = std::strlen(record.name) + std::strlen(record.bank) + std::strlen(data) + 64;
    char* entries = new (std::nothrow) char[size];
    if (!entries)
        return false;
    int length = std::snprintf(entries, size, "Version=%s%cName=%s%cBank=%s%cData=%s%c", version,
                               '\0', record.name, '\0', record.bank, '\0', data, '\0');
    entries[length] = '\0';
    bool written = WritePrivateProfileSectionA(section, entries, path) != FALSE;
    delete[] entries;
    return written;
}

bool writePresetSection(const char* path, int position, const PresetRecord& record)
{
    SectionName section(position);
    char version[16];
    std::snprintf(version, sizeof version, "%ld", static_cast<long>(record.version));
    if (writeNewSection(path, section.text, version, record))
        return true;
    return WritePrivateProfileStringA(section.text, "Version", version, path) &&
           WritePrivateProfileStringA(section.text, "Name", record.name, path) &&
           WritePrivateProfileStringA(section.text, "Bank", record.bank, path) &&
           WritePrivateProfileStringA(section.text, "Data", record.data ? record.data : "", path);
}

} // namespace

#ifdef ZT_PRESET_TEST_HOOKS
void setWholeSectionWrites(bool enabled)
{
    wholeSectionWrites = enabled;
}
#endif

PresetFileKind identifyPresetFile(const char* path, const char* identityText)
{
    char clsid[kMaxClsidRead + 1];
    GetPrivateProfileStringA(kPluginSection, "CLSID", "", clsid, sizeof clsid, path);
    if (clsid[0] == '\0')
        return PresetFileKind::NoPresetData;
    return equalIgnoringAsciiCase(clsid, identityText) ? PresetFileKind::Ours
                                                       : PresetFileKind::OtherPlugin;
}

std::int32_t largestPresetId(const PresetList& list)
{
    std::int32_t largest = kPresetIdFloor;
    for (int i = 0; i < list.count; ++i) {
        if (list.at(i)->id > largest)
            largest = list.at(i)->id;
    }
    return largest;
}

ReadEnd readPresetSections(const char* path, PresetList& list, const DuplicateQuestion* question)
{
    // Each preset read takes one more than the largest id, so the ids follow
    // from the largest at the start.
    std::int32_t nextId = nextPresetId(largestPresetId(list));
    char version[kMaxVersionRead + 1];
    char name[kPresetTextSize];
    char bank[kPresetTextSize];
    std::unique_ptr<ReadBuffers> buffers(new (std::nothrow) ReadBuffers);
    if (!buffers)
        return ReadEnd::OutOfMemory;
    char* data = buffers->data;
    list.reserve(list.count + countPresetLikeSections(path)); // without room, appends still grow
    for (int position = 1;; ++position) {
        SectionName section(position);
        SectionEntries entries = readSectionEntries(path, section.text, buffers->section);
        if (!readPresetKey(path, section.text, entries, "Version", version, sizeof version) ||
            !readPresetKey(path, section.text, entries, "Name", name, sizeof name) ||
            !readPresetKey(path, section.text, entries, "Bank", bank, sizeof bank) ||
            !readPresetKey(path, section.text, entries, "Data", data, sizeof buffers->data))
            return ReadEnd::Complete;
        if (nextId == kNoPresetId)
            return ReadEnd::OutOfIds;
        PresetRecord* record = new (std::nothrow) PresetRecord;
        if (!record)
            return ReadEnd::OutOfMemory;
        record->data = newDataText(data);
        if (!record->data) {
            delete record; // this preset is dropped; the next may fit
            continue;
        }
        record->version = parseLeadingInteger(version);
        setPresetText(record->name, name);
        setPresetText(record->bank, bank);
        record->id = nextId;
        if (question && isDuplicate(list, *record) && !userWantsDuplicate(*question, *record)) {
            releasePresetRecord(record);
            continue;
        }
        if (!list.append(record)) {
            releasePresetRecord(record);
            return ReadEnd::OutOfMemory;
        }
        nextId = nextPresetId(nextId);
    }
}

bool writeFullSaveSteps(const char* path, const PresetFileIdentity& identity,
                        const PresetList& list)
{
    for (int position = 1;; ++position) {
        SectionName section(position);
        if (!presetSectionExists(path, section.text))
            break;
        if (!WritePrivateProfileStringA(section.text, nullptr, nullptr, path) ||
            !passSaveCheckpoint(SaveStep::SectionDeleted, position))
            return false;
    }
    if (!writePluginSection(path, identity, true) ||
        !passSaveCheckpoint(SaveStep::PluginSectionWritten, 0))
        return false;
    for (int i = 0; i < list.count; ++i) {
        if (!writePresetSection(path, i + 1, *list.at(i)) ||
            !passSaveCheckpoint(SaveStep::PresetWritten, i + 1))
            return false;
    }
    return true;
}

bool writePresetExportSteps(const char* path, const PresetFileIdentity& identity,
                            const PresetRecord& record)
{
    return writePluginSection(path, identity, false) && writePresetSection(path, 1, record);
}

bool writeBankExportSteps(const char* path, const PresetFileIdentity& identity,
                          const PresetList& list, const char* bank)
{
    if (!writePluginSection(path, identity, false))
        return false;
    int position = 0;
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        if (equalIgnoringAsciiCase(record.bank, bank) &&
            !writePresetSection(path, ++position, record))
            return false;
    }
    return true;
}
