/*
 * Connects the C descriptor that a VST host calls to a C++ AudioEffect object and supplies default
 * answers for many requests. The constructor puts the free functions below and the object's own
 * address into the descriptor, and those functions recover the object from it on each call. Audio
 * and parameter calls go straight to the matching method, while other requests pass through
 * dispatcher, which picks a method or the editor by opcode. Requests to the host go through the
 * audioMaster callback, which may be null. effClose deletes the object, so it has to be the host's
 * last call.
 */
#include "vst/audio_effect.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vst {

namespace {

// The C entry points in the descriptor: each recovers the object and forwards
// one call. A descriptor without an object answers neutrally.
AudioEffect* objectOf(AEffect* effect)
{
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

VstIntPtr VST_CALL dispatchEffect(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                  void* ptr, float opt)
{
    AudioEffect* object = objectOf(effect);
    if (!object)
        return 0;
    VstIntPtr result = object->dispatcher(opcode, index, value, ptr, opt);
    // The object is deleted here and not in its own dispatcher, so that no member function is
    // still running on it. The descriptor is part of the object: its pointer has to be cleared
    // before the delete, since writing it afterwards would touch freed memory.
    if (opcode == effClose) {
        effect->object = nullptr;
        delete object;
        return 1;
    }
    return result;
}

void VST_CALL processEffect(AEffect* effect, float** inputs, float** outputs, VstInt32 frames)
{
    // Without an object the output buffers are left as they are, not filled with silence.
    if (AudioEffect* object = objectOf(effect))
        object->process(inputs, outputs, frames);
}

void VST_CALL processReplacingEffect(AEffect* effect, float** inputs, float** outputs,
                                     VstInt32 frames)
{
    if (AudioEffect* object = objectOf(effect))
        object->processReplacing(inputs, outputs, frames);
}

void VST_CALL setParameterEffect(AEffect* effect, VstInt32 index, float value)
{
    if (AudioEffect* object = objectOf(effect))
        object->setParameter(index, value);
}

float VST_CALL getParameterEffect(AEffect* effect, VstInt32 index)
{
    AudioEffect* object = objectOf(effect);
    return object ? object->getParameter(index) : 0.0f;
}

} // namespace

AudioEffect::AudioEffect(AudioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams)
{
    // Whatever is not set below stays zero, among it the flags, the initial delay and the
    // processDoubleReplacing pointer.
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffect;
    cEffect.process = processEffect;
    cEffect.setParameter = setParameterEffect;
    cEffect.getParameter = getParameterEffect;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    // Stored as an AudioEffect pointer, the very type objectOf casts back to; a pointer of another
    // class in the hierarchy could give a wrong address after the trip through void.
    cEffect.object = this;
    cEffect.uniqueID = fourCharCode('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEffect;
}

AudioEffect::~AudioEffect()
{
    // The effect owns the editor it was last given, so that editor must come from new and must not
    // be deleted elsewhere. Deleting null does nothing.
    delete editor;
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    editor = newEditor;
    // The flag follows the pointer, so passing null also withdraws the editor from what the host
    // sees.
    setFlag(effFlagsHasEditor, editor != nullptr);
}

// Changes only the given bits: clearing effFlagsHasEditor (1) in flags of 17 leaves 16, which is
// effFlagsCanReplacing.
void AudioEffect::setFlag(VstInt32 flag, bool state)
{
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

void AudioEffect::setParameter(VstInt32, float) {}

float AudioEffect::getParameter(VstInt32)
{
    return 0.0f;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    // The value is set before the host is told, so a host that reads the parameter back during the
    // callback gets the new one.
    setParameter(index, value);
    if (audioMaster)
        audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::process(float**, float**, VstInt32) {}

void AudioEffect::processReplacing(float**, float**, VstInt32) {}

void AudioEffect::setProgramName(char* name)
{
    if (name)
        *name = 0;
}

void AudioEffect::getProgramName(char* name)
{
    if (name)
        *name = 0;
}

void AudioEffect::getParameterLabel(VstInt32, char* label)
{
    if (label)
        *label = 0;
}

void AudioEffect::getParameterDisplay(VstInt32, char* text)
{
    if (text)
        *text = 0;
}

void AudioEffect::getParameterName(VstInt32, char* text)
{
    if (text)
        *text = 0;
}

VstInt32 AudioEffect::getChunk(void**, bool)
{
    return 0;
}

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool)
{
    return 0;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        // Only shuts the effect down. dispatchEffect deletes the object once this call has
        // returned, so close must not do so itself.
        close();
        return 0;
    case effSetProgram:
        // The range is checked at pointer width, before narrowing to 32 bits: on a 64-bit system
        // 4294967296 would otherwise narrow to program 0.
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text)
            setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text)
            getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text)
            getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text)
            getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text)
            getParameterName(index, text);
        return 0;
    case effGetVu:
        // Scales to a 16-bit range and drops the fraction: a level of 0.5 gives 16383.
        return static_cast<VstIntPtr>(getVu() * 32767.0f);
    case effSetSampleRate:
        // The rate travels in opt as a float, whereas the block size below comes as an integer in
        // value.
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case effEditGetRect:
        // Here ptr is the address of a rectangle pointer for the editor to fill in, so neither it
        // nor the editor may be missing.
        if (!editor || !ptr)
            return 0;
        return editor->getRect(static_cast<ERect**>(ptr));
    case effEditOpen:
        return editor ? editor->open(ptr) : 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    case effIdentify:
        return fourCharCode('N', 'v', 'E', 'f');
    case effVendorSpecific:
        // The only ones this plug-in knows are its editor's (a host's
        // content scale), which hosts send before or after the opening.
        return editor ? editor->vendorSpecific(index, value, ptr, opt) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effGetInputProperties:
        // The condition groups as ptr and the call together, so a null ptr answers 0 without
        // calling the method.
        return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
        return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        // The limit passed along counts the terminator, so a name has at most 31 characters.
        return text && getEffectName(text, kVstMaxEffectNameLen) ? 1 : 0;
    case effGetVendorString:
        return text && getVendorString(text, kVstMaxVendorStrLen) ? 1 : 0;
    case effGetProductString:
        return text && getProductString(text, kVstMaxProductStrLen) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo:
        // The answer is passed on as it is, not reduced to 0 or 1 as in the cases above.
        return text ? canDo(text) : 0;
    case effGetTailSize:
        return getTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effGetChunk:
    case effSetChunk:
        // Programs are not kept as chunks: the host's pointer stays untouched.
        return 0;
    default:
        return 0;
    }
}

