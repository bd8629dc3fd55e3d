/*
 * Turns the host's C callbacks into calls on the ReverbClap behind plugin_data. Host parameter
 * events become integers in pluginCore, set at their frame by process or all at once by flush.
 * Editor gestures go the other way: queueEdit puts them in the ring, and sendEdits, run by process
 * and flush, hands them to the host. Changes in either direction end in noteValuesChanged, which
 * leaves the tail to the main thread. init comes first, because the host's extension pointers are
 * null until then, and process returns an error until activate has succeeded.
 */
#include "clap/reverb_clap.h"

#include "clap/extensions.h"
#include "clap/plain_values.h"
#include "core/value_conversion.h"

#include <cassert>
#include <cstring>

namespace clapreverb {

namespace {

template <typename Extension>
const Extension* hostExtension(const clap_host_t* host, const char* id)
{
    // Null when the host lacks the extension; users of the result test the pointer and then the
    // function they call.
    return host && host->get_extension
               ? static_cast<const Extension*>(host->get_extension(host, id))
               : nullptr;
}

bool pluginInit(const clap_plugin_t* plugin)
{
    return ReverbClap::of(plugin).init();
}

void pluginDestroy(const clap_plugin_t* plugin)
{
    // Frees what createPlugin allocated. The clap_plugin_t lies inside that object, so the host's
    // pointer ends with it.
    delete &ReverbClap::of(plugin);
}

bool pluginActivate(const clap_plugin_t* plugin, double sampleRate, std::uint32_t, std::uint32_t)
{
    return ReverbClap::of(plugin).activate(sampleRate);
}

void pluginDeactivate(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).deactivate();
}

bool pluginStartProcessing(const clap_plugin_t* plugin)
{
    return ReverbClap::of(plugin).startProcessing();
}

void pluginStopProcessing(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).stopProcessing();
}

void pluginReset(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).reset();
}

clap_process_status pluginProcess(const clap_plugin_t* plugin, const clap_process_t* block)
{
    return ReverbClap::of(plugin).process(block);
}

const void* pluginExtension(const clap_plugin_t* plugin, const char* id)
{
    return ReverbClap::of(plugin).extension(id);
}

void pluginOnMainThread(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).onMainThread();
}

} // namespace

// Fills the function table without calling the host: CLAP allows its extensions to be queried from
// init on, not before.
ReverbClap::ReverbClap(const clap_host_t* host, const clap_plugin_descriptor_t* descriptor)
    : clapHost(host)
{
    plugin.desc = descriptor;
    // of() finds the instance through this pointer, which is why the class cannot be copied: a
    // copy's table would lead back to the first object.
    plugin.plugin_data = this;
    plugin.init = pluginInit;
    plugin.destroy = pluginDestroy;
    plugin.activate = pluginActivate;
    plugin.deactivate = pluginDeactivate;
    plugin.start_processing = pluginStartProcessing;
    plugin.stop_processing = pluginStopProcessing;
    plugin.reset = pluginReset;
    plugin.process = pluginProcess;
    plugin.get_extension = pluginExtension;
    plugin.on_main_thread = pluginOnMainThread;
}

ReverbClap::~ReverbClap()
{
    // Runs before the members are destroyed, so an editor the host left open goes while the core
    // it refers to still exists.
    releaseGui(*this);
}

bool ReverbClap::init()
{
    hostParams = hostExtension<clap_host_params_t>(clapHost, CLAP_EXT_PARAMS);
    hostTail = hostExtension<clap_host_tail_t>(clapHost, CLAP_EXT_TAIL);
    hostGui = hostExtension<clap_host_gui_t>(clapHost, CLAP_EXT_GUI);
    hostState = hostExtension<clap_host_state_t>(clapHost, CLAP_EXT_STATE);
    threadCheck = hostExtension<clap_host_thread_check_t>(clapHost, CLAP_EXT_THREAD_CHECK);
    // Placed after threadCheck is fetched; any earlier, the assertion would pass without asking
    // the host.
    expectMainThread();
    // Stored directly, not through updateTail, so the first value is not announced as a change.
    lastTail.store(pluginCore.tailFrames());
    return pluginCore.isUsable();
}

void ReverbClap::expectMainThread() const
{
    // Passes when the host offers no thread check; with NDEBUG the whole expression disappears.
    assert(!threadCheck || !threadCheck->is_main_thread || threadCheck->is_main_thread(clapHost));
}

void ReverbClap::expectAudioThread() const
{
    assert(!threadCheck || !threadCheck->is_audio_thread || threadCheck->is_audio_thread(clapHost));
}

bool ReverbClap::activate(double sampleRate)
{
    expectMainThread();
    // The active test comes first, so a second activate fails without touching the running core's
    // rate.
    if (active || !pluginCore.setSampleRate(static_cast<float>(sampleRate)))
        return false;
    pluginCore.resume();
    active = true;
    // The tail in frames follows the rate.
    updateTail();
    return true;
}

void ReverbClap::deactivate()
{
    expectMainThread();
    if (!active)
        return;
    pluginCore.suspend();
    active = false;
}

