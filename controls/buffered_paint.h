// The double-buffered painting every control follows: an off-screen bitmap of
// the client's size, the skin that lies under the control as its background,
// the control's content, one copy to the window.
#pragma once

#include "controls/kept_painting.h"
#include "controls/paint_scratch.h"

#include <windows.h>

#include <optional>

// Copies the part of the skin under `area` (client coordinates of `window`)
// into `dc` at the same place. The skin is the panel as its parent shows it,
// so the offset is the window's position in its parent. Skipped when the
// skin is nullptr or no context can be made.
void copySkinBehind(HDC dc, HWND window, HBITMAP skin, const RECT& area);

// One painting. The constructor borrows a memory context and bitmap of (at
// least) the client's size, black as a new bitmap is, and copies the skin
// behind the window into it (none when skin is nullptr); the content is drawn
// into dc(); the destructor copies the client's part of the result to
// `target` at its origin (the window's own context when target is nullptr, as
// for the paint message and direct repaints; the given context for
// print-client requests) and gives everything back.
class BufferedPaint {
public:
    BufferedPaint(HWND window, HBITMAP skin, HDC target = nullptr);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    // The memory context to draw into; nullptr when it could not be made, and
    // then nothing is drawn or copied.
    HDC dc() const { return memory; }
    const RECT& client() const { return clientRect; }
    int width() const { return clientRect.right; }
    int height() const { return clientRect.bottom; }

    // For a painting that depends on the one before it, so that painting
    // again would not draw the same: it is then not kept for reuse.
    void doNotKeep() { keepInto = nullptr; }

private:
    HWND window;
    HDC target;
    bool ownTarget;
    RECT clientRect = {};
    std::optional<ScratchSurface> buffer; // borrowed once the client's size is known
    HDC memory = nullptr;
    KeptPainting* keepInto;
};
