// The reverb engine: delay memory, coefficients, filter states and metering.
// Portable C++: no window-system header.
#pragma once

#include "shell/parameter_state.h"

#include <atomic>
#include <cstdint>

class ReverbEngine {
public:
    ReverbEngine() = default;
    ReverbEngine(const ReverbEngine&) = delete;
    ReverbEngine& operator=(const ReverbEngine&) = delete;
    ~ReverbEngine() { freeDelayMemory(); }

    // Sizes, allocates and fills the delay memory for a sample rate. When the
    // allocation fails the previous block is kept and false is returned.
    bool allocateDelayMemory(float sampleRate);
    void freeDelayMemory();
    bool hasDelayMemory() const { return delayMemory != nullptr; }

    void suspend();
    void resume();

    // One block; `process` adds to the outputs, `processReplacing` overwrites.
    void process(ParameterState& params, bool bypassed, float sampleRate, float** inputs,
                 float** outputs, std::int32_t frames);
    void processReplacing(ParameterState& params, bool bypassed, float sampleRate, float** inputs,
                          float** outputs, std::int32_t frames);

    // Metering, shared with the editor: input left, input right, output left,
    // output right.
    std::atomic<float> peakLevels[4] = {};
    std::atomic<std::int32_t> metersRead{0};
    std::atomic<std::int32_t> clipCounters[4] = {};
    std::int32_t shownClipStates[4] = {}; // last state the editor showed

private:
    float* delayMemory = nullptr;
    std::int32_t memoryWords = 0;
};
