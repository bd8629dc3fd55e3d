/*
 * Loads a CLAP module, takes its first plug-in through its life cycle and answers the calls the
 * plug-in makes back. The C callbacks recover their C++ object from ctx or host_data, so EventList
 * and HostedClap hand out their own address and must be used where they were constructed. Events
 * reach the plug-in through an EventList and return through pushEvent into sent. One thread can
 * play both of CLAP's thread roles, because inAudioCall is raised around each audio-thread call
 * and read by the thread-check extension.
 */
#include "tools/host/clap_host.h"

#include "tools/host/vst_host.h"

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace claphost {

namespace {

void* findSymbol(void* module, const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
#else
    return dlsym(module, name);
#endif
}

// Read cursor behind HostedClap::load. It borrows the bytes, at counts those already handed out,
// and piece caps a single read.
struct ReadStream {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
    std::size_t piece;
    long failAfter;
};

// Returns the bytes copied, 0 at the end of the data and -1 for the simulated error. The error is
// tested against what earlier reads delivered, so a read may run past the mark: with piece 16 and
// failAfter 20, large requests get 16, 16 and then -1, because at is 32 by then.
std::int64_t readBytes(const clap_istream_t* stream, void* buffer, std::uint64_t size)
{
    auto* state = static_cast<ReadStream*>(stream->ctx);
    if (state->failAfter >= 0 && state->at >= static_cast<std::size_t>(state->failAfter))
        return -1;
    // The smallest of the request, the piece and the remainder wins. That keeps at from passing
    // the size, so the subtraction can't wrap.
    std::size_t count = std::min<std::size_t>(
        {static_cast<std::size_t>(size), state->piece, state->bytes->size() - state->at});
    if (count > 0) // an empty vector's data may be null
        std::memcpy(buffer, state->bytes->data() + state->at, count);
    state->at += count;
    return static_cast<std::int64_t>(count);
}

// Takes the whole buffer at once, so the plug-in never meets a short write.
std::int64_t writeBytes(const clap_ostream_t* stream, const void* buffer, std::uint64_t size)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->ctx);
    const auto* from = static_cast<const std::uint8_t*>(buffer);
    bytes->insert(bytes->end(), from, from + size);
    return static_cast<std::int64_t>(size);
}

} // namespace

// The reserved room lets a block's events be added without allocating until 1024 words or 128
// events are exceeded.
EventList::EventList()
{
    list.ctx = this;
    list.size = listSize;
    list.get = listGet;
    storage.reserve(1024);
    offsets.reserve(128);
}

void EventList::add(const clap_event_header_t& event)
{
    // Rounds up to whole 8-byte words so that the next event starts aligned: a 20-byte event takes
    // 3 words.
    std::size_t words = (event.size + 7) / 8;
    // The offset must be taken before the resize. Offsets are kept instead of pointers because
    // growing the storage may move it.
    offsets.push_back(storage.size() * 8);
    storage.resize(storage.size() + words);
    // Copies event.size bytes from the header's address, so the header must sit at the start of a
    // complete event and not be a lone copy.
    std::memcpy(reinterpret_cast<std::uint8_t*>(storage.data()) + offsets.back(), &event,
                event.size);
}

