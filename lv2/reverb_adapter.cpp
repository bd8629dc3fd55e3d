/*
 * Holds the integer parameter values beside the engine and turns them into coefficients no sooner
 * than a block needs them. Setting a value or resuming marks the values dirty, and the next block
 * that is not bypassed recomputes once before it runs. The delay memory has to be laid out by a
 * successful prepare before blocks are processed. Port facts come from a copy of the parameter
 * table, which also supplies the starting values.
 */
#include "lv2/reverb_adapter.h"

#include "engine/reverb_engine.h"
#include "model/parameter_table.h"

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
    // Reached only by a value outside the enumerators; without a default case, a compiler can warn
    // when a new kind is left out.
    return 1;
}

struct InfoTable {
    ParameterInfo rows[kParameterCount];
    InfoTable()
    {
        for (int id = 0; id < kParameterCount; ++id) {
            const ParamRow& row = paramRow(id);
            rows[id] = {row.name,
                        row.label,
                        row.minValue,
                        row.maxValue,
                        row.factoryValue,
                        stepsPerUnit(row.display),
                        row.display == DisplayKind::OnOff};
        }
    }
};

} // namespace

const ParameterInfo& parameterInfo(int id)
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. The id is not checked.
    static const InfoTable table;
    return table.rows[id];
}

struct ReverbCore::Parts {
    ReverbEngine engine;
    std::int32_t values[kNumParams] = {};
    bool dirty = true; // the values changed since the coefficients were made
};

ReverbCore::ReverbCore() : parts(new Parts)
{
    for (int id = 0; id < kParameterCount; ++id)
        parts->values[id] = parameterInfo(id).factoryValue;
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
    // Neither the id nor the range is checked here, so callers pass an id from 0 to 17 and a value
    // already within its row's limits.
    parts->values[id] = value;
    parts->dirty = true;
}

std::int32_t ReverbCore::value(int id) const
{
    return parts->values[id];
}

void ReverbCore::resume()
{
    parts->dirty = true;
}

void ReverbCore::suspend()
{
    parts->engine.suspend();
}

void ReverbCore::process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         std::uint32_t frames, bool bypassed, BlockPeaks* peaks)
{
    ReverbEngine& engine = parts->engine;
    // A bypassed block leaves a change pending for the first block that
    // reverberates, as the VST plug-in does.
    if (!bypassed && parts->dirty) {
        // However many values changed since the last recomputation, they cost one update here.
        engine.updateCoefficients(parts->values);
        parts->dirty = false;
    }
    *peaks = BlockPeaks{};
    // The engine counts frames in 32-bit signed integers.
    constexpr std::uint32_t kMaxPiece = 1u << 30;
    std::uint32_t done = 0;
    // The body runs at least once, so a block of 0 frames still reaches the engine, with a count
    // of 0. A block of 2^30 + 5 frames takes two passes, of 2^30 and 5.
    do {
        std::uint32_t count = std::min(kMaxPiece, frames - done);
        float* inputs[2] = {const_cast<float*>(inLeft) + done, const_cast<float*>(inRight) + done};
        float* outputs[2] = {outLeft + done, outRight + done};
        ReverbEngine::BlockMeters meters =
            engine.processReplacing(inputs, outputs, static_cast<std::int32_t>(count), bypassed);
        // A block that passed its input through measured nothing: its
        // peaks stay 0.
        float* maxima[ReverbEngine::kNumMeters] = {&peaks->inputLeft, &peaks->inputRight,
                                                   &peaks->outputLeft, &peaks->outputRight};
        // The order of the pointers above must match the engine's meter slots.
        for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot)
            *maxima[slot] = std::max(*maxima[slot], meters.peaks[slot]);
        done += count;
    } while (done < frames);
}

} // namespace lv2reverb
