// Showing values: the refresh groups that write the current parameters into
// the controls, and the meters with their peak readouts.
#include "editor/reverb_editor.h"

#include "controls/control_classes.h"
#include "core/plugin_core.h"
#include "editor/control_records.h"
#include "editor/value_text.h"

#include <cstdio>

namespace {

void setText(HWND control, const char* text)
{
    SetWindowTextA(control, text);
}

// A graph item takes the value in the graph's unit.
void sendGraphItem(HWND graph, const GraphItem& item, std::int32_t graphValue)
{
    // The record is used without a null check, so an item's graphId must belong to a control. The
    // frequency display has a message per item and takes the value in wParam; the other graph
    // takes the item in wParam and the value in lParam.
    const ControlRecord* record = findControl(item.graphId);
    if (record->kind == ControlKind::FreqDisplay)
        SendMessageA(graph, item.item == 0 ? FDM_SETLOWCUT : FDM_SETHIGHCUT,
                     static_cast<WPARAM>(graphValue), 0);
    else
        SendMessageA(graph, RTM_SETITEM, static_cast<WPARAM>(item.item), graphValue);
}

} // namespace

void ReverbEditor::refreshControls(int groupKey)
{
    if (!window)
        return;
    // Key 0 calls this method once for each group; the table must not contain 0, or the recursion
    // would not end.
    if (groupKey == 0) {
        for (int key : kGroupKeysAscending)
            refreshControls(key);
        return;
    }
    // Ids of controls that show no parameter, or that are not their parameter's group key, are
    // passed over.
    const ControlRecord* keyRecord = findControl(groupKey);
    if (!keyRecord || keyRecord->param == kNoParameter || groupKeyOf(keyRecord->param) != groupKey)
        return;
    refreshGroup(keyRecord->param);
}

void ReverbEditor::refreshGroup(int param)
{
    std::int32_t value = core.value(param);
    // The graph, the slider or the button first, the edit field's text last.
    if (const GraphItem* item = graphItemOf(param))
        sendGraphItem(control(item->graphId), *item, paramRow(param).toGraph(value));
    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        if (record.param != param)
            continue;
        if (record.kind == ControlKind::Slider)
            SendMessageA(control(record.id), SLM_SETPOS, static_cast<WPARAM>(value), 1);
        else if (record.kind == ControlKind::Button)
            SendMessageA(control(record.id), PBM_SETCHECK, static_cast<WPARAM>(value), 1);
    }
    // For a switch this is its button, already set in the loop above, so no text is written.
    int field = fieldControlOf(param);
    if (findControl(field)->kind == ControlKind::Edit) {
        char text[16];
        formatFieldText(param, value, text, sizeof text);
        setText(control(field), text);
    }
}

void ReverbEditor::refreshMeters()
{
    if (!window)
        return;
    // Copied before the loops, so the meters work from one set of levels. Each load is atomic by
    // itself; the slots need not come from the same instant.
    float peaks[ReverbEngine::kNumMeters];
    for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot)
        peaks[slot] = core.meters.peakLevels[slot].load(std::memory_order_relaxed);
    core.meters.metersRead.store(1, std::memory_order_relaxed);

    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        if (record.kind == ControlKind::Meter)
            SendMessageA(control(record.id), MTM_SETLEVEL,
                         static_cast<WPARAM>(peakToTenths(peaks[record.meterSlot])), 0);
    }
    // A second loop, because a readout shows maxima held by its meters: in a single loop, a
    // readout recorded ahead of its meters would ask before they had this tick's levels.
    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        if (record.kind == ControlKind::Readout)
            setReadoutText(record);
    }
}

void ReverbEditor::setReadoutText(const ControlRecord& readoutRecord)
{
    // The readout stands over the pair of meters from its first slot on.
    int readout = readoutRecord.meterSlot / 2;
    int maxima[2] = {-9999, -9999};
    for (int index = 0; index < kControlCount; ++index) {
        const ControlRecord& record = kControlRecords[index];
        if (isMeterOfPair(record, readoutRecord.meterSlot)) {
            int side = record.meterSlot - readoutRecord.meterSlot;
            // SendMessageA returns only after the meter has handled the message, so the pointer to
            // the local array is valid throughout. A side without a meter keeps -9999.
            SendMessageA(control(record.id), MTM_GETMAX, reinterpret_cast<WPARAM>(&maxima[side]),
                         0);
        }
    }
    // The maxima change rarely; measuring and setting the same text again at
    // every tick would only cost time.
    if (readoutShown[readout] && maxima[0] == readoutMaxima[readout][0] &&
        maxima[1] == readoutMaxima[readout][1])
        return;
    // The flag lets the first text through even if the stored maxima happen to match.
    readoutShown[readout] = true;
    readoutMaxima[readout][0] = maxima[0];
    readoutMaxima[readout][1] = maxima[1];

    char left[16], right[16];
    formatReadoutValue(maxima[0], left, sizeof left);
    formatReadoutValue(maxima[1], right, sizeof right);

    // Space the two values so that they stand over their meters.
    HDC dc = GetDC(window);
    // Widths depend on the selected font, so the editor's font is selected for measuring and the
    // previous one put back before the context is released.
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE leftSize = {}, rightSize = {};
    GetTextExtentPoint32A(dc, left, lstrlenA(left), &leftSize);
    GetTextExtentPoint32A(dc, right, lstrlenA(right), &rightSize);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    // If px leaves numbers unchanged and the texts are 18 and 14 wide, (47 - 18 - 14) / 3 gives 5
    // blanks. Wide texts can bring this to 0 or below; the minimum of 1 keeps the values apart.
    int blanks = (px(47) - leftSize.cx - rightSize.cx) / px(3);
    if (blanks < 1)
        blanks = 1;

    char text[64];
    std::snprintf(text, sizeof text, "%s%*s%s", left, blanks, "", right);
    setText(control(readoutRecord.id), text);
}
