/*
 * Builds the preset popup menu from the library and shows it. buildPresetMenu puts the fixed
 * commands first, then goes through the presets in list order and adds each one to the main menu
 * or to its bank's submenu, with the preset's id as the command. trackPresetMenu returns the
 * chosen command and destroys the menu, so a menu serves for one showing.
 */
#include "presets/preset_menu.h"

#include "presets/command_ids.h"
#include "presets/preset_store.h"

#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

// Menus read '&' as the mark of a mnemonic; names show it as typed.
std::string menuText(const char* name)
{
    std::string text;
    for (const char* c = name; *c; ++c) {
        // "Bass & Pad" becomes "Bass && Pad", which the menu draws with a single "&".
        if (*c == '&')
            text += '&';
        text += *c;
    }
    return text;
}

void appendPreset(HMENU menu, const PresetRecord& preset, std::int32_t currentId)
{
    std::string text = menuText(preset.name);
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(preset.id), text.c_str());
    if (preset.id == currentId) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // The type is replaced as a whole, so MFT_STRING is given again beside the radio mark. The
        // text is not in the mask and stays.
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        info.fType = MFT_STRING | MFT_RADIOCHECK;
        info.fState = MFS_CHECKED;
        SetMenuItemInfoA(menu, static_cast<UINT>(preset.id), FALSE, &info);
    }
}

} // namespace

HMENU buildPresetMenu(const PresetStore& store)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return nullptr;
    AppendMenuA(menu, MF_STRING, kCmdAddPreset, kAddPresetLabel);
    AppendMenuA(menu, MF_STRING, kCmdPresetManager, kPresetManagerLabel);

    const PresetRecord* current = store.find(store.currentId());
    if (store.currentId() != kNoPresetId && current) {
        std::string update = std::string(kUpdatePresetLabel) + menuText(current->name) + "...";
        // Position 1 lies between Add Preset at 0 and the Preset Manager, which moves to 2.
        InsertMenuA(menu, 1, MF_BYPOSITION | MF_STRING, kCmdUpdatePreset, update.c_str());
    }
    if (!store.presets.empty())
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);

    // Each bank's submenu by the bank's name, letter case included: asking
    // the menu for its items' texts took longer than anything else with
    // thousands of presets.
    std::unordered_map<std::string, HMENU> banks;
    for (int index = 0; index < store.presets.count; ++index) {
        const PresetRecord& preset = *store.presets.at(index);
        if (!preset.bank[0]) {
            appendPreset(menu, preset, store.currentId());
            continue;
        }
        // A bank met for the first time gets a null entry, which leads to its submenu being made.
        // If that fails the entry stays null, and the bank's next preset tries again.
        HMENU& bank = banks[preset.bank];
        if (!bank) {
            bank = CreatePopupMenu();
            if (!bank)
                continue;
            AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(bank),
                        menuText(preset.bank).c_str());
        }
        appendPreset(bank, preset, store.currentId());
    }
    return menu;
}

int trackPresetMenu(HMENU menu, HWND button, HWND owner)
{
    RECT place;
    GetWindowRect(button, &place);
    int command = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, place.left + 1,
                                 place.bottom - 1, 0, owner, nullptr);
    // Takes the submenus with it, as they are attached to this menu.
    DestroyMenu(menu);
    return command;
}
