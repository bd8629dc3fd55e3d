// The plug-in object: the host's AudioEffect, holding the parameters, the one
// program, the reverb engine, the meter fields and the state the editor keeps
// across openings.
#pragma once

#include "engine/reverb_engine.h"
#include "shell/parameter_state.h"
#include "shell/parameters.h"
#include "shell/reverb_program.h"
#include "vst/audio_effect.h"

#include <atomic>
#include <cstdint>

class ReverbPlugin : public vst::AudioEffect {
public:
    static constexpr vst::VstInt32 kUniqueId = vst::fourCharCode('L', 'R', 'v', '3');

    explicit ReverbPlugin(vst::AudioMasterCallback audioMaster);
    ~ReverbPlugin() override;

    // False when construction could not allocate what the plug-in needs; the
    // entry point then reports failure to the host.
    bool isUsable() const { return engine.hasDelayMemory(); }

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

    // Integer-value access for the editor and the presets.
    void setParameterInt(int index, std::int32_t value);
    std::int32_t getParameterInt(int index) const;
    // Sets the value and reports the new normalized value to the host as
    // automation: the editor's one way of changing a parameter.
    void setParameterIntAutomated(int index, std::int32_t value);

    vst::AudioMasterCallback hostCallback() const { return audioMaster; }
    const ReverbProgram& program() const { return *currentProgram; }
    ParameterState& parameters() { return params; }
    ReverbEngine& reverbEngine() { return engine; }

    // Metering, shared with the editor; each field one lock-free word,
    // indexed by ReverbEngine::MeterSlot. Processing writes the peaks and
    // sets a counter to kClipHold on a clipped sample; the editor reads the
    // peaks, raises metersRead to start a new peak period, counts the
    // counters down and keeps their last shown states.
    static constexpr std::int32_t kClipHold = 6;
    std::atomic<float> peakLevels[ReverbEngine::kNumMeters] = {};
    std::atomic<std::int32_t> metersRead{0};
    std::atomic<std::int32_t> clipCounters[ReverbEngine::kNumMeters] = {};
    std::atomic<std::int32_t> shownClipStates[ReverbEngine::kNumMeters] = {};

    // Editor-side state that outlives the editor window. Not parameters:
    // neither automated nor stored in the program.
    std::atomic<std::int32_t> bypass{0};
    std::int32_t abSlot = 0;                   // 0: setting A is current, 1: setting B
    std::int32_t otherValues[kNumParams] = {}; // the compare setting that is not current
    std::int32_t undoValues[kNumParams] = {};  // what Undo brings back

private:
    void requestEditorRefresh();
    template <bool kAccumulate>
    void processBlock(float** inputs, float** outputs, vst::VstInt32 frames);
    void publishMeters(const ReverbEngine::BlockMeters& block);

    ParameterState params;
    ReverbProgram* currentProgram = nullptr;
    ReverbEngine engine;
};

static_assert(std::atomic<float>::is_always_lock_free, "meter words must be lock-free");
