// The right-click menu of the panel's background: the editor's size, chosen
// by the user for every later opening. A change applies at once when the
// host resizes its frame on request, otherwise at the next opening; the menu
// says which, and says when the host sets the size itself.
#include "editor/reverb_editor.h"

#include "editor/display_size.h"

#include <cstdio>

namespace {

namespace SizeCommand {
enum : int {
    FollowTheDisplay = 10520,
    FirstSize = 10521, // one per offered size, in their order
};
} // namespace SizeCommand

} // namespace

void ReverbEditor::showSizeMenu(POINT screen)
{
    HMENU menu = CreatePopupMenu();
    HMENU sizes = CreatePopupMenu();
    if (!menu || !sizes) {
        if (sizes)
            DestroyMenu(sizes);
        if (menu)
            DestroyMenu(menu);
        return;
    }
    int chosen = readChosenEditorSize();
    AppendMenuA(sizes, MF_STRING, SizeCommand::FollowTheDisplay, "Follow the display");
    AppendMenuA(sizes, MF_SEPARATOR, 0, nullptr);
    for (int index = 0; index < ControlScales::kCount; ++index) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", ControlScales::kOffered[index]);
        AppendMenuA(sizes, MF_STRING, SizeCommand::FirstSize + index, text);
    }
    int chosenIndex = ControlScales::indexOf(chosen);
    // Position 0 is "Follow the display", the sizes follow the separator.
    CheckMenuRadioItem(sizes, 0, ControlScales::kCount + 1,
                       chosenIndex < 0 ? 0 : static_cast<UINT>(chosenIndex + 2), MF_BYPOSITION);
    bool resizable = hostResizesWindows();
    if (hostFactor() > 0.0f || !resizable) {
        AppendMenuA(sizes, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(sizes, MF_STRING | MF_GRAYED, 0,
                    hostFactor() > 0.0f ? "The host sets the size; a choice applies in other hosts"
                                        : "A choice applies when the editor opens again");
    }
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sizes), "Editor size");

    int command = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, screen.x,
                                 screen.y, 0, window, nullptr);
    DestroyMenu(menu); // and the submenu with it
    if (!window)
        return; // the host closed the editor meanwhile

    int choice = -1;
    if (command == SizeCommand::FollowTheDisplay)
        choice = 0;
    else if (command >= SizeCommand::FirstSize &&
             command < SizeCommand::FirstSize + ControlScales::kCount)
        choice = ControlScales::kOffered[command - SizeCommand::FirstSize];
    if (choice < 0 || !writeChosenEditorSize(choice))
        return;
    int size = sizeToOpenAt(GetParent(window));
    if (size != sizePercent && resizable && askHostForSize(size))
        applySize(size);
}
