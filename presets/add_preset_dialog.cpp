/*
 * Runs the modal dialog that stores the current settings as a new preset. showAddPresetDialog
 * passes a context to the dialog procedure, which keeps it in DWLP_USER and hands it to the set-up
 * and OK steps. The added flag in that context carries the outcome back.
 */
#include "presets/add_preset_dialog.h"

#include "presets/dialog_ids.h"
#include "presets/dialog_placement.h"
#include "presets/preset_store.h"

#include <cstdio>

namespace {

// Lives on the stack of showAddPresetDialog, which is enough because DialogBoxParamA returns only
// after the dialog has ended.
struct AddDialogContext {
    PresetStore* store;
    HWND owner;
    bool added;
};

void fillBankList(HWND dialog, const PresetStore& store)
{
    HWND combo = GetDlgItem(dialog, ZT_CONTROL_BANK_NAME);
    for (int index = 0; index < store.presets.count; ++index) {
        const char* bank = store.presets.at(index)->bank;
        // Each bank once, whatever the case of its letters. An exact match is
        // asked for, so that a bank whose name begins another's still shows.
        if (bank[0] && SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(bank)) == CB_ERR)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(bank));
    }
}

void initDialog(HWND dialog, AddDialogContext& context)
{
    char title[200];
    std::snprintf(title, sizeof title, "Add %s preset", context.store->pluginName);
    SetWindowTextA(dialog, title);
    centreOverOwner(dialog, context.owner);
    // One character less than the buffers in addPreset, leaving room for the terminator, so typed
    // text is not cut when it is read back.
    SendDlgItemMessageA(dialog, ZT_CONTROL_PRESET_NAME, EM_LIMITTEXT, kPresetTextSize - 1, 0);
    SendDlgItemMessageA(dialog, ZT_CONTROL_BANK_NAME, CB_LIMITTEXT, kPresetTextSize - 1, 0);
    fillBankList(dialog, *context.store);
}

void addPreset(HWND dialog, AddDialogContext& context)
{
    char name[kPresetTextSize] = {};
    char bank[kPresetTextSize] = {};
    GetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, name, sizeof name);
    GetDlgItemTextA(dialog, ZT_CONTROL_BANK_NAME, bank, sizeof bank);
    PresetStore& store = *context.store;
    // Only the name is required. An empty bank is passed on as it is, and after the message the
    // dialog stays open for another try.
    if (!name[0]) {
        store.showMessage(dialog, "Unable to add preset because no name was specified.",
                          MB_OK | MB_ICONERROR);
        return;
    }
    PresetRecord* record = store.addCurrentSettings(name, bank, dialog);
    // Without a record the dialog stays open, and the current preset and the modified flag are
    // left alone.
    if (!record)
        return;
    store.setCurrentId(record->id);
    store.modified = true;
    context.added = true;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK addDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the pointer, and some messages arrive before that; hence the
    // test under WM_COMMAND.
    auto* context = reinterpret_cast<AddDialogContext*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        initDialog(dialog, *reinterpret_cast<AddDialogContext*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (!context)
            break;
        if (LOWORD(wParam) == IDOK) {
            addPreset(dialog, *context);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    // FALSE leaves the message to the dialog manager's default handling.
    return FALSE;
}

} // namespace

bool showAddPresetDialog(PresetStore& store, HWND owner)
{
    AddDialogContext context = {&store, owner, false};
    DialogBoxParamA(store.moduleInstance, MAKEINTRESOURCEA(ZT_DIALOG_ADD_PRESET), owner,
                    addDialogProc, reinterpret_cast<LPARAM>(&context));
    // Still false after Cancel, or when the dialog could not be created.
    return context.added;
}
