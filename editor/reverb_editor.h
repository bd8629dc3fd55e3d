// The plug-in's editor: a 428 x 453 child window of the host's frame (at
// 100 %; at 125 to 200 % every length scaled), painted from the skin, holding
// the parameter controls, meters and the top row of buttons. It knows no host
// format: it works on the plug-in core and asks the host for what it needs
// through EditHost. The editor object may live as long as the plug-in; its
// window, controls and GDI objects exist only while the host has it open.
#pragma once

#include "controls/control_scale.h"
#include "editor/edit_gestures.h"

#include <cstdint>
#include <windows.h>

class EditHost;
class PluginCore;
class PresetStore;
struct ControlRecord;

class ReverbEditor {
public:
    static constexpr int kWindowWidth = 428;
    static constexpr int kWindowHeight = 453;
    static constexpr UINT_PTR kMeterTimer = 1;
    static constexpr UINT kMeterTimerPeriodMs = 75;

    ReverbEditor(PluginCore& core, EditHost& host);
    ~ReverbEditor();
    ReverbEditor(const ReverbEditor&) = delete;
    ReverbEditor& operator=(const ReverbEditor&) = delete;

    // The editor's size in pixels at the size it is open at, or would open at.
    void currentSize(int* width, int* height) const;
    // Opens the editor as a child of the host's window; true when it is open.
    bool open(HWND parent);
    void close();
    bool isOpen() const { return opened; }
    // The host's idle time: shows the values that changed since the last.
    void idle();
    // For formats without an idle call: the meter timer takes the refresh.
    void setRefreshOnTimer(bool onTimer) { refreshOnTimer = onTimer; }
    // The host's content scale changed (EditHost::contentScale): an open
    // editor is drawn at the new size at once and the frame asked to follow.
    void contentScaleChanged();
    void update();
    // A user's change through a control, reported inside an edit gesture.
    void setControlValue(int controlId, std::int32_t value);

    std::int32_t getControlValue(int controlId) const;
    // Shows the current values in the controls of one refresh group, or in
    // every group for 0.
    void refreshControls(int groupKey);
    void refreshMeters();
    void showHelp();

    HWND windowHandle() const { return window; }
    // The editor window's procedure: hands each message to handleMessage.
    static LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // The window procedure's body; see editor_events.cpp.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    int sizeToOpenAt(HWND parent) const;
    float hostFactor() const;
    void releaseGraphics();
    // Rebuilds the open editor at another size, in the same window.
    void applySize(int percent);
    bool hostResizesWindows() const;
    // Asks the host for the window's size at `percent`; whether it did it.
    bool askHostForSize(int percent);
    // The right-click menu of the panel's background (editor_size_menu.cpp).
    void showSizeMenu(POINT screen);
    int px(int length) const { return scaledLength(length, sizePercent); }

    void loadGraphics();
    void createControls();
    void showCurrentValues();
    void setSliderRanges();
    void destroyWindowResources();
    void openPresetStore();
    void closePresetStore();

    // Event handling (editor_events.cpp).
    void onTimer();
    LRESULT onEraseBackground(HDC dc);
    void onCommand(int id, int code);
    void onTextEntry(int id);
    void onClick(const ControlRecord& record);
    void resetMaxima(int firstSlot);
    void onCompareMenu();
    void onPresetButton();
    void carryOutPresetCommand(int command);
    void applyPreset(const char* data, std::int32_t version);
    void onReset();
    void setCompareCaption();
    void answerSettingsRequest(char** slot);

    // Showing values (editor_refresh.cpp).
    void refreshGroup(int param);
    void setReadoutText(const ControlRecord& readout);

    HWND control(int id) const { return GetDlgItem(window, id); }

    PluginCore& core;
    EditHost& host;
    EditGestures gestures;
    HWND parentWindow = nullptr;  // the host's window while open
    HWND window = nullptr;        // null also once the host destroyed it before closing
    bool opened = false;          // between a successful open and its close
    bool refreshOnTimer = false;  // the meter timer takes the refresh request
    PresetStore* store = nullptr; // only while the window exists
    HBITMAP skin = nullptr;
    HPALETTE skinPalette = nullptr;
    HBITMAP revTimeShade = nullptr;
    HBITMAP freqShade = nullptr;
    HFONT font = nullptr;
    HBITMAP indicatorBitmaps[3] = {}; // not clipped, has clipped, clipping
    int readoutMaxima[2][2] = {};     // the maxima each readout shows: input, output
    bool readoutShown[2] = {};        // cleared at every opening
    bool firstTick = true;
    bool firstErase = false;
    int sizePercent = ControlScales::kDesign; // while open
};
