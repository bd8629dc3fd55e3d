// Small dialogs of the preset library open centred over their owner.
#pragma once

#include <windows.h>

void centreOverOwner(HWND dialog, HWND owner);
