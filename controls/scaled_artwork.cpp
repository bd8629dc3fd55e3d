#include "controls/scaled_artwork.h"

#include "controls/control_scale.h"
#include "resources/resource_ids.h"

int scaledResourceId(int id, int percent)
{
    int index = ControlScales::indexOf(percent);
    return index <= 0 ? id : id + ZT_SCALED_ID_STEP * index;
}

HBITMAP loadScaledBitmap(HMODULE module, int id, int percent, HPALETTE* palette)
{
    int scaled = scaledResourceId(id, percent);
    if (scaled == id)
        return loadSkinBitmap(module, id, palette);
    HBITMAP bitmap = loadSkinBitmap(module, scaled, palette);
    return bitmap ? bitmap : loadCompressedBitmap(module, scaled, palette);
}

Strip loadScaledStrip(HMODULE module, int id, int percent)
{
    return loadStrip(module, scaledResourceId(id, percent));
}

// Loaded at the size it was drawn at: LoadCursor would bring every cursor to
// the system's default size. Shared, so the system keeps one copy of each.
HCURSOR loadScaledCursor(HMODULE module, int id, int percent)
{
    int scaled = scaledResourceId(id, percent);
    HANDLE cursor =
        scaled == id ? nullptr
                     : LoadImageA(module, MAKEINTRESOURCEA(scaled), IMAGE_CURSOR, 0, 0, LR_SHARED);
    return cursor ? static_cast<HCURSOR>(cursor) : LoadCursorA(module, MAKEINTRESOURCEA(id));
}
