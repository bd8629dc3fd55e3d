#include "lv2/reverb_adapter.h"

#include "engine/reverb_engine.h"
#include "shell/parameter_state.h"
#include "shell/parameters.h"

#include <algorithm>

namespace lv2reverb {

static_assert(kParameterCount == kNumParams, "one port per parameter");

namespace {

int stepsPerUnit(DisplayKind kind)
{
    switch (kind) {
    case DisplayKind::Decibels:
    case DisplayKind::Tenths:
        return 10;
    case DisplayKind::Whole:
    case DisplayKind::OnOff:
        return 1;
    }
    return 1;
}

struct InfoTable {
    ParameterInfo rows[kParameterCount];
    InfoTable()
    {
        for (int id = 0; id < kParameterCount; ++id) {
            const ParamSpec& spec = paramSpec(id);
            rows[id] = {spec.name,
                        spec.label,
                        spec.minValue,
                        spec.maxValue,
                        spec.factoryValue,
                        stepsPerUnit(spec.display),
                        spec.display == DisplayKind::OnOff};
        }
    }
};

} // namespace

const ParameterInfo& parameterInfo(int id)
{
    static const InfoTable table;
    return table.rows[id];
}

std::string displayText(int id, std::int32_t value)
{
    char text[kMaxDisplayText];
    formatDisplay(id, value, text);
    return text;
}

struct ReverbCore::Parts {
    ReverbEngine engine;
    ParameterState parameters;
};

ReverbCore::ReverbCore() : parts(new Parts)
{
    for (int id = 0; id < kParameterCount; ++id)
        setValue(id, parameterInfo(id).factoryValue);
}

ReverbCore::~ReverbCore()
{
    delete parts;
}

bool ReverbCore::prepare(float sampleRate)
{
    if (!parts->engine.allocateDelayMemory(sampleRate))
        return false;
    parts->engine.suspend();
    return true;
}

void ReverbCore::setValue(int id, std::int32_t value)
{
    parts->parameters.intValues[id].store(value, std::memory_order_relaxed);
    parts->parameters.paramValues[id].store(intToNormalized(id, value), std::memory_order_relaxed);
    parts->parameters.markDirty();
}

std::int32_t ReverbCore::value(int id) const
{
    return parts->parameters.intValue(id);
}

void ReverbCore::resume()
{
    parts->parameters.markDirty();
    parts->engine.resume();
}

void ReverbCore::suspend()
{
    parts->engine.suspend();
}

void ReverbCore::process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         std::uint32_t frames, bool bypassed, BlockPeaks* peaks)
{
    ReverbEngine& engine = parts->engine;
    *peaks = BlockPeaks{};
    // The engine counts frames in 32-bit signed integers.
    constexpr std::uint32_t kMaxPiece = 1u << 30;
    std::uint32_t done = 0;
    do {
        std::uint32_t count = std::min(kMaxPiece, frames - done);
        // Every piece is a peak period of its own.
        engine.metersRead.store(1, std::memory_order_relaxed);
        float* inputs[2] = {const_cast<float*>(inLeft) + done, const_cast<float*>(inRight) + done};
        float* outputs[2] = {outLeft + done, outRight + done};
        engine.processReplacing(parts->parameters, bypassed, inputs, outputs,
                                static_cast<std::int32_t>(count));
        float* maxima[ReverbEngine::kNumMeters] = {&peaks->inputLeft, &peaks->inputRight,
                                                   &peaks->outputLeft, &peaks->outputRight};
        for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot)
            *maxima[slot] =
                std::max(*maxima[slot], engine.peakLevels[slot].load(std::memory_order_relaxed));
        done += count;
    } while (done < frames);
}

} // namespace lv2reverb
