// What the editor window does with each message: parameter changes from the
// controls, the timer, the top row of buttons, typed entries and painting.
#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "controls/edit_field.h"
#include "controls/paint_scratch.h"
#include "core/plugin_core.h"
#include "editor/clip_indicator.h"
#include "editor/compare_undo.h"
#include "editor/control_binding.h"
#include "editor/control_ids.h"
#include "editor/control_records.h"
#include "editor/value_text.h"
#include "presets/settings_request.h"

#include <cstring>

namespace {

constexpr int kEditChangeCode = 0x300; // EN_CHANGE

// HIWORD yields an unsigned word; the cast to short restores the sign. A high word of 0xFFFF comes
// out as -1, not 65535, so a field can step downwards.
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
        // A drag's changes, or a key or wheel step's one, up to the
        // slider's end of the change.
        int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        // Held before the value is set, so that a drag's changes share one gesture; otherwise each
        // would open and close its own. A control bound to no parameter gives -1, which hold and
        // release ignore.
        gestures.hold(boundParameter(id));
        setControlValue(id, static_cast<std::int32_t>(wParam));
        refreshControls(id);
        return 1;
    }
    case SLN_ENDCHANGE:
        gestures.release(boundParameter(GetDlgCtrlID(reinterpret_cast<HWND>(lParam))));
        return 1;
    case SLN_DBLCLK: {
        // A slider goes back to its parameter's factory value.
        int id = LOWORD(wParam);
        const ControlRecord* record = findControl(id);
        if (record && record->kind == ControlKind::Slider) {
            setControlValue(id, paramRow(record->param).factoryValue);
            refreshControls(id);
        }
        return 1;
    }
    case EFN_STEP: {
        int id = LOWORD(wParam);
        // The sum is not checked here; EditGestures::set limits it to the parameter's range.
        setControlValue(id, getControlValue(id) + highWordSigned(wParam));
        refreshControls(id);
        return 1;
    }
    case EFN_BEGINCHANGE:
        // A field's drag, or a typed entry with its step 0, up to its end.
        gestures.hold(boundParameter(LOWORD(wParam)));
        return 1;
    case EFN_ENDCHANGE:
        gestures.release(boundParameter(LOWORD(wParam)));
        return 1;
    case FDN_CHANGED:
    case RTN_CHANGED: {
        // The graph posts its item's value in the graph's unit.
        int graphId = message == FDN_CHANGED ? ControlId::FreqDisplay : ControlId::RevTimeDisplay;
        // The high word of wParam picks the item and lParam carries its value; an unknown item is
        // ignored. The gesture opened here stays open until the graph reports the end of the drag.
        if (const GraphItem* item = findGraphItem(graphId, highWordSigned(wParam))) {
            int id = fieldControlOf(item->param);
            gestures.hold(item->param);
            setControlValue(id, paramRow(item->param).fromGraph(static_cast<int>(lParam)));
            refreshControls(id);
        }
        break;
    }
    case FDN_ENDDRAG:
    case RTN_ENDDRAG: {
        int graphId = message == FDN_ENDDRAG ? ControlId::FreqDisplay : ControlId::RevTimeDisplay;
        // The end of a drag counts for the whole graph: each parameter it shows is released, and
        // release skips those not held.
        for (int param = 0; param < kNumParams; ++param) {
            const GraphItem* item = graphItemOf(param);
            if (item && item->graphId == graphId)
                gestures.release(param);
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
    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        if (record.kind != ControlKind::ClipIndicator)
            continue;
        // Uninitialised until the call below, and read only when tickClipIndicator returns true;
        // otherwise no image is sent.
        ClipLook look;
        if (tickClipIndicator(core.meters.clipCounters[record.meterSlot],
                              core.meters.shownClipStates[record.meterSlot], look))
            SendMessageA(control(record.id), STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(indicatorBitmaps[static_cast<int>(look)]));
    }

    // Later ticks skip this block. Focus moves to the input slider only if Bypass has it; focus
    // held elsewhere, such as in a window of the host, stays where it is.
    if (firstTick) {
        firstTick = false;
        saveUndo(core);
        copyToOther(core);
        if (GetFocus() == control(ControlId::BypassButton))
            SetFocus(control(ControlId::InputSlider));
    }
    if (refreshOnTimer)
        idle();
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
    // Nonzero tells Windows that the background is dealt with, so it does not ask for another
    // erase; this is returned without a skin as well.
    return 1;
}

// Sorts WM_COMMAND by its notification code; ids without a record are dropped. The preset button
// acts when pressed, and its click does nothing in onClick.
void ReverbEditor::onCommand(int id, int code)
{
    const ControlRecord* record = findControl(id);
    if (!record)
        return;
    if (code == kEditChangeCode)
        onTextEntry(id);
    else if (code == PBN_PRESSED && record->command == Command::PresetMenu)
        onPresetButton();
    else if (code == PBN_CLICKED)
        onClick(*record);
}

void ReverbEditor::onTextEntry(int id)
{
    char text[30] = {};
    // At most 29 characters are taken and the rest is cut off. Text that does not parse leaves the
    // value alone and the field unrefreshed, so the entry is not rewritten.
    GetWindowTextA(control(id), text, sizeof text);
    std::int32_t value;
    if (!parseEntryText(id, text, &value))
        return;
    setControlValue(id, value);
    refreshControls(id);
}

