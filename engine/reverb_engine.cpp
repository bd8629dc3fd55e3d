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

bool ReverbEngine::allocateDelayMemory(float sampleRate)
{
    if (!::allocateDelayMemory(network, sampleRate))
        return false;
    rate = sampleRate;
    return true;
}

void ReverbEngine::freeDelayMemory()
{
    ::freeDelayMemory(network);
}

void ReverbEngine::fillDelayMemory()
{
    ::fillDelayMemory(network);
}

void ReverbEngine::suspend()
{
    fillDelayMemory();
    states = FilterStates{};
    for (auto& peak : peakLevels)
        peak.store(0.0f, std::memory_order_relaxed);
}

void ReverbEngine::resume()
{
    for (auto& counter : clipCounters)
        counter.store(0, std::memory_order_relaxed);
}

void ReverbEngine::updateCoefficients(const std::int32_t (&values)[kNumParams])
{
    std::int32_t limited[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        limited[id] = clampToRange(id, values[id]);
    ::updateCoefficients(coefs, network, limited, rate);
}

void ReverbEngine::process(ParameterState& params, bool bypassed, float** inputs, float** outputs,
                           std::int32_t frames)
{
    processBlock<true>(params, bypassed, inputs, outputs, frames);
}

void ReverbEngine::processReplacing(ParameterState& params, bool bypassed, float** inputs,
                                    float** outputs, std::int32_t frames)
{
    processBlock<false>(params, bypassed, inputs, outputs, frames);
}

template <bool kAccumulate>
void ReverbEngine::processBlock(ParameterState& params, bool bypassed, float** inputs,
                                float** outputs, std::int32_t frames)
{
    frames = std::max(frames, 0);
    // Bypass freezes the reverb: nothing but the peaks is touched, so the
    // tail resumes where it stopped. Without delay memory (its allocation
    // failed at construction) the plug-in can do nothing but pass through.
    if (bypassed || !hasDelayMemory()) {
        if (frames > 0) // a host may pass no channel arrays with no frames
            passThrough<kAccumulate>(inputs, outputs, frames);
        for (auto& peak : peakLevels)
            peak.store(0.0f, std::memory_order_relaxed);
        return;
    }

    // Taking the flag before reading the values: a change that lands during
    // the update raises it again, and the next block sees that change.
    if (params.takeDirty()) {
        std::int32_t values[kNumParams];
        params.snapshotIntValues(values);
        updateCoefficients(values);
    }

    float width = static_cast<float>(clampToRange(kWidth, params.intValue(kWidth)) * 0.01);
    const BlockConstants constants = blockConstants(coefs.decayGain, width);

    BlockMaxima maxima;
    for (std::int32_t done = 0; done < frames; done += kRunFrames) {
        std::int32_t count = std::min(kRunFrames, frames - done);
        float* in[2] = {inputs[0] + done, inputs[1] + done};
        float* out[2] = {outputs[0] + done, outputs[1] + done};
        runSegment<kAccumulate>(constants, in, out, count, maxima);
    }
    updateMeters(maxima);
}

template <bool kAccumulate>
void ReverbEngine::runSegment(const BlockConstants& constants, float** inputs, float** outputs,
                              std::int32_t count, BlockMaxima& maxima)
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
    maxima.inLeft = std::max(maxima.inLeft, inputPeaks[0]);
    maxima.inRight = std::max(maxima.inRight, inputPeaks[1]);

    // `process` adds what the network makes; the peaks measure that alone.
    float contribution[2][kRunFrames];
    float* out[2] = {outputs[0], outputs[1]};
    if (kAccumulate) {
        out[0] = contribution[0];
        out[1] = contribution[1];
    }
    runNetwork<kAccumulate>(constants, in, out, count);
    float outputPeaks[2];
    for (int channel = 0; channel < 2; ++channel)
        outputPeaks[channel] = kAccumulate ? addWithPeak(outputs[channel], out[channel], count)
                                           : peakOf(out[channel], count);
    maxima.outLeft = std::max(maxima.outLeft, outputPeaks[0]);
    maxima.outRight = std::max(maxima.outRight, outputPeaks[1]);
}

template <bool kAccumulate>
void ReverbEngine::runNetwork(const BlockConstants& constants, const float* const* in,
                              float* const* out, std::int32_t count)
{
    using frame_loop::runInputStage;
    static_assert(kRunFrames <= frame_loop::kMaxRunFrames, "a run fits the stage buffers");
    frame_loop::StageFrames stage;

    bool lowCut = coefs.lowCutCoef != 0.0f;
    bool early = coefs.earlyGain != 0.0f;
    auto run = [&](auto inputStage) {
        inputStage(network, states, coefs, in[0], in[1], stage, count);
    };
    if (lowCut && early)
        run(runInputStage<kAccumulate, true, true>);
    else if (lowCut)
        run(runInputStage<kAccumulate, true, false>);
    else if (early)
        run(runInputStage<kAccumulate, false, true>);
    else
        run(runInputStage<kAccumulate, false, false>);
    frame_loop::runTankStage(network, states, coefs, constants, stage, out[0], out[1], count);
}

void ReverbEngine::updateMeters(const BlockMaxima& maxima)
{
    const float blockPeaks[kNumMeters] = {maxima.inLeft, maxima.inRight, maxima.outLeft,
                                          maxima.outRight};
    // The editor raises metersRead after it has read the peaks: a new peak
    // period starts with this block. Taking the flag keeps a raise that lands
    // now for the next block.
    bool startNewPeriod = metersRead.exchange(0, std::memory_order_acq_rel) != 0;
    for (int slot = 0; slot < kNumMeters; ++slot) {
        float peak = blockPeaks[slot];
        if (!startNewPeriod)
            peak = std::max(peak, peakLevels[slot].load(std::memory_order_relaxed));
        peakLevels[slot].store(peak, std::memory_order_relaxed);
        // |sample| > 1.0 for some frame: above 1.0 or below -1.0.
        if (blockPeaks[slot] > 1.0f)
            clipCounters[slot].store(kClipHold, std::memory_order_relaxed);
    }
}
