// One block: the host's parameter changes land at their sample offsets (the
// block is split there, so the coefficient update runs at the split), and
// the output is marked silent once the input has been silent for a tail.
// Nothing here allocates or locks.
#include "vst3_plugin/reverb_vst3.h"

#include "vst3_plugin/parameters.h"

#include <cstring>

using namespace vst3;

namespace {

// The queues of one block for parameters we know, each with the index of
// its next point. A block brings at most one queue per parameter; more are
// taken at the block's start.
class ChangeCursor {
public:
    static constexpr int kMaxQueues = 4 * vst3_params::kCount;

    template <typename Apply> ChangeCursor(IParameterChanges* changes, Apply apply)
    {
        const int32 count = changes ? changes->getParameterCount() : 0;
        for (int32 i = 0; i < count; ++i) {
            IParamValueQueue* queue = changes->getParameterData(i);
            if (!queue || !vst3_params::isKnown(queue->getParameterId()))
                continue;
            if (used == kMaxQueues) {
                takeAll(queue, apply);
                continue;
            }
            queues[used] = queue;
            points[used] = queue->getPointCount();
            next[used] = 0;
            ++used;
        }
    }

    // Applies every point at or before `offset`; returns the offset of the
    // first point after it, or `end` when there is none before the end.
    template <typename Apply> int32 applyUpTo(int32 offset, int32 end, Apply apply)
    {
        int32 nextOffset = end;
        for (int q = 0; q < used; ++q) {
            while (next[q] < points[q]) {
                int32 at = 0;
                ParamValue value = 0.0;
                if (queues[q]->getPoint(next[q], at, value) != kResultOk) {
                    next[q] = points[q];
                    break;
                }
                if (at > offset) {
                    nextOffset = at < nextOffset ? at : nextOffset;
                    break;
                }
                apply(queues[q]->getParameterId(), value);
                ++next[q];
            }
        }
        return nextOffset;
    }

private:
    template <typename Apply> static void takeAll(IParamValueQueue* queue, Apply apply)
    {
        const int32 count = queue->getPointCount();
        int32 at = 0;
        ParamValue value = 0.0;
        if (count > 0 && queue->getPoint(count - 1, at, value) == kResultOk)
            apply(queue->getParameterId(), value);
    }

    IParamValueQueue* queues[kMaxQueues];
    int32 points[kMaxQueues];
    int32 next[kMaxQueues];
    int used = 0;
};

constexpr uint64 kBothChannels = 3;

bool isStereo(const AudioBusBuffers& bus)
{
    return bus.numChannels >= 2 && bus.channelBuffers32 && bus.channelBuffers32[0] &&
           bus.channelBuffers32[1];
}

void clearBus(AudioBusBuffers& bus, int32 frames)
{
    if (!bus.channelBuffers32)
        return;
    for (int32 c = 0; c < bus.numChannels; ++c)
        if (bus.channelBuffers32[c])
            std::memset(bus.channelBuffers32[c], 0, sizeof(float) * static_cast<size_t>(frames));
    bus.silenceFlags = (bus.numChannels >= 64) ? ~uint64{0} : ((uint64{1} << bus.numChannels) - 1);
}

} // namespace

tresult ReverbVst3::process(ProcessData& data)
{
    if (stage != Stage::Active)
        return kNotInitialized;
    if (data.symbolicSampleSize != kSample32 || data.numSamples < 0)
        return kInvalidArgument;
    auto apply = [this](ParamID id, ParamValue value) { setParameter(id, value); };
    ChangeCursor changes(data.inputParameterChanges, apply);
    const int32 frames = data.numSamples;

    AudioBusBuffers* input = data.numInputs > 0 ? data.inputs : nullptr;
    AudioBusBuffers* output = data.numOutputs > 0 ? data.outputs : nullptr;
    if (frames == 0 || !input || !output || !isStereo(*input) || !isStereo(*output)) {
        // A flush (no audio, only changes), or buses we cannot serve:
        // take the changes, and give silence wherever there is an output.
        changes.applyUpTo(INT32_MAX, INT32_MAX, apply);
        if (output && frames > 0)
            clearBus(*output, frames);
        return kResultOk;
    }

    float** in = input->channelBuffers32;
    float** out = output->channelBuffers32;
    int32 done = 0;
    while (done < frames) {
        const int32 until = changes.applyUpTo(done, frames, apply);
        float* inPart[2] = {in[0] + done, in[1] + done};
        float* outPart[2] = {out[0] + done, out[1] + done};
        pluginCore.processReplacing(inPart, outPart, until - done);
        done = until;
    }
    // Points at or beyond the block's end still set their values.
    changes.applyUpTo(INT32_MAX, INT32_MAX, apply);
    markSilence(data);
    return kResultOk;
}

void ReverbVst3::markSilence(ProcessData& data)
{
    AudioBusBuffers& input = data.inputs[0];
    AudioBusBuffers& output = data.outputs[0];
    output.silenceFlags = 0;
    if ((input.silenceFlags & kBothChannels) != kBothChannels) {
        silentInputFrames = 0;
        return;
    }
    const std::int64_t silentBefore = silentInputFrames;
    silentInputFrames += data.numSamples;
    // Every output frame of this block lies a whole tail after the last
    // sound: what the reverb still gives is below anything audible.
    if (silentBefore >= tailFrames())
        clearBus(output, data.numSamples);
}
