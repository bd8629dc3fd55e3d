// The editor's view for a VST 3 host: on Windows an IPlugView around the
// format-neutral editor, elsewhere none.
#pragma once

#include "vst3/view.h"

class ReverbVst3;

// A new view with one reference, or null where the plug-in has no editor.
vst3::IPlugView* createPlugView(ReverbVst3& plugin);
