/*
 * Lends memory contexts, with or without a bitmap, to painting code for the lifetime of a
 * `ScratchSurface`. The constructor takes an idle pool entry of the right kind, enlarging or
 * opening one if needed, and falls back on an entry of its own when the pool gives none; the
 * destructor returns or frees it. The pool has no lock, so borrowing belongs on one thread.
 * Bitmaps are not cleared between borrowers and may be larger than asked.
 */
#include "controls/paint_scratch.h"

#include <algorithm>
#include <new>

struct ScratchEntry {
    ScratchKind kind = ScratchKind::Plain;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;   // the pool's bitmap, selected into dc
    HGDIOBJ original = nullptr; // the context's own bitmap, put back before freeing
    int width = 0;
    int height = 0;
    std::uint8_t* bits = nullptr;
    bool lent = false;
    bool pooled = false; // a context of its own for one borrower otherwise
};

namespace {

// Enough for the deepest painting: a buffered control blending a strip while
// drawing a keyed bitmap uses five at once.
constexpr int kPoolSize = 16;
ScratchEntry pool[kPoolSize];

HBITMAP makeBitmap(ScratchKind kind, int width, int height, std::uint8_t** bits)
{
    *bits = nullptr;
    switch (kind) {
    case ScratchKind::Screen: {
        // The screen's context is used because a new memory context holds a monochrome bitmap, and
        // a bitmap compatible with that would be monochrome too.
        HDC screen = GetDC(nullptr);
        if (!screen)
            return nullptr;
        HBITMAP made = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        return made;
    }
    case ScratchKind::Mono:
        return CreateBitmap(width, height, 1, 1, nullptr);
    case ScratchKind::Pixels: {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* section = nullptr;
        HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &section, nullptr, 0);
        *bits = static_cast<std::uint8_t*>(section);
        return made;
    }
    case ScratchKind::Plain:
        break;
    }
    return nullptr;
}

// Gives the entry a bitmap of at least width x height, keeping the larger of
// the old and the asked size in each direction so that controls of different
// shapes stop causing new bitmaps after the first of each.
bool fit(ScratchEntry& entry, int width, int height)
{
    if (entry.kind == ScratchKind::Plain)
        return true;
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (entry.bitmap && entry.width >= width && entry.height >= height)
        return true;
    // An entry of 200 x 20 asked for 50 x 300 becomes 200 x 300.
    width = std::max(width, entry.width);
    height = std::max(height, entry.height);
    std::uint8_t* bits = nullptr;
    HBITMAP made = makeBitmap(entry.kind, width, height, &bits);
    if (!made)
        return false;
    // The old bitmap is let go only once the new one exists, so a failure above leaves the entry
    // usable at its old size.
    HGDIOBJ replaced = SelectObject(entry.dc, made);
    if (entry.bitmap)
        DeleteObject(entry.bitmap);
    else
        entry.original = replaced;
    entry.bitmap = made;
    entry.bits = bits;
    entry.width = width;
    entry.height = height;
    return true;
}

// Resets the entry to its defaults, so it counts as unused again; on an entry that was never
// opened it does nothing.
void destroy(ScratchEntry& entry)
{
    if (entry.dc) {
        if (entry.bitmap)
            SelectObject(entry.dc, entry.original);
        DeleteDC(entry.dc);
    }
    if (entry.bitmap)
        DeleteObject(entry.bitmap);
    entry = ScratchEntry();
}

bool open(ScratchEntry& entry, ScratchKind kind, int width, int height)
{
    entry.kind = kind;
    entry.dc = CreateCompatibleDC(nullptr);
    if (entry.dc && fit(entry, width, height))
        return true;
    destroy(entry);
    return false;
}

// Prefers an idle entry that already fits, then enlarges the first idle one of the kind, and only
// then opens an unused slot. The caller marks the result as lent.
ScratchEntry* lendFromPool(ScratchKind kind, int width, int height)
{
    ScratchEntry* sameKind = nullptr;
    ScratchEntry* unused = nullptr;
    for (ScratchEntry& entry : pool) {
        if (entry.lent)
            continue;
        if (!entry.dc) {
            unused = unused ? unused : &entry;
            continue;
        }
        if (entry.kind != kind)
            continue;
        if (kind == ScratchKind::Plain || (entry.width >= width && entry.height >= height))
            return &entry;
        sameKind = sameKind ? sameKind : &entry;
    }
    if (sameKind && fit(*sameKind, width, height))
        return sameKind;
    if (unused && open(*unused, kind, width, height)) {
        unused->pooled = true;
        return unused;
    }
    return nullptr;
}

// `pooled` stays false here, which tells the destructor of `ScratchSurface` to free the entry.
ScratchEntry* makeOwn(ScratchKind kind, int width, int height)
{
    ScratchEntry* own = new (std::nothrow) ScratchEntry;
    if (own && !open(*own, kind, width, height)) {
        delete own;
        return nullptr;
    }
    return own;
}

} // namespace

ScratchSurface::ScratchSurface(ScratchKind kind, int width, int height)
    : entry(lendFromPool(kind, width, height))
{
    if (entry) {
        entry->lent = true;
        // The saved state lets the destructor undo what the borrower selected or set, so the next
        // one finds the context as it was.
        savedState = SaveDC(entry->dc);
    } else {
        entry = makeOwn(kind, width, height);
    }
}

ScratchSurface::~ScratchSurface()
{
    if (!entry)
        return;
    if (!entry->pooled) {
        destroy(*entry);
        delete entry;
        return;
    }
    if (savedState)
        RestoreDC(entry->dc, savedState);
    entry->lent = false;
}

HDC ScratchSurface::dc() const
{
    return entry ? entry->dc : nullptr;
}

std::uint8_t* ScratchSurface::pixels() const
{
    return entry ? entry->bits : nullptr;
}

// Rows are as wide as the entry's bitmap, not as the width asked for: 50 pixels borrowed from a
// bitmap 200 wide still step by 800 bytes. Four bytes per pixel holds for the `Pixels` kind.
int ScratchSurface::stride() const
{
    return entry ? entry->width * 4 : 0;
}

SelectedBitmap::SelectedBitmap(HBITMAP bitmap) : context(ScratchKind::Plain, 0, 0)
{
    if (bitmap && context.dc())
        previous = SelectObject(context.dc(), bitmap);
}

// This runs before the `context` member is destroyed, so the caller's bitmap is out of the context
// before that goes back to the pool.
SelectedBitmap::~SelectedBitmap()
{
    if (previous)
        SelectObject(context.dc(), previous);
}

// Entries still lent are skipped, since their borrowers go on using the context; they stay in the
// pool once returned.
void releasePaintScratch()
{
    for (ScratchEntry& entry : pool) {
        if (!entry.lent)
            destroy(entry);
    }
}
