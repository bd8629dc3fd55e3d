// One CLAP plug-in instance: the host's calls mapped onto the plug-in core,
// and the editor's requests (EditHost) mapped onto the host's extensions.
#pragma once

#include "clap/edit_queue.h"
#include "core/edit_host.h"
#include "core/plugin_core.h"

#include <clap/clap.h>

#include <atomic>
#include <cstdint>

namespace clapreverb {

class GuiSide;

class ReverbClap final : public EditHost {
public:
    ReverbClap(const clap_host_t* host, const clap_plugin_descriptor_t* descriptor);
    ~ReverbClap() override;
    ReverbClap(const ReverbClap&) = delete;
    ReverbClap& operator=(const ReverbClap&) = delete;

    const clap_plugin_t* clapPlugin() const { return &plugin; }
    static ReverbClap& of(const clap_plugin_t* plugin)
    {
        return *static_cast<ReverbClap*>(plugin->plugin_data);
    }

    PluginCore& core() { return pluginCore; }
    const clap_host_t* host() const { return clapHost; }
    bool isActive() const { return active; }

    // The host's main-thread and audio-thread calls.
    bool init();
    bool activate(double sampleRate);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process(const clap_process_t* block);
    const void* extension(const char* id) const;
    void onMainThread();

    // params: the current value, and the events of a flush.
    bool plainValue(clap_id id, double* value) const;
    void flush(const clap_input_events_t* in, const clap_output_events_t* out);
    // state
    bool save(const clap_ostream_t* stream) const;
    bool load(const clap_istream_t* stream);
    // tail
    std::uint32_t tailFrames() const;

    // What the editor asks of the host.
    void beginEdit(int param) override;
    void performEdit(int param, float normalized) override;
    void endEdit(int param) override;
    void bypassSwitched(bool bypassed) override;
    bool canResizeEditor() override;
    bool resizeEditor(int width, int height) override;
    float contentScale() const override { return hostScale; }
    void setContentScale(float scale) { hostScale = scale; }

    // Debug builds hold the host's calls to CLAP's thread rules, where the
    // host can tell its threads apart.
    void expectMainThread() const;
    void expectAudioThread() const;

    GuiSide* gui = nullptr; // the editor, in the builds that have one

private:
    // Host events: parameter values take effect here; everything else is
    // ignored. True when a value was set.
    bool applyEvent(const clap_event_header_t* event);
    void applyEvents(const clap_input_events_t* in);
    void sendEdits(const clap_output_events_t* out);
    void runFrames(const clap_process_t* block, std::uint32_t from, std::uint32_t to);
    void queueEdit(EditMessage message);
    // After values changed, from any thread: the tail is worked out again
    // on the main thread, and the host told when it became another.
    void noteValuesChanged();
    void updateTail(); // the main thread's

    clap_plugin_t plugin;
    const clap_host_t* clapHost;
    const clap_host_params_t* hostParams = nullptr;
    const clap_host_tail_t* hostTail = nullptr;
    const clap_host_gui_t* hostGui = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_thread_check_t* threadCheck = nullptr;

    PluginCore pluginCore;
    EditQueue edits;
    bool active = false;
    std::atomic<bool> processing{false};
    std::atomic<std::int64_t> lastTail{0};
    std::atomic<bool> tailCheckPending{false};
    float hostScale = 0.0f;
};

} // namespace clapreverb
