// The editor in a VST 3 host's frame (Windows, "HWND"): the view maps the
// host's window hand-over, size and scale onto ReverbEditor, and the
// editor's requests (gestures, its size menu, the Bypass button) onto the
// component handler and the frame. The editor picks its size among its five
// from the host's content scale; the view keeps to that size.
#include "core/edit_host.h"
#include "editor/reverb_editor.h"
#include "vst3/edit_controller.h"
#include "vst3_plugin/plug_view.h"
#include "vst3_plugin/reverb_vst3.h"

#include <atomic>
#include <cstring>
#include <new>

using namespace vst3;

namespace {

class ReverbPlugView final : public IPlugView,
                             public IPlugViewContentScaleSupport,
                             public EditHost {
public:
    explicit ReverbPlugView(ReverbVst3& plugin) : plugin(plugin), editor(plugin.core(), *this)
    {
        plugin.addRef();
        // A VST 3 host gives no idle time: the editor's own timer shows
        // what changed.
        editor.setRefreshOnTimer(true);
    }

    // FUnknown
    tresult VST3_CALL queryInterface(const TUID iid, void** object) override
    {
        if (!object)
            return kInvalidArgument;
        *object = nullptr;
        if (sameUid(iid, FUnknown::iid) || sameUid(iid, IPlugView::iid))
            *object = static_cast<IPlugView*>(this);
        else if (sameUid(iid, IPlugViewContentScaleSupport::iid))
            *object = static_cast<IPlugViewContentScaleSupport*>(this);
        if (!*object)
            return kNoInterface;
        addRef();
        return kResultOk;
    }
    uint32 VST3_CALL addRef() override
    {
        return references.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    uint32 VST3_CALL release() override
    {
        const uint32 left = references.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

    // IPlugView
    tresult VST3_CALL isPlatformTypeSupported(FIDString type) override
    {
        return type && std::strcmp(type, kPlatformTypeHWND) == 0 ? kResultTrue : kResultFalse;
    }
    tresult VST3_CALL attached(void* parent, FIDString type) override
    {
        if (!parent || isPlatformTypeSupported(type) != kResultTrue)
            return kInvalidArgument;
        if (editor.isOpen())
            return kResultFalse;
        return editor.open(static_cast<HWND>(parent)) ? kResultOk : kResultFalse;
    }
    tresult VST3_CALL removed() override
    {
        if (!editor.isOpen())
            return kResultFalse;
        editor.close();
        return kResultOk;
    }
    tresult VST3_CALL onWheel(float) override { return kResultFalse; }
    tresult VST3_CALL onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult VST3_CALL onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult VST3_CALL getSize(ViewRect* size) override
    {
        if (!size)
            return kInvalidArgument;
        *size = currentRect();
        return kResultOk;
    }
    tresult VST3_CALL onSize(ViewRect* newSize) override
    {
        if (!newSize)
            return kInvalidArgument;
        // The editor sizes itself: its current size, or the one it is
        // asking the frame for (hosts call onSize inside resizeView, before
        // the editor has taken the size), and no other.
        const ViewRect size = currentRect();
        const bool current = newSize->width() == size.width() && newSize->height() == size.height();
        const bool asked = newSize->width() == askedWidth && newSize->height() == askedHeight;
        return current || asked ? kResultOk : kResultFalse;
    }
    tresult VST3_CALL onFocus(TBool) override { return kResultOk; }
    tresult VST3_CALL setFrame(IPlugFrame* newFrame) override
    {
        // The host owns its frame and keeps it for the view's life.
        frame = newFrame;
        return kResultOk;
    }
    tresult VST3_CALL canResize() override { return kResultFalse; }
    tresult VST3_CALL checkSizeConstraint(ViewRect* rect) override
    {
        if (!rect)
            return kInvalidArgument;
        const ViewRect size = currentRect();
        rect->right = rect->left + size.width();
        rect->bottom = rect->top + size.height();
        return kResultOk;
    }

    // IPlugViewContentScaleSupport
    tresult VST3_CALL setContentScaleFactor(ScaleFactor factor) override
    {
        if (!(factor > 0.0f))
            return kInvalidArgument;
        scale = factor;
        editor.contentScaleChanged();
        return kResultOk;
    }

    // EditHost
    void beginEdit(int param) override
    {
        plugin.reportEdit(static_cast<ParamID>(param), ReverbVst3::EditStep::Begin);
    }
    void performEdit(int param, float normalized) override
    {
        plugin.reportEdit(static_cast<ParamID>(param), ReverbVst3::EditStep::Perform, normalized);
    }
    void endEdit(int param) override
    {
        plugin.reportEdit(static_cast<ParamID>(param), ReverbVst3::EditStep::End);
    }
    bool canResizeEditor() override { return frame != nullptr; }
    bool resizeEditor(int width, int height) override
    {
        if (!frame)
            return false;
        ViewRect rect{0, 0, width, height};
        askedWidth = width;
        askedHeight = height;
        const bool done = frame->resizeView(this, &rect) == kResultOk;
        askedWidth = askedHeight = -1;
        return done;
    }
    float contentScale() const override { return scale; }
    void bypassSwitched(bool bypassed) override { plugin.reportBypass(bypassed); }

private:
    ~ReverbPlugView()
    {
        if (editor.isOpen())
            editor.close();
        plugin.release();
    }

    ViewRect currentRect() const
    {
        int width = 0, height = 0;
        editor.currentSize(&width, &height);
        return ViewRect{0, 0, width, height};
    }

    std::atomic<uint32> references{1};
    ReverbVst3& plugin;
    ReverbEditor editor;
    IPlugFrame* frame = nullptr;
    float scale = 0.0f;  // 0 until the host gives its factor
    int askedWidth = -1; // the size asked of the frame, while it is asked
    int askedHeight = -1;
};

} // namespace

IPlugView* createPlugView(ReverbVst3& plugin)
{
    return new (std::nothrow) ReverbPlugView(plugin);
}