void EventList::addValue(std::uint32_t time, clap_id param, double value)
{
    clap_event_param_value_t event{};
    event.header = {sizeof event, time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    event.param_id = param;
    // In CLAP, -1 is the wildcard for note, port, channel and key, so the value addresses the
    // parameter as a whole.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    add(event.header);
}

// Both vectors keep their capacity, so one list can be refilled for block after block.
void EventList::clear()
{
    storage.clear();
    offsets.clear();
}

std::uint32_t EventList::listSize(const clap_input_events_t* list)
{
    return static_cast<std::uint32_t>(static_cast<const EventList*>(list->ctx)->offsets.size());
}

// The pointer leads into storage and holds only until the next add or clear. An index past the end
// gives null.
const clap_event_header_t* EventList::listGet(const clap_input_events_t* list, std::uint32_t index)
{
    const auto* self = static_cast<const EventList*>(list->ctx);
    if (index >= self->offsets.size())
        return nullptr;
    return reinterpret_cast<const clap_event_header_t*>(
        reinterpret_cast<const std::uint8_t*>(self->storage.data()) + self->offsets[index]);
}

// The thread that constructs the host counts as the main thread from then on.
HostedClap::HostedClap() : mainThread(std::this_thread::get_id())
{
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "zt CLAP test host";
    host.vendor = "Lorimette Corvane";
    host.url = "";
    host.version = "1.0";
    host.get_extension = hostExtension;
    host.request_restart = [](const clap_host_t*) {};
    host.request_process = [](const clap_host_t*) {};
    // The request is only noted here, and runCallbacks serves it later. The counter counts each
    // request, while the flag merges several into one call.
    host.request_callback = [](const clap_host_t* h) {
        ++of(h).callbackRequests;
        of(h).callbackPending = true;
    };
    outputQueue.ctx = this;
    outputQueue.try_push = pushEvent;
    sent.reserve(4096);
}

HostedClap& HostedClap::of(const clap_host_t* host)
{
    return *static_cast<HostedClap*>(host->host_data);
}

// The tables are static and shared by all hosts, so each callback finds its own host through
// of(h). A null return tells the plug-in that the extension isn't supported.
const void* HostedClap::hostExtension(const clap_host_t*, const char* id)
{
    static const clap_host_params_t params = {
        [](const clap_host_t* h, clap_param_rescan_flags flags) {
            // Rescans without the values flag leave no record.
            if (flags & CLAP_PARAM_RESCAN_VALUES)
                ++of(h).valueRescans;
        },
        [](const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [](const clap_host_t* h) { ++of(h).flushRequests; }};
    static const clap_host_tail_t tail = {[](const clap_host_t* h) { ++of(h).tailChanges; }};
    static const clap_host_gui_t gui = {
        [](const clap_host_t*) {},
        [](const clap_host_t* h, std::uint32_t width, std::uint32_t height) {
            // Recorded before the answer, so refused requests are listed too.
            of(h).resizeRequests.push_back({width, height});
            return of(h).grantsResize;
        },
        [](const clap_host_t*) { return false; }, [](const clap_host_t*) { return false; },
        [](const clap_host_t*, bool) {}};
    // The calling thread is the audio thread while the host is inside an
    // audio-thread call, else the main thread.
    static const clap_host_thread_check_t threads = {
        [](const clap_host_t* h) {
            return std::this_thread::get_id() == of(h).mainThread && !of(h).inAudioCall;
        },
        [](const clap_host_t* h) { return of(h).inAudioCall; }};
    if (!std::strcmp(id, CLAP_EXT_PARAMS))
        return &params;
    if (!std::strcmp(id, CLAP_EXT_TAIL))
        return &tail;
    if (!std::strcmp(id, CLAP_EXT_GUI))
        return &gui;
    static const clap_host_state_t state = {[](const clap_host_t* h) { ++of(h).dirtyMarks; }};
    if (!std::strcmp(id, CLAP_EXT_THREAD_CHECK))
        return &threads;
    if (!std::strcmp(id, CLAP_EXT_STATE))
        return &state;
    return nullptr;
}

// Copies the few fields kept, as the event belongs to the plug-in and needn't outlive the call.
// Types other than values and gestures are recorded with param 0 and value 0.
bool HostedClap::pushEvent(const clap_output_events_t* list, const clap_event_header_t* event)
{
    auto* self = static_cast<HostedClap*>(list->ctx);
    SentEvent sentEvent{event->type, event->time, 0, 0.0};
    if (event->type == CLAP_EVENT_PARAM_VALUE) {
        const auto* change = reinterpret_cast<const clap_event_param_value_t*>(event);
        sentEvent.param = change->param_id;
        sentEvent.value = change->value;
    } else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN ||
               event->type == CLAP_EVENT_PARAM_GESTURE_END) {
        sentEvent.param = reinterpret_cast<const clap_event_param_gesture_t*>(event)->param_id;
    }
    self->sent.push_back(sentEvent);
    return true;
}

std::unique_ptr<HostedClap> HostedClap::load(const std::string& path, std::string* error)
{
    std::unique_ptr<HostedClap> hosted(new HostedClap);
    hosted->module = host::loadModule(path, error);
    if (!hosted->module)
        return nullptr;
    auto* entry = static_cast<const clap_plugin_entry_t*>(findSymbol(hosted->module, "clap_entry"));
    if (!entry || !entry->init || !entry->init(path.c_str())) {
        *error = entry ? "clap_entry's init failed" : "no clap_entry export in " + path;
        return nullptr;
    }
    // Stored only after init succeeded, because the destructor calls deinit whenever entry is set.
    hosted->entry = entry;
    auto* factory =
        static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    if (!factory || factory->get_plugin_count(factory) < 1) {
        *error = "no plug-in factory, or an empty one";
        return nullptr;
    }
    const clap_plugin_descriptor_t* descriptor = factory->get_plugin_descriptor(factory, 0);
    // The plug-in keeps the address of host. It stays valid when the unique_ptr is moved, since
    // the object itself remains on the heap.
    hosted->clapPlugin = factory->create_plugin(factory, &hosted->host, descriptor->id);
    if (!hosted->clapPlugin) {
        *error = "create_plugin failed";
        return nullptr;
    }
    if (!hosted->clapPlugin->init(hosted->clapPlugin)) {
        *error = "the plug-in's init failed";
        return nullptr;
    }
    return hosted;
}

// Undoes load in reverse. The module goes last because destroy and deinit run code inside it.
HostedClap::~HostedClap()
{
    if (clapPlugin) {
        deactivate();
        clapPlugin->destroy(clapPlugin);
    }
    if (entry)
        entry->deinit();
    host::unloadModule(module);
}

bool HostedClap::activate(double sampleRate, std::uint32_t maxFrames)
{
    if (!clapPlugin->activate(clapPlugin, sampleRate, 1, maxFrames))
        return false;
    // Set before start_processing is tried, so a refusal there still leads to the plug-in's
    // deactivate later.
    active = true;
    inAudioCall = true;
    bool started = clapPlugin->start_processing(clapPlugin);
    inAudioCall = false;
    return started;
}

void HostedClap::deactivate()
{
    // Lets the destructor call this after the caller already has.
    if (!active)
        return;
    inAudioCall = true;
    clapPlugin->stop_processing(clapPlugin);
    inAudioCall = false;
    clapPlugin->deactivate(clapPlugin);
    active = false;
}

clap_process_status HostedClap::process(float* const* inputs, float* const* outputs,
                                        std::uint32_t frames, const EventList& events)
{
    clap_audio_buffer_t in{const_cast<float**>(inputs), nullptr, 2, 0, 0};
    clap_audio_buffer_t out{const_cast<float**>(outputs), nullptr, 2, 0, 0};
    clap_process_t block{};
    // -1 means that no steady sample clock is available.
    block.steady_time = -1;
    block.frames_count = frames;
    block.audio_inputs = &in;
    block.audio_outputs = &out;
    block.audio_inputs_count = 1;
    block.audio_outputs_count = 1;
    block.in_events = events.input();
    block.out_events = &outputQueue;
    inAudioCall = true;
    clap_process_status status = clapPlugin->process(clapPlugin, &block);
    inAudioCall = false;
    return status;
}

void HostedClap::flush(const EventList& events)
{
    auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    // CLAP places flush on the audio thread while the plug-in is active and on the main thread
    // otherwise.
    inAudioCall = active;
    params->flush(clapPlugin, events.input(), &outputQueue);
    inAudioCall = false;
}

double HostedClap::value(clap_id param) const
{
    // Remains as the result when get_value refuses, which makes a refusal recognisable.
    double result = -1e300;
    extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)->get_value(clapPlugin, param, &result);
    return result;
}

