#include "presets/preset_store.h"

#include "presets/command_ids.h"
#include "presets/preset_data.h"
#include "presets/preset_file.h"
#include "presets/preset_order.h"
#include "presets/safe_file_rewrite.h"
#include "presets/settings_request.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;

void copyCut(char* field, std::size_t size, const char* text)
{
    std::snprintf(field, size, "%s", text ? text : "");
}

struct FullSave final : FileRewriteSteps {
    FullSave(const PresetFileIdentity& identity, const PresetList& list)
        : identity(identity), list(list)
    {
    }
    bool write(const char* path) const override { return writeFullSaveSteps(path, identity, list); }
    const PresetFileIdentity& identity;
    const PresetList& list;
};

struct BankExport final : FileRewriteSteps {
    BankExport(const PresetFileIdentity& identity, const PresetList& list, const char* bank)
        : identity(identity), list(list), bank(bank)
    {
    }
    bool write(const char* path) const override
    {
        return writeBankExportSteps(path, identity, list, bank);
    }
    const PresetFileIdentity& identity;
    const PresetList& list;
    const char* bank;
};

struct PresetExport final : FileRewriteSteps {
    PresetExport(const PresetFileIdentity& identity, const PresetRecord& record)
        : identity(identity), record(record)
    {
    }
    bool write(const char* path) const override
    {
        return writePresetExportSteps(path, identity, record);
    }
    const PresetFileIdentity& identity;
    const PresetRecord& record;
};

} // namespace

PresetStore::PresetStore(HINSTANCE module, HWND editor, const char* name)
    : editorWindow(editor), moduleInstance(module)
{
    copyCut(pluginName, sizeof pluginName, name);
    std::snprintf(caption, sizeof caption, "%s Preset Manager", pluginName);
}

int PresetStore::showMessage(HWND owner, const char* text, UINT flags) const
{
    return MessageBoxA(owner, text, caption, flags);
}

void PresetStore::load(const char* identity, const char* fileName)
{
    copyCut(identityText, sizeof identityText, identity);
    copyCut(libraryFileName, sizeof libraryFileName, fileName);
    if (!locateInstallFile(identityText, fileName, libraryPath, sizeof libraryPath)) {
        libraryPath[0] = '\0';
        return;
    }
    switch (identifyPresetFile(libraryPath, identityText)) {
    case PresetFileKind::NoPresetData:
        return;
    case PresetFileKind::OtherPlugin: {
        char text[kMaxInstallPath + 200];
        std::snprintf(text, sizeof text,
                      "No presets could be loaded because the preset file\n\"%s\"\ndoes not "
                      "contain preset data compatible with this plug-in.",
                      libraryPath);
        showMessage(nullptr, text, kErrorBox);
        libraryForeign = true;
        return;
    }
    case PresetFileKind::Ours:
        break;
    }
    if (readPresetSections(libraryPath, presets, nullptr) == ReadEnd::OutOfIds) {
        char text[kMaxInstallPath + 300];
        std::snprintf(text, sizeof text,
                      "Only the first %d presets of the preset file\n\"%s\"\ncould be loaded: "
                      "a library can hold no more presets than that.",
                      presets.count, libraryPath);
        showMessage(nullptr, text, kErrorBox);
    }
    sort();
}

std::int32_t PresetStore::largestId() const
{
    return largestPresetId(presets);
}

std::int32_t PresetStore::nextId() const
{
    return nextPresetId(largestId());
}

void PresetStore::sort()
{
    sortPresetList(presets);
}

bool PresetStore::save(HWND owner)
{
    if (!owner)
        owner = managerWindow ? managerWindow : editorWindow;
    char text[kMaxInstallPath + 400];
    if (libraryPath[0] == '\0') {
        // Without the registered installation folder there is no place the
        // library may go; writing anywhere else would hide it from every
        // later opening.
        std::snprintf(text, sizeof text,
                      "The presets could not be saved: the installation folder of the %s "
                      "plug-in is not registered, so the preset file \"%s\" cannot be "
                      "found.\nThe changes are kept only until the editor window is closed.",
                      pluginName, libraryFileName);
        showMessage(owner, text, kErrorBox);
        return false;
    }
    if (libraryForeign) {
        // A save would replace that plug-in's presets by ours.
        std::snprintf(text, sizeof text,
                      "The presets could not be saved: the preset file\n\"%s\"\nholds data "
                      "of another plug-in and is left as it is.\nThe changes are kept only "
                      "until the editor window is closed.",
                      libraryPath);
        showMessage(owner, text, kErrorBox);
        return false;
    }
    PresetFileIdentity identity{pluginName, identityText};
    if (rewriteFileSafely(libraryPath, FullSave(identity, presets), nullptr))
        return true;
    std::snprintf(text, sizeof text,
                  "The presets could not be saved to the preset file\n\"%s\".\nThe file is "
                  "unchanged; the changes are kept only until the editor window is closed.",
                  libraryPath);
    showMessage(owner, text, kErrorBox);
    return false;
}

