// The module's artwork at each offered size. The artwork at 100 % has the
// ids of resource_ids.h; the one of another size the same id plus
// ZT_SCALED_ID_STEP times the size's place among the offered sizes. The
// skins of the larger sizes are kept compressed.
#pragma once

#include "controls/skin_bitmap.h"

#include <windows.h>

int scaledResourceId(int id, int percent);

// The skin or another bitmap at the size; as loadSkinBitmap.
HBITMAP loadScaledBitmap(HMODULE module, int id, int percent, HPALETTE* palette);

// The strip at the size, or nullptr: a strip of another size would be read
// past its end, so there is no falling back to another size.
Strip loadScaledStrip(HMODULE module, int id, int percent);

// The cursor at the size, else the one of 100 %.
HCURSOR loadScaledCursor(HMODULE module, int id, int percent);
