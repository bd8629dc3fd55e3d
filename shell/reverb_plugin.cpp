#include "shell/reverb_plugin.h"

#include "shell/editor_factory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ReverbPlugin::ReverbPlugin(vst::AudioMasterCallback audioMaster)
    : AudioEffect(audioMaster, 1, kNumParams)
{
    currentProgram = new ReverbProgram;
    params.markDirty();
    bypass = 0;
    abSlot = 0;
    engine.allocateDelayMemory(getSampleRate());
    setProgram(0);

    setNumInputs(2);
    setNumOutputs(2);
    canMono();
    canProcessReplacing();
    setUniqueID(kUniqueId);

    suspend();

    // Compare and undo start from the current values, so using them before
    // the editor's first tick re-applies what is already there.
    for (int id = 0; id < kNumParams; ++id) {
        otherValues[id] = params.intValue(id);
        undoValues[id] = params.intValue(id);
    }

    setEditor(createEditor(this));
}

ReverbPlugin::~ReverbPlugin()
{
    delete currentProgram;
}

void ReverbPlugin::requestEditorRefresh()
{
    if (editor)
        editor->postUpdate();
}

void ReverbPlugin::setParameter(vst::VstInt32 index, float value)
{
    // Hosts are meant to stay inside 0..1; clamping keeps every integer value
    // inside its range, and a NaN leaves the parameter as it was.
    if (isValidParam(index) && !std::isnan(value)) {
        float normalized = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        params.paramValues[index].store(normalized, std::memory_order_relaxed);
        currentProgram->values[index] = normalized;
        params.intValues[index].store(normalizedToInt(index, normalized),
                                      std::memory_order_relaxed);
    }
    params.markDirty();
    requestEditorRefresh();
}

float ReverbPlugin::getParameter(vst::VstInt32 index)
{
    return isValidParam(index) ? params.normalizedValue(index) : 0.0f;
}

void ReverbPlugin::setParameterInt(int index, std::int32_t value)
{
    if (isValidParam(index)) {
        float normalized = intToNormalized(index, value);
        params.intValues[index].store(value, std::memory_order_relaxed);
        params.paramValues[index].store(normalized, std::memory_order_relaxed);
        currentProgram->values[index] = normalized;
    }
    params.markDirty();
    requestEditorRefresh();
}

std::int32_t ReverbPlugin::getParameterInt(int index) const
{
    return isValidParam(index) ? params.intValue(index) : 0;
}

void ReverbPlugin::setParameterIntAutomated(int index, std::int32_t value)
{
    setParameterInt(index, value);
    float normalized = getParameter(index);
    if (audioMaster)
        audioMaster(&cEffect, vst::audioMasterAutomate, index, 0, nullptr, normalized);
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
    formatDisplay(index, params.intValue(index), display);
    std::strcpy(text, display);
}

void ReverbPlugin::setProgram(vst::VstInt32 program)
{
    curProgram = program;
    for (int id = 0; id < kNumParams; ++id)
        setParameter(id, currentProgram->values[id]);
}

void ReverbPlugin::setProgramName(char* name)
{
    currentProgram->setName(name);
}

void ReverbPlugin::getProgramName(char* name)
{
    std::strcpy(name, currentProgram->name);
}

void ReverbPlugin::setSampleRate(float newSampleRate)
{
    // A rate of zero, below zero or not finite would size the delay memory
    // from nonsense: such a request keeps the previous rate.
    if (!(newSampleRate > 0.0f) || !std::isfinite(newSampleRate))
        return;
    float previous = sampleRate;
    sampleRate = newSampleRate;
    if (!engine.allocateDelayMemory(newSampleRate))
        sampleRate = previous;
}

void ReverbPlugin::suspend()
{
    engine.suspend();
    for (auto& peak : peakLevels)
        peak.store(0.0f, std::memory_order_relaxed);
}

void ReverbPlugin::resume()
{
    params.markDirty();
    for (auto& counter : clipCounters)
        counter.store(0, std::memory_order_relaxed);
}

void ReverbPlugin::process(float** inputs, float** outputs, vst::VstInt32 sampleFrames)
{
    processBlock<true>(inputs, outputs, sampleFrames);
}

void ReverbPlugin::processReplacing(float** inputs, float** outputs, vst::VstInt32 sampleFrames)
{
    processBlock<false>(inputs, outputs, sampleFrames);
}

// Inline into both block entries: the block path stays as short as when the
// engine kept the meter fields itself.
inline void ReverbPlugin::publishMeters(const ReverbEngine::BlockMeters& block)
{
    if (block.passedThrough) {
        for (auto& peak : peakLevels)
            peak.store(0.0f, std::memory_order_relaxed);
        return;
    }
    // The editor raises metersRead after it has read the peaks: a new peak
    // period starts with this block. Taking the flag keeps a raise that lands
    // now for the next block.
    bool startNewPeriod = metersRead.exchange(0, std::memory_order_acq_rel) != 0;
    for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot) {
        float peak = block.peaks[slot];
        if (!startNewPeriod)
            peak = std::max(peak, peakLevels[slot].load(std::memory_order_relaxed));
        peakLevels[slot].store(peak, std::memory_order_relaxed);
        // |sample| > 1.0 for some frame: above 1.0 or below -1.0.
        if (block.peaks[slot] > 1.0f)
            clipCounters[slot].store(kClipHold, std::memory_order_relaxed);
    }
}

template <bool kAccumulate>
void ReverbPlugin::processBlock(float** inputs, float** outputs, vst::VstInt32 frames)
{
    bool bypassed = bypass.load(std::memory_order_relaxed) != 0;
    // A bypassed block leaves a change pending for the first block that
    // reverberates. Taking the flag before reading the values: a change that
    // lands during the update raises it again, and the next block sees it.
    if (!bypassed && params.takeDirty()) {
        std::int32_t values[kNumParams];
        params.snapshotIntValues(values);
        engine.updateCoefficients(values);
    }
    if (kAccumulate)
        publishMeters(engine.process(inputs, outputs, frames, bypassed));
    else
        publishMeters(engine.processReplacing(inputs, outputs, frames, bypassed));
}
