// The dialogs that run on a preset store, and the store's release when the
// editor closes while one of them is open. A host may close the editor from
// inside a dialog's modal loop (its own window messages are dispatched
// there); the dialogs' frames are then still on the stack and go on using the
// store after the editor is gone. So the editor hands the store over instead
// of deleting it: every open dialog, and every message box or file dialog
// they own, is ended as if cancelled, and the store is deleted when the
// outermost dialog has returned.
#pragma once

#include <windows.h>

struct PresetStore;

// Lives around each modal dialog that works on the store.
class StoreDialogScope {
public:
    explicit StoreDialogScope(PresetStore& store);
    ~StoreDialogScope(); // deletes a released store once the last scope ends
    StoreDialogScope(const StoreDialogScope&) = delete;
    StoreDialogScope& operator=(const StoreDialogScope&) = delete;

private:
    PresetStore& store;
};

// A dialog window of the store, from its WM_INITDIALOG to its WM_DESTROY.
void trackStoreDialog(PresetStore& store, HWND dialog);
void untrackStoreDialog(PresetStore& store, HWND dialog);

// True once the editor has let the store go: the dialogs are ending, and
// nothing may be written or changed on their way out.
bool storeReleased(const PresetStore& store);

// The editor's end of the store: deleted at once when no dialog uses it,
// otherwise when the last one returns, after all of them were ended.
void releasePresetStore(PresetStore* store);
