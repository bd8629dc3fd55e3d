// What the editor keeps across its openings, in the plug-in instance: the
// A/B compare, Undo and the current preset. Not parameters: neither
// automated nor stored in the program. Used on the editor's thread only.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

struct EditorMemory {
    std::int32_t abSlot = 0;                   // 0: setting A is current, 1: setting B
    std::int32_t otherValues[kNumParams] = {}; // the compare setting that is not current
    std::int32_t undoValues[kNumParams] = {};  // what Undo brings back
    int presetId = -1;                         // the current preset, -1 for none
};
