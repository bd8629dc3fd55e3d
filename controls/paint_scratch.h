// Memory contexts and bitmaps that paintings borrow instead of making their
// own. Making and freeing a context or a bitmap costs far more than drawing a
// small control (under Wine each is a trip through the graphics driver), and
// every control's painting used several, so a full repaint of the editor was
// spent mostly on them. The pool keeps what it made until the last editor of
// the module closes.
//
// A borrowed context starts in the state it had when the pool made it: its
// attributes (colours, modes, selected pen, brush and font, clipping) are
// saved when it is lent and restored when it comes back. Bitmaps are at least
// the size asked for and may be larger; only the asked part is meant. When
// every pooled context is lent (paintings nested deeper than anyone paints),
// a borrower gets a context of its own, freed when it ends.
//
// Like the control classes, the pool is used from the host's user-interface
// thread only.
#pragma once

#include <windows.h>

#include <cstdint>

enum class ScratchKind {
    Plain,  // a memory context with nothing of the pool's selected
    Screen, // a bitmap in the screen's format
    Mono,   // a bitmap of one bit per pixel
    Pixels, // a 32-bit top-down section whose pixels can be reached
};

struct ScratchEntry;

class ScratchSurface {
public:
    ScratchSurface(ScratchKind kind, int width, int height);
    ~ScratchSurface();
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;

    // nullptr when neither the pool nor a context of its own could be had.
    HDC dc() const;
    bool valid() const { return dc() != nullptr; }
    // Pixels only: the first row and the distance between rows in bytes.
    std::uint8_t* pixels() const;
    int stride() const;

private:
    ScratchEntry* entry;
    int savedState = 0;
};

// A borrowed memory context with `bitmap` selected for the borrower's
// lifetime, for drawing from (or into) a bitmap someone else owns.
class SelectedBitmap {
public:
    explicit SelectedBitmap(HBITMAP bitmap);
    ~SelectedBitmap();
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    HDC dc() const { return context.dc(); }
    bool valid() const { return previous != nullptr; }

private:
    ScratchSurface context;
    HGDIOBJ previous = nullptr;
};

// Frees every context and bitmap the pool holds that no painting has
// borrowed. Called when the last user of the control classes leaves, so that
// a host that unloads the module gets every object back.
void releasePaintScratch();
