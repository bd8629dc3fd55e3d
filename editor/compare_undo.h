// The A/B compare and Undo work on whole settings: the 18 integer values in
// ParamId order, kept in the plug-in object so that they survive closing the
// editor. Re-applying reports nothing to the host.
#pragma once

class ReverbPlugin;

void saveUndo(ReverbPlugin& plugin);
void swapWithUndo(ReverbPlugin& plugin);
void swapWithOther(ReverbPlugin& plugin);
void copyToOther(ReverbPlugin& plugin);
void takeOther(ReverbPlugin& plugin);
// Sets every parameter again from its integer value, so that the normalized
// values, the program, the dirty flag and the editor refresh follow.
void reapply(ReverbPlugin& plugin);
