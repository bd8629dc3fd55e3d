// The editor's side of the preset library: the store that lives while the
// window is open, the preset button's menu, applying a preset and answering
// the store's settings request.
#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "core/plugin_core.h"
#include "editor/control_ids.h"
#include "editor/control_records.h"
#include "editor/module.h"
#include "presets/add_preset_dialog.h"
#include "presets/command_ids.h"
#include "presets/plugin_identity.h"
#include "presets/preset_data.h"
#include "presets/preset_manager.h"
#include "presets/preset_menu.h"
#include "presets/preset_store.h"
#include "presets/settings_request.h"
#include "presets/store_dialogs.h"

void ReverbEditor::openPresetStore()
{
    store = new PresetStore(moduleInstance(), window, kPresetPluginName);
    store->load(kPluginIdentityText, kPresetLibraryFileName);
    store->setCurrentId(core.editorMemory.presetId);
}

void ReverbEditor::closePresetStore()
{
    if (!store)
        return;
    core.editorMemory.presetId = store->currentId();
    // A dialog still open on the store (the host closed the editor from
    // inside its modal loop) is ended as cancelled; the store goes once the
    // last of them has returned.
    releasePresetStore(store);
    store = nullptr;
}

void ReverbEditor::onPresetButton()
{
    HWND button = control(ControlId::PresetButton);
    // Presets another instance saved since this store read the file show
    // at once.
    if (store)
        store->reloadIfChanged();
    HMENU menu = store ? buildPresetMenu(*store) : nullptr;
    int command = menu ? trackPresetMenu(menu, button, window) : 0;
    SendMessageA(button, PBM_RELEASE, 0, 0);
    if (command > 0 && store)
        carryOutPresetCommand(command);
}

void ReverbEditor::carryOutPresetCommand(int command)
{
    if (command == kCmdPresetManager) {
        command = showPresetManager(*store);
        if (!store)
            return; // the editor closed while the Manager was open
    }
    if (command == kCmdAddPreset) {
        showAddPresetDialog(*store, window);
        if (!store)
            return; // the editor closed while the dialog was open
        // The library is written back whether or not a preset was added.
        store->sort();
        store->save(window);
        return;
    }
    if (command == kCmdUpdatePreset) {
        store->updateCurrent();
        return;
    }
    std::int32_t version = 0;
    if (const char* data = store->select(command, &version))
        applyPreset(data, version);
}

void ReverbEditor::applyPreset(const char* data, std::int32_t version)
{
    PresetValues preset = presetValuesForVersion(data, version);
    for (int param = 0; param < kNumParams; ++param)
        if (preset.has(param))
            setControlValue(fieldControlOf(param), preset.values[param]);
    refreshControls(0);
}

void ReverbEditor::answerSettingsRequest(char** slot)
{
    if (!slot)
        return;
    std::int32_t values[kNumParams];
    for (int param = 0; param < kNumParams; ++param)
        values[param] = getControlValue(fieldControlOf(param));
    char text[kDataTextSize];
    formatPresetData(values, text);
    *slot = newDataText(text);
}
