// The A/B compare and Undo work on whole settings: the 18 integer values in
// ParamId order, kept in the plug-in core so that they survive closing the
// editor. Re-applying reports nothing to the host: it brings back a setting
// the user made or already heard, as one step, rather than play it.
#pragma once

class PluginCore;

void saveUndo(PluginCore& core);
void swapWithUndo(PluginCore& core);
void swapWithOther(PluginCore& core);
void copyToOther(PluginCore& core);
void takeOther(PluginCore& core);
// Sets every parameter again from its integer value, so that the normalized
// values, the dirty flag and the editor refresh follow.
void reapply(PluginCore& core);
