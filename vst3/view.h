// The VST 3 binary interface: IPlugView (the editor's window in the host's
// frame), IPlugFrame (the host's side of it) and
// IPlugViewContentScaleSupport (the host's scale factor for the view).
#pragma once

#include "vst3/base.h"

namespace vst3 {

// Holds edges, not a size, so a resize must move right or bottom: {10, 20, 110, 70} is 100 wide
// and 50 high. Nothing here stops right from lying left of left, which gives a negative width.
struct ViewRect {
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;

    int32 width() const { return right - left; }
    int32 height() const { return bottom - top; }
};

// Host and plug-in pass this struct by pointer across the binary boundary, so it must stay four
// int32 with no padding.
static_assert(sizeof(ViewRect) == 16, "ViewRect layout");

// The view compares these by their text, since a host passes a string of its own at another
// address.
constexpr const char* kPlatformTypeHWND = "HWND";
constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

class IPlugFrame;

class IPlugView : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

    // The order of these virtual functions is the binary layout that hosts call through. Adding,
    // removing or swapping one shifts the slots after it.
    virtual tresult VST3_CALL isPlatformTypeSupported(FIDString type) = 0;
    virtual tresult VST3_CALL attached(void* parent, FIDString type) = 0;
    virtual tresult VST3_CALL removed() = 0;
    virtual tresult VST3_CALL onWheel(float distance) = 0;
    virtual tresult VST3_CALL onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult VST3_CALL onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult VST3_CALL getSize(ViewRect* size) = 0;
    virtual tresult VST3_CALL onSize(ViewRect* newSize) = 0;
    virtual tresult VST3_CALL onFocus(TBool state) = 0;
    virtual tresult VST3_CALL setFrame(IPlugFrame* frame) = 0;
    virtual tresult VST3_CALL canResize() = 0;
    virtual tresult VST3_CALL checkSizeConstraint(ViewRect* rect) = 0;

protected:
    // Protected and not virtual: outside code can't delete through the interface, and the
    // destructor takes no slot in the function table. Lifetime goes through release.
    ~IPlugView() = default;
};

class IPlugFrame : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

    virtual tresult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) = 0;

protected:
    ~IPlugFrame() = default;
};

class IPlugViewContentScaleSupport : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

    using ScaleFactor = float;
    virtual tresult VST3_CALL setContentScaleFactor(ScaleFactor factor) = 0;

protected:
    ~IPlugViewContentScaleSupport() = default;
};

} // namespace vst3
