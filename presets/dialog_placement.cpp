/*
 * Centres a dialog on its owner in screen coordinates: a 200 wide dialog over a 600 wide owner at
 * 100 goes to 300. Without an owner nothing moves.
 */
#include "presets/dialog_placement.h"

void centreOverOwner(HWND dialog, HWND owner)
{
    if (!owner)
        return;
    RECT ownerRect, dialogRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(dialog, &dialogRect);
    int x = ownerRect.left +
            ((ownerRect.right - ownerRect.left) - (dialogRect.right - dialogRect.left)) / 2;
    int y = ownerRect.top +
            ((ownerRect.bottom - ownerRect.top) - (dialogRect.bottom - dialogRect.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
