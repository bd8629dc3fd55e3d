/*
 * Runs two modal dialogs that ask for a name: one changes the store's records itself, the other
 * only hands the typed bank name back to its caller. Each entry point builds a context on its
 * stack and passes it as the dialog's creation parameter; one shared handler keeps it in the
 * window and calls the init and confirm functions given for that dialog. Confirming checks the
 * text, records the outcome in the context and ends the dialog, so the entry points read the
 * context's flag and not the dialog's return value.
 */
#include "presets/name_dialogs.h"

#include "presets/dialog_ids.h"
#include "presets/dialog_placement.h"
#include "presets/manager_tree.h"
#include "presets/preset_order.h"
#include "presets/preset_store.h"
#include "presets/store_dialogs.h"

#include <cstdio>

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;

// Lives on the stack of showRenameDialog while the dialog runs. The selection is taken once,
// before the dialog opens, and renamed turns true only after the records have changed.
struct RenameContext {
    PresetStore* store;
    HWND owner;
    TreeSelection selection;
    bool renamed;
};

struct NewBankContext {
    PresetStore* store;
    HWND owner;
    const PresetRecord* preset;
    // The caller's buffer of kPresetTextSize bytes, written only when a non-empty name is
    // confirmed; cancelling leaves it as it was.
    char* bank;
    bool named;
};

void initRename(HWND dialog, RenameContext& context)
{
    centreOverOwner(dialog, context.owner);
    bool bank = context.selection.kind == SelectionKind::Bank;
    char title[kPresetStoreTextSize + 32];
    std::snprintf(title, sizeof title, bank ? "Rename %s bank" : "Rename %s preset",
                  context.store->pluginName);
    SetWindowTextA(dialog, title);
    // One less than the buffer confirmRename reads into, which leaves room for the terminating
    // zero.
    SendDlgItemMessageA(dialog, ZT_CONTROL_PRESET_NAME, EM_LIMITTEXT, kPresetTextSize - 1, 0);
    SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME,
                    bank ? context.selection.bank() : context.selection.preset->name);
}

void renameBank(PresetStore& store, const char* oldBank, const char* newBank)
{
    // Records spelled "Hall" and "HALL" both match and end up with the one new spelling. Giving
    // the name of another bank merges the two, since a bank exists only as the text in its
    // records.
    for (int index = 0; index < store.presets.count; ++index) {
        PresetRecord& preset = *store.presets.at(index);
        if (equalIgnoringAsciiCase(preset.bank, oldBank))
            setPresetText(preset.bank, newBank);
    }
}

void confirmRename(HWND dialog, RenameContext& context)
{
    char name[kPresetTextSize] = {};
    GetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, name, sizeof name);
    PresetStore& store = *context.store;
    if (!name[0]) {
        store.showMessage(dialog, "Unable to rename preset because you did not specify any name.",
                          kErrorBox);
        return;
    }
    if (storeReleased(store))
        return;
    PresetRecord& preset = *context.selection.preset;
    if (context.selection.kind == SelectionKind::Bank) {
        // The bank's name lives in the records being renamed: keep it apart.
        char oldBank[kPresetTextSize];
        // With preset.bank itself as the search text, renaming "Hall" to "Room" would change it at
        // the selected record, and later "Hall" records would be compared with "Room" and missed.
        std::snprintf(oldBank, sizeof oldBank, "%s", preset.bank);
        renameBank(store, oldBank, name);
        rebuildTree(store);
    } else {
        setPresetText(preset.name, name);
        rebuildTree(store);
        // Needed after the rebuild, which leaves the root selected; after a bank is renamed the
        // root stays selected.
        selectPresetById(store, preset.id);
    }
    store.modified = true;
    context.renamed = true;
    EndDialog(dialog, IDOK);
}

void initNewBank(HWND dialog, NewBankContext& context)
{
    char title[kPresetTextSize + 40];
    std::snprintf(title, sizeof title, "Move preset \"%s\" to new bank", context.preset->name);
    SetWindowTextA(dialog, title);
    centreOverOwner(dialog, context.owner);
    SendDlgItemMessageA(dialog, ZT_CONTROL_BANK_NAME, EM_LIMITTEXT, kPresetTextSize - 1, 0);
}

void confirmNewBank(HWND dialog, NewBankContext& context)
{
    char bank[kPresetTextSize] = {};
    GetDlgItemTextA(dialog, ZT_CONTROL_BANK_NAME, bank, sizeof bank);
    if (!bank[0]) {
        context.store->showMessage(
            dialog, "Unable to move preset to new bank because no bank name was specified.",
            kErrorBox);
        return;
    }
    std::snprintf(context.bank, kPresetTextSize, "%s", bank);
    context.named = true;
    EndDialog(dialog, IDOK);
}

// Both dialogs: the context in DWLP_USER, the store's tracking of its
// dialogs, OK to confirm and the cancel command (also the close box) to leave.
template <typename Context>
INT_PTR handleNameDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         void (*init)(HWND, Context&), void (*confirm)(HWND, Context&))
{
    // Null until WM_INITDIALOG has stored it. Windows sends some messages earlier, so the other
    // cases test it before use.
    auto* context = reinterpret_cast<Context*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        context = reinterpret_cast<Context*>(lParam);
        trackStoreDialog(*context->store, dialog);
        init(dialog, *context);
        return TRUE;
    case WM_DESTROY:
        if (context)
            untrackStoreDialog(*context->store, dialog);
        return FALSE;
    case WM_COMMAND:
        if (!context)
            return FALSE;
        if (LOWORD(wParam) == IDOK) {
            confirm(dialog, *context);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK renameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return handleNameDialog<RenameContext>(dialog, message, wParam, lParam, initRename,
                                           confirmRename);
}

INT_PTR CALLBACK newBankDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return handleNameDialog<NewBankContext>(dialog, message, wParam, lParam, initNewBank,
                                            confirmNewBank);
}

} // namespace

bool showRenameDialog(PresetStore& store, HWND manager)
{
    RenameContext context = {&store, manager, treeSelection(store), false};
    if (context.selection.kind != SelectionKind::Bank &&
        context.selection.kind != SelectionKind::Preset)
        return false;
    if (!context.selection.preset)
        return false;
    StoreDialogScope scope(store);
    // Returns only once the dialog has ended, so the pointer to the local context stays valid
    // throughout. If the dialog cannot be created, renamed stays false, as after a cancel.
    DialogBoxParamA(store.moduleInstance, MAKEINTRESOURCEA(ZT_DIALOG_RENAME_PRESET), manager,
                    renameDialogProc, reinterpret_cast<LPARAM>(&context));
    return context.renamed;
}

bool showNewBankDialog(PresetStore& store, HWND manager, const PresetRecord& preset,
                       char (&bank)[kPresetTextSize])
{
    NewBankContext context = {&store, manager, &preset, bank, false};
    StoreDialogScope scope(store);
    DialogBoxParamA(store.moduleInstance, MAKEINTRESOURCEA(ZT_DIALOG_NEW_BANK), manager,
                    newBankDialogProc, reinterpret_cast<LPARAM>(&context));
    // The Manager's scope encloses this one, so the store is still here.
    return context.named && !storeReleased(store);
}
