/*
 * Runs the modal dialog that edits the preset library on copies. Opening moves the original
 * records to the store's backup and puts copies with the same ids in the presets list; the
 * commands change that list, and closing either keeps it or swaps the backup in again. One
 * ManagerState on the stack of showPresetManager carries the outcome from the dialog's messages to
 * the code after the dialog. Questions and menus run message loops of their own, in which the
 * editor can close, so storeReleased is asked after them before the library is changed.
 */
#include "presets/preset_manager.h"

#include "presets/add_preset_dialog.h"
#include "presets/command_ids.h"
#include "presets/dialog_ids.h"
#include "presets/dialog_placement.h"
#include "presets/manager_menu.h"
#include "presets/manager_tree.h"
#include "presets/name_dialogs.h"
#include "presets/preset_data.h"
#include "presets/preset_file_dialogs.h"
#include "presets/preset_order.h"
#include "presets/preset_store.h"
#include "presets/store_dialogs.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdio>

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kYesNoQuestion = MB_YESNO | MB_ICONQUESTION;

// What one run of the dialog has to remember, alive for as long as DialogBoxParamA runs.
// backupMade tells whether there is anything to swap back, restoreOnLeaving whether the changes
// are given up, and saved whether the dialog was left by way of save.
struct ManagerState {
    PresetStore* store;
    HWND dialog = nullptr;
    HIMAGELIST images = nullptr;
    HICON icon = nullptr;
    bool backupMade = false;
    bool restoreOnLeaving = false;
    bool saved = false;
};

// True only when the expected answer came back and the store was not released while the box was
// open. The callers change the library only on true.
bool ask(const ManagerState& state, const char* text, UINT flags, int answer)
{
    return state.store->showMessage(state.dialog, text, flags) == answer &&
           !storeReleased(*state.store);
}

// The backup keeps the records as they are; the presets list gets complete
// copies to work on, with the same ids in the same order.
void makeBackup(ManagerState& state)
{
    PresetStore& store = *state.store;
    // The last run may have left records in the backup, as showPresetManager does not clear it
    // when it ends.
    store.backup.clear();
    PresetList copies;
    bool complete = true;
    for (int index = 0; index < store.presets.count && complete; ++index) {
        PresetRecord* copy = copyPresetRecord(*store.presets.at(index));
        complete = copy && copies.append(copy);
        // A failed append leaves the record with its caller, so the copy that did not fit is
        // released here. Those already in copies go when that list is destroyed.
        if (copy && !complete)
            releasePresetRecord(copy);
    }
    // Without a full set of copies the dialog works on the originals, and backupMade stays false
    // so that nothing is swapped back later.
    if (!complete) {
        store.showMessage(state.dialog,
                          "Failed to create backup preset list, changes can not be cancelled!",
                          kErrorBox);
        return;
    }
    // Swapping allocates nothing and cannot fail, so the library is not left half exchanged. After
    // the first swap presets is the emptied backup, which the second one hands to copies.
    store.backup.swapWith(store.presets);
    store.presets.swapWith(copies);
    state.backupMade = true;
}

// EndDialog only marks the dialog to close with this result. The choice to restore is therefore
// noted here and carried out in showPresetManager once DialogBoxParamA has returned.
void leave(ManagerState& state, std::int32_t result, bool restore)
{
    state.restoreOnLeaving = restore;
    EndDialog(state.dialog, result);
}

void saveAndLeave(ManagerState& state, std::int32_t result)
{
    state.store->save(state.dialog);
    // Read when the editor has closed under the dialog: a list that went through save is then not
    // replaced by the backup.
    state.saved = true;
    leave(state, result, false);
}

// Leaving by the close box, Escape or a double click: unsaved changes are
// offered for saving first; Cancel stays in the dialog.
void leaveAskingToSave(ManagerState& state, std::int32_t result)
{
    if (!state.store->modified) {
        leave(state, result, false);
        return;
    }
    int answer = state.store->showMessage(
        state.dialog, "Do you want to save the changes to the presets before leaving?",
        MB_YESNOCANCEL | MB_ICONQUESTION);
    // An answer of 0 means that the box could not be shown. It counts as Cancel, because taking it
    // for No would throw the changes away unasked.
    if (storeReleased(*state.store) || answer == IDCANCEL || answer == 0)
        return;
    if (answer == IDYES)
        saveAndLeave(state, result);
    else
        leave(state, result, true);
}

