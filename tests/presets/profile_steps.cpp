/*
 * Saves, exports and reads a preset library through the Windows private-profile calls, one key per
 * call. The writers share the same helpers: the "Plug-in" section goes first, then one numbered
 * section per preset, counted from 1. A full save first clears the old preset sections, while the
 * exports write over whatever the file holds. Reading walks the same numbers upward, so the
 * writers must leave no gap in them.
 */
#include "profile_steps.h"

#include "presets/preset_data.h"
#include "presets/preset_file.h"
#include "presets/preset_order.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Returned by the system as the default when a key is absent. Its 13 characters and terminator fit
// the smallest read size used here, 16; a cut marker would no longer compare equal in readKey.
constexpr char kMissing[] = "KEY_NOT_FOUND";

std::string sectionName(int position)
{
    return "Preset" + std::to_string(position);
}

// True when the key exists, even with an empty value, since only the marker means absent. The
// value is cut to size - 1 characters.
bool readKey(const std::string& path, const std::string& section, const char* key, DWORD size,
             std::string& value)
{
    std::string buffer(size, '\0');
    GetPrivateProfileStringA(section.c_str(), key, kMissing, &buffer[0], size, path.c_str());
    value = buffer.c_str();
    return value != kMissing;
}

bool writeKey(const std::string& path, const std::string& section, const char* key,
              const char* value)
{
    return WritePrivateProfileStringA(section.c_str(), key, value, path.c_str()) != FALSE;
}

bool writePlugin(const std::string& path, const StepsIdentity& identity, bool defaultPreset)
{
    return writeKey(path, "Plug-in", "PluginName", identity.pluginName) &&
           writeKey(path, "Plug-in", "CLSID", identity.identityText) &&
           (!defaultPreset || writeKey(path, "Plug-in", "DefaultPreset", "1"));
}

// The size limits given for the four values are the ones readPresetsBySteps reads with, so a
// change to one needs the same change to the other.
bool writePreset(const std::string& path, int position, const PresetRecord& record)
{
    std::string section = sectionName(position);
    std::string version = std::to_string(record.version);
    return writeKey(path, section, "Version", presetKeyText(version.c_str(), 16).c_str()) &&
           writeKey(path, section, "Name", presetKeyText(record.name, 128).c_str()) &&
           writeKey(path, section, "Bank", presetKeyText(record.bank, 128).c_str()) &&
           writeKey(path, section, "Data",
                    presetKeyText(record.data, kMaxDataTextRead + 1).c_str());
}

// Every section named "Preset<n>" that the system still lists, each copy of
// a name deleted in turn, until none is listed.
bool deleteOtherPresetSections(const std::string& path)
{
    // Deleting can bring a further copy of a name into view, so the names are listed afresh after
    // each pass that deleted something.
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (const std::string& name : sectionNamesBySystem(path)) {
            // Position 0 marks a name that is not a numbered preset section; "Plug-in" is kept
            // this way.
            if (presetSectionPosition(name) == 0)
                continue;
            if (!WritePrivateProfileStringA(name.c_str(), nullptr, nullptr, path.c_str()))
                return false;
            deleted = true;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> sectionNamesBySystem(const std::string& path)
{
    std::vector<char> buffer(1 << 20);
    DWORD length =
        GetPrivateProfileSectionNamesA(buffer.data(), DWORD(buffer.size()), path.c_str());
    std::vector<std::string> names;
    // The names lie end to end, each with its own terminator: "A" and "BC" fill 5 characters, so
    // the steps go 0, 2, 5 and stop at the length.
    for (const char* name = buffer.data(); name < buffer.data() + length && *name;
         name += std::strlen(name) + 1)
        names.push_back(name);
    return names;
}

bool fullSaveSteps(const std::string& path, const StepsIdentity& identity, const PresetList& list)
{
    std::string version;
    // Stops at the first number without a Version: with Preset1, Preset2 and Preset4 present, it
    // deletes two and leaves Preset4 to deleteOtherPresetSections.
    for (int position = 1; readKey(path, sectionName(position), "Version", 16, version);
         ++position) {
        if (!WritePrivateProfileStringA(sectionName(position).c_str(), nullptr, nullptr,
                                        path.c_str()))
            return false;
    }
    // Clearing has to finish before any preset is written, or it would delete the new sections
    // too.
    if (!deleteOtherPresetSections(path) || !writePlugin(path, identity, true))
        return false;
    for (int i = 0; i < list.count; ++i) {
        if (!writePreset(path, i + 1, *list.at(i)))
            return false;
    }
    return true;
}

bool presetExportSteps(const std::string& path, const StepsIdentity& identity,
                       const PresetRecord& record)
{
    return writePlugin(path, identity, false) && writePreset(path, 1, record);
}

bool bankExportSteps(const std::string& path, const StepsIdentity& identity, const PresetList& list,
                     const char* bank)
{
    if (!writePlugin(path, identity, false))
        return false;
    int position = 0;
    for (int i = 0; i < list.count; ++i) {
        // The position advances only on a match, as && skips the second operand otherwise. Banks
        // A, B, A exported for A give Preset1 and Preset2, without the gap that would end a later
        // read.
        if (equalIgnoringAsciiCase(list.at(i)->bank, bank) &&
            !writePreset(path, ++position, *list.at(i)))
            return false;
    }
    return true;
}

void readPresetsBySteps(const std::string& path, PresetList& list)
{
    std::string version, name, bank, data;
    for (int position = 1;; ++position) {
        std::string section = sectionName(position);
        // A section missing any of the four keys ends the whole read, and nothing of it is
        // appended.
        if (!readKey(path, section, "Version", 16, version) ||
            !readKey(path, section, "Name", 128, name) ||
            !readKey(path, section, "Bank", 128, bank) ||
            !readKey(path, section, "Data", kMaxDataTextRead + 1, data))
            return;
        list.append(newPresetRecord(parseLeadingInteger(version.c_str()), name.c_str(),
                                    bank.c_str(), data.c_str(), 3500 + position));
    }
}