VstInt32 AudioEffect::getMasterVersion()
{
    if (!audioMaster)
        return 1;
    VstInt32 version =
        static_cast<VstInt32>(audioMaster(&cEffect, audioMasterVersion, 0, 0, nullptr, 0.0f));
    // A host that answers 0 is treated like a missing callback: both count as version 1.
    return version ? version : 1;
}

VstInt32 AudioEffect::getCurrentUniqueId()
{
    return audioMaster ? static_cast<VstInt32>(
                             audioMaster(&cEffect, audioMasterCurrentId, 0, 0, nullptr, 0.0f))
                       : 0;
}

void AudioEffect::masterIdle()
{
    if (audioMaster)
        audioMaster(&cEffect, audioMasterIdle, 0, 0, nullptr, 0.0f);
}

bool AudioEffect::isInputConnected(VstInt32 input)
{
    // The host answers 0 for a connected pin.
    return audioMaster
               ? audioMaster(&cEffect, audioMasterPinConnected, input, 0, nullptr, 0.0f) == 0
               : true;
}

bool AudioEffect::isOutputConnected(VstInt32 output)
{
    // The value argument of 1 asks about an output pin, where isInputConnected passes 0. Without a
    // callback the pin counts as connected.
    return audioMaster
               ? audioMaster(&cEffect, audioMasterPinConnected, output, 1, nullptr, 0.0f) == 0
               : true;
}

// Takes a linear gain, not decibels: 0.5 gives "-6.02". Zero and negative gains have no logarithm
// and get a fixed text.
void AudioEffect::dB2string(float value, char* text)
{
    if (value <= 0.0f)
        std::snprintf(text, 8, "-oo");
    else
        float2string(20.0f * std::log10(value), text);
}

// Takes a period in samples: 100 samples at 44100 Hz give "441.00". The zero test avoids a
// division by zero.
void AudioEffect::Hz2string(float samples, char* text)
{
    if (samples == 0.0f)
        float2string(0.0f, text);
    else
        float2string(sampleRate / samples, text);
}

// At 44100 Hz, 441 samples give "10.00".
void AudioEffect::ms2string(float samples, char* text)
{
    float2string(samples * 1000.0f / sampleRate, text);
}

// A host may have set a C locale with a decimal comma; the text keeps the
// point whatever the locale.
void AudioEffect::float2string(float value, char* text)
{
    char formatted[32];
    std::snprintf(formatted, sizeof formatted, "%.2f", static_cast<double>(value));
    const char* point = std::localeconv()->decimal_point;
    std::size_t pointLength = point ? std::strlen(point) : 0;
    // An empty separator is ruled out first, because strstr would find it at the very start of the
    // text.
    char* found = pointLength > 0 ? std::strstr(formatted, point) : nullptr;
    if (found && std::strcmp(point, ".") != 0) {
        *found = '.';
        // A locale's separator may be longer than one byte. The rest of the text, terminator
        // included, closes up behind the point; the ranges can overlap, hence memmove.
        std::memmove(found + 1, found + pointLength, std::strlen(found + pointLength) + 1);
    }
    // Seven characters and the terminator fill the 8 bytes of kVstMaxParamStrLen, the least that
    // text must hold. Longer results are cut, not rounded again: "12345.68" becomes "12345.6".
    std::size_t length = std::min<std::size_t>(std::strlen(formatted), 7);
    std::memcpy(text, formatted, length);
    text[length] = '\0';
}

void AudioEffect::long2string(long value, char* text)
{
    // Also limited to 8 bytes with the terminator, so text past the seventh character, a minus
    // sign counted, is dropped.
    std::snprintf(text, 8, "%ld", value);
}

} // namespace vst
