// Which of the offered sizes the editor opens at: the host's content scale
// when it gave one, else the size the user chose, else the display's
// resolution, each rounded to the nearest size offered; and the one rule by
// which the layout follows the size.
#pragma once

#include "controls/control_scale.h"
#include "editor/control_records.h"

struct EditorSizeSources {
    float hostFactor = 0.0f; // the host's content scale (1.5 for 150 %); 0 when it gave none
    int userPercent = 0;     // the user's choice; 0 to follow the display
    int displayDpi = 96;     // pixels per inch of the host's window
};

int chooseEditorSize(const EditorSizeSources& sources);

// The offered size nearest to a host's factor and to a resolution.
int editorSizeOfFactor(float factor);
int editorSizeOfDpi(int dpi);

// A control's rectangle at a size: its width and height each scaled and
// rounded, so that controls of one size stay of one size (and the strips of
// that size fit them all); its left edge scaled and rounded, its bottom edge
// too and the top found from it. Rounding the four edges alike could not
// keep every pair of neighbours meeting: on this panel they meet side by
// side (the split compare button) or stack onto the meters from above (the
// clip lamps), and rounding the left and the bottom edges keeps both.
constexpr ControlRect scaledRect(const ControlRect& rect, int percent)
{
    int height = scaledLength(rect.height, percent);
    return {scaledLength(rect.x, percent), scaledLength(rect.y + rect.height, percent) - height,
            scaledLength(rect.width, percent), height};
}