bool ReverbClap::startProcessing()
{
    expectAudioThread();
    if (!active)
        return false;
    // Atomic because queueEdit reads it from the editor's thread, to decide whether a flush must
    // be requested.
    processing.store(true);
    return true;
}

void ReverbClap::stopProcessing()
{
    expectAudioThread();
    processing.store(false);
}

void ReverbClap::reset()
{
    expectAudioThread();
    if (!active)
        return;
    // The same pair that deactivate and activate use, while the rate and the active flag stay as
    // they are.
    pluginCore.suspend();
    pluginCore.resume();
}

const void* ReverbClap::extension(const char* id) const
{
    if (!id)
        return nullptr;
    if (!std::strcmp(id, CLAP_EXT_PARAMS))
        return &kParamsExtension;
    if (!std::strcmp(id, CLAP_EXT_STATE))
        return &kStateExtension;
    if (!std::strcmp(id, CLAP_EXT_AUDIO_PORTS))
        return &kAudioPortsExtension;
    if (!std::strcmp(id, CLAP_EXT_LATENCY))
        return &kLatencyExtension;
    if (!std::strcmp(id, CLAP_EXT_TAIL))
        return &kTailExtension;
    if (!std::strcmp(id, CLAP_EXT_RENDER))
        return &kRenderExtension;
    if (!std::strcmp(id, CLAP_EXT_GUI))
        return guiExtension();
    return nullptr;
}

void ReverbClap::onMainThread()
{
    expectMainThread();
    // The flag is cleared before the tail is worked out, so a change arriving meanwhile sets it
    // again and asks for another callback. A callback nobody here asked for does nothing.
    if (tailCheckPending.exchange(false))
        updateTail();
}

bool ReverbClap::applyEvent(const clap_event_header_t* event)
{
    // Type numbers have meaning within their event space, so the space is tested as well. The size
    // test makes sure the whole parameter event is there before the cast.
    if (!event || event->space_id != CLAP_CORE_EVENT_SPACE_ID ||
        event->type != CLAP_EVENT_PARAM_VALUE || event->size < sizeof(clap_event_param_value_t))
        return false;
    const auto* change = reinterpret_cast<const clap_event_param_value_t*>(event);
    if (change->param_id >= static_cast<clap_id>(kNumParams))
        return false;
    int id = static_cast<int>(change->param_id);
    std::int32_t value = 0;
    // A value that is not finite leaves the parameter as it was.
    if (!integerFromPlain(id, change->value, &value))
        return false;
    pluginCore.setValue(id, value);
    return true;
}

void ReverbClap::applyEvents(const clap_input_events_t* in)
{
    if (!in || !in->size || !in->get)
        return;
    bool changed = false;
    std::uint32_t count = in->size(in);
    // |= runs applyEvent for every event; a short-circuiting || would skip those after the first
    // change. Event times are ignored, as no audio is rendered here.
    for (std::uint32_t index = 0; index < count; ++index)
        changed |= applyEvent(in->get(in, index));
    if (changed)
        noteValuesChanged();
}

void ReverbClap::runFrames(const clap_process_t* block, std::uint32_t from, std::uint32_t to)
{
    const clap_audio_buffer_t& input = block->audio_inputs[0];
    const clap_audio_buffer_t& output = block->audio_outputs[0];
    // Both channel pointers advance by the same offset, so the core sees the part from "from" up
    // to, but not including, "to" as a block of its own.
    float* inputs[2] = {input.data32[0] + from, input.data32[1] + from};
    float* outputs[2] = {output.data32[0] + from, output.data32[1] + from};
    pluginCore.processReplacing(inputs, outputs, static_cast<std::int32_t>(to - from));
}

clap_process_status ReverbClap::process(const clap_process_t* block)
{
    expectAudioThread();
    if (!active || !block)
        return CLAP_PROCESS_ERROR;
    const bool audioUsable = block->audio_inputs_count >= 1 && block->audio_outputs_count >= 1 &&
                             block->audio_inputs[0].channel_count >= 2 &&
                             block->audio_outputs[0].channel_count >= 2 &&
                             block->audio_inputs[0].data32 && block->audio_outputs[0].data32;
    // Without usable stereo float buffers nothing is rendered, but the host's values still take
    // effect and the editor's queue is still emptied.
    if (!audioUsable) {
        applyEvents(block->in_events);
        sendEdits(block->out_events);
        return CLAP_PROCESS_ERROR;
    }

    // Each value takes effect at its own frame: the block is run up to the
    // event, the value set, and the rest run from there, so that the
    // coefficient update falls at the event.
    const std::uint32_t frames = block->frames_count;
    const clap_input_events_t* in = block->in_events;
    const std::uint32_t count = in && in->size && in->get ? in->size(in) : 0;
    bool changed = false;
    std::uint32_t done = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const clap_event_header_t* event = in->get(in, index);
        if (!event)
            continue;
        // With 512 frames and events at 100, 100 and 900, frames 0 to 99 run, both values are set,
        // 100 to 511 run, and the third, limited to 512, is set after the audio.
        std::uint32_t at = event->time < frames ? event->time : frames;
        // An event at or before the frame already reached is applied there, so no frame is
        // rendered twice.
        if (at > done) {
            runFrames(block, done, at);
            done = at;
        }
        changed |= applyEvent(event);
    }
    // Renders what follows the last event, or the whole block when there was none.
    if (done < frames)
        runFrames(block, done, frames);
    if (changed)
        noteValuesChanged();
    sendEdits(block->out_events);
    return CLAP_PROCESS_CONTINUE;
}

