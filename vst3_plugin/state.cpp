// The state as the host stores it: the core's state record, nothing else.
#include "vst3_plugin/reverb_vst3.h"

#include "core/state_record.h"
#include "vst3/bstream.h"

using namespace vst3;

namespace {

// Reads up to `size` bytes, in as many reads as the stream needs.
int32 readBytes(IBStream* stream, std::uint8_t* bytes, int32 size)
{
    int32 total = 0;
    while (total < size) {
        int32 count = 0;
        if (stream->read(bytes + total, size - total, &count) != kResultOk || count <= 0)
            break;
        total += count;
    }
    return total;
}

} // namespace

tresult ReverbVst3::getState(IBStream* state)
{
    if (!state)
        return kInvalidArgument;
    std::uint8_t bytes[kStateRecordSize];
    writeStateRecord(captureState(pluginCore), bytes);
    int32 written = 0;
    if (state->write(bytes, static_cast<int32>(sizeof bytes), &written) != kResultOk ||
        written != static_cast<int32>(sizeof bytes))
        return kResultFalse;
    return kResultOk;
}

tresult ReverbVst3::setState(IBStream* state)
{
    return readState(state);
}

tresult ReverbVst3::setComponentState(IBStream* state)
{
    // The controller's view of the component's state: the same object, so
    // the same record taken again.
    return readState(state);
}

tresult ReverbVst3::readState(IBStream* state)
{
    if (!state)
        return kInvalidArgument;
    std::uint8_t bytes[kStateRecordSize];
    const int32 count = readBytes(state, bytes, static_cast<int32>(sizeof bytes));
    StateRecord record;
    // A short, foreign, damaged or later record leaves everything as it was.
    if (!readStateRecord(bytes, static_cast<std::size_t>(count), &record))
        return kResultFalse;
    applyState(record, pluginCore);
    return kResultOk;
}
