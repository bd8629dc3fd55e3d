#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "controls/edit_field.h"
#include "controls/scaled_artwork.h"
#include "controls/skin_bitmap.h"
#include "core/edit_host.h"
#include "core/plugin_core.h"
#include "editor/control_binding.h"
#include "editor/control_ids.h"
#include "editor/control_records.h"
#include "editor/display_size.h"
#include "editor/editor_size_choice.h"
#include "editor/module.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

namespace {

constexpr const char* kWindowClass = "ztReverbWindowClass";

// Editor windows open in this module, over all plug-in instances. The window
// classes exist while it is above zero. Changed only on the UI thread.
int editorOpenCount = 0;

bool registerEditorClass()
{
    WNDCLASSA windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = ReverbEditor::windowProc;
    windowClass.hInstance = moduleInstance();
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void initCommonControls()
{
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
}

void unregisterWindowClasses()
{
    UnregisterClassA(kWindowClass, moduleInstance());
    unregisterControlClasses(moduleInstance());
}

// The first opening of any editor in the module registers the classes; an
// opening that fails gives its registration back at once.
bool acquireWindowClasses()
{
    if (editorOpenCount > 0) {
        ++editorOpenCount;
        return true;
    }
    initCommonControls();
    bool registered = registerEditorClass();
    registered = registerControlClasses(moduleInstance()) && registered;
    if (!registered) {
        unregisterWindowClasses();
        return false;
    }
    editorOpenCount = 1;
    return true;
}

void releaseWindowClasses()
{
    if (editorOpenCount > 0 && --editorOpenCount == 0)
        unregisterWindowClasses();
}

// The message with which each kind of control takes the editor's size.
UINT scaleMessageOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return PBM_SETSCALE;
    case ControlKind::Edit:
        return EFM_SETSCALE;
    case ControlKind::Slider:
        return SLM_SETSCALE;
    case ControlKind::FreqDisplay:
        return FDM_SETSCALE;
    case ControlKind::RevTime:
        return RTM_SETSCALE;
    case ControlKind::Meter:
        return MTM_SETSCALE;
    default:
        return 0; // the readouts take the editor's font, the indicators their bitmaps
    }
}

} // namespace

ReverbEditor::ReverbEditor(PluginCore& core, EditHost& host)
    : core(core), host(host), gestures(core, host)
{
}

// A host may close the plug-in with its editor still open; the window would
// then outlive the object its messages go to. Closing ends what the user
// held and touches nothing else of the plug-in.
ReverbEditor::~ReverbEditor()
{
    close();
}

void ReverbEditor::currentSize(int* width, int* height) const
{
    int size = window ? sizePercent : sizeToOpenAt(parentWindow);
    *width = scaledLength(kWindowWidth, size);
    *height = scaledLength(kWindowHeight, size);
}

float ReverbEditor::hostFactor() const
{
    return host.contentScale();
}

int ReverbEditor::sizeToOpenAt(HWND parent) const
{
    return chooseEditorSize({hostFactor(), readChosenEditorSize(), dpiOfWindow(parent)});
}

void ReverbEditor::contentScaleChanged()
{
    if (window) {
        // The host asked for the size: it is drawn at once, and the frame
        // asked to follow.
        HWND parent = GetParent(window);
        HostDpiContext context(parent);
        int size = sizeToOpenAt(parent);
        if (size != sizePercent) {
            applySize(size);
            askHostForSize(size);
        }
    }
}

bool ReverbEditor::hostResizesWindows() const
{
    return host.canResizeEditor();
}

bool ReverbEditor::askHostForSize(int percent)
{
    return host.resizeEditor(scaledLength(kWindowWidth, percent),
                             scaledLength(kWindowHeight, percent));
}

LRESULT CALLBACK ReverbEditor::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* editor = reinterpret_cast<ReverbEditor*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    if (!editor)
        return DefWindowProcA(handle, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message of the window, also when the host destroys its
        // frame before it closes the editor: the handle is stale from here.
        SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
        editor->window = nullptr;
        return DefWindowProcA(handle, message, wParam, lParam);
    }
    // A right-click on the panel's background itself, not on a control.
    if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == handle) {
        POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) { // from the keyboard: at the panel's corner
            at = {0, 0};
            ClientToScreen(handle, &at);
        }
        editor->showSizeMenu(at);
        return 0;
    }
    return editor->handleMessage(message, wParam, lParam);
}

