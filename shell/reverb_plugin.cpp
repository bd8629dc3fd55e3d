/*
 * Passes the host's calls on to the plug-in core, which holds the parameter values, the program
 * name and the audio processing, and carries edits and size requests back through the host
 * callback. Indices are checked here before the parameter table is read for a name, label or
 * display, while setParameter and getParameter hand theirs to the core as they come. Every request
 * to the host goes through callHost, which answers 0 when there is no callback. The sample rate is
 * kept twice, in the core and in the base class, and the core decides whether a new one is taken.
 */
#include "shell/reverb_plugin.h"

#include "core/product_info.h"
#include "core/value_text.h"
#include "shell/editor_factory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool copyBounded(const char* from, char* text, int size)
{
    if (size <= 0)
        return false;
    // A text longer than size - 1 characters is cut and still terminated, and the answer stays
    // true.
    std::snprintf(text, static_cast<std::size_t>(size), "%s", from);
    return true;
}

// One stereo pair in each direction: pins 0 and 1, the first flagged as the
// pair's start.
bool describePin(vst::VstInt32 index, const char* direction, vst::VstPinProperties* properties)
{
    if (index < 0 || index > 1)
        return false;
    // Clearing first leaves every field not set below at zero, whatever the host's structure held.
    std::memset(properties, 0, sizeof *properties);
    std::snprintf(properties->label, sizeof properties->label, "%s %s", direction,
                  index == 0 ? "L" : "R");
    // The first letter tells the directions apart: "Input" with index 0 gives "Input L" and "InL",
    // "Output" with index 1 gives "Output R" and "OutR".
    std::snprintf(properties->shortLabel, sizeof properties->shortLabel, "%s%s",
                  direction[0] == 'I' ? "In" : "Out", index == 0 ? "L" : "R");
    properties->flags = vst::kVstPinIsActive | vst::kVstPinUseSpeaker;
    if (index == 0)
        properties->flags |= vst::kVstPinIsStereo;
    properties->arrangementType = vst::kSpeakerArrStereo;
    return true;
}

} // namespace

// The core is a member and so already built when the body runs; createEditor needs that, since the
// editor it makes takes a reference to the core. In a build without an editor it returns null.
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
    // formatDisplay may use up to kMaxDisplayText bytes, so it writes into a local buffer and just
    // the finished text goes to the host.
    char display[kMaxDisplayText];
    formatDisplay(index, pluginCore.value(index), display);
    std::strcpy(text, display);
}

// With a single program there is no other set of values to switch to; the core is asked to apply
// its normalized values again.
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
    // When the core refuses the rate, the base class keeps the old one too, so the two do not
    // drift apart.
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

bool ReverbPlugin::canParameterBeAutomated(vst::VstInt32 index)
{
    return isValidParam(index);
}

bool ReverbPlugin::getInputProperties(vst::VstInt32 index, vst::VstPinProperties* properties)
{
    return describePin(index, "Input", properties);
}

bool ReverbPlugin::getOutputProperties(vst::VstInt32 index, vst::VstPinProperties* properties)
{
    return describePin(index, "Output", properties);
}

bool ReverbPlugin::getEffectName(char* text, int size)
{
    return copyBounded(kProductName, text, size);
}

bool ReverbPlugin::getVendorString(char* text, int size)
{
    return copyBounded(kVendorName, text, size);
}

bool ReverbPlugin::getProductString(char* text, int size)
{
    return copyBounded(kProductName, text, size);
}

vst::VstInt32 ReverbPlugin::getVendorVersion()
{
    return kVersionNumber;
}

// The plug-in is an insert or a send effect; it takes no events, keeps no
// time info and has no bypass of its own for the host to drive (the editor's
// Bypass is the user's), so everything else is "don't know".
vst::VstInt32 ReverbPlugin::canDo(const char* capability)
{
    const char* const kCan[] = {"plugAsChannelInsert", "plugAsSend"};
    for (const char* can : kCan)
        if (std::strcmp(capability, can) == 0)
            return 1;
    return 0;
}

// In frames at the current rate. A host reads 0 as "not known" and 1 as "no
// tail", so a setting without one answers 1.
vst::VstInt32 ReverbPlugin::getTailSize()
{
    // The clamp works in 64 bits before the narrowing: 3000000000 frames become 2147483647 instead
    // of wrapping to a negative number, and 0 becomes 1.
    return static_cast<vst::VstInt32>(
        std::clamp<std::int64_t>(pluginCore.tailFrames(), 1, INT32_MAX));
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

// An edit is a bracket of beginEdit, any number of performEdit calls and endEdit for the same
// parameter, which lets the host record one gesture.
void ReverbPlugin::beginEdit(int param)
{
    callHost(vst::audioMasterBeginEdit, param, 0, nullptr, 0.0f);
}

void ReverbPlugin::performEdit(int param, float normalized)
{
    // This opcode carries the new value in opt, normalized to 0..1, not in display steps.
    callHost(vst::audioMasterAutomate, param, 0, nullptr, normalized);
}

void ReverbPlugin::endEdit(int param)
{
    callHost(vst::audioMasterEndEdit, param, 0, nullptr, 0.0f);
}

bool ReverbPlugin::canResizeEditor()
{
    // The callback takes a non-const void pointer, so the text is a local array and not a string
    // literal.
    char capability[] = "sizeWindow";
    // Only 1 means yes; 0 (don't know, or no callback) and -1 (no) both count as unable.
    return callHost(vst::audioMasterCanDo, 0, 0, capability, 0.0f) == 1;
}

bool ReverbPlugin::resizeEditor(int width, int height)
{
    // The width travels in the index argument and the height in the value argument.
    return callHost(vst::audioMasterSizeWindow, width, height, nullptr, 0.0f) == 1;
}
