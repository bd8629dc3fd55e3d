#include "shell/reverb_plugin.h"

#include "core/value_text.h"
#include "shell/editor_factory.h"

#include <cstring>

ReverbPlugin::ReverbPlugin(vst::AudioMasterCallback audioMaster)
    : AudioEffect(audioMaster, 1, kNumParams)
{
    setNumInputs(2);
    setNumOutputs(2);
    canMono();
    canProcessReplacing();
    setUniqueID(kUniqueId);
    setEditor(createEditor(this));
}

void ReverbPlugin::setParameter(vst::VstInt32 index, float value)
{
    pluginCore.setNormalized(index, value);
}

float ReverbPlugin::getParameter(vst::VstInt32 index)
{
    return pluginCore.normalized(index);
}

void ReverbPlugin::getParameterName(vst::VstInt32 index, char* text)
{
    if (isValidParam(index))
        std::strcpy(text, paramRow(index).name);
}

void ReverbPlugin::getParameterLabel(vst::VstInt32 index, char* label)
{
    if (isValidParam(index))
        std::strcpy(label, paramRow(index).label);
}

void ReverbPlugin::getParameterDisplay(vst::VstInt32 index, char* text)
{
    if (!isValidParam(index))
        return;
    char display[kMaxDisplayText];
    formatDisplay(index, pluginCore.value(index), display);
    std::strcpy(text, display);
}

void ReverbPlugin::setProgram(vst::VstInt32 program)
{
    curProgram = program;
    pluginCore.reapplyNormalized();
}

void ReverbPlugin::setProgramName(char* name)
{
    pluginCore.programName.set(name);
}

void ReverbPlugin::getProgramName(char* name)
{
    std::strcpy(name, pluginCore.programName.text);
}

void ReverbPlugin::setSampleRate(float newSampleRate)
{
    if (pluginCore.setSampleRate(newSampleRate))
        sampleRate = newSampleRate;
}

void ReverbPlugin::suspend()
{
    pluginCore.suspend();
}

void ReverbPlugin::resume()
{
    pluginCore.resume();
}

void ReverbPlugin::process(float** inputs, float** outputs, vst::VstInt32 sampleFrames)
{
    pluginCore.process(inputs, outputs, sampleFrames);
}

void ReverbPlugin::processReplacing(float** inputs, float** outputs, vst::VstInt32 sampleFrames)
{
    pluginCore.processReplacing(inputs, outputs, sampleFrames);
}

vst::VstIntPtr ReverbPlugin::callHost(vst::VstInt32 opcode, vst::VstInt32 index,
                                      vst::VstIntPtr value, void* ptr, float opt)
{
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void ReverbPlugin::beginEdit(int param)
{
    callHost(vst::audioMasterBeginEdit, param, 0, nullptr, 0.0f);
}

void ReverbPlugin::performEdit(int param, float normalized)
{
    callHost(vst::audioMasterAutomate, param, 0, nullptr, normalized);
}

void ReverbPlugin::endEdit(int param)
{
    callHost(vst::audioMasterEndEdit, param, 0, nullptr, 0.0f);
}

bool ReverbPlugin::canResizeEditor()
{
    char capability[] = "sizeWindow";
    return callHost(vst::audioMasterCanDo, 0, 0, capability, 0.0f) == 1;
}

bool ReverbPlugin::resizeEditor(int width, int height)
{
    return callHost(vst::audioMasterSizeWindow, width, height, nullptr, 0.0f) == 1;
}
