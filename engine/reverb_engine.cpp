#include "engine/reverb_engine.h"

#include "engine/block_scan.h"

#include <algorithm>

namespace {

template <bool kAccumulate> void passThrough(float** inputs, float** outputs, std::int32_t frames)
{
    for (int channel = 0; channel < 2; ++channel) {
        const float* in = inputs[channel];
        float* out = outputs[channel];
        for (std::int32_t frame = 0; frame < frames; ++frame) {
            if (kAccumulate)
                out[frame] += in[frame];
            else
                out[frame] = in[frame];
        }
    }
}

} // namespace

ReverbEngine::~ReverbEngine()
{
    freeDelayMemory(network);
}

bool ReverbEngine::allocateDelayMemory(float sampleRate)
{
    if (!::allocateDelayMemory(network, sampleRate))
        return false;
    rate = sampleRate;
    // A host may change the rate while resumed, with blocks before and after
    // and no parameter change between: the geometry of the old layout (its
    // early-reflection positions reach far beyond a smaller memory) and the
    // coefficients of the old rate must not meet the next block. The new
    // memory holds no tail, so the states start from rest as after suspend.
    states = FilterStates{};
    if (hasAppliedValues)
        applyValues();
    return true;
}

void ReverbEngine::suspend()
{
    fillDelayMemory(network);
    states = FilterStates{};
}

void ReverbEngine::updateCoefficients(const std::int32_t (&values)[kNumParams])
{
    for (int id = 0; id < kNumParams; ++id)
        appliedValues[id] = clampToRange(id, values[id]);
    hasAppliedValues = true;
    // The room-size scaling clears the tank lines inside the memory.
    if (hasDelayMemory())
        applyValues();
}

void ReverbEngine::applyValues()
{
    ::updateCoefficients(coefs, network, appliedValues, rate);
    // Width is not part of the network: every block's output mix takes it
    // from the values of the last update.
    width = static_cast<float>(appliedValues[kWidth] * 0.01);
}

ReverbEngine::BlockMeters ReverbEngine::process(float** inputs, float** outputs,
                                                std::int32_t frames, bool bypassed)
{
    return processBlock<true>(inputs, outputs, frames, bypassed);
}

ReverbEngine::BlockMeters ReverbEngine::processReplacing(float** inputs, float** outputs,
                                                         std::int32_t frames, bool bypassed)
{
    return processBlock<false>(inputs, outputs, frames, bypassed);
}

template <bool kAccumulate>
ReverbEngine::BlockMeters ReverbEngine::processBlock(float** inputs, float** outputs,
                                                     std::int32_t frames, bool bypassed)
{
    BlockMeters meters;
    frames = std::max(frames, 0);
    // Bypass freezes the reverb: nothing is touched, so the tail resumes
    // where it stopped. Without delay memory (its allocation failed at
    // construction) the engine can do nothing but pass through.
    if (bypassed || !hasDelayMemory()) {
        if (frames > 0) // a host may pass no channel arrays with no frames
            passThrough<kAccumulate>(inputs, outputs, frames);
        meters.passedThrough = true;
        return meters;
    }

    const BlockConstants constants = blockConstants(coefs.decayGain, width);

    for (std::int32_t done = 0; done < frames; done += kRunFrames) {
        std::int32_t count = std::min(kRunFrames, frames - done);
        float* in[2] = {inputs[0] + done, inputs[1] + done};
        float* out[2] = {outputs[0] + done, outputs[1] + done};
        runSegment<kAccumulate>(constants, in, out, count, meters);
    }
    return meters;
}

template <bool kAccumulate>
void ReverbEngine::runSegment(const BlockConstants& constants, float** inputs, float** outputs,
                              std::int32_t count, BlockMeters& meters)
{
    // Input peaks and the test for non-finite samples over the whole run;
    // only a run that holds such a sample goes through a cleaned copy.
    float safeInput[2][kRunFrames];
    const float* in[2];
    float inputPeaks[2];
    for (int channel = 0; channel < 2; ++channel) {
        InputScan scan = scanInput(inputs[channel], count, coefs.inputGain);
        inputPeaks[channel] = scan.peak;
        in[channel] = inputs[channel];
        if (!scan.allFinite) {
            copyFinite(inputs[channel], count, coefs.inputGain, safeInput[channel]);
            in[channel] = safeInput[channel];
        }
    }
    meters.peaks[kInputLeft] = std::max(meters.peaks[kInputLeft], inputPeaks[0]);
    meters.peaks[kInputRight] = std::max(meters.peaks[kInputRight], inputPeaks[1]);

    // `process` adds what the network makes; the peaks measure that alone.
    float contribution[2][kRunFrames];
    float* out[2] = {outputs[0], outputs[1]};
    if (kAccumulate) {
        out[0] = contribution[0];
        out[1] = contribution[1];
    }
    static_assert(kRunFrames <= frame_loop::kMaxRunFrames, "a run fits the stage buffers");
    ::runNetwork<kAccumulate>(network, states, coefs, constants, framePath, in, out, count);
    float outputPeaks[2];
    for (int channel = 0; channel < 2; ++channel)
        outputPeaks[channel] = kAccumulate ? addWithPeak(outputs[channel], out[channel], count)
                                           : peakOf(out[channel], count);
    meters.peaks[kOutputLeft] = std::max(meters.peaks[kOutputLeft], outputPeaks[0]);
    meters.peaks[kOutputRight] = std::max(meters.peaks[kOutputRight], outputPeaks[1]);
}
