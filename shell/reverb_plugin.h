// The VST 2.x plug-in: maps the host's requests onto the plug-in core, and
// the editor's and the presets' requests to the host onto the host callback.
#pragma once

#include "core/edit_host.h"
#include "core/plugin_core.h"
#include "vst/audio_effect.h"

#include <cstdint>

class ReverbPlugin : public vst::AudioEffect, public EditHost {
public:
    static constexpr vst::VstInt32 kUniqueId = vst::fourCharCode('L', 'R', 'v', '3');

    explicit ReverbPlugin(vst::AudioMasterCallback audioMaster);

    // False when construction could not allocate what the plug-in needs; the
    // entry point then reports failure to the host.
    bool isUsable() const { return pluginCore.isUsable(); }

    void setParameter(vst::VstInt32 index, float value) override;
    float getParameter(vst::VstInt32 index) override;
    void process(float** inputs, float** outputs, vst::VstInt32 sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, vst::VstInt32 sampleFrames) override;
    void setProgram(vst::VstInt32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(vst::VstInt32 index, char* label) override;
    void getParameterDisplay(vst::VstInt32 index, char* text) override;
    void getParameterName(vst::VstInt32 index, char* text) override;
    void setSampleRate(float newSampleRate) override;
    void suspend() override;
    void resume() override;

    // What a VST 2.x host asks of an effect beyond the VST 1 set.
    bool canParameterBeAutomated(vst::VstInt32 index) override;
    bool getInputProperties(vst::VstInt32 index, vst::VstPinProperties* properties) override;
    bool getOutputProperties(vst::VstInt32 index, vst::VstPinProperties* properties) override;
    vst::VstInt32 getPlugCategory() override { return vst::kPlugCategRoomFx; }
    bool getEffectName(char* text, int size) override;
    bool getVendorString(char* text, int size) override;
    bool getProductString(char* text, int size) override;
    vst::VstInt32 getVendorVersion() override;
    vst::VstInt32 canDo(const char* capability) override;
    vst::VstInt32 getTailSize() override;
    vst::VstInt32 getVstVersion() override { return 2400; }

    PluginCore& core() { return pluginCore; }
    const PluginCore& core() const { return pluginCore; }
    vst::AudioMasterCallback hostCallback() const { return audioMaster; }

    // The editor's and the presets' requests: automation with the edit
    // gestures, the editor's size, and the content scale a host sent.
    void beginEdit(int param) override;
    void performEdit(int param, float normalized) override;
    void endEdit(int param) override;
    bool canResizeEditor() override;
    bool resizeEditor(int width, int height) override;
    float contentScale() const override { return hostScale; }
    void setContentScale(float factor) { hostScale = factor; }

private:
    vst::VstIntPtr callHost(vst::VstInt32 opcode, vst::VstInt32 index, vst::VstIntPtr value,
                            void* ptr, float opt);

    PluginCore pluginCore;
    float hostScale = 0.0f; // 0 until a host sends its content scale
};
