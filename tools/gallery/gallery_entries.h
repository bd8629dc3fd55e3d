// The gallery's table: one entry per control (a class may have several, one
// for each look worth showing), with how to set it up and how to bring it
// into its pressed, latched or active state.
#pragma once

#include <windows.h>

#include <vector>

struct Artwork {
    HMODULE module = nullptr;            // holds the strips and bitmaps
    HBITMAP galleryBackground = nullptr; // the skin the controls are created on
};

struct GalleryEntry {
    const char* title;     // what the control serves in the editor
    const char* className; // its window class
    RECT placeInSkin;      // where the editor puts it: its background comes from there
    DWORD style;           // the class's style bits and tab stop
    const char* text;      // window text at creation
    void (*setUp)(HWND control, const Artwork& artwork);
    // Brings the control into its pressed, latched or active look; none when
    // the class has no such state.
    void (*activate)(HWND control);
    // Ends what activate started once the look is recorded (a drag); may be
    // none.
    void (*deactivate)(HWND control);
};

const std::vector<GalleryEntry>& galleryEntries();
