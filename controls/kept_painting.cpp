/*
 * Keeps a control's finished painting in a memory bitmap and copies it back while the client size
 * still matches. `KeepingPainting` objects form a stack through `outer`, and `paintingToKeep`
 * answers only for the window of the innermost one, so a nested painting of another window cannot
 * land in the wrong copy.
 */
#include "controls/kept_painting.h"

namespace {

// The painting being kept; the innermost when a painting causes another.
// Painting happens on the user-interface thread only.
KeepingPainting* innermost = nullptr;

} // namespace

KeptPainting::~KeptPainting()
{
    // The bitmap must leave the context before it can be deleted.
    if (dc) {
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    if (bitmap)
        DeleteObject(bitmap);
}

bool KeptPainting::showIn(HWND window, HDC target) const
{
    if (!valid)
        return false;
    RECT client;
    GetClientRect(window, &client);
    if (client.right != width || client.bottom != height)
        return false;
    HDC into = target ? target : GetDC(window);
    if (!into)
        return false;
    BitBlt(into, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    if (!target)
        ReleaseDC(window, into);
    return true;
}

void KeptPainting::keep(HDC source, int sourceWidth, int sourceHeight)
{
    // Cleared first, so that each early return leaves no painting to show.
    valid = false;
    if (!bitmap || width != sourceWidth || height != sourceHeight) {
        HDC screen = GetDC(nullptr);
        HBITMAP made = screen ? CreateCompatibleBitmap(screen, sourceWidth, sourceHeight) : nullptr;
        if (screen)
            ReleaseDC(nullptr, screen);
        if (!made)
            return;
        if (!dc)
            dc = CreateCompatibleDC(nullptr);
        if (!dc) {
            DeleteObject(made);
            return;
        }
        // Selecting the new bitmap frees the old one for deletion. Only the first swap yields the
        // context's own bitmap, which the destructor puts back.
        HGDIOBJ replaced = SelectObject(dc, made);
        if (bitmap)
            DeleteObject(bitmap);
        else
            previous = replaced;
        bitmap = made;
        width = sourceWidth;
        height = sourceHeight;
    }
    valid = BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
}

KeepingPainting::KeepingPainting(HWND window, KeptPainting& kept)
    : outer(innermost), window(window), kept(kept)
{
    innermost = this;
}

KeepingPainting::~KeepingPainting()
{
    innermost = outer;
}

KeptPainting* paintingToKeep(HWND window)
{
    return innermost && innermost->window == window ? &innermost->kept : nullptr;
}
