#include "presets/preset_file_dialogs.h"

#include "presets/manager_tree.h"
#include "presets/preset_store.h"
#include "presets/store_dialogs.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kFileNameSize = 260;
constexpr char kPresetFileFilter[] = "Preset Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0";

enum class FileDialog { Open, Save };

// The folder that holds the library file, where the first dialog of each
// kind starts; empty when no library path is known.
std::string libraryFolder(const PresetStore& store)
{
    const char* lastSeparator = std::strrchr(store.libraryPath, '\\');
    if (!lastSeparator)
        return {};
    return std::string(store.libraryPath, lastSeparator);
}

// The file dialogs bring in the shell, which leaves threads of its own
// running. A host that unloads the plug-in afterwards would take those
// modules with it from under their threads (a hang or a crash at the next
// moment, typically at exit); pinned, they stay for the life of the process,
// as they do in a host that uses them itself.
void keepShellModulesLoaded()
{
    for (const char* name : {"comdlg32.dll", "shell32.dll", "ole32.dll"}) {
        HMODULE module = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, name, &module);
    }
}

// Runs the dialog; true with a file in path. A dialog the system cannot show
// is reported, a cancelled one says nothing.
bool chooseFile(PresetStore& store, HWND manager, FileDialog kind, const char* title,
                char (&path)[kFileNameSize])
{
    int& count = kind == FileDialog::Open ? store.openCount : store.saveCount;
    std::string folder = libraryFolder(store);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = manager;
    dialog.lpstrFilter = kPresetFileFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = kFileNameSize;
    dialog.lpstrTitle = title;
    dialog.lpstrInitialDir = count == 0 && !folder.empty() ? folder.c_str() : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (kind == FileDialog::Save)
        dialog.Flags |= OFN_OVERWRITEPROMPT;
    BOOL chosen = kind == FileDialog::Open ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog);
    keepShellModulesLoaded();
    if (storeReleased(store))
        return false;
    if (!chosen) {
        if (CommDlgExtendedError() != 0)
            store.showMessage(manager, "Unable to open file dialog.", MB_OK | MB_ICONERROR);
        return false;
    }
    ++count;
    return path[0] != '\0';
}

} // namespace

std::string suggestedExportName(const char* text)
{
    std::string name = std::string(text) + ".ini";
    for (char& c : name)
        if (std::strchr(" *?<>:\\\"/|\t\r\n", c))
            c = '_';
    return name;
}

void importPresets(PresetStore& store, HWND manager)
{
    char path[kFileNameSize] = {};
    if (!chooseFile(store, manager, FileDialog::Open, "Import Preset(s)", path))
        return;
    if (store.importFile(path, manager) && !storeReleased(store))
        rebuildTree(store);
}

void exportPresets(PresetStore& store, HWND manager)
{
    TreeSelection selection = treeSelection(store);
    const char* title = nullptr;
    std::string suggestion;
    switch (selection.kind) {
    case SelectionKind::Nothing:
        return;
    case SelectionKind::Root:
        title = "Export all presets";
        suggestion = suggestedExportName(store.pluginName);
        break;
    case SelectionKind::Bank:
        title = "Export preset bank";
        suggestion = suggestedExportName(selection.bank());
        break;
    case SelectionKind::Preset:
        title = "Export preset";
        suggestion = suggestedExportName(selection.preset->name);
        break;
    }
    char path[kFileNameSize] = {};
    std::snprintf(path, sizeof path, "%s", suggestion.c_str());
    if (!chooseFile(store, manager, FileDialog::Save, title, path))
        return;
    if (selection.kind == SelectionKind::Root)
        store.exportAll(path, manager);
    else if (selection.kind == SelectionKind::Bank)
        store.exportBank(path, selection.bank(), manager);
    else
        store.exportPreset(path, *selection.preset, manager);
}
