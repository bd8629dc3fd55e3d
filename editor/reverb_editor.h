// The plug-in's editor: a 428 x 453 child window of the host's frame (at
// 100 %; at 125 to 200 % every length scaled), painted from the skin, holding
// the parameter controls, meters and the top row of buttons. The editor
// object lives as long as the plug-in; its window, controls and GDI objects
// exist only while the host has the editor open.
#pragma once

#include "controls/control_scale.h"
#include "vst/audio_effect.h"

#include <cstdint>
#include <windows.h>

class ReverbPlugin;
class PresetStore;
struct ControlRecord;

class ReverbEditor : public vst::AEffEditor {
public:
    static constexpr int kWindowWidth = 428;
    static constexpr int kWindowHeight = 453;
    static constexpr UINT_PTR kMeterTimer = 1;
    static constexpr UINT kMeterTimerPeriodMs = 75;

    explicit ReverbEditor(ReverbPlugin* plugin);
    ~ReverbEditor() override;

    // The editor's rectangle at the size it is open at, or would open at.
    vst::VstInt32 getRect(vst::ERect** rect) override;
    vst::VstInt32 open(void* parentWindow) override;
    void close() override;
    void update() override;
    // A host's content scale ('PreS', 'AeCs', the factor in opt): answers 1.
    vst::VstIntPtr vendorSpecific(vst::VstInt32 index, vst::VstIntPtr value, void* ptr,
                                  float opt) override;
    virtual void setControlValue(int controlId, std::int32_t value);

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
    void releaseGraphics();
    // Rebuilds the open editor at another size, in the same window.
    void applySize(int percent);
    bool hostResizesWindows() const;
    // audioMasterSizeWindow with the window's size at `percent`; whether the
    // host did it.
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

    ReverbPlugin* plugin;
    HWND window = nullptr;        // null also once the host destroyed it before closing
    bool isOpen = false;          // between a successful open and its close
    PresetStore* store = nullptr; // only while the window exists
    int savedPresetId = -1;       // the current preset while no store exists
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
    float hostFactor = 0.0f;                  // the host's content scale; 0 when it gave none
    int sizePercent = ControlScales::kDesign; // while open
    vst::ERect rect = {0, 0, kWindowHeight, kWindowWidth};
};