void onOpen(ManagerState& state)
{
    PresetStore& store = *state.store;
    // From here until onDestroy this handle marks the Manager as open: showPresetManager returns
    // at once while it is set, and updateManagerButtons does nothing without it.
    store.managerWindow = state.dialog;
    trackStoreDialog(store, state.dialog);
    // Comes before rebuildTree, so that the tree is built from the working copies and not from
    // records about to become the backup.
    makeBackup(state);

    SetWindowTextA(state.dialog, store.caption);
    int iconSize = GetSystemMetrics(SM_CXSMICON);
    state.icon =
        static_cast<HICON>(LoadImageA(store.moduleInstance, MAKEINTRESOURCEA(ZT_ICON_PRESET_ROOT),
                                      IMAGE_ICON, iconSize, GetSystemMetrics(SM_CYSMICON), 0));
    SendMessageA(state.dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.icon));
    centreOverOwner(state.dialog, store.editorWindow);

    HWND tree = GetDlgItem(state.dialog, ZT_CONTROL_PRESET_TREE);
    store.treeWindow = tree;
    subclassTree(tree);
    state.images = createTreeImages(store.moduleInstance);
    SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(state.images));
    rebuildTree(store);
    // The copies carry the ids of the originals, so the editor's current preset is found among
    // them as well.
    if (store.currentId() != kNoPresetId)
        selectPresetById(store, store.currentId());
    updateManagerButtons(store);
    SetFocus(tree);
}

void onDestroy(ManagerState& state)
{
    PresetStore& store = *state.store;
    // A tree control does not destroy the image list it was given, so the list is detached first
    // and then destroyed here.
    if (store.treeWindow)
        SendMessageA(store.treeWindow, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    if (state.images)
        ImageList_Destroy(state.images);
    state.images = nullptr;
    store.treeWindow = nullptr;
    store.managerWindow = nullptr;
    untrackStoreDialog(store, state.dialog);
}

void focusTree(const ManagerState& state)
{
    if (state.store->treeWindow)
        SetFocus(state.store->treeWindow);
}

void updateSelectedPreset(ManagerState& state)
{
    TreeSelection selection = treeSelection(*state.store);
    if (selection.kind != SelectionKind::Preset)
        return;
    char text[kPresetTextSize + 120];
    std::snprintf(text, sizeof text,
                  "Do you want to update the stored parameter settings of the preset \"%s\" "
                  "with the current settings?",
                  selection.preset->name);
    if (!ask(state, text, kYesNoQuestion, IDYES))
        return;
    selection.preset->version = kCurrentPresetVersion;
    state.store->capture(*selection.preset);
    state.store->modified = true;
}

void deleteEverything(ManagerState& state)
{
    PresetStore& store = *state.store;
    char text[kPresetStoreTextSize + 80];
    std::snprintf(text, sizeof text, "Do you want to delete all banks and presets of the %s?",
                  store.pluginName);
    if (!ask(state, text, kYesNoQuestion, IDYES))
        return;
    // Deleting from an empty library is no change and does not by itself bring up the question
    // about saving.
    if (!store.presets.empty())
        store.modified = true;
    // From the end, so that removeAt has no followers to shift down.
    for (int index = store.presets.count - 1; index >= 0; --index)
        releasePresetRecord(store.presets.removeAt(index));
    rebuildTree(store);
}

void deleteBank(ManagerState& state, const TreeSelection& selection)
{
    PresetStore& store = *state.store;
    char bank[kPresetTextSize];
    // A copy of its own, so that the comparisons in the loop do not depend on a record the loop
    // has already released.
    std::snprintf(bank, sizeof bank, "%s", selection.bank());
    char text[kPresetStoreTextSize + kPresetTextSize + 120];
    std::snprintf(text, sizeof text,
                  "Do you want to delete the %s preset bank \"%s\"?\nAll presets in this bank "
                  "will be lost.",
                  store.pluginName, bank);
    if (!ask(state, text, kYesNoQuestion, IDYES))
        return;
    // Backwards, because removeAt shifts the followers down: when index 3 is removed, the old 4
    // moves to 3, but it has been checked already. Going forwards would skip it. The comparison
    // folds A to Z, so "Lead" and "LEAD" are deleted together.
    for (int index = store.presets.count - 1; index >= 0; --index) {
        if (equalIgnoringAsciiCase(store.presets.at(index)->bank, bank)) {
            releasePresetRecord(store.presets.removeAt(index));
            store.modified = true;
        }
    }
    rebuildTree(store);
}

void deletePreset(ManagerState& state, const TreeSelection& selection)
{
    PresetStore& store = *state.store;
    char text[kPresetStoreTextSize + kPresetTextSize + 80];
    std::snprintf(text, sizeof text, "Do you want to delete the %s preset \"%s\"?",
                  store.pluginName, selection.preset->name);
    if (!ask(state, text, kYesNoQuestion, IDYES))
        return;
    // The record is looked up by its id at this moment; an id that is not in the list gives -1,
    // for which removeAt returns null and the release does nothing. After this line
    // selection.preset must not be used, only selection.item.
    releasePresetRecord(store.presets.removeAt(store.presets.indexOfId(selection.preset->id)));
    store.modified = true;
    HWND tree = store.treeWindow;
    // With a following sibling the tree moves the selection there itself;
    // the last child of a bank takes the bank with it, so rebuild.
    if (SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(selection.item)))
        SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(selection.item));
    else
        rebuildTree(store);
    focusTree(state);
}

