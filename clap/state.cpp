// The state extension: the instance's state record, written and read whole.
#include "clap/extensions.h"
#include "clap/reverb_clap.h"
#include "core/state_record.h"

namespace clapreverb {

namespace {

bool writeAll(const clap_ostream_t* stream, const std::uint8_t* bytes, std::uint64_t size)
{
    while (size > 0) {
        std::int64_t written = stream->write(stream, bytes, size);
        if (written <= 0 || static_cast<std::uint64_t>(written) > size)
            return false;
        bytes += written;
        size -= static_cast<std::uint64_t>(written);
    }
    return true;
}

// Reads to the end of the stream, or one byte beyond a record: a longer
// stream is not one of ours either.
bool readRecord(const clap_istream_t* stream, std::uint8_t (&bytes)[kStateRecordSize + 1],
                std::size_t* size)
{
    *size = 0;
    while (*size < sizeof bytes) {
        std::int64_t got = stream->read(stream, bytes + *size, sizeof bytes - *size);
        if (got == 0)
            return true;
        if (got < 0 || static_cast<std::uint64_t>(got) > sizeof bytes - *size)
            return false;
        *size += static_cast<std::size_t>(got);
    }
    return true;
}

bool stateSave(const clap_plugin_t* plugin, const clap_ostream_t* stream)
{
    ReverbClap::of(plugin).expectMainThread();
    return ReverbClap::of(plugin).save(stream);
}

bool stateLoad(const clap_plugin_t* plugin, const clap_istream_t* stream)
{
    ReverbClap::of(plugin).expectMainThread();
    return ReverbClap::of(plugin).load(stream);
}

} // namespace

bool ReverbClap::save(const clap_ostream_t* stream) const
{
    if (!stream || !stream->write)
        return false;
    std::uint8_t bytes[kStateRecordSize];
    writeStateRecord(captureState(pluginCore), bytes);
    return writeAll(stream, bytes, sizeof bytes);
}

bool ReverbClap::load(const clap_istream_t* stream)
{
    if (!stream || !stream->read)
        return false;
    std::uint8_t bytes[kStateRecordSize + 1];
    std::size_t size = 0;
    StateRecord record;
    if (!readRecord(stream, bytes, &size) || !readStateRecord(bytes, size, &record))
        return false;
    // Values are atomic words: a running instance takes them at its next
    // block, as it takes any other change.
    applyState(record, pluginCore);
    updateTail();
    if (hostParams && hostParams->rescan)
        hostParams->rescan(clapHost, CLAP_PARAM_RESCAN_VALUES);
    return true;
}

const clap_plugin_state_t kStateExtension = {stateSave, stateLoad};

} // namespace clapreverb
