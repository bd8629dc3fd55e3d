// The plug-in creates its editor through this seam, so that the shell needs no
// window-system header. Builds without an editor return null, which leaves the
// descriptor's editor flag clear.
#pragma once

namespace vst {
class AEffEditor;
}
class ReverbPlugin;

vst::AEffEditor* createEditor(ReverbPlugin* plugin);
