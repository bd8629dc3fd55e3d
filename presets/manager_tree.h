// The Preset Manager's tree: the root, one item per bank and one per preset,
// each telling by its data value what it stands for, and the selection read
// back from it. The tree window is the one the store holds while the
// Manager is open.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cstdint>

struct PresetStore;
struct PresetRecord;

constexpr LPARAM kRootItemData = static_cast<LPARAM>(0xAABBCCDDu);
constexpr LPARAM kBankItemData = static_cast<LPARAM>(0xBAADBEEFu);

// Images of the tree's one image list, in this order.
enum TreeImage { kImageRoot = 0, kImagePreset = 1, kImageBankClosed = 2, kImageBankOpen = 3 };

// The small icons 506, 231, 236 and 235; the caller destroys the list.
HIMAGELIST createTreeImages(HINSTANCE module);

enum class SelectionKind { Nothing, Root, Bank, Preset };

struct TreeSelection {
    SelectionKind kind = SelectionKind::Nothing;
    HTREEITEM item = nullptr;
    PresetRecord* preset = nullptr; // the preset, or a bank's first preset
    const char* bank() const;       // the bank a bank item stands for
};

// What the tree's selected item stands for. A bank has no record of its
// own: it stands for the bank of its first child's preset.
TreeSelection treeSelection(const PresetStore& store);

// Deletes every item, sorts the library and inserts it anew: the root, the
// banks in library order (one item for every spelling of a name), their
// presets in the tree's sorted order and the root presets; the root ends
// expanded and selected.
void rebuildTree(PresetStore& store);

// Selects the first preset item with this id, opening its bank; nothing
// changes when no item has it.
void selectPresetById(const PresetStore& store, std::int32_t id);

// The subclass that turns a right-button press into a left one (selecting
// the item under the pointer) followed by the tree menu request posted to
// the dialog. The tree's own procedure is kept in the "oldproc" property.
constexpr UINT kTreeMenuRequest = 2024;
void subclassTree(HWND tree);
