// The last painting of a control, kept so that repainting an unchanged
// control (the editor uncovered, a host redrawing its whole window) is one
// copy instead of drawing it all again.
//
// A control's look follows from its state record, its window text, focus,
// enabled state, size and position, and each of these changes only through
// a message to the control. So the window procedure forgets the kept
// painting at every message other than the painting ones (see
// controlWindowProc), and a kept painting is always what painting anew would
// draw. Paintings made directly by the control's handlers (a press, a key
// step) are not kept: they happen while handling a message that has just
// made the control forget.
#pragma once

#include <windows.h>

class KeptPainting {
public:
    KeptPainting() = default;
    ~KeptPainting();
    KeptPainting(const KeptPainting&) = delete;
    KeptPainting& operator=(const KeptPainting&) = delete;

    // Copies the kept painting to `target` (the window's own context when
    // nullptr); false, drawing nothing, when there is none for the window's
    // current size.
    bool showIn(HWND window, HDC target) const;
    // Keeps a copy of a finished painting of width x height in `source`.
    void keep(HDC source, int width, int height);
    void forget() { valid = false; }

private:
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int width = 0;
    int height = 0;
    bool valid = false;
};

// Marks the painting of `window` made during this object's lifetime as the
// one to keep in `kept`; BufferedPaint hands its finished picture over.
class KeepingPainting {
public:
    KeepingPainting(HWND window, KeptPainting& kept);
    ~KeepingPainting();
    KeepingPainting(const KeepingPainting&) = delete;
    KeepingPainting& operator=(const KeepingPainting&) = delete;

private:
    KeepingPainting* outer;
    HWND window;
    KeptPainting& kept;
    friend KeptPainting* paintingToKeep(HWND window);
};

// Where a painting of `window` now finishing should be kept; nullptr when
// none is being kept.
KeptPainting* paintingToKeep(HWND window);
