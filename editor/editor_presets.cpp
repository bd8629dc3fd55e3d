// The editor's side of the preset library. Until the library is in place the
// preset button offers its fixed entries only.
#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "editor/control_ids.h"

void ReverbEditor::openPresetStore() {}

void ReverbEditor::closePresetStore() {}

void ReverbEditor::onPresetButton()
{
    HMENU menu = CreatePopupMenu();
    if (menu) {
        AppendMenuA(menu, MF_STRING, 10501, "Add Preset...");
        AppendMenuA(menu, MF_STRING, 10500, "Preset Manager...");
        RECT button;
        GetWindowRect(control(ControlId::PresetButton), &button);
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, button.left + 1,
                       button.bottom - 1, 0, window, nullptr);
        DestroyMenu(menu);
    }
    SendMessageA(control(ControlId::PresetButton), PBM_RELEASE, 0, 0);
}
