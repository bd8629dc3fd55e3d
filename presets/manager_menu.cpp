/*
 * Builds the Preset Manager's context menu from a resource, greys what the selection does not
 * allow and waits for a choice. For a preset it appends a submenu of target banks, each carrying
 * the id of a preset in that bank as its command. The caller therefore gets either a fixed command
 * or a preset id that stands for its bank, and carries out the action itself.
 */
#include "presets/manager_menu.h"

#include "presets/command_ids.h"
#include "presets/dialog_ids.h"
#include "presets/preset_order.h"
#include "presets/preset_store.h"

#include <string>

namespace {

// Menus take a single ampersand as a mnemonic mark, so "R&B" is passed as "R&&B".
std::string menuText(const char* name)
{
    std::string text;
    for (const char* c = name; *c; ++c) {
        if (*c == '&')
            text += '&'; // shown as typed, not as a mnemonic
        text += *c;
    }
    return text;
}

// Looks at the presets before this one, so a bank is offered at its first preset and skipped at
// later ones, whatever the ASCII case.
bool bankAlreadyOffered(const PresetStore& store, int before, const char* bank)
{
    for (int index = 0; index < before; ++index)
        if (equalIgnoringAsciiCase(store.presets.at(index)->bank, bank))
            return true;
    return false;
}

// "to Root" when the preset has a bank, "to New Bank...", and each other
// bank once, under the id of its first preset.
HMENU buildMoveMenu(const PresetStore& store, const PresetRecord& selected)
{
    HMENU move = CreatePopupMenu();
    if (!move)
        return nullptr;
    if (selected.bank[0])
        AppendMenuA(move, MF_STRING, kCmdMoveToRoot, kMoveToRootLabel);
    AppendMenuA(move, MF_STRING, kCmdMoveToNewBank, kMoveToNewBankLabel);
    bool separated = false;
    for (int index = 0; index < store.presets.count; ++index) {
        const PresetRecord& preset = *store.presets.at(index);
        // Leaves out presets without a bank, the bank the preset is already in, and repeats.
        if (!preset.bank[0] || equalIgnoringAsciiCase(preset.bank, selected.bank) ||
            bankAlreadyOffered(store, index, preset.bank))
            continue;
        // The separator waits for the first bank, so the menu does not end in a bare line when
        // there is none.
        if (!separated)
            AppendMenuA(move, MF_SEPARATOR, 0, nullptr);
        separated = true;
        AppendMenuA(move, MF_STRING, static_cast<UINT_PTR>(preset.id),
                    menuText(preset.bank).c_str());
    }
    return move;
}

void greyUnless(HMENU menu, int command, bool enabled)
{
    EnableMenuItem(menu, static_cast<UINT>(command),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

int trackManagerMenu(const PresetStore& store, const TreeSelection& selection, HWND manager,
                     POINT screenPoint)
{
    HMENU resource = LoadMenuA(store.moduleInstance, MAKEINTRESOURCEA(ZT_MENU_PRESET_TREE));
    HMENU menu = resource ? GetSubMenu(resource, 0) : nullptr;
    if (!menu) {
        if (resource)
            DestroyMenu(resource);
        return 0;
    }
    bool hasPresets = !store.presets.empty();
    bool presetSelected = hasPresets && selection.kind == SelectionKind::Preset;
    greyUnless(menu, ZT_CONTROL_UPDATE, presetSelected);
    // Delete needs only a non-empty store, whatever is selected; Rename needs a preset or a bank.
    greyUnless(menu, ZT_CONTROL_DELETE, hasPresets);
    greyUnless(menu, ZT_CONTROL_RENAME,
               hasPresets && selection.kind != SelectionKind::Nothing &&
                   selection.kind != SelectionKind::Root);
    if (presetSelected) {
        if (HMENU move = buildMoveMenu(store, *selection.preset)) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            // Attaching hands the submenu to the menu, which destroys it along with itself.
            AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(move),
                        kMovePresetLabel);
        }
    }
    // TPM_RETURNCMD returns the chosen id here instead of posting WM_COMMAND to the manager; 0
    // means nothing was chosen.
    int command =
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       screenPoint.x, screenPoint.y, 0, manager, nullptr);
    DestroyMenu(resource); // with the submenu and what was appended to it
    return command;
}
