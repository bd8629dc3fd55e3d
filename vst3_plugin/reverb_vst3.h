// The VST 3 plug-in: one object that is the component, the audio processor
// and the edit controller at once, mapping each request onto the plug-in
// core. Hosts find the controller by asking the component for
// IEditController, so there is no second class and no connection between
// two.
//
// Threads: the host's main thread calls everything but process, which runs
// on its audio thread; the core shares what crosses between them.
#pragma once

#include "core/plugin_core.h"
#include "vst3/audio_processor.h"
#include "vst3/component.h"
#include "vst3/edit_controller.h"

#include <atomic>
#include <cstdint>

class ReverbVst3 final : public vst3::IComponent,
                         public vst3::IAudioProcessor,
                         public vst3::IEditController,
                         public vst3::IProcessContextRequirements {
public:
    // A new instance with one reference, or null when the core could not
    // allocate its delay memory.
    static ReverbVst3* create();

    // FUnknown, for all four interfaces.
    vst3::tresult VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 VST3_CALL addRef() override;
    vst3::uint32 VST3_CALL release() override;

    // IPluginBase, for the component and the controller alike.
    vst3::tresult VST3_CALL initialize(vst3::FUnknown* context) override;
    vst3::tresult VST3_CALL terminate() override;

    // IComponent
    vst3::tresult VST3_CALL getControllerClassId(vst3::TUID classId) override;
    vst3::tresult VST3_CALL setIoMode(vst3::IoMode mode) override;
    vst3::int32 VST3_CALL getBusCount(vst3::MediaType type, vst3::BusDirection dir) override;
    vst3::tresult VST3_CALL getBusInfo(vst3::MediaType type, vst3::BusDirection dir,
                                       vst3::int32 index, vst3::BusInfo& bus) override;
    vst3::tresult VST3_CALL getRoutingInfo(vst3::RoutingInfo& inInfo,
                                           vst3::RoutingInfo& outInfo) override;
    vst3::tresult VST3_CALL activateBus(vst3::MediaType type, vst3::BusDirection dir,
                                        vst3::int32 index, vst3::TBool state) override;
    vst3::tresult VST3_CALL setActive(vst3::TBool state) override;
    // The component's and the controller's setState and getState are one
    // pair of methods here: both carry the whole state record, so whichever
    // stream a host hands back restores the same instance.
    vst3::tresult VST3_CALL setState(vst3::IBStream* state) override;
    vst3::tresult VST3_CALL getState(vst3::IBStream* state) override;

    // IAudioProcessor
    vst3::tresult VST3_CALL setBusArrangements(vst3::SpeakerArrangement* inputs, vst3::int32 numIns,
                                               vst3::SpeakerArrangement* outputs,
                                               vst3::int32 numOuts) override;
    vst3::tresult VST3_CALL getBusArrangement(vst3::BusDirection dir, vst3::int32 index,
                                              vst3::SpeakerArrangement& arrangement) override;
    vst3::tresult VST3_CALL canProcessSampleSize(vst3::int32 symbolicSampleSize) override;
    vst3::uint32 VST3_CALL getLatencySamples() override { return 0; }
    vst3::tresult VST3_CALL setupProcessing(vst3::ProcessSetup& setup) override;
    vst3::tresult VST3_CALL setProcessing(vst3::TBool state) override;
    vst3::tresult VST3_CALL process(vst3::ProcessData& data) override;
    vst3::uint32 VST3_CALL getTailSamples() override;

    // IEditController
    vst3::tresult VST3_CALL setComponentState(vst3::IBStream* state) override;
    vst3::int32 VST3_CALL getParameterCount() override;
    vst3::tresult VST3_CALL getParameterInfo(vst3::int32 paramIndex,
                                             vst3::ParameterInfo& info) override;
    vst3::tresult VST3_CALL getParamStringByValue(vst3::ParamID id,
                                                  vst3::ParamValue valueNormalized,
                                                  vst3::String128 string) override;
    vst3::tresult VST3_CALL getParamValueByString(vst3::ParamID id, vst3::TChar* string,
                                                  vst3::ParamValue& valueNormalized) override;
    vst3::ParamValue VST3_CALL normalizedParamToPlain(vst3::ParamID id,
                                                      vst3::ParamValue valueNormalized) override;
    vst3::ParamValue VST3_CALL plainParamToNormalized(vst3::ParamID id,
                                                      vst3::ParamValue plainValue) override;
    vst3::ParamValue VST3_CALL getParamNormalized(vst3::ParamID id) override;
    vst3::tresult VST3_CALL setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::tresult VST3_CALL setComponentHandler(vst3::IComponentHandler* handler) override;
    vst3::IPlugView* VST3_CALL createView(vst3::FIDString name) override;

    // IProcessContextRequirements: the reverb needs no transport or tempo.
    vst3::uint32 VST3_CALL getProcessContextRequirements() override { return 0; }

    PluginCore& core() { return pluginCore; }
    // The editor's gestures and its Bypass button, reported to the host.
    enum class EditStep { Begin, Perform, End };
    void reportEdit(vst3::ParamID id, EditStep step, vst3::ParamValue normalized = 0.0);
    void reportBypass(bool bypassed);

private:
    ReverbVst3() = default;
    ~ReverbVst3();

    enum class Stage { Created, Initialized, Active };

    vst3::tresult readState(vst3::IBStream* state);
    void setParameter(vst3::ParamID id, vst3::ParamValue normalized);
    void applyChanges(vst3::IParameterChanges* changes, vst3::int32 frames,
                      vst3::AudioBusBuffers& input, vst3::AudioBusBuffers& output);
    void markSilence(vst3::ProcessData& data);
    std::int64_t tailFrames() const;

    std::atomic<vst3::uint32> references{1};
    PluginCore pluginCore{PluginCore::BypassStyle::Fade};
    Stage stage = Stage::Created;
    vst3::IComponentHandler* handler = nullptr;
    std::int64_t silentInputFrames = 0; // the audio thread's: input frames marked silent in a row
};