bool ReverbClap::plainValue(clap_id id, double* value) const
{
    if (id >= static_cast<clap_id>(kNumParams) || !value)
        return false;
    *value = plainFromInteger(static_cast<int>(id), pluginCore.value(static_cast<int>(id)));
    return true;
}

void ReverbClap::flush(const clap_input_events_t* in, const clap_output_events_t* out)
{
    applyEvents(in);
    sendEdits(out);
}

void ReverbClap::sendEdits(const clap_output_events_t* out)
{
    EditMessage message;
    bool changed = false;
    // The queue is emptied even when the host gives no output list, so old gestures neither fill
    // the ring nor turn up later.
    while (edits.pop(&message)) {
        // The value is not set in the core here; the flag just leads to a new look at the tail.
        changed |= message.kind == EditMessage::Kind::Value;
        if (!out || !out->try_push)
            continue;
        if (message.kind == EditMessage::Kind::Value) {
            clap_event_param_value_t event{};
            // Every event leaves at time 0 in queue order, so a gesture's begin stays ahead of its
            // values and its end behind them.
            event.header = {sizeof event, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
            event.param_id = static_cast<clap_id>(message.param);
            // In CLAP, -1 is the wildcard for note, port, channel and key: the value is for the
            // whole plug-in, not one voice.
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = plainFromInteger(message.param, message.value);
            out->try_push(out, &event.header);
        } else {
            clap_event_param_gesture_t event{};
            std::uint16_t type = message.kind == EditMessage::Kind::Begin
                                     ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                     : CLAP_EVENT_PARAM_GESTURE_END;
            event.header = {sizeof event, 0, CLAP_CORE_EVENT_SPACE_ID, type, 0};
            event.param_id = static_cast<clap_id>(message.param);
            out->try_push(out, &event.header);
        }
    }
    if (changed)
        noteValuesChanged();
}

void ReverbClap::noteValuesChanged()
{
    // Worked out on the main thread, where the host is told: the audio
    // thread only asks for the callback, once until it comes.
    if (!tailCheckPending.exchange(true) && clapHost && clapHost->request_callback)
        clapHost->request_callback(clapHost);
}

void ReverbClap::updateTail()
{
    std::int64_t tail = pluginCore.tailFrames();
    // exchange stores the new tail before the host is told, so a host that asks for it inside
    // changed() gets the new one. An equal tail is not announced.
    if (lastTail.exchange(tail) != tail && hostTail && hostTail->changed)
        hostTail->changed(clapHost);
}

std::uint32_t ReverbClap::tailFrames() const
{
    // Reads the stored value instead of asking the core, so the audio thread can call this as
    // well. Negative tails become 0; CLAP takes 0x7FFFFFFF and above as infinite.
    std::int64_t tail = lastTail.load();
    constexpr std::int64_t kInfinite = 0x7FFFFFFF;
    return static_cast<std::uint32_t>(tail < 0 ? 0 : (tail > kInfinite ? kInfinite : tail));
}

// The one way into the ring, which allows a single producer: gestures must all come from the same
// thread.
void ReverbClap::queueEdit(EditMessage message)
{
    // sendEdits later converts the value by this index without testing it again.
    if (!isValidParam(message.param))
        return;
    // Pushed before the flush is requested, so the flush finds the message waiting.
    edits.push(message);
    // Without processing, the host takes the events through a flush.
    if (!processing.load() && hostParams && hostParams->request_flush)
        hostParams->request_flush(clapHost);
}

void ReverbClap::beginEdit(int param)
{
    queueEdit({EditMessage::Kind::Begin, param, 0});
}

void ReverbClap::performEdit(int param, float normalized)
{
    // Tested here as well because normalizedToInt runs before queueEdit could refuse the index.
    if (isValidParam(param))
        queueEdit({EditMessage::Kind::Value, param, normalizedToInt(param, normalized)});
}

void ReverbClap::endEdit(int param)
{
    queueEdit({EditMessage::Kind::End, param, 0});
}

// The bypass is no parameter here, only part of the saved state: the host
// learns that the project changed.
void ReverbClap::bypassSwitched(bool)
{
    expectMainThread();
    if (hostState && hostState->mark_dirty)
        hostState->mark_dirty(clapHost);
}

bool ReverbClap::canResizeEditor()
{
    return hostGui && hostGui->request_resize;
}

bool ReverbClap::resizeEditor(int width, int height)
{
    // The sizes must be positive before the casts: -1 would become 4294967295.
    if (!canResizeEditor() || width <= 0 || height <= 0)
        return false;
    // The host may still refuse; its answer goes back to the editor.
    return hostGui->request_resize(clapHost, static_cast<std::uint32_t>(width),
                                   static_cast<std::uint32_t>(height));
}

} // namespace clapreverb
