/*
 * Fills the manager's tree view from the store and translates between tree items and presets. An
 * item carries either a marker for the root or a bank, or a preset's id, so lookups go through the
 * store and no pointers are kept in the tree. The tree has at most three levels: root, then banks
 * and presets without a bank, then the presets of a bank. A subclass procedure turns a right press
 * into a selection followed by a menu request to the parent window.
 */
#include "presets/manager_tree.h"

#include "presets/preset_order.h"
#include "presets/preset_store.h"
#include "resources/resource_ids.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr char kOldProcProperty[] = "oldproc";

// The result stays 0 if the tree rejects the item, because the structure starts zeroed.
LPARAM itemData(HWND tree, HTREEITEM item)
{
    TVITEMA info = {};
    info.mask = TVIF_PARAM | TVIF_HANDLE;
    info.hItem = item;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    return info.lParam;
}

bool itemTextEqualsIgnoringCase(HWND tree, HTREEITEM item, const char* text)
{
    char itemText[kPresetTextSize * 2] = {};
    TVITEMA info = {};
    info.mask = TVIF_TEXT | TVIF_HANDLE;
    info.hItem = item;
    info.pszText = itemText;
    info.cchTextMax = sizeof itemText;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    return equalIgnoringAsciiCase(itemText, text);
}

HTREEITEM nextItem(HWND tree, HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM insertItem(HWND tree, HTREEITEM parent, HTREEITEM after, const char* text, LPARAM data,
                     int image, int selectedImage)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The cast only satisfies the structure, which also serves for reading; the tree copies the
    // text on insertion.
    insert.item.pszText = const_cast<char*>(text);
    insert.item.lParam = data;
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM findBankItem(HWND tree, HTREEITEM root, const char* bank)
{
    for (HTREEITEM child = nextItem(tree, root, TVGN_CHILD); child;
         child = nextItem(tree, child, TVGN_NEXT)) {
        // The marker is checked first, so a preset directly under the root with the same name is
        // not taken for the bank.
        if (itemData(tree, child) == kBankItemData && itemTextEqualsIgnoringCase(tree, child, bank))
            return child;
    }
    return nullptr;
}

void addIcon(HIMAGELIST images, HINSTANCE module, int iconId, int width, int height)
{
    auto icon = static_cast<HICON>(
        LoadImageA(module, MAKEINTRESOURCEA(iconId), IMAGE_ICON, width, height, 0));
    ImageList_AddIcon(images, icon); // a missing icon still takes its place
    if (icon)
        DestroyIcon(icon);
}

LRESULT CALLBACK treeSubclassProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before the switch, because WM_DESTROY removes the property and the last call still
    // needs the procedure.
    auto ownProc = reinterpret_cast<WNDPROC>(GetPropA(tree, kOldProcProperty));
    switch (message) {
    case WM_RBUTTONDOWN:
        // The tree waits for the button to come up after a press: the
        // release is queued first, so that the press selects and returns.
        PostMessageA(tree, WM_LBUTTONUP, 0, lParam);
        CallWindowProcA(ownProc, tree, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        // Posted rather than sent, so the menu opens after this press has been handled and the
        // selection is in place.
        PostMessageA(GetParent(tree), kTreeMenuRequest, wParam, lParam);
        return 0;
    case WM_DESTROY:
        // Puts the tree's own procedure back before the property goes; later messages would
        // otherwise find no procedure to call.
        SetWindowLongPtrA(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProc));
        RemovePropA(tree, kOldProcProperty);
        break;
    default:
        break;
    }
    return CallWindowProcA(ownProc, tree, message, wParam, lParam);
}

} // namespace

// For a bank item the preset is the bank's first child, so this works for presets and banks alike;
// without a preset it is empty.
const char* TreeSelection::bank() const
{
    return preset ? preset->bank : "";
}

HIMAGELIST createTreeImages(HINSTANCE module)
{
    int width = GetSystemMetrics(SM_CXSMICON);
    int height = GetSystemMetrics(SM_CYSMICON);
    HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 9, 1);
    if (!images)
        return nullptr;
    // Items refer to images by position, so the order here has to agree with the image constants
    // used in rebuildTree.
    for (int iconId : {ZT_ICON_PRESET_ROOT, ZT_ICON_PRESET, ZT_ICON_BANK_CLOSED, ZT_ICON_BANK_OPEN})
        addIcon(images, module, iconId, width, height);
    return images;
}

