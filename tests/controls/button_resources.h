// Resource ids of the push button tests' bitmaps (button_resources.rc).
#pragma once

#define kTestGlyph 7500 // the button's glyph id, as the module's own
#define kTestIcon 7600
