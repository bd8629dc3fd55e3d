#include "editor/reverb_editor.h"

#include "shell/editor_factory.h"
#include "shell/reverb_plugin.h"

namespace {
vst::ERect editorRect = {0, 0, ReverbEditor::kHeight, ReverbEditor::kWidth};
}

vst::AEffEditor* createEditor(ReverbPlugin* plugin)
{
    return new ReverbEditor(plugin);
}

ReverbEditor::ReverbEditor(ReverbPlugin* plugin) : AEffEditor(plugin), plugin(plugin) {}

vst::VstInt32 ReverbEditor::getRect(vst::ERect** rect)
{
    *rect = &editorRect;
    return 1;
}

vst::VstInt32 ReverbEditor::open(void* parentWindow)
{
    AEffEditor::open(parentWindow);
    return 1;
}

void ReverbEditor::close()
{
    AEffEditor::close();
}