// Hosts do not always pair their requests: an opening may come while the
// editor is open (in the same or another frame), and a closing while it is
// not. Whatever they send, there is at most one editor window, and the
// module-wide count holds only openings that made one.
bool ReverbEditor::open(HWND parent)
{
    if (!parent || !IsWindow(parent))
        return false;
    if (opened) {
        if (window && GetParent(window) == parent)
            return true;
        close(); // and made anew in the new frame
    }
    HostDpiContext context(parent);
    if (!acquireWindowClasses())
        return false;
    sizePercent = sizeToOpenAt(parent);
    window =
        CreateWindowExA(0, kWindowClass, "Window", WS_CHILD | WS_VISIBLE, 0, 0, px(kWindowWidth),
                        px(kWindowHeight), parent, nullptr, moduleInstance(), nullptr);
    if (!window) {
        releaseWindowClasses();
        return false;
    }
    opened = true;
    parentWindow = parent;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    loadGraphics();
    createControls();
    openPresetStore();
    showCurrentValues();
    SetTimer(window, kMeterTimer, kMeterTimerPeriodMs, nullptr);
    firstErase = true;
    return true;
}

void ReverbEditor::showCurrentValues()
{
    readoutShown[0] = readoutShown[1] = false;
    setSliderRanges();
    refreshControls(0);
    refreshMeters();
}

