// Ids of the preset dialogs' templates and of their controls. Plain macros,
// because windres reads this file too.
#ifndef ZT_PRESET_DIALOG_IDS_H
#define ZT_PRESET_DIALOG_IDS_H

#define ZT_DIALOG_PRESET_MANAGER 503
#define ZT_DIALOG_ADD_PRESET 504
#define ZT_DIALOG_RENAME_PRESET 505
#define ZT_DIALOG_NEW_BANK 506
#define ZT_MENU_PRESET_TREE 511

// The Preset Manager's controls; Save is IDOK.
#define ZT_CONTROL_IMPORT 1500
#define ZT_CONTROL_ADD 1501
#define ZT_CONTROL_RENAME 1502
#define ZT_CONTROL_UPDATE 1503
#define ZT_CONTROL_DELETE 1504
#define ZT_CONTROL_PRESET_TREE 1510
#define ZT_CONTROL_EXPORT 1512
#define ZT_CONTROL_CANCEL_CHANGES 1514

// The name dialogs' edit fields.
#define ZT_CONTROL_PRESET_NAME 1511
#define ZT_CONTROL_BANK_NAME 1513

#endif
