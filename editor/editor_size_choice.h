// Which of the offered sizes the editor opens at: the host's content scale
// when it gave one, else the size the user chose, else the display's
// resolution, each rounded to the nearest size offered.
#pragma once

struct EditorSizeSources {
    float hostFactor = 0.0f; // the host's content scale (1.5 for 150 %); 0 when it gave none
    int userPercent = 0;     // the user's choice; 0 to follow the display
    int displayDpi = 96;     // pixels per inch of the host's window
};

int chooseEditorSize(const EditorSizeSources& sources);

// The offered size nearest to a host's factor and to a resolution.
int editorSizeOfFactor(float factor);
int editorSizeOfDpi(int dpi);
