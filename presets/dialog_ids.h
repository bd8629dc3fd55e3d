// Ids of the preset dialogs' templates and of their controls. Plain macros,
// because windres reads this file too.
#ifndef ZT_PRESET_DIALOG_IDS_H
#define ZT_PRESET_DIALOG_IDS_H

#define ZT_DIALOG_ADD_PRESET 504

#define ZT_CONTROL_PRESET_NAME 1511
#define ZT_CONTROL_BANK_NAME 1513

#endif