const char* PresetStore::select(std::int32_t commandId, std::int32_t* version)
{
    PresetRecord* record = find(commandId);
    if (!record)
        return nullptr;
    currentPresetId = record->id;
    if (version)
        *version = record->version;
    return record->data;
}

bool PresetStore::capture(PresetRecord& record)
{
    char* answer = nullptr;
    if (editorWindow)
        SendMessageA(editorWindow, kSettingsRequestMessage, reinterpret_cast<WPARAM>(&answer), 0);
    // Releasing the old text only once the new one exists keeps the preset
    // whole when the editor cannot answer.
    if (!answer)
        return false;
    releaseDataText(record.data);
    record.data = answer;
    return true;
}

PresetRecord* PresetStore::addCurrentSettings(const char* name, const char* bank, HWND owner)
{
    std::int32_t id = nextId();
    if (id == kNoPresetId) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "The preset \"%s\" cannot be added: the library already holds as many "
                      "presets as it can keep apart (%d).",
                      name, presets.count);
        showMessage(owner, text, kErrorBox);
        return nullptr;
    }
    PresetRecord* record = newPresetRecord(kCurrentPresetVersion, name, bank, "", id);
    if (!record)
        return nullptr;
    if (!capture(*record) || !presets.append(record)) {
        releasePresetRecord(record);
        return nullptr;
    }
    return record;
}

void PresetStore::updateCurrent()
{
    PresetRecord* record = find(currentPresetId);
    if (!record)
        return;
    char text[300];
    std::snprintf(text, sizeof text,
                  "Do you want to update the stored parameter settings of the preset \"%s\" "
                  "with the current settings?",
                  record->name);
    if (showMessage(editorWindow, text, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    record->version = kCurrentPresetVersion;
    capture(*record);
    sort();
    save(editorWindow);
}

bool PresetStore::importFile(const char* path, HWND owner)
{
    if (!path || path[0] == '\0')
        return false;
    switch (identifyPresetFile(path, identityText)) {
    case PresetFileKind::NoPresetData:
        showMessage(owner,
                    "The file you selected does not contain Lorimette Corvane:zt plug-in preset "
                    "data.",
                    kErrorBox);
        return false;
    case PresetFileKind::OtherPlugin:
        showMessage(owner,
                    "The preset file you are trying to import does not contain data for this "
                    "plug-in.",
                    kErrorBox);
        return false;
    case PresetFileKind::Ours:
        break;
    }
    DuplicateQuestion question{owner, caption, pluginName};
    if (readPresetSections(path, presets, &question) == ReadEnd::OutOfIds) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Not every preset could be imported: the library already holds as many "
                      "presets as it can keep apart (%d).",
                      presets.count);
        showMessage(owner, text, kErrorBox);
    }
    modified = true;
    return true;
}

namespace {

bool exportFailed(const PresetStore& store, const char* path, HWND owner)
{
    char text[kMaxInstallPath + 200];
    std::snprintf(text, sizeof text, "The presets could not be exported to the file\n\"%s\".",
                  path);
    store.showMessage(owner, text, kErrorBox);
    return false;
}

} // namespace

bool PresetStore::exportAll(const char* path, HWND owner)
{
    PresetFileIdentity identity{pluginName, identityText};
    return rewriteFileSafely(path, FullSave(identity, presets), nullptr) ||
           exportFailed(*this, path, owner);
}

bool PresetStore::exportBank(const char* path, const char* bank, HWND owner)
{
    PresetFileIdentity identity{pluginName, identityText};
    return rewriteFileSafely(path, BankExport(identity, presets, bank), nullptr) ||
           exportFailed(*this, path, owner);
}

bool PresetStore::exportPreset(const char* path, const PresetRecord& record, HWND owner)
{
    PresetFileIdentity identity{pluginName, identityText};
    return rewriteFileSafely(path, PresetExport(identity, record), nullptr) ||
           exportFailed(*this, path, owner);
}

void PresetStore::destroy()
{
    presets.clear();
    backup.clear();
}
