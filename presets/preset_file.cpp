#include "presets/preset_file.h"

#include "presets/command_ids.h"
#include "presets/preset_data.h"
#include "presets/preset_order.h"
#include "presets/settings_request.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

constexpr char kPluginSection[] = "Plug-in";
constexpr char kMissingKey[] = "KEY_NOT_FOUND";
constexpr std::size_t kClsidBufferSize = 100;  // 99 characters
constexpr std::size_t kVersionBufferSize = 16; // 15 characters
constexpr const char* kPresetKeys[] = {"Version", "Name", "Bank", "Data"};

// The longest name for a positive position, "Preset2147483647", takes 16 characters and its zero,
// so 24 bytes are enough.
struct SectionName {
    char text[24];
    explicit SectionName(int position) { std::snprintf(text, sizeof text, "Preset%d", position); }
};

// One key of a preset section; false when it is absent, which includes a
// stored value that is literally the marker text.
bool readPresetKey(const ProfileDocument& file, const char* section, const char* key,
                   std::size_t size, std::string& value)
{
    value = file.read(section, key, kMissingKey, size);
    return value != kMissingKey;
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Name, bank and Data text with A to Z folded: equal keys are what the
// duplicate check of importing calls equal.
std::string duplicateKey(const PresetRecord& record)
{
    std::string key;
    key.reserve(std::strlen(record.name) + std::strlen(record.bank) + std::strlen(record.data) + 2);
    for (const char* text : {record.name, record.bank, static_cast<const char*>(record.data)}) {
        for (const char* c = text; *c; ++c)
            key += foldAscii(*c);
        // The zero keeps the fields apart: without it, name "ab" in bank "c" would give the same
        // key as name "a" in bank "bc".
        key += '\0';
    }
    return key;
}

void writePluginSection(ProfileDocument& file, const PresetFileIdentity& identity,
                        bool withDefaultPreset)
{
    file.write(kPluginSection, "PluginName", identity.pluginName);
    file.write(kPluginSection, "CLSID", identity.identityText);
    if (withDefaultPreset)
        file.write(kPluginSection, "DefaultPreset", "1");
}

void writePresetSection(ProfileDocument& file, int position, const PresetRecord& record)
{
    SectionName section(position);
    char version[16];
    std::snprintf(version, sizeof version, "%ld", static_cast<long>(record.version));
    file.write(section.text, "Version", presetKeyText(version, kVersionBufferSize));
    file.write(section.text, "Name", presetKeyText(record.name, kPresetTextSize));
    file.write(section.text, "Bank", presetKeyText(record.bank, kPresetTextSize));
    file.write(section.text, "Data", presetKeyText(record.data, kMaxDataTextRead + 1));
}

bool holdsPresetKey(const ProfileDocument& file, std::size_t section)
{
    for (const char* key : kPresetKeys) {
        if (file.sectionHasValue(section, key))
            return true;
    }
    return false;
}

// Deletes every section a reading may ask for, each copy of a name. The
// first deletion settles the file as the system's rewrite does: the keys of
// a "[]" header join the section before it, and go with it when that is a
// preset section. Settling adds no section, so one pass over the names
// finds them all.
void deleteEveryPresetSection(ProfileDocument& file)
{
    for (const std::string& name : file.sectionNames()) {
        if (presetSectionPosition(name) > 0)
            file.deleteSection(name);
    }
}

} // namespace

