// The preset library of one opening of the editor: the ordered presets, the
// backup the Preset Manager restores from, the link to the library file and
// the operations that tie presets to the plug-in's parameters. Everything
// runs on the editor window's thread.
#pragma once

#include "presets/install_location.h"
#include "presets/library_file_io.h"
#include "presets/library_merge.h"
#include "presets/preset_list.h"

#include <windows.h>

#include <cstdint>
#include <string>

constexpr int kPresetStoreTextSize = 128; // plug-in name, identity text: 127 characters

struct PresetStore {
    PresetList presets;
    PresetList backup; // the library as the Manager found it; empty until it first opens
    char libraryPath[kMaxInstallPath + 1] = {}; // empty while no location is known
    char pluginName[kPresetStoreTextSize] = {};
    char identityText[kPresetStoreTextSize] = {};
    char caption[kPresetStoreTextSize + 16] = {}; // plug-in name and " Preset Manager"
    HWND managerWindow = nullptr;
    HWND editorWindow = nullptr;
    HWND treeWindow = nullptr;
    HINSTANCE moduleInstance = nullptr;
    std::int32_t currentPresetId = -1;
    bool modified = false;
    int openCount = 0;                               // open-file dialogs completed with a file
    int saveCount = 0;                               // save-file dialogs completed with a file
    char libraryFileName[kPresetStoreTextSize] = {}; // as given to load, for messages
    // The library file holds another plug-in's presets: it is never written.
    bool libraryForeign = false;
    // The library as this store last read it from the file or wrote it
    // there, and that file's stamp: what a save merges against, and what
    // tells the menu that another instance saved meanwhile.
    LibraryBase base;
    FileStamp libraryStamp;
    // How long a save waits for another instance's save to end.
    DWORD lockTimeout = 10000;

    // Create: both lists empty, no library path, no current preset.
    PresetStore(HINSTANCE module, HWND editor, const char* name);
    PresetStore(const PresetStore&) = delete;
    PresetStore& operator=(const PresetStore&) = delete;
    ~PresetStore() { destroy(); }

    // Locates the library file through the registry key named by identity,
    // reads it when it carries that identity, and sorts. A file of another
    // plug-in is reported in a message box and left alone.
    void load(const char* identity, const char* fileName);

    void setCurrentId(std::int32_t id) { currentPresetId = id; }
    std::int32_t currentId() const { return currentPresetId; }

    PresetRecord* find(std::int32_t id) const { return presets.findId(id); }
    std::int32_t largestId() const;
    // The id a new preset gets, or kNoPresetId when every id is taken.
    std::int32_t nextId() const;

    void sort();

    // The full save to the library file, made safely and merged with what
    // other instances saved since this store last read or wrote the file
    // (library_merge.h); the store then holds the merged library. A failure
    // (or no known library path, or a library file of another plug-in) is
    // shown in a message box owned by owner (the editor window when null)
    // and loses nothing held in memory. A library file read only in part is
    // first copied whole beside itself when the save would lose the presets
    // that were not read, and the user is told.
    bool save(HWND owner = nullptr);

    // Takes in what other instances saved, when the file changed since this
    // store last read or wrote it; changes not yet saved stay. True when the
    // library in memory changed.
    bool reloadIfChanged();

    // Makes the preset with this id current and returns its Data text (owned
    // by the store) and Version; nullptr, changing nothing, for any other id.
    const char* select(std::int32_t commandId, std::int32_t* version);

    // Replaces the record's Data text by one of the current settings, asked
    // from the editor window. When the window does not answer, the record
    // keeps its text and the result is false.
    bool capture(PresetRecord& record);

    // A new preset of the current settings appended to the library, or
    // nullptr: when no id is left (shown in a message box owned by owner), or
    // memory is short. The caller sorts, selects and saves as it needs.
    PresetRecord* addCurrentSettings(const char* name, const char* bank, HWND owner);

    // The menu's Update command: asks, and on Yes captures the current
    // settings into the current preset with Version 3, sorts and saves.
    void updateCurrent();

    // Importing a user-chosen file, with its messages and the duplicate
    // question owned by owner. True when the import was carried out (even if
    // every preset was refused), false for a file of the wrong kind.
    bool importFile(const char* path, HWND owner);

    // Exports to a user-chosen file; failures are shown, owned by owner.
    bool exportAll(const char* path, HWND owner);
    bool exportBank(const char* path, const char* bank, HWND owner);
    bool exportPreset(const char* path, const PresetRecord& record, HWND owner);

    // Destroy: releases every record of both lists.
    void destroy();

    int showMessage(HWND owner, const char* text, UINT flags) const;

private:
    enum class SaveResult { Saved, Failed, Foreign, InUse, NoDamagedCopy };
    struct SaveOutcome {
        SaveResult result = SaveResult::Failed;
        int presetsNotRead = 0;
        std::string damagedCopy; // where a damaged file was copied to
    };
    // The save under the lock, without any message box.
    SaveOutcome saveMerged();
};
