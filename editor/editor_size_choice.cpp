#include "editor/editor_size_choice.h"

#include "controls/control_scale.h"

int editorSizeOfFactor(float factor)
{
    return ControlScales::nearest(static_cast<double>(factor) * 100.0);
}

int editorSizeOfDpi(int dpi)
{
    return ControlScales::nearest(dpi * 100.0 / 96.0);
}

int chooseEditorSize(const EditorSizeSources& sources)
{
    // Factors that make no size (none, negative, not a number) count as none.
    if (sources.hostFactor > 0.0f && sources.hostFactor < 100.0f)
        return editorSizeOfFactor(sources.hostFactor);
    if (ControlScales::isOffered(sources.userPercent))
        return sources.userPercent;
    return editorSizeOfDpi(sources.displayDpi > 0 ? sources.displayDpi : 96);
}
