/*
 * Moves whole parameter settings between the plug-in's current values and its two stored sets,
 * undoValues and otherValues. Swapping twice restores both sides, so one swap serves as undo and
 * redo alike.
 */
#include "editor/compare_undo.h"

#include "shell/reverb_plugin.h"

namespace {

// The current value must be read before it is overwritten, as it becomes the stored one.
void swapWith(ReverbPlugin& plugin, std::int32_t (&stored)[kNumParams])
{
    for (int id = 0; id < kNumParams; ++id) {
        std::int32_t current = plugin.getParameterInt(id);
        plugin.setParameterInt(id, stored[id]);
        stored[id] = current;
    }
}

void copyInto(const ReverbPlugin& plugin, std::int32_t (&stored)[kNumParams])
{
    for (int id = 0; id < kNumParams; ++id)
        stored[id] = plugin.getParameterInt(id);
}

} // namespace

void saveUndo(ReverbPlugin& plugin)
{
    copyInto(plugin, plugin.undoValues);
}

void swapWithUndo(ReverbPlugin& plugin)
{
    swapWith(plugin, plugin.undoValues);
}

void swapWithOther(ReverbPlugin& plugin)
{
    swapWith(plugin, plugin.otherValues);
}

void copyToOther(ReverbPlugin& plugin)
{
    copyInto(plugin, plugin.otherValues);
}

void takeOther(ReverbPlugin& plugin)
{
    for (int id = 0; id < kNumParams; ++id)
        plugin.setParameterInt(id, plugin.otherValues[id]);
}

// Each integer goes back through the setter unchanged; what counts is the setter's work, not the
// value.
void reapply(ReverbPlugin& plugin)
{
    for (int id = 0; id < kNumParams; ++id)
        plugin.setParameterInt(id, plugin.getParameterInt(id));
}
