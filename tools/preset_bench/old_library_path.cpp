/*
 * Reads presets from an INI file, writes them back and builds their popup menu, with the
 * private-profile functions doing the file work. Presets sit in sections Preset1, Preset2 and so
 * on without a gap, and both reading and clearing stop at the first section that lacks what they
 * look for. Reading gives each kept record an id, which the menu then uses as its command id.
 * Saving works on a temporary copy that replaces the file only at the end.
 */
#include "old_library_path.h"

#include "presets/command_ids.h"
#include "presets/preset_data.h"
#include "presets/preset_order.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string sectionName(int position)
{
    return "Preset" + std::to_string(position);
}

// A key of "key=value\0..." entries: the first of that name, quotes removed.
bool entry(const char* entries, const char* key, std::string& value)
{
    // Each entry ends in a null and the list in an empty string, so stepping by length plus one
    // reaches the end.
    for (const char* item = entries; *item; item += std::strlen(item) + 1) {
        const char* equals = std::strchr(item, '=');
        // The lengths are compared first, so "Name" does not match an entry "NameOld=...". Case is
        // ignored.
        if (!equals || std::size_t(equals - item) != std::strlen(key) ||
            _strnicmp(item, key, std::strlen(key)) != 0)
            continue;
        value = equals + 1;
        // Only a matching pair is stripped: "Hall" in quotes becomes Hall, while a single quote
        // character stays as it is.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return value != "KEY_NOT_FOUND";
    }
    return false;
}

// Version and id do not count. The list is scanned from the start for each candidate, so the cost
// of a checked read grows with the records read times those held.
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

} // namespace

void oldReadPresets(const char* path, PresetList& list, bool checkDuplicates)
{
    std::vector<char> buffer(8192);
    std::int32_t id = nextPresetId(kPresetIdFloor);
    for (int position = 1;; ++position) {
        std::string section = sectionName(position);
        DWORD length =
            GetPrivateProfileSectionA(section.c_str(), buffer.data(), DWORD(buffer.size()), path);
        // The call returns at most the buffer size minus 2, so both writes stay inside: 8190 and
        // 8191 at the limit. A section that does not exist gives 0 and thus an empty list, which
        // ends the read below.
        buffer[length] = buffer[length + 1] = '\0';
        std::string version, name, bank, data;
        if (!entry(buffer.data(), "Version", version) || !entry(buffer.data(), "Name", name) ||
            !entry(buffer.data(), "Bank", bank) || !entry(buffer.data(), "Data", data))
            return;
        PresetRecord* record = newPresetRecord(parseLeadingInteger(version.c_str()), name.c_str(),
                                               bank.c_str(), data.c_str(), id);
        // list holds the earlier records and those already read from this file, so repeats within
        // the file are dropped too. A dropped record's id goes to the next one.
        if (checkDuplicates && isDuplicate(list, *record)) {
            releasePresetRecord(record);
            continue;
        }
        list.append(record);
        id = nextPresetId(id);
    }
}

bool oldFullSave(const char* path, const char* identity, const PresetList& list)
{
    std::string folder = path;
    // Keeps the trailing backslash. The temporary file lies beside the target because the final
    // move, as flagged, cannot cross volumes.
    folder.resize(folder.find_last_of('\\') + 1);
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "old", 0, temporary) ||
        !CopyFileA(path, temporary, FALSE))
        return false;
    char version[16];
    // Old sections go first; with 5 in the file and 3 in the list, Preset4 and Preset5 would
    // otherwise survive.
    for (int position = 1;; ++position) {
        std::string section = sectionName(position);
        GetPrivateProfileStringA(section.c_str(), "Version", "KEY_NOT_FOUND", version,
                                 sizeof version, temporary);
        if (std::strcmp(version, "KEY_NOT_FOUND") == 0)
            break;
        WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, temporary);
    }
    WritePrivateProfileStringA("Plug-in", "PluginName", "zt:Reverb", temporary);
    WritePrivateProfileStringA("Plug-in", "CLSID", identity, temporary);
    WritePrivateProfileStringA("Plug-in", "DefaultPreset", "1", temporary);
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        // Nulls are appended as characters, since a string literal would stop at them. The extra
        // one at the end closes the entry list.
        std::string entries = "Version=" + std::to_string(record.version) + '\0' +
                              "Name=" + record.name + '\0' + "Bank=" + record.bank + '\0' +
                              "Data=" + record.data + '\0' + '\0';
        WritePrivateProfileSectionA(sectionName(i + 1).c_str(), entries.c_str(), temporary);
    }
    // Three nulls make the system flush its cached copy of the file, which must happen before the
    // move.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, temporary);
    return MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

HMENU oldBuildMenu(const PresetList& list)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kCmdAddPreset, "Add Preset...");
    AppendMenuA(menu, MF_STRING, kCmdPresetManager, "Preset Manager...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    char text[512];
    for (int index = 0; index < list.count; ++index) {
        const PresetRecord& preset = *list.at(index);
        HMENU bank = nullptr;
        if (preset.bank[0]) {
            int count = GetMenuItemCount(menu);
            for (int position = 0; position < count && !bank; ++position) {
                HMENU submenu = GetSubMenu(menu, position);
                // Plain items have no submenu, so a preset whose name equals a bank's is not taken
                // for the bank.
                if (!submenu)
                    continue;
                GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
                if (std::strcmp(text, preset.bank) == 0)
                    bank = submenu;
            }
            if (!bank) {
                bank = CreatePopupMenu();
                AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(bank),
                            preset.bank);
            }
        }
        // A preset without a bank goes straight into the top menu.
        AppendMenuA(bank ? bank : menu, MF_STRING, UINT_PTR(preset.id), preset.name);
    }
    return menu;
}