TreeSelection treeSelection(const PresetStore& store)
{
    TreeSelection selection;
    HWND tree = store.treeWindow;
    if (!tree)
        return selection;
    selection.item = nextItem(tree, nullptr, TVGN_CARET);
    if (!selection.item)
        return selection;
    LPARAM data = itemData(tree, selection.item);
    if (data == kRootItemData) {
        selection.kind = SelectionKind::Root;
    } else if (data == kBankItemData) {
        selection.kind = SelectionKind::Bank;
        // A bank item has no record of its own, so its first child stands for it.
        HTREEITEM first = nextItem(tree, selection.item, TVGN_CHILD);
        selection.preset =
            first ? store.find(static_cast<std::int32_t>(itemData(tree, first))) : nullptr;
    } else {
        // The id may have left the store since the tree was built; the selection then counts as
        // nothing, though its item is still set.
        selection.preset = store.find(static_cast<std::int32_t>(data));
        selection.kind = selection.preset ? SelectionKind::Preset : SelectionKind::Nothing;
    }
    return selection;
}

// Discards the items and builds them anew, so item handles held from before become invalid. The
// root ends up selected; call selectPresetById afterwards to select a preset.
void rebuildTree(PresetStore& store)
{
    HWND tree = store.treeWindow;
    if (!tree)
        return;
    SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    store.sort();
    // The fixed words take 18 characters and the terminator one, which the 32 extra bytes cover.
    char rootText[kPresetStoreTextSize + 32];
    std::snprintf(rootText, sizeof rootText, "Available %s presets", store.pluginName);
    HTREEITEM root =
        insertItem(tree, TVI_ROOT, TVI_LAST, rootText, kRootItemData, kImageRoot, kImageRoot);
    for (int index = 0; index < store.presets.count; ++index) {
        const PresetRecord& preset = *store.presets.at(index);
        if (!preset.bank[0]) {
            insertItem(tree, root, TVI_LAST, preset.name, preset.id, kImagePreset, kImagePreset);
            continue;
        }
        // The bank item is made at its first preset and found again, ignoring ASCII case, for the
        // others. Its label keeps the spelling of that first preset, and empty banks do not arise.
        HTREEITEM bank = findBankItem(tree, root, preset.bank);
        if (!bank)
            bank = insertItem(tree, root, TVI_LAST, preset.bank, kBankItemData, kImageBankClosed,
                              kImageBankOpen);
        // TVI_SORT places the preset alphabetically among its siblings, whereas the items under
        // the root keep the store's order.
        insertItem(tree, bank, TVI_SORT, preset.name, preset.id, kImagePreset, kImagePreset);
    }
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
}

// Searches the root's children and, inside banks, one level deeper. An id that is not in the tree
// leaves the selection as it was.
void selectPresetById(const PresetStore& store, std::int32_t id)
{
    HWND tree = store.treeWindow;
    if (!tree)
        return;
    HTREEITEM root = nextItem(tree, nullptr, TVGN_ROOT);
    for (HTREEITEM child = root ? nextItem(tree, root, TVGN_CHILD) : nullptr; child;
         child = nextItem(tree, child, TVGN_NEXT)) {
        LPARAM data = itemData(tree, child);
        HTREEITEM match = nullptr;
        if (data == kBankItemData) {
            for (HTREEITEM item = nextItem(tree, child, TVGN_CHILD); item && !match;
                 item = nextItem(tree, item, TVGN_NEXT))
                if (itemData(tree, item) == id)
                    match = item;
        } else if (data == id) {
            match = child;
        }
        if (match) {
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(match));
            return;
        }
    }
}

// Call it once per tree: a second call would store treeSubclassProc as the procedure to forward
// to, and it would then call itself without end.
void subclassTree(HWND tree)
{
    LONG_PTR ownProc = GetWindowLongPtrA(tree, GWLP_WNDPROC);
    // The property must be set before the procedure is switched, since treeSubclassProc reads it
    // for each message it gets.
    SetPropA(tree, kOldProcProperty, reinterpret_cast<HANDLE>(ownProc));
    SetWindowLongPtrA(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(treeSubclassProc));
}
