// A small CLAP host: loads a .clap module, reaches clap_entry, creates the
// plug-in from the factory with a host of its own, and drives it as hosts
// do. It records what the plug-in asks of it (flushes, callbacks, resizes,
// the tail's changes) and the events it sends. Used by the CLAP tests and
// the benchmark, on Windows (LoadLibrary) and Linux (dlopen).
#pragma once

#include <clap/clap.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace claphost {

// The host's list of input events for one block: whole events of any kind,
// kept in order.
class EventList {
public:
    EventList();
    void addValue(std::uint32_t time, clap_id param, double value);
    // Any other event, copied as it is (its header's size says how much).
    void add(const clap_event_header_t& event);
    void clear();
    std::size_t size() const { return offsets.size(); }
    const clap_input_events_t* input() const { return &list; }

private:
    static std::uint32_t listSize(const clap_input_events_t* list);
    static const clap_event_header_t* listGet(const clap_input_events_t* list, std::uint32_t index);
    std::vector<std::uint64_t> storage; // 8-byte aligned
    std::vector<std::size_t> offsets;   // in bytes
    clap_input_events_t list;
};

// What the plug-in put in the output queue.
struct SentEvent {
    std::uint16_t type;
    std::uint32_t time;
    clap_id param;
    double value; // for values
};

class HostedClap {
public:
    // Loads the module, calls clap_entry's init with the path, asks for the
    // plug-in factory and creates and initialises its first plug-in. Null
    // with error filled when any step fails.
    static std::unique_ptr<HostedClap> load(const std::string& path, std::string* error);
    ~HostedClap();
    HostedClap(const HostedClap&) = delete;
    HostedClap& operator=(const HostedClap&) = delete;

    const clap_plugin_t* plugin() const { return clapPlugin; }
    const clap_plugin_descriptor_t* descriptor() const { return clapPlugin->desc; }
    template <typename Extension> const Extension* extension(const char* id) const
    {
        return static_cast<const Extension*>(clapPlugin->get_extension(clapPlugin, id));
    }

    // activate and start_processing; false when either refuses.
    bool activate(double sampleRate, std::uint32_t maxFrames = 8192);
    // stop_processing and deactivate.
    void deactivate();
    bool isActive() const { return active; }

    // One block of two channels. in and out may be the same buffers.
    clap_process_status process(float* const* inputs, float* const* outputs, std::uint32_t frames,
                                const EventList& events);
    // The params extension's flush, as the host calls it between blocks.
    void flush(const EventList& events);

    double value(clap_id param) const;
    std::string valueText(clap_id param, double value) const;
    bool textValue(clap_id param, const std::string& text, double* value) const;

    // state save into bytes; state load from bytes, given to the plug-in at
    // most `piece` bytes per read; a negative failAfter makes the stream
    // report an error once that many bytes were read.
    bool save(std::vector<std::uint8_t>* bytes) const;
    bool load(const std::vector<std::uint8_t>& bytes, std::size_t piece = 1 << 20,
              long failAfter = -1) const;

    // Runs on_main_thread when the plug-in asked for a callback.
    void runCallbacks();

    // The host's records.
    std::vector<SentEvent> sent;
    int flushRequests = 0;
    int callbackRequests = 0;
    int tailChanges = 0;
    int dirtyMarks = 0; // state.mark_dirty
    int valueRescans = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;
    bool grantsResize = true;

private:
    HostedClap();
    static const void* hostExtension(const clap_host_t* host, const char* id);
    static HostedClap& of(const clap_host_t* host);
    static bool pushEvent(const clap_output_events_t* list, const clap_event_header_t* event);

    clap_host_t host;
    clap_output_events_t outputQueue;
    void* module = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_t* clapPlugin = nullptr;
    bool active = false;
    bool callbackPending = false;
    bool inAudioCall = false;
    std::thread::id mainThread;
};

} // namespace claphost