void ReverbEditor::onClick(const ControlRecord& record)
{
    // A parameter's button switches it.
    if (record.kind == ControlKind::Button && record.param != kNoParameter) {
        setControlValue(record.id, getControlValue(record.id) == 0 ? 1 : 0);
        return;
    }
    switch (record.command) {
    case Command::Bypass:
        core.setBypassed(!core.isBypassed());
        SendMessageA(control(record.id), PBM_SETCHECK, core.isBypassed() ? 1 : 0, 0);
        break;
    case Command::Undo:
        swapWithUndo(core);
        reapply(core);
        refreshControls(0);
        break;
    case Command::CompareToggle:
        // 1 minus the slot flips between 0 (A) and 1 (B). The refresh comes last because it reads
        // the values from the core, which must already hold the swapped setting.
        core.editorMemory.abSlot = 1 - core.editorMemory.abSlot;
        swapWithOther(core);
        reapply(core);
        setCompareCaption();
        refreshControls(0);
        break;
    case Command::CompareMenu:
        onCompareMenu();
        break;
    case Command::Reset:
        onReset();
        break;
    case Command::Help:
        showHelp();
        break;
    case Command::ResetMaxima:
        resetMaxima(record.meterSlot);
        refreshMeters();
        break;
    case Command::ClearClips: {
        // Either indicator of a pair clears both counters.
        int first = record.meterSlot - record.meterSlot % 2;
        // The slot was rounded down to the first of its pair: 3 - 3 % 2 = 2, so counters 2 and 3
        // are cleared. The images follow at the next tick, when onTimer looks at the counters.
        core.meters.clipCounters[first] = 0;
        core.meters.clipCounters[first + 1] = 0;
        break;
    }
    case Command::PresetMenu: // acts when pressed, not when clicked
    case Command::None:
        break;
    }
}

// The maxima are kept by the meter controls, so they are reset by message; setReadoutText fetches
// them again with MTM_GETMAX.
void ReverbEditor::resetMaxima(int firstSlot)
{
    for (int index = 0; index < kControlCount; ++index)
        if (isMeterOfPair(kControlRecords[index], firstSlot))
            SendMessageA(control(kControlRecords[index].id), MTM_RESETMAX, 0, 0);
}

void ReverbEditor::setCompareCaption()
{
    SetWindowTextA(control(ControlId::CompareButton),
                   core.editorMemory.abSlot ? Caption::SettingB : Caption::SettingA);
}

void ReverbEditor::onCompareMenu()
{
    HMENU menu = CreatePopupMenu();
    if (menu) {
        const char* current = core.editorMemory.abSlot ? "B" : "A";
        const char* other = core.editorMemory.abSlot ? "A" : "B";
        char copyText[64], takeText[64];
        // In slot 0 the texts are "Copy A to B" and "Recall B"; in slot 1 the letters trade
        // places.
        wsprintfA(copyText, "Copy %s to %s", current, other);
        wsprintfA(takeText, "Recall %s", other);
        AppendMenuA(menu, MF_STRING, CompareCommand::SelectA, Caption::SettingA);
        AppendMenuA(menu, MF_STRING, CompareCommand::SelectB, Caption::SettingB);
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, CompareCommand::CopyToOther, copyText);
        AppendMenuA(menu, MF_STRING, CompareCommand::TakeOther, takeText);
        // Works by position: slot 0 marks the first entry and slot 1 the second, so the two
        // settings must stay at the top of the menu in this order.
        CheckMenuRadioItem(menu, 0, 2, static_cast<UINT>(core.editorMemory.abSlot), MF_BYPOSITION);

        RECT button;
        GetWindowRect(control(ControlId::CompareButton), &button);
        // TPM_RETURNCMD hands the choice back here instead of sending WM_COMMAND; a dismissed menu
        // gives 0 and ends in the default case.
        int command = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                     button.left + 1, button.bottom - 1, 0, window, nullptr);
        switch (command) {
        case CompareCommand::SelectA:
        case CompareCommand::SelectB: {
            int slot = command == CompareCommand::SelectA ? 0 : 1;
            // Undo is saved even if the chosen setting is already current. The swap is skipped
            // then, as it would bring in the other setting's values under an unchanged slot.
            saveUndo(core);
            if (core.editorMemory.abSlot != slot) {
                core.editorMemory.abSlot = slot;
                swapWithOther(core);
                reapply(core);
            }
            setCompareCaption();
            refreshControls(0);
            break;
        }
        case CompareCommand::CopyToOther:
            copyToOther(core);
            break;
        case CompareCommand::TakeOther:
            saveUndo(core);
            takeOther(core);
            reapply(core);
            refreshControls(0);
            break;
        default:
            break;
        }
        DestroyMenu(menu);
    }
    // Outside the block, so the button comes up again even when no menu could be created.
    SendMessageA(control(ControlId::CompareMenuButton), PBM_RELEASE, 0, 0);
}

void ReverbEditor::onReset()
{
    // The factory values, each reported to the host.
    saveUndo(core);
    // Each parameter goes through its field or button, as a whole gesture unless one is held. A
    // single refresh after the loop shows them all.
    for (int param = 0; param < kNumParams; ++param)
        setControlValue(fieldControlOf(param), paramRow(param).factoryValue);
    refreshControls(0);
}