std::string HostedClap::valueText(clap_id param, double value) const
{
    char text[CLAP_NAME_SIZE] = {};
    if (!extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)
             ->value_to_text(clapPlugin, param, value, text, sizeof text))
        return "(refused)";
    return text;
}

bool HostedClap::textValue(clap_id param, const std::string& text, double* value) const
{
    return extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)
        ->text_to_value(clapPlugin, param, text.c_str(), value);
}

bool HostedClap::save(std::vector<std::uint8_t>* bytes) const
{
    bytes->clear();
    clap_ostream_t stream{bytes, writeBytes};
    return extension<clap_plugin_state_t>(CLAP_EXT_STATE)->save(clapPlugin, &stream);
}

bool HostedClap::load(const std::vector<std::uint8_t>& bytes, std::size_t piece,
                      long failAfter) const
{
    // Lives only for this call. Ten bytes with piece 4 arrive as 4, 4 and 2, then 0 for the end.
    ReadStream state{&bytes, 0, piece, failAfter};
    clap_istream_t stream{&state, readBytes};
    return extension<clap_plugin_state_t>(CLAP_EXT_STATE)->load(clapPlugin, &stream);
}

void HostedClap::runCallbacks()
{
    if (!callbackPending)
        return;
    // Cleared before the call, so a request made from within on_main_thread survives until the
    // next runCallbacks.
    callbackPending = false;
    clapPlugin->on_main_thread(clapPlugin);
}

} // namespace claphost
