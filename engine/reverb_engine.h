// The reverb engine: the delay memory and its geometry, the coefficients, the
// filter states and the meter fields the editor reads. Portable C++: no
// window-system header.
#pragma once

#include "engine/coefficients.h"
#include "engine/delay_network.h"
#include "engine/network_run.h"
#include "shell/parameter_state.h"

#include <atomic>
#include <cstdint>

class ReverbEngine {
public:
    // Meter slots, in the order of peakLevels and clipCounters.
    enum MeterSlot { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kNumMeters };
    static constexpr std::int32_t kClipHold = 6; // what a clipped sample sets a counter to

    ReverbEngine() = default;
    ReverbEngine(const ReverbEngine&) = delete;
    ReverbEngine& operator=(const ReverbEngine&) = delete;
    ~ReverbEngine() { freeDelayMemory(); }

    // Sizes, allocates, lays out and fills the delay memory for a rate, which
    // becomes the engine's rate. When it fails the previous block and rate
    // are kept and false is returned.
    bool allocateDelayMemory(float sampleRate);
    void freeDelayMemory();
    bool hasDelayMemory() const { return network.memory != nullptr; }
    void fillDelayMemory();

    // suspend refills the memory and zeroes the filter states and peaks;
    // resume clears the clip counters (the plug-in sets dirty).
    void suspend();
    void resume();

    // Recomputes every coefficient and the geometry from integer values in
    // ParamId order; values outside a parameter's range are limited to it.
    void updateCoefficients(const std::int32_t (&values)[kNumParams]);

    // One block. `process` adds to the outputs, `processReplacing` overwrites
    // them; either reads each frame's input before writing its output, so the
    // buffers may be the same memory.
    void process(ParameterState& params, bool bypassed, float** inputs, float** outputs,
                 std::int32_t frames);
    void processReplacing(ParameterState& params, bool bypassed, float** inputs, float** outputs,
                          std::int32_t frames);

    // The vector path (the default) or the scalar reference loop; both give
    // the same bits.
    void setFramePath(FramePath path) { framePath = path; }

    float sampleRate() const { return rate; }
    const DelayNetwork& delayNetwork() const { return network; }
    const Coefficients& coefficients() const { return coefs; }
    const FilterStates& filterStates() const { return states; }

    // Metering, shared with the editor; each field one lock-free word.
    std::atomic<float> peakLevels[kNumMeters] = {}; // peak |sample| since the last read
    std::atomic<std::int32_t> metersRead{0};        // set by the editor after reading peaks
    std::atomic<std::int32_t> clipCounters[kNumMeters] = {};
    std::atomic<std::int32_t> shownClipStates[kNumMeters] = {}; // the editor's last shown state

private:
    // Peak absolute values of one block: input after inputGain, output.
    struct BlockMaxima {
        float inLeft = 0.0f, inRight = 0.0f, outLeft = 0.0f, outRight = 0.0f;
    };
    template <bool kAccumulate>
    void processBlock(ParameterState& params, bool bypassed, float** inputs, float** outputs,
                      std::int32_t frames);
    // Blocks run in segments of at most kRunFrames frames, the size of the
    // scratch buffers on the stack.
    static constexpr std::int32_t kRunFrames = 256;
    template <bool kAccumulate>
    void runSegment(const BlockConstants& constants, float** inputs, float** outputs,
                    std::int32_t count, BlockMaxima& maxima);
    void updateMeters(const BlockMaxima& maxima);

    DelayNetwork network;
    Coefficients coefs;
    FilterStates states;
    float rate = 0.0f; // the rate the delay memory is laid out for
    FramePath framePath = FramePath::kFastest;
};

static_assert(std::atomic<float>::is_always_lock_free, "meter words must be lock-free");
