// A small VST 3 host for the tests and the benchmark: loads a bundle's module as hosts do
// (ModuleEntry or InitDll, then GetPluginFactory), makes the one class's
// instance, and drives it through the component, processor and controller
// interfaces, with host-side parameter changes, streams and a component
// handler of its own.
#pragma once

#include "vst3/audio_processor.h"
#include "vst3/bstream.h"
#include "vst3/component.h"
#include "vst3/edit_controller.h"
#include "vst3/factory.h"

#include <memory>
#include <string>
#include <vector>

namespace vst3host {

// The module inside a bundle for this build's platform and bitness.
std::string modulePath(const std::string& bundle);

class Module {
public:
    static std::unique_ptr<Module> load(const std::string& bundle, std::string* error);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    vst3::IPluginFactory* factory() const { return pluginFactory; }
    void* symbol(const char* name) const;

private:
    Module() = default;
    void* handle = nullptr;
    vst3::IPluginFactory* pluginFactory = nullptr;
};

// One point of a parameter's change within a block.
struct Change {
    vst3::ParamID id;
    vst3::int32 offset;
    vst3::ParamValue value;
};

// The host's parameter changes for one block: a queue per parameter, the
// points in the order given (callers give them in sample order).
class ParameterChanges final : public vst3::IParameterChanges {
public:
    explicit ParameterChanges(const std::vector<Change>& changes);

    vst3::tresult VST3_CALL queryInterface(const vst3::TUID, void** object) override;
    vst3::uint32 VST3_CALL addRef() override { return 1; }
    vst3::uint32 VST3_CALL release() override { return 1; }
    vst3::int32 VST3_CALL getParameterCount() override;
    vst3::IParamValueQueue* VST3_CALL getParameterData(vst3::int32 index) override;
    vst3::IParamValueQueue* VST3_CALL addParameterData(const vst3::ParamID& id,
                                                       vst3::int32& index) override;

private:
    class Queue final : public vst3::IParamValueQueue {
    public:
        vst3::ParamID id = 0;
        std::vector<std::pair<vst3::int32, vst3::ParamValue>> points;

        vst3::tresult VST3_CALL queryInterface(const vst3::TUID, void** object) override;
        vst3::uint32 VST3_CALL addRef() override { return 1; }
        vst3::uint32 VST3_CALL release() override { return 1; }
        vst3::ParamID VST3_CALL getParameterId() override { return id; }
        vst3::int32 VST3_CALL getPointCount() override;
        vst3::tresult VST3_CALL getPoint(vst3::int32 index, vst3::int32& offset,
                                         vst3::ParamValue& value) override;
        vst3::tresult VST3_CALL addPoint(vst3::int32 offset, vst3::ParamValue value,
                                         vst3::int32& index) override;
    };
    std::vector<Queue> queues;
};

// A stream over a byte vector.
class MemoryStream final : public vst3::IBStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<vst3::uint8> data) : bytes(std::move(data)) {}

    vst3::tresult VST3_CALL queryInterface(const vst3::TUID, void** object) override;
    vst3::uint32 VST3_CALL addRef() override { return 1; }
    vst3::uint32 VST3_CALL release() override { return 1; }
    vst3::tresult VST3_CALL read(void* buffer, vst3::int32 count, vst3::int32* done) override;
    vst3::tresult VST3_CALL write(void* buffer, vst3::int32 count, vst3::int32* done) override;
    vst3::tresult VST3_CALL seek(vst3::int64 pos, vst3::int32 mode, vst3::int64* result) override;
    vst3::tresult VST3_CALL tell(vst3::int64* pos) override;

    std::vector<vst3::uint8> bytes;
    std::size_t position = 0;
};

// What a plug-in reported through the component handler, in order.
struct Edit {
    enum Kind { Begin, Perform, End, Restart } kind;
    vst3::ParamID id;
    vst3::ParamValue value;
};

class RecordingHandler final : public vst3::IComponentHandler {
public:
    vst3::tresult VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 VST3_CALL addRef() override { return 1; }
    vst3::uint32 VST3_CALL release() override { return 1; }
    vst3::tresult VST3_CALL beginEdit(vst3::ParamID id) override;
    vst3::tresult VST3_CALL performEdit(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::tresult VST3_CALL endEdit(vst3::ParamID id) override;
    vst3::tresult VST3_CALL restartComponent(vst3::int32 flags) override;

    std::vector<Edit> edits;
};

// The plug-in's instance with the interfaces a host asks for.
class Instance {
public:
    // Creates and initializes the factory's first class; null on failure.
    static std::unique_ptr<Instance> create(Module& module, std::string* error);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    vst3::IComponent* component = nullptr;
    vst3::IAudioProcessor* processor = nullptr;
    vst3::IEditController* controller = nullptr;

    // setupProcessing (32-bit samples) and setActive(true).
    bool start(double rate, vst3::int32 maxBlock);
    // One block of stereo audio; the silence flags are the input's.
    vst3::tresult process(float* const in[2], float* const out[2], vst3::int32 frames,
                          const std::vector<Change>& changes = {}, vst3::uint64 inSilence = 0,
                          vst3::uint64* outSilence = nullptr);

    std::vector<vst3::uint8> state();
    vst3::tresult setState(const std::vector<vst3::uint8>& bytes);

private:
    Instance() = default;
    bool active = false;
};

} // namespace vst3host
