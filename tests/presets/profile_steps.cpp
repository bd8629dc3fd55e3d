/*
 * The file at path is the only state: each read goes through readKey and each key written through
 * writeKey, and nothing is kept between calls. The three writers share writePlugin and
 * writePreset, whose && chains stop at the first failure and leave the keys already written in
 * place. Preset sections are numbered from 1, and both the full save and the reader find the end
 * by probing upwards until a key is absent.
 */
#include "profile_steps.h"

#include "presets/preset_data.h"
#include "presets/preset_order.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Handed to the system as the default, so a stored value with exactly this text counts as absent
// too, while an empty value counts as present.
constexpr char kMissing[] = "KEY_NOT_FOUND";

std::string sectionName(int position)
{
    return "Preset" + std::to_string(position);
}

// The size includes the closing null, so 16 yields at most 15 characters. It must be at least 14
// to hold the whole marker; a cut marker would compare unequal and make an absent key look found.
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

bool writePreset(const std::string& path, int position, const PresetRecord& record)
{
    std::string section = sectionName(position);
    std::string version = std::to_string(record.version);
    // A null value would make the system delete the key, and readPresetsBySteps would then stop at
    // this section, so missing data is written as an empty string.
    return writeKey(path, section, "Version", version.c_str()) &&
           writeKey(path, section, "Name", record.name) &&
           writeKey(path, section, "Bank", record.bank) &&
           writeKey(path, section, "Data", record.data ? record.data : "");
}

} // namespace

bool fullSaveSteps(const std::string& path, const StepsIdentity& identity, const PresetList& list)
{
    std::string version;
    // Deletion ends at the first position without a Version: with Preset1, Preset2 and Preset4
    // present, Preset4 stays.
    for (int position = 1; readKey(path, sectionName(position), "Version", 16, version);
         ++position) {
        // A null key name removes the whole section.
        if (!WritePrivateProfileStringA(sectionName(position).c_str(), nullptr, nullptr,
                                        path.c_str()))
            return false;
    }
    if (!writePlugin(path, identity, true))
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
        // The position advances only for a matching bank, because && skips the write otherwise:
        // exporting A from banks A, B, A gives Preset1 and Preset2.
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
        if (!readKey(path, section, "Version", 16, version) ||
            !readKey(path, section, "Name", 128, name) ||
            !readKey(path, section, "Bank", 128, bank) ||
            !readKey(path, section, "Data", kMaxDataTextRead + 1, data))
            return;
        list.append(newPresetRecord(parseLeadingInteger(version.c_str()), name.c_str(),
                                    bank.c_str(), data.c_str(), 3500 + position));
    }
}
