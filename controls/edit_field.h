// The edit fields' in-place text entry, which the editor and the sliders
// need to know about: one entry window at a time in the whole module.
#pragma once

#include <windows.h>

// Opens the in-place entry over `field` (a "zt:Edit" window), holding the
// field's text, all of it selected, with the keyboard focus, its font and
// margin at the field's size (percent). An entry open elsewhere is closed
// first without committing.
void openEntry(HWND field, int percent = 100);

// Destroys the open entry, if any, without committing its text.
void closeEntry();

// Whether an entry is open; the wheel of sliders and fields does nothing
// meanwhile.
bool isEntryOpen();