void deleteSelection(ManagerState& state)
{
    TreeSelection selection = treeSelection(*state.store);
    if (selection.kind == SelectionKind::Root)
        deleteEverything(state);
    else if (selection.kind == SelectionKind::Bank && selection.preset)
        deleteBank(state, selection);
    else if (selection.kind == SelectionKind::Preset)
        deletePreset(state, selection);
    updateManagerButtons(*state.store);
}

void moveTo(ManagerState& state, PresetRecord& preset, const char* bank)
{
    setPresetText(preset.bank, bank);
    rebuildTree(*state.store);
    // The preset's place in the tree depends on its bank, so after the rebuild it is found by its
    // id.
    selectPresetById(*state.store, preset.id);
    state.store->modified = true;
}

// The chosen command decides the path. The two move commands are handled here, an id in the range
// of the presets names a bank through one of its presets, and everything else is sent to onCommand
// as if its button had been clicked.
void onTreeMenuRequest(ManagerState& state, LPARAM pointInTree)
{
    PresetStore& store = *state.store;
    // The point arrives in the tree's client coordinates, while a popup menu is placed in screen
    // coordinates.
    POINT point = {GET_X_LPARAM(pointInTree), GET_Y_LPARAM(pointInTree)};
    ClientToScreen(store.treeWindow, &point);
    TreeSelection selection = treeSelection(store);
    int command = trackManagerMenu(store, selection, state.dialog, point);
    if (command == 0 || storeReleased(store))
        return;
    if (command == kCmdMoveToRoot && selection.preset) {
        moveTo(state, *selection.preset, "");
    } else if (command == kCmdMoveToNewBank && selection.preset) {
        char bank[kPresetTextSize] = {};
        if (showNewBankDialog(store, state.dialog, *selection.preset, bank)) {
            moveTo(state, *selection.preset, bank);
            focusTree(state);
        }
    } else if (command < kPresetIdFloor || command > store.largestId()) {
        SendMessageA(state.dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    } else if (const PresetRecord* bankPreset = store.find(command)) {
        if (selection.kind == SelectionKind::Preset) {
            // Copied first, because bankPreset could be the selected preset itself, and
            // setPresetText uses memcpy, whose source and target must not overlap.
            char bank[kPresetTextSize];
            std::snprintf(bank, sizeof bank, "%s", bankPreset->bank);
            moveTo(state, *selection.preset, bank);
        }
    }
}

void onCommand(ManagerState& state, int command)
{
    PresetStore& store = *state.store;
    // Once the store is released each command is ignored, IDOK and IDCANCEL included.
    if (storeReleased(store))
        return;
    switch (command) {
    case ZT_CONTROL_ADD:
        showAddPresetDialog(store, state.dialog);
        focusTree(state);
        break;
    case ZT_CONTROL_UPDATE:
        updateSelectedPreset(state);
        break;
    case ZT_CONTROL_RENAME:
        showRenameDialog(store, state.dialog);
        focusTree(state);
        break;
    case ZT_CONTROL_DELETE:
        deleteSelection(state);
        break;
    case ZT_CONTROL_IMPORT:
        importPresets(store, state.dialog);
        break;
    case ZT_CONTROL_EXPORT:
        exportPresets(store, state.dialog);
        break;
    case IDOK:
        saveAndLeave(state, 0);
        break;
    case ZT_CONTROL_CANCEL_CHANGES:
        // Gives the changes up without a question, unlike IDCANCEL below.
        leave(state, 0, true);
        break;
    case IDCANCEL:
        leaveAskingToSave(state, 0);
        break;
    default:
        break;
    }
}

void onTreeNotify(ManagerState& state, const NMHDR& header)
{
    PresetStore& store = *state.store;
    switch (header.code) {
    case TVN_KEYDOWN:
        // NMHDR is the first member of NMTVKEYDOWN, so the cast reaches the key code. The command
        // is posted rather than sent, so that the tree finishes with the key before its items are
        // deleted.
        if (reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_DELETE &&
            !store.presets.empty())
            PostMessageA(state.dialog, WM_COMMAND, MAKEWPARAM(ZT_CONTROL_DELETE, BN_CLICKED), 0);
        break;
    // Whether a tree sends the A or the W form depends on the notification format agreed with its
    // parent, so both are accepted.
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        updateManagerButtons(store);
        break;
    case NM_DBLCLK: {
        TreeSelection selection = treeSelection(store);
        // The id passes through leave and EndDialog to become the result of showPresetManager.
        // With unsaved changes the user can still cancel and stay.
        if (selection.kind == SelectionKind::Preset && !storeReleased(store))
            leaveAskingToSave(state, selection.preset->id);
        break;
    }
    default:
        break;
    }
}

INT_PTR CALLBACK managerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer; messages that arrive earlier must not touch
    // the state.
    auto* state = reinterpret_cast<ManagerState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<ManagerState*>(lParam);
        state->dialog = dialog;
        onOpen(*state);
        return FALSE; // the focus is on the tree
    case WM_DESTROY:
        if (state)
            onDestroy(*state);
        return FALSE;
    case WM_COMMAND:
        if (state)
            onCommand(*state, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (state && header->idFrom == ZT_CONTROL_PRESET_TREE)
            onTreeNotify(*state, *header);
        return FALSE;
    }
    case kTreeMenuRequest:
        if (state && !storeReleased(*state->store))
            onTreeMenuRequest(*state, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void updateManagerButtons(const PresetStore& store)
{
    HWND dialog = store.managerWindow;
    if (!dialog)
        return;
    TreeSelection selection = treeSelection(store);
    bool hasPresets = !store.presets.empty();
    auto enable = [dialog](int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled); };
    enable(ZT_CONTROL_UPDATE, hasPresets && selection.kind == SelectionKind::Preset);
    enable(ZT_CONTROL_DELETE, hasPresets);
    enable(ZT_CONTROL_RENAME, hasPresets && selection.kind != SelectionKind::Nothing &&
                                  selection.kind != SelectionKind::Root);
    enable(ZT_CONTROL_EXPORT, hasPresets);
}

std::int32_t showPresetManager(PresetStore& store)
{
    if (store.managerWindow)
        return 0;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    ManagerState state{&store};
    INT_PTR result = 0;
    {
        StoreDialogScope scope(store);
        // The flag counts from here, so that leaving asks only about changes made in this run.
        store.modified = false;
        result = DialogBoxParamA(store.moduleInstance, MAKEINTRESOURCEA(ZT_DIALOG_PRESET_MANAGER),
                                 store.editorWindow, managerDialogProc,
                                 reinterpret_cast<LPARAM>(&state));
        if (state.icon)
            DestroyIcon(state.icon);
        // An editor that closed under the dialog ended it as cancelled.
        if (storeReleased(store)) {
            state.restoreOnLeaving = !state.saved;
            result = 0;
        }
        // Must happen inside the scope, while the store still exists. After the swap the backup
        // holds the discarded copies, which stay there until the next makeBackup or destroy.
        if (state.restoreOnLeaving && state.backupMade)
            store.presets.swapWith(store.backup);
    } // the store may be gone from here on
    // DialogBoxParamA returns -1 when the dialog cannot be created; that becomes 0 as well, the
    // value for no preset chosen.
    return result > 0 ? static_cast<std::int32_t>(result) : 0;
}