PresetFileKind identifyPresetFile(const ProfileDocument& file, const char* identityText)
{
    std::string clsid = file.read(kPluginSection, "CLSID", "", kClsidBufferSize);
    if (clsid.empty())
        return PresetFileKind::NoPresetData;
    return equalIgnoringAsciiCase(clsid.c_str(), identityText) ? PresetFileKind::Ours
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

PresetReading readPresetSections(const ProfileDocument& file, PresetList& list,
                                 DuplicatePolicy* duplicates)
{
    PresetReading reading;
    // Each preset read takes one more than the largest id, so the ids follow
    // from the largest at the start.
    std::int32_t nextId = nextPresetId(largestPresetId(list));
    std::unordered_set<std::string> known; // duplicate keys of the list, when importing
    if (duplicates) {
        for (int i = 0; i < list.count; ++i)
            known.insert(duplicateKey(*list.at(i)));
    }
    list.reserve(list.count + static_cast<int>(file.sectionNames().size()));
    std::string version, name, bank, data;
    for (int position = 1;; ++position) {
        SectionName section(position);
        if (!readPresetKey(file, section.text, "Version", kVersionBufferSize, version) ||
            !readPresetKey(file, section.text, "Name", kPresetTextSize, name) ||
            !readPresetKey(file, section.text, "Bank", kPresetTextSize, bank) ||
            !readPresetKey(file, section.text, "Data", kMaxDataTextRead + 1, data))
            return reading;
        // Tested only after a complete section was found: a file whose last preset takes the last
        // id still ends as Complete.
        if (nextId == kNoPresetId) {
            reading.end = ReadEnd::OutOfIds;
            return reading;
        }
        // Counted before the record is made, so presets that are dropped or declined also count as
        // read and are not reported later as sections left over.
        reading.sectionsRead = position;
        PresetRecord* record = newPresetRecord(parseLeadingInteger(version.c_str()), name.c_str(),
                                               bank.c_str(), data.c_str(), nextId);
        if (!record)
            continue; // this preset is dropped; the next may fit
        if (duplicates) {
            std::string key = duplicateKey(*record);
            if (known.count(key) && !duplicates->addAnyway(*record)) {
                releasePresetRecord(record);
                continue;
            }
            // Adding the new key makes a preset that occurs twice within the imported file go to
            // the policy as well, not just one that was in the list before.
            known.insert(std::move(key));
        }
        // The list takes over the record only when append succeeds; until then it belongs to this
        // loop, which must release it on each way out.
        if (!list.append(record)) {
            releasePresetRecord(record);
            reading.end = ReadEnd::OutOfMemory;
            return reading;
        }
        // Reached only after an append, so a declined or dropped preset uses up no id and the next
        // one gets it.
        nextId = nextPresetId(nextId);
    }
}

int presetSectionPosition(std::string_view name)
{
    static const char kPrefix[] = "preset";
    if (name.size() <= 6 || name.size() > 15)
        return 0;
    for (int i = 0; i < 6; ++i) {
        if (foldAscii(name[static_cast<std::size_t>(i)]) != kPrefix[i])
            return 0;
    }
    if (name[6] == '0')
        return 0;
    long position = 0;
    for (std::size_t i = 6; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        position = position * 10 + (name[i] - '0');
    }
    return position <= 0x7fffffff ? static_cast<int>(position) : 0;
}

int presetSectionsNotRead(const ProfileDocument& file, int sectionsRead)
{
    // The keys of a "[]" header belong to the section before it, as the
    // system makes them at its first write: a preset section is counted
    // with them.
    int count = 0;
    std::unordered_set<int> taken; // the reader takes the first section of a name only
    bool presetSection = false;
    bool notRead = false;
    bool holdsKeys = false;
    const auto countSection = [&] {
        if (presetSection && notRead && holdsKeys)
            ++count;
    };
    for (std::size_t section = 1; section < file.sectionCount(); ++section) {
        if (file.sectionDeleted(section))
            continue;
        bool holds = holdsPresetKey(file, section);
        const std::string& name = file.sectionName(section);
        if (name.empty()) {
            notRead = notRead || holds;
            holdsKeys = holdsKeys || holds;
            continue;
        }
        countSection();
        int position = presetSectionPosition(name);
        presetSection = position > 0;
        notRead = position > sectionsRead || !taken.insert(position).second;
        holdsKeys = holds;
    }
    countSection();
    return count;
}

std::string presetKeyText(const char* value, std::size_t readSize)
{
    std::string_view text(value ? value : "");
    bool blankAtAnEnd =
        !text.empty() && (isProfileBlank(text.front()) || isProfileBlank(text.back()));
    bool inQuotes = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                    text.back() == text.front();
    if (!blankAtAnEnd && !inQuotes)
        return std::string(text);
    std::string quoted = "\"";
    quoted += text;
    // A quoted value that just fills the buffer looks to the reader as if
    // its closing quote had been cut, and it drops the last character it
    // kept: one blank more inside the quotes, which the buffer cuts, keeps
    // that character.
    if (text.size() + 1 == readSize)
        quoted += ' ';
    quoted += '"';
    return quoted;
}

void writeFullSave(ProfileDocument& file, const PresetFileIdentity& identity,
                   const PresetList& list)
{
    // The sections a reading takes, in turn, and then every other preset
    // section: left in place, one would show again behind the presets
    // written below, or in place of one of them.
    std::string version;
    for (int position = 1;; ++position) {
        SectionName section(position);
        if (!readPresetKey(file, section.text, "Version", kVersionBufferSize, version))
            break;
        file.deleteSection(section.text);
    }
    deleteEveryPresetSection(file);
    writePluginSection(file, identity, true);
    for (int i = 0; i < list.count; ++i)
        writePresetSection(file, i + 1, *list.at(i));
}

void writePresetExport(ProfileDocument& file, const PresetFileIdentity& identity,
                       const PresetRecord& record)
{
    writePluginSection(file, identity, false);
    writePresetSection(file, 1, record);
}

void writeBankExport(ProfileDocument& file, const PresetFileIdentity& identity,
                     const PresetList& list, const char* bank)
{
    writePluginSection(file, identity, false);
    // Counts the matching presets, not the list index: banks Hall, Room, Hall exported for Hall
    // give "Preset1" and "Preset2". Using the index would leave a gap where reading stops.
    int position = 0;
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        if (equalIgnoringAsciiCase(record.bank, bank))
            writePresetSection(file, ++position, record);
    }
}
