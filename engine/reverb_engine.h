// The reverb engine: the delay memory and its geometry, the coefficients and
// the filter states. Portable C++ that depends on nothing but the parameter
// table: whoever drives it (the VST plug-in, a test, a tool) hands it the
// integer parameter values when they change, runs blocks through it and
// takes each block's meter readings.
#pragma once

#include "engine/coefficients.h"
#include "engine/delay_network.h"
#include "engine/network_run.h"
#include "model/parameter_table.h"

#include <cstdint>

class ReverbEngine {
public:
    // Meter slots, in the order of BlockMeters::peaks.
    enum MeterSlot { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kNumMeters };

    // What one block leaves for the meters.
    struct BlockMeters {
        // Largest |sample| per slot: the input after inputGain, and what the
        // block contributed to the output.
        float peaks[kNumMeters] = {};
        // The block passed its input through (bypass, or no delay memory):
        // it measured nothing and touched no state.
        bool passedThrough = false;
    };

    ReverbEngine() = default;
    ReverbEngine(const ReverbEngine&) = delete;
    ReverbEngine& operator=(const ReverbEngine&) = delete;
    ~ReverbEngine();

    // Sizes, allocates, lays out and fills the delay memory for a rate, which
    // becomes the engine's rate at once: the filter states are zeroed as by
    // suspend, and the values of the last coefficient update are applied
    // again to the new layout, so the next block runs at the new rate whether
    // the host suspended first or not. When it fails (a rate that is not
    // above 0 and at most 1 536 000 Hz, or memory refused) the previous
    // memory, rate, coefficients and geometry are kept and false is returned.
    bool allocateDelayMemory(float sampleRate);
    bool hasDelayMemory() const { return network.memory != nullptr; }

    // Refills the delay memory and zeroes the filter states.
    void suspend();

    // Recomputes every coefficient and the geometry from the integer values
    // in ParamId order; values outside a parameter's range are limited to
    // it. Without delay memory the values are only kept, for the allocation.
    void updateCoefficients(const std::int32_t (&values)[kNumParams]);

    // One block. `process` adds to the outputs, `processReplacing` overwrites
    // them; either reads each frame's input before writing its output, so the
    // buffers may be the same memory. A bypassed block copies (or adds) the
    // input and leaves the reverb as it is.
    BlockMeters process(float** inputs, float** outputs, std::int32_t frames, bool bypassed);
    BlockMeters processReplacing(float** inputs, float** outputs, std::int32_t frames,
                                 bool bypassed);

    // The vector path (the default) or the scalar reference loop; both give
    // the same bits.
    void setFramePath(FramePath path) { framePath = path; }

    // The state, for tests and tools that look inside.
    float sampleRate() const { return rate; }
    const DelayNetwork& delayNetwork() const { return network; }
    const Coefficients& coefficients() const { return coefs; }
    const FilterStates& filterStates() const { return states; }

private:
    // The coefficients and geometry of appliedValues at the current rate.
    void applyValues();
    template <bool kAccumulate>
    BlockMeters processBlock(float** inputs, float** outputs, std::int32_t frames, bool bypassed);
    // Blocks run in segments of at most kRunFrames frames, the size of the
    // scratch buffers on the stack.
    static constexpr std::int32_t kRunFrames = 256;
    template <bool kAccumulate>
    void runSegment(const BlockConstants& constants, float** inputs, float** outputs,
                    std::int32_t count, BlockMeters& meters);

    DelayNetwork network;
    Coefficients coefs;
    FilterStates states;
    // The limited values of the last update, which a new delay memory is
    // laid out with; none before the first update.
    std::int32_t appliedValues[kNumParams] = {};
    bool hasAppliedValues = false;
    float width = 1.0f; // Width as a factor, set with the coefficients
    float rate = 0.0f;  // the rate the delay memory is laid out for
    FramePath framePath = FramePath::kFastest;
};