// The window stays (the host's frame, the timer and the preset store keep
// it); its controls and graphics are made anew at the new size.
void ReverbEditor::applySize(int percent)
{
    if (!window || percent == sizePercent)
        return;
    closeEntry();
    while (HWND child = GetWindow(window, GW_CHILD))
        DestroyWindow(child);
    releaseGraphics();
    sizePercent = percent;
    SetWindowPos(window, nullptr, 0, 0, px(kWindowWidth), px(kWindowHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    loadGraphics();
    createControls();
    showCurrentValues();
    InvalidateRect(window, nullptr, TRUE);
}

void ReverbEditor::close()
{
    if (!opened)
        return;
    opened = false;
    // A drag the closing cut short ends its gesture here.
    gestures.releaseAll();
    if (window)
        DestroyWindow(window); // WM_DESTROY releases what the window held
    window = nullptr;
    parentWindow = nullptr;
    releaseWindowClasses();
}

void ReverbEditor::idle()
{
    if (core.takeRefresh())
        update();
}

void ReverbEditor::update()
{
    if (!window)
        return;
    HostDpiContext context(GetParent(window));
    refreshControls(0);
    // A host with a bypass parameter may switch it too.
    SendMessageA(control(ControlId::BypassButton), PBM_SETCHECK, core.isBypassed() ? 1 : 0, 0);
}

void ReverbEditor::setControlValue(int controlId, std::int32_t value)
{
    ::setControlValue(gestures, controlId, value);
}

std::int32_t ReverbEditor::getControlValue(int controlId) const
{
    return ::getControlValue(core, controlId);
}

// The skin, the displays' shadings, the indicator bitmaps and the readout
// font, at the editor's size.
void ReverbEditor::loadGraphics()
{
    HINSTANCE module = moduleInstance();
    skin = loadScaledBitmap(module, ZT_BITMAP_SKIN, sizePercent, &skinPalette);
    HPALETTE unused = nullptr;
    revTimeShade = loadScaledBitmap(module, ZT_BITMAP_REVTIME_SHADE, sizePercent, &unused);
    if (unused)
        DeleteObject(unused);
    unused = nullptr;
    freqShade = loadScaledBitmap(module, ZT_BITMAP_FREQ_SHADE, sizePercent, &unused);
    if (unused)
        DeleteObject(unused);
    const int indicatorIds[3] = {ZT_BITMAP_CLIP_NEVER, ZT_BITMAP_CLIP_HELD, ZT_BITMAP_CLIP_NOW};
    for (int look = 0; look < 3; ++look)
        indicatorBitmaps[look] = LoadBitmapA(
            module, MAKEINTRESOURCEA(scaledResourceId(indicatorIds[look], sizePercent)));
    font = CreateFontA(px(12), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void ReverbEditor::releaseGraphics()
{
    HGDIOBJ owned[] = {skin,
                       revTimeShade,
                       freqShade,
                       skinPalette,
                       indicatorBitmaps[0],
                       indicatorBitmaps[1],
                       indicatorBitmaps[2]};
    for (HGDIOBJ object : owned)
        if (object)
            DeleteObject(object);
    if (font && font != GetStockObject(DEFAULT_GUI_FONT))
        DeleteObject(font);
    skin = revTimeShade = freqShade = nullptr;
    skinPalette = nullptr;
    font = nullptr;
    indicatorBitmaps[0] = indicatorBitmaps[1] = indicatorBitmaps[2] = nullptr;
}

void ReverbEditor::createControls()
{
    HINSTANCE module = moduleInstance();
    auto strip = [&](int id) {
        return reinterpret_cast<WPARAM>(loadScaledStrip(module, id, sizePercent));
    };
    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        const ControlRect rect = scaledRect(record.rect, sizePercent);
        HWND created =
            CreateWindowExA(0, windowClassOf(record.kind),
                            record.kind == ControlKind::Readout ? record.caption : "", record.style,
                            rect.x, rect.y, rect.width, rect.height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(record.id)), module, skin);
        if (UINT scaleMessage = scaleMessageOf(record.kind))
            SendMessageA(created, scaleMessage, static_cast<WPARAM>(sizePercent), 0);
        switch (record.kind) {
        case ControlKind::Button: {
            SendMessageA(created, PBM_SETSTRIPS, strip(record.normalStrip),
                         static_cast<LPARAM>(strip(record.pressedStrip)));
            if (record.command == Command::Bypass)
                SendMessageA(created, PBM_SETCHECK, core.isBypassed() ? 1 : 0, 0);
            const FocusInset& inset = record.focusInset;
            if (inset.left || inset.top || inset.right || inset.bottom) {
                RECT frame = {inset.left, inset.top, inset.right, inset.bottom};
                SendMessageA(created, PBM_SETFOCUSINSET, reinterpret_cast<WPARAM>(&frame), 0);
            }
            SetWindowTextA(created,
                           record.command == Command::CompareToggle
                               ? (core.editorMemory.abSlot ? Caption::SettingB : Caption::SettingA)
                               : record.caption);
            break;
        }
        case ControlKind::Edit:
            SendMessageA(created, WM_SETFONT,
                         reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
            SendMessageA(created, EFM_SETSTRIP, strip(ZT_STRIP_EDIT_FACE), 0);
            break;
        case ControlKind::Slider:
            SendMessageA(created, SLM_SETTICKSTEP, static_cast<WPARAM>(record.tickStep), 0);
            if (record.tickOffset)
                SendMessageA(created, SLM_SETTICKOFFSET, static_cast<WPARAM>(record.tickOffset), 0);
            SendMessageA(created, SLM_SETPAGE, static_cast<WPARAM>(record.page), 0);
            SendMessageA(created, SLM_SETTHUMB, strip(ZT_STRIP_SLIDER_THUMB), 0);
            break;
        case ControlKind::FreqDisplay:
            SendMessageA(created, FDM_SETSHADE, reinterpret_cast<WPARAM>(freqShade), 0);
            break;
        case ControlKind::RevTime:
            SendMessageA(created, RTM_SETSHADE, reinterpret_cast<WPARAM>(revTimeShade), 0);
            break;
        case ControlKind::Meter:
            SendMessageA(created, MTM_SETSTRIPS, strip(ZT_STRIP_METER_UNLIT),
                         static_cast<LPARAM>(strip(ZT_STRIP_METER_LIT)));
            SendMessageA(created, MTM_SETRANGE, static_cast<WPARAM>(-600), 0);
            break;
        case ControlKind::Readout:
            SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
            break;
        case ControlKind::ClipIndicator:
            SendMessageA(created, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(indicatorBitmaps[0]));
            break;
        }
    }
}

// The sliders span their parameters' ranges.
void ReverbEditor::setSliderRanges()
{
    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        if (record.kind == ControlKind::Slider)
            SendMessageA(control(record.id), SLM_SETRANGE,
                         static_cast<WPARAM>(paramRow(record.param).minValue),
                         static_cast<LPARAM>(paramRow(record.param).maxValue));
    }
}

void ReverbEditor::destroyWindowResources()
{
    KillTimer(window, kMeterTimer);
    releaseGraphics();
    closePresetStore();
}
