/*
 * Moves whole settings between the live parameters and the two arrays in editorMemory. A swap
 * keeps both sides, so repeating it restores the first state, while a copy overwrites its target.
 * Live values change through setValue alone, which keeps the normalized values in step.
 */
#include "editor/compare_undo.h"

#include "core/plugin_core.h"

namespace {

void swapWith(PluginCore& core, std::int32_t (&stored)[kNumParams])
{
    for (int id = 0; id < kNumParams; ++id) {
        // Read before setValue replaces it: 5 live and 9 stored become 9 live and 5 stored.
        std::int32_t current = core.value(id);
        core.setValue(id, stored[id]);
        stored[id] = current;
    }
}

void copyInto(const PluginCore& core, std::int32_t (&stored)[kNumParams])
{
    for (int id = 0; id < kNumParams; ++id)
        stored[id] = core.value(id);
}

} // namespace

void saveUndo(PluginCore& core)
{
    copyInto(core, core.editorMemory.undoValues);
}

void swapWithUndo(PluginCore& core)
{
    swapWith(core, core.editorMemory.undoValues);
}

void swapWithOther(PluginCore& core)
{
    swapWith(core, core.editorMemory.otherValues);
}

void copyToOther(PluginCore& core)
{
    copyInto(core, core.editorMemory.otherValues);
}

void takeOther(PluginCore& core)
{
    for (int id = 0; id < kNumParams; ++id)
        core.setValue(id, core.editorMemory.otherValues[id]);
}

void reapply(PluginCore& core)
{
    for (int id = 0; id < kNumParams; ++id)
        core.setValue(id, core.value(id));
}
