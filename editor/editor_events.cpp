// What the editor window does with each message: parameter changes from the
// controls, the timer, the top row of buttons, typed entries and painting.
#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "controls/edit_field.h"
#include "controls/paint_scratch.h"
#include "editor/clip_indicator.h"
#include "editor/compare_undo.h"
#include "editor/control_binding.h"
#include "editor/control_ids.h"
#include "editor/editor_layout.h"
#include "editor/value_text.h"
#include "presets/settings_request.h"
#include "shell/reverb_plugin.h"

#include <cstring>

namespace {

constexpr int kEditChangeCode = 0x300; // EN_CHANGE

// Defaults restored by a double-click on a slider.
bool sliderDefault(int id, std::int32_t* value)
{
    switch (id) {
    case ControlId::InputSlider:
    case ControlId::PredelaySlider:
    case ControlId::DrySlider:
        *value = 0;
        return true;
    case ControlId::RoomSizeSlider:
        *value = 50;
        return true;
    case ControlId::DiffusionSlider:
        *value = 100;
        return true;
    case ControlId::ErSlider:
        *value = -35;
        return true;
    case ControlId::ReverbSlider:
        *value = -120;
        return true;
    default:
        return false;
    }
}

int highWordSigned(WPARAM value)
{
    return static_cast<short>(HIWORD(value));
}

bool hasToolWindowStyle(HWND window)
{
    return window && (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

} // namespace

LRESULT ReverbEditor::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kMeterTimer) {
            onTimer();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return onEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        destroyWindowResources();
        break;
    case WM_LBUTTONDOWN:
        closeEntry();
        break;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        break;
    case SLN_CHANGED: {
        int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        setControlValue(id, static_cast<std::int32_t>(wParam));
        refreshControls(id);
        return 1;
    }
    case SLN_DBLCLK: {
        int id = LOWORD(wParam);
        std::int32_t value;
        if (sliderDefault(id, &value)) {
            setControlValue(id, value);
            refreshControls(id);
        }
        return 1;
    }
    case EFN_STEP: {
        int id = LOWORD(wParam);
        setControlValue(id, getControlValue(id) + highWordSigned(wParam));
        refreshControls(id);
        return 1;
    }
    case FDN_CHANGED: {
        int item = highWordSigned(wParam);
        int value = static_cast<int>(lParam);
        if (item == 0) {
            setControlValue(ControlId::LowCutEdit, value);
            refreshControls(ControlId::LowCutEdit);
        } else if (item == 1) {
            setControlValue(ControlId::HighCutEdit, value / 100);
            refreshControls(ControlId::HighCutEdit);
        }
        break;
    }
    case RTN_CHANGED: {
        static const int itemControls[4] = {ControlId::BassMultiplierEdit, ControlId::CrossoverEdit,
                                            ControlId::DecayEdit, ControlId::HighDampingEdit};
        int item = highWordSigned(wParam);
        int value = static_cast<int>(lParam);
        if (item >= 0 && item <= 3) {
            int id = itemControls[item];
            setControlValue(id, item >= 2 ? value / 100 : value);
            refreshControls(id);
        }
        break;
    }
    case kSettingsRequestMessage:
        answerSettingsRequest(reinterpret_cast<char**>(wParam));
        return kSettingsRequestAnswered;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void ReverbEditor::onTimer()
{
    const int indicatorIds[4] = {ControlId::InputClipLeft, ControlId::InputClipRight,
                                 ControlId::OutputClipLeft, ControlId::OutputClipRight};
    for (int channel = 0; channel < 4; ++channel) {
        ClipLook look;
        if (tickClipIndicator(plugin->clipCounters[channel], plugin->shownClipStates[channel],
                              look))
            SendMessageA(control(indicatorIds[channel]), STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(indicatorBitmaps[static_cast<int>(look)]));
    }

    if (firstTick) {
        firstTick = false;
        saveUndo(*plugin);
        copyToOther(*plugin);
        if (GetFocus() == control(ControlId::BypassButton))
            SetFocus(control(ControlId::InputSlider));
    }
    refreshMeters();
}

LRESULT ReverbEditor::onEraseBackground(HDC dc)
{
    if (firstErase) {
        firstErase = false;
        // Some hosts show the editor in a tool window that does not repaint
        // its children after the first erase.
        HWND parent = GetParent(window);
        HWND grandparent = parent ? GetParent(parent) : nullptr;
        HWND greatGrandparent = grandparent ? GetParent(grandparent) : nullptr;
        if (hasToolWindowStyle(parent) || hasToolWindowStyle(grandparent) ||
            hasToolWindowStyle(greatGrandparent))
            InvalidateRect(window, nullptr, FALSE);
    }
    if (skin) {
        SelectedBitmap skinDc(skin);
        if (skinDc.valid())
            BitBlt(dc, 0, 0, px(kWindowWidth), px(kWindowHeight), skinDc.dc(), 0, 0, SRCCOPY);
    }
    return 1;
}

void ReverbEditor::onCommand(int id, int code)
{
    if (code == kEditChangeCode)
        onTextEntry(id);
    else if (code == PBN_PRESSED && id == ControlId::PresetButton)
        onPresetButton();
    else if (code == PBN_CLICKED)
        onButton(id);
}

void ReverbEditor::onTextEntry(int id)
{
    char text[30] = {};
    GetWindowTextA(control(id), text, sizeof text);
    std::int32_t value;
    if (!parseEntryText(id, text, &value))
        return;
    setControlValue(id, value);
    refreshControls(id);
}

void ReverbEditor::onButton(int id)
{
    switch (id) {
    case ControlId::MuteInputButton:
    case ControlId::MuteDryButton:
    case ControlId::MuteErButton:
    case ControlId::MuteReverbButton:
        setControlValue(id, getControlValue(id) == 0 ? 1 : 0);
        break;
    case ControlId::BypassButton:
        plugin->bypass = 1 - plugin->bypass.load();
        SendMessageA(control(id), PBM_SETCHECK, static_cast<WPARAM>(plugin->bypass.load()), 0);
        break;
    case ControlId::UndoButton:
        swapWithUndo(*plugin);
        reapply(*plugin);
        refreshControls(0);
        break;
    case ControlId::CompareButton:
        plugin->abSlot = 1 - plugin->abSlot;
        swapWithOther(*plugin);
        reapply(*plugin);
        setCompareCaption();
        refreshControls(0);
        break;
    case ControlId::CompareMenuButton:
        onCompareMenu();
        break;
    case ControlId::ResetButton:
        onReset();
        break;
    case ControlId::HelpButton:
        showHelp();
        break;
    case ControlId::InputReadout:
        SendMessageA(control(ControlId::InputMeterLeft), MTM_RESETMAX, 0, 0);
        SendMessageA(control(ControlId::InputMeterRight), MTM_RESETMAX, 0, 0);
        refreshMeters();
        break;
    case ControlId::OutputReadout:
        SendMessageA(control(ControlId::OutputMeterLeft), MTM_RESETMAX, 0, 0);
        SendMessageA(control(ControlId::OutputMeterRight), MTM_RESETMAX, 0, 0);
        refreshMeters();
        break;
    case ControlId::InputClipLeft:
    case ControlId::InputClipRight:
        plugin->clipCounters[0] = 0;
        plugin->clipCounters[1] = 0;
        break;
    case ControlId::OutputClipLeft:
    case ControlId::OutputClipRight:
        plugin->clipCounters[2] = 0;
        plugin->clipCounters[3] = 0;
        break;
    default:
        break;
    }
}

void ReverbEditor::setCompareCaption()
{
    SetWindowTextA(control(ControlId::CompareButton),
                   plugin->abSlot ? Caption::SettingB : Caption::SettingA);
}

void ReverbEditor::onCompareMenu()
{
    HMENU menu = CreatePopupMenu();
    if (menu) {
        const char* current = plugin->abSlot ? "B" : "A";
        const char* other = plugin->abSlot ? "A" : "B";
        char copyText[64], takeText[64];
        wsprintfA(copyText, "Copy %s to %s", current, other);
        wsprintfA(takeText, "Recall %s", other);
        AppendMenuA(menu, MF_STRING, CompareCommand::SelectA, Caption::SettingA);
        AppendMenuA(menu, MF_STRING, CompareCommand::SelectB, Caption::SettingB);
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, CompareCommand::CopyToOther, copyText);
        AppendMenuA(menu, MF_STRING, CompareCommand::TakeOther, takeText);
        CheckMenuRadioItem(menu, 0, 2, static_cast<UINT>(plugin->abSlot), MF_BYPOSITION);

        RECT button;
        GetWindowRect(control(ControlId::CompareButton), &button);
        int command = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                     button.left + 1, button.bottom - 1, 0, window, nullptr);
        switch (command) {
        case CompareCommand::SelectA:
        case CompareCommand::SelectB: {
            int slot = command == CompareCommand::SelectA ? 0 : 1;
            saveUndo(*plugin);
            if (plugin->abSlot != slot) {
                plugin->abSlot = slot;
                swapWithOther(*plugin);
                reapply(*plugin);
            }
            setCompareCaption();
            refreshControls(0);
            break;
        }
        case CompareCommand::CopyToOther:
            copyToOther(*plugin);
            break;
        case CompareCommand::TakeOther:
            saveUndo(*plugin);
            takeOther(*plugin);
            reapply(*plugin);
            refreshControls(0);
            break;
        default:
            break;
        }
        DestroyMenu(menu);
    }
    SendMessageA(control(ControlId::CompareMenuButton), PBM_RELEASE, 0, 0);
}

void ReverbEditor::onReset()
{
    // The factory values, each reported to the host.
    static const std::int32_t factory[kNumParams] = {0,  75, 40,  0,    50,  100, 10, 500, 15,
                                                     40, 0,  -35, -120, 100, 0,   0,  0,   0};
    saveUndo(*plugin);
    applySetting(factory);
}

void ReverbEditor::applySetting(const std::int32_t* values)
{
    for (int param = 0; param < kNumParams; ++param)
        setControlValue(kParameterControls[param], values[param]);
    refreshControls(0);
}
