// Numeric ids of the module's resources, shared by the resource script, the
// controls and the editor. Plain macros, because windres reads this file too.
#ifndef ZT_RESOURCE_IDS_H
#define ZT_RESOURCE_IDS_H

// The artwork of the other editor sizes (125, 150, 175 and 200 %) has the id
// of its 100 % resource plus this step times 1, 2, 3 or 4 (see
// controls/scaled_artwork.h and resources/generated/scaled.rc).
#define ZT_SCALED_ID_STEP 1000

// Bitmaps.
#define ZT_BITMAP_SKIN 102          // the whole panel, 428 x 451, 24 bits
#define ZT_BITMAP_CLIP_NEVER 111    // clip indicator: has not clipped, 12 x 9, 24 bits
#define ZT_BITMAP_CLIP_HELD 112     // clip indicator: has clipped (dim red)
#define ZT_BITMAP_CLIP_NOW 113      // clip indicator: clipping now (bright red)
#define ZT_BITMAP_REVTIME_SHADE 120 // reverb-time display shading, 148 x 84, 8 bits, RLE8
#define ZT_BITMAP_FREQ_SHADE 121    // frequency display shading, 148 x 38, 8 bits
#define ZT_BITMAP_BUTTON_GLYPH 7500 // push-button glyph, 7 x 11, 4 bits, magenta transparent

// Strips: headerless pixels, rows top down, 4 bytes per pixel in the order
// red, green, blue, transparency (0 opaque, 255 only the background shows).
#define ZT_STRIP_EDIT_FACE 122            // 40 x 21
#define ZT_STRIP_SLIDER_THUMB 123         // 29 x 16
#define ZT_STRIP_COMPARE_MENU 124         // 15 x 21
#define ZT_STRIP_COMPARE_MENU_PRESSED 125 // 15 x 21
#define ZT_STRIP_HELP 126                 // 24 x 21
#define ZT_STRIP_HELP_PRESSED 127         // 24 x 21
#define ZT_STRIP_MUTE 128                 // 36 x 21
#define ZT_STRIP_MUTE_PRESSED 129         // 36 x 21
#define ZT_STRIP_BYPASS 130               // 50 x 21
#define ZT_STRIP_BYPASS_PRESSED 131       // 50 x 21
#define ZT_STRIP_COMPARE 132              // 61 x 21
#define ZT_STRIP_COMPARE_PRESSED 133      // 61 x 21
#define ZT_STRIP_WIDE_BUTTON 134          // 76 x 21: Undo, Reset, Presets
#define ZT_STRIP_WIDE_BUTTON_PRESSED 135  // 76 x 21
#define ZT_STRIP_METER_UNLIT 136          // 12 x 144
#define ZT_STRIP_METER_LIT 137            // 12 x 144

// Cursors.
#define ZT_CURSOR_FREQ_BAND 117        // over the band of the frequency display
#define ZT_CURSOR_FREQ_BAND_MOVING 118 // while the band is being moved
#define ZT_CURSOR_REVTIME_EDGE 257     // reverb-time display: move an edge sideways
#define ZT_CURSOR_REVTIME_TOP 258      // reverb-time display: move a block's top up or down

// Icons of the Preset Manager's tree (16 x 16 and 32 x 32 in each).
#define ZT_ICON_PRESET 231
#define ZT_ICON_BANK_OPEN 235
#define ZT_ICON_BANK_CLOSED 236
#define ZT_ICON_PRESET_ROOT 506

#endif
