// The plug-in instance as every host format shares it: the 18 parameters in
// both forms with the dirty hand-over to the engine, the program's name, the
// bypass switch (and its fade, for the formats that fade), the meter fields,
// what the editor keeps across openings, and the editor's refresh request.
// Each format's adapter maps its host's calls onto this and does nothing else.
//
// Threads: parameters are set from any thread, processing runs on the audio
// thread, the editor reads and writes from its own. What crosses threads is
// atomic, and processing takes no lock and allocates nothing. Rate changes,
// suspend and resume come from the host's main thread, as every format says.
#pragma once

#include "core/bypass_fade.h"
#include "core/editor_memory.h"
#include "core/meter_fields.h"
#include "core/parameter_state.h"
#include "core/program_name.h"
#include "engine/reverb_engine.h"

#include <atomic>
#include <cstdint>

class PluginCore {
public:
    // Switch: the bypass takes effect at the next block, as it always has in
    // the VST 2.x plug-in. Fade: a change of the switch fades over
    // BypassFade::kFadeSeconds, for the formats whose hosts drive the bypass.
    enum class BypassStyle { Switch, Fade };

    static constexpr float kDefaultSampleRate = 44100.0f;

    explicit PluginCore(BypassStyle bypassStyle = BypassStyle::Switch);
    PluginCore(const PluginCore&) = delete;
    PluginCore& operator=(const PluginCore&) = delete;

    // False when construction could not allocate the delay memory.
    bool isUsable() const { return engine.hasDelayMemory(); }

    // A host's normalized value: limited to 0..1; a NaN leaves the parameter
    // as it was. An id out of range changes nothing but still asks for a
    // new coefficient update and refresh, as hosts have always seen.
    void setNormalized(int id, float normalized);
    float normalized(int id) const;
    // An integer value in display units, taken as given (callers limit it).
    void setValue(int id, std::int32_t value);
    std::int32_t value(int id) const;
    // Sets every parameter again from its normalized value: what selecting
    // the one program does.
    void reapplyNormalized();

    ProgramName programName; // the host's thread

    // False, keeping the previous rate, for a rate the delay memory cannot
    // serve (zero, negative, not finite, or too large).
    bool setSampleRate(float rate);
    float sampleRate() const { return rate; }
    // Frames until the reverb has died away after its input stops, at the
    // current settings and rate (engine/tail_length.h says how).
    std::int64_t tailFrames() const;
    void suspend();
    void resume();

    // One block: process adds to the outputs, processReplacing overwrites
    // them. Both read each input frame before writing that output frame, so
    // the buffers may be shared. The returned readings are also folded into
    // the meter fields.
    ReverbEngine::BlockMeters process(float** inputs, float** outputs, std::int32_t frames);
    ReverbEngine::BlockMeters processReplacing(float** inputs, float** outputs,
                                               std::int32_t frames);

    // The bypass switch: the editor's button and, where the format has one,
    // the host's own bypass.
    bool isBypassed() const { return bypass.load(std::memory_order_relaxed) != 0; }
    void setBypassed(bool bypassed);

    MeterFields meters;
    EditorMemory editorMemory;

    // The editor's refresh: raised whenever a parameter is set, taken by
    // the editor's idle time.
    void requestRefresh() { refreshPending.store(true, std::memory_order_release); }
    bool takeRefresh() { return refreshPending.exchange(false, std::memory_order_acq_rel); }

    ParameterState& parameters() { return params; }
    ReverbEngine& reverbEngine() { return engine; }
    BypassStyle bypassStyle() const { return style; }

private:
    template <bool kAccumulate>
    ReverbEngine::BlockMeters runEngine(float** inputs, float** outputs, std::int32_t frames,
                                        bool bypassed);
    ReverbEngine::BlockMeters processFaded(float** inputs, float** outputs, std::int32_t frames);

    ParameterState params;
    ReverbEngine engine;
    std::atomic<std::int32_t> bypass{0};
    std::atomic<bool> refreshPending{false};
    std::atomic<bool> settleFade{true}; // the first block after a resume starts settled
    BypassFade fade;                    // the audio thread's, for BypassStyle::Fade
    BypassStyle style;
    float rate = kDefaultSampleRate;
};
