// The editor as a VST 2.x host sees it: the requests of the editor's opcodes
// mapped onto the format-neutral editor.
#include "editor/reverb_editor.h"
#include "shell/editor_factory.h"
#include "shell/reverb_plugin.h"
#include "vst/audio_effect.h"

namespace {

class VstEditor : public vst::AEffEditor {
public:
    explicit VstEditor(ReverbPlugin* plugin)
        : AEffEditor(plugin), plugin(plugin), editor(plugin->core(), *plugin)
    {
    }

    vst::VstInt32 getRect(vst::ERect** rectangle) override
    {
        int width = 0, height = 0;
        editor.currentSize(&width, &height);
        rect = {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
        *rectangle = &rect;
        return 1;
    }

    vst::VstInt32 open(void* parentWindow) override
    {
        if (!editor.open(static_cast<HWND>(parentWindow)))
            return 0;
        AEffEditor::open(parentWindow);
        return 1;
    }

    void close() override
    {
        editor.close();
        AEffEditor::close();
    }

    void idle() override { editor.idle(); }
    void postUpdate() override { plugin->core().requestRefresh(); }

    // A host's content scale ('PreS', 'AeCs', the factor in opt): answers 1.
    vst::VstIntPtr vendorSpecific(vst::VstInt32 index, vst::VstIntPtr value, void*,
                                  float opt) override
    {
        if (index != vst::kContentScaleIndex || value != vst::kContentScaleValue)
            return 0;
        plugin->setContentScale(opt);
        editor.contentScaleChanged();
        return 1;
    }

private:
    ReverbPlugin* plugin;
    ReverbEditor editor;
    vst::ERect rect = {0, 0, 0, 0};
};

} // namespace

vst::AEffEditor* createEditor(ReverbPlugin* plugin)
{
    return new VstEditor(plugin);
}
