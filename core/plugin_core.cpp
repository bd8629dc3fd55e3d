#include "core/plugin_core.h"

#include "core/value_conversion.h"
#include "engine/tail_length.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PluginCore::PluginCore(BypassStyle bypassStyle) : style(bypassStyle)
{
    params.markDirty();
    engine.allocateDelayMemory(rate);
    fade.prepare(rate);
    // The factory program, with the normalized values it has always stored.
    for (int id = 0; id < kNumParams; ++id) {
        float normalized;
        std::memcpy(&normalized, &paramRow(id).factoryBits, sizeof normalized);
        setNormalized(id, normalized);
    }
    suspend();
    // Compare and undo start from the current values, so using them before
    // the editor's first tick re-applies what is already there.
    for (int id = 0; id < kNumParams; ++id) {
        editorMemory.otherValues[id] = params.intValue(id);
        editorMemory.undoValues[id] = params.intValue(id);
    }
}

void PluginCore::setNormalized(int id, float value)
{
    // Hosts are meant to stay inside 0..1; clamping keeps every integer value
    // inside its range.
    if (isValidParam(id) && !std::isnan(value)) {
        float normalized = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        params.paramValues[id].store(normalized, std::memory_order_relaxed);
        params.intValues[id].store(normalizedToInt(id, normalized), std::memory_order_relaxed);
    }
    params.markDirty();
    requestRefresh();
}

float PluginCore::normalized(int id) const
{
    return isValidParam(id) ? params.normalizedValue(id) : 0.0f;
}

void PluginCore::setValue(int id, std::int32_t value)
{
    if (isValidParam(id)) {
        params.intValues[id].store(value, std::memory_order_relaxed);
        params.paramValues[id].store(intToNormalized(id, value), std::memory_order_relaxed);
    }
    params.markDirty();
    requestRefresh();
}

std::int32_t PluginCore::value(int id) const
{
    return isValidParam(id) ? params.intValue(id) : 0;
}

void PluginCore::reapplyNormalized()
{
    for (int id = 0; id < kNumParams; ++id)
        setNormalized(id, params.normalizedValue(id));
}

bool PluginCore::setSampleRate(float newRate)
{
    // A rate of zero, below zero or not finite would size the delay memory
    // from nonsense: such a request keeps the previous rate.
    if (!(newRate > 0.0f) || !std::isfinite(newRate))
        return false;
    if (!engine.allocateDelayMemory(newRate))
        return false;
    rate = newRate;
    fade.prepare(newRate);
    return true;
}

std::int64_t PluginCore::tailFrames() const
{
    std::int32_t values[kNumParams];
    params.snapshotIntValues(values);
    return ::tailFrames(values, rate);
}

void PluginCore::suspend()
{
    engine.suspend();
    meters.clearPeaks();
}

void PluginCore::resume()
{
    params.markDirty();
    meters.clearClips();
    settleFade.store(true, std::memory_order_relaxed);
}

void PluginCore::setBypassed(bool bypassed)
{
    bypass.store(bypassed ? 1 : 0, std::memory_order_relaxed);
    requestRefresh();
}

template <bool kAccumulate>
inline ReverbEngine::BlockMeters PluginCore::runEngine(float** inputs, float** outputs,
                                                       std::int32_t frames, bool bypassed)
{
    // A bypassed block leaves a change pending for the first block that
    // reverberates. Taking the flag before reading the values: a change that
    // lands during the update raises it again, and the next block sees it.
    if (!bypassed && params.takeDirty()) {
        std::int32_t values[kNumParams];
        params.snapshotIntValues(values);
        engine.updateCoefficients(values);
    }
    return kAccumulate ? engine.process(inputs, outputs, frames, bypassed)
                       : engine.processReplacing(inputs, outputs, frames, bypassed);
}

ReverbEngine::BlockMeters PluginCore::process(float** inputs, float** outputs, std::int32_t frames)
{
    ReverbEngine::BlockMeters block = runEngine<true>(inputs, outputs, frames, isBypassed());
    meters.publish(block);
    return block;
}

ReverbEngine::BlockMeters PluginCore::processReplacing(float** inputs, float** outputs,
                                                       std::int32_t frames)
{
    ReverbEngine::BlockMeters block = style == BypassStyle::Fade
                                          ? processFaded(inputs, outputs, frames)
                                          : runEngine<false>(inputs, outputs, frames, isBypassed());
    meters.publish(block);
    return block;
}

namespace {

void mergeMeters(const ReverbEngine::BlockMeters& part, ReverbEngine::BlockMeters& whole,
                 bool first)
{
    for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot)
        whole.peaks[slot] = std::max(whole.peaks[slot], part.peaks[slot]);
    whole.passedThrough = first ? part.passedThrough : whole.passedThrough && part.passedThrough;
}

} // namespace

ReverbEngine::BlockMeters PluginCore::processFaded(float** inputs, float** outputs,
                                                   std::int32_t frames)
{
    const bool bypassed = isBypassed();
    if (settleFade.exchange(false, std::memory_order_relaxed))
        fade.settle(bypassed);
    ReverbEngine::BlockMeters whole;
    bool first = true;
    std::int32_t done = 0;
    while (!fade.isSettled(bypassed) && done < frames) {
        std::int32_t count = fade.chunkFrames(bypassed, frames - done);
        float* in[2] = {inputs[0] + done, inputs[1] + done};
        float* out[2] = {outputs[0] + done, outputs[1] + done};
        fade.keepDry(in[0], in[1], count);
        mergeMeters(runEngine<false>(in, out, count, false), whole, first);
        fade.mix(out[0], out[1], count, bypassed);
        first = false;
        done += count;
    }
    // Settled: the reverb alone, or the bypass, over the rest of the block
    // (a block of no frames still lets the reverb take parameter changes).
    if (done < frames || frames == 0) {
        float* in[2] = {inputs[0] + done, inputs[1] + done};
        float* out[2] = {outputs[0] + done, outputs[1] + done};
        mergeMeters(runEngine<false>(in, out, frames - done, bypassed), whole, first);
    }
    return whole;
}
