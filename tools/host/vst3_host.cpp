/*
 * Loads a VST 3 module, creates the factory's first class and drives it with small host-side
 * objects: parameter queues, a memory stream and a recorder of edits. The order is Module::load,
 * Instance::create, start, then process. An Instance must be destroyed before its Module, because
 * releasing its interfaces runs code in the loaded library. The queues and streams that process,
 * state and setState pass in live only for that call.
 */
#include "tools/host/vst3_host.h"

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using namespace vst3;

namespace vst3host {

// The binary is loaded into this process, so the folder follows the architecture this host was
// built for. _WIN64 has to be tested together with _WIN32 first, since 64-bit Windows builds
// define both.
std::string modulePath(const std::string& bundle)
{
#if defined(_WIN32) && defined(_WIN64)
    return bundle + "/Contents/x86_64-win/ztReverb.vst3";
#elif defined(_WIN32)
    return bundle + "/Contents/x86-win/ztReverb.vst3";
#else
    return bundle + "/Contents/x86_64-linux/ztReverb.so";
#endif
}

// Null when the export is absent, which is how the callers treat some entry points as optional.
void* Module::symbol(const char* name) const
{
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
}

std::unique_ptr<Module> Module::load(const std::string& bundle, std::string* error)
{
    std::unique_ptr<Module> module(new Module);
    const std::string path = modulePath(bundle);
#if defined(_WIN32)
    module->handle = LoadLibraryA(path.c_str());
    if (!module->handle) {
        *error = "LoadLibrary " + path + " failed: " + std::to_string(GetLastError());
        return nullptr;
    }
    auto initDll = reinterpret_cast<bool(VST3_CALL*)()>(module->symbol("InitDll"));
    // A missing InitDll is accepted, whereas ModuleEntry on the other branch is required.
    if (initDll && !initDll()) {
        *error = "InitDll failed";
        return nullptr;
    }
#else
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call, and RTLD_LOCAL
    // keeps the plug-in's symbols from serving libraries loaded afterwards.
    module->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->handle) {
        *error = dlerror();
        return nullptr;
    }
    auto moduleEntry = reinterpret_cast<bool (*)(void*)>(module->symbol("ModuleEntry"));
    if (!moduleEntry || !moduleEntry(module->handle)) {
        *error = "ModuleEntry missing or failed";
        return nullptr;
    }
#endif
    auto getFactory = reinterpret_cast<GetFactoryProc>(module->symbol("GetPluginFactory"));
    // The module holds this reference until its destructor releases it.
    module->pluginFactory = getFactory ? getFactory() : nullptr;
    if (!module->pluginFactory) {
        *error = "no factory from GetPluginFactory";
        return nullptr;
    }
    return module;
}

// The factory's release and the exit function both run code in the library, so unloading comes
// last. Without a handle nothing was loaded and there is nothing to undo.
Module::~Module()
{
    if (!handle)
        return;
    if (pluginFactory)
        pluginFactory->release();
#if defined(_WIN32)
    if (auto exitDll = reinterpret_cast<bool(VST3_CALL*)()>(symbol("ExitDll")))
        exitDll();
    FreeLibrary(static_cast<HMODULE>(handle));
#else
    if (auto moduleExit = reinterpret_cast<bool (*)()>(symbol("ModuleExit")))
        moduleExit();
    dlclose(handle);
#endif
}

// Turns the flat list into one queue per parameter. Queues stand in order of first appearance and
// points in list order: changes for ids 5, 7 and 5 give queue 5 with two points and queue 7 with
// one. Nothing is sorted, so the caller must list each parameter's changes by rising offset, as
// VST 3 expects.
ParameterChanges::ParameterChanges(const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        auto queue = std::find_if(queues.begin(), queues.end(),
                                  [&](const Queue& q) { return q.id == change.id; });
        if (queue == queues.end()) {
            queues.emplace_back();
            // Looked up afresh because emplace_back may have moved the queues.
            queue = queues.end() - 1;
            queue->id = change.id;
        }
        queue->points.push_back({change.offset, change.value});
    }
}

tresult ParameterChanges::queryInterface(const TUID, void** object)
{
    *object = nullptr;
    return kNoInterface;
}

int32 ParameterChanges::getParameterCount()
{
    return static_cast<int32>(queues.size());
}

// The pointer leads into queues, so it is good only as long as this object.
IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < getParameterCount() ? &queues[static_cast<size_t>(index)]
                                                     : nullptr;
}

// The plug-in may only read these input changes, so adding a queue is refused with index -1 and
// null.
IParamValueQueue* ParameterChanges::addParameterData(const ParamID&, int32& index)
{
    index = -1;
    return nullptr;
}

tresult ParameterChanges::Queue::queryInterface(const TUID, void** object)
{
    *object = nullptr;
    return kNoInterface;
}

int32 ParameterChanges::Queue::getPointCount()
{
    return static_cast<int32>(points.size());
}

// An index out of range leaves offset and value untouched.
tresult ParameterChanges::Queue::getPoint(int32 index, int32& offset, ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;
    offset = points[static_cast<size_t>(index)].first;
    value = points[static_cast<size_t>(index)].second;
    return kResultOk;
}

tresult ParameterChanges::Queue::addPoint(int32, ParamValue, int32& index)
{
    index = -1;
    return kResultFalse;
}

tresult MemoryStream::queryInterface(const TUID, void** object)
{
    *object = nullptr;
    return kNoInterface;
}

// A short read is still kResultOk, and done tells how much arrived: with 10 bytes, position 8 and
// count 4, two bytes are copied and position becomes 10. A negative count reads nothing.
tresult MemoryStream::read(void* buffer, int32 count, int32* done)
{
    // A seek may have left position beyond the end. The min then makes left 0 instead of letting
    // the subtraction wrap.
    const std::size_t left = bytes.size() - std::min(position, bytes.size());
    const std::size_t taken = std::min(left, static_cast<std::size_t>(std::max(count, 0)));
    if (taken)
        std::memcpy(buffer, bytes.data() + position, taken);
    position += taken;
    if (done)
        *done = static_cast<int32>(taken);
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 count, int32* done)
{
    if (count < 0)
        return kInvalidArgument;
    // Grows only when the write passes the end, otherwise existing bytes are overwritten: 10
    // bytes, position 8 and count 4 give 12. A gap left by seeking past the end is filled with
    // zeros.
    if (bytes.size() < position + static_cast<std::size_t>(count))
        bytes.resize(position + static_cast<std::size_t>(count));
    std::memcpy(bytes.data() + position, buffer, static_cast<std::size_t>(count));
    position += static_cast<std::size_t>(count);
    if (done)
        *done = count;
    return kResultOk;
}

tresult MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    // Any mode other than current or end counts from the start. With 10 bytes, kIBSeekEnd and pos
    // -4 lead to 6.
    int64 base = mode == kIBSeekCur ? static_cast<int64>(position)
                                    : (mode == kIBSeekEnd ? static_cast<int64>(bytes.size()) : 0);
    // A target before the start is refused and position stays as it was. One beyond the end is
    // allowed.
    if (base + pos < 0)
        return kInvalidArgument;
    position = static_cast<std::size_t>(base + pos);
    if (result)
        *result = static_cast<int64>(position);
    return kResultOk;
}

tresult MemoryStream::tell(int64* pos)
{
    if (!pos)
        return kInvalidArgument;
    *pos = static_cast<int64>(position);
    return kResultOk;
}

tresult RecordingHandler::queryInterface(const TUID iid, void** object)
{
    if (sameUid(iid, FUnknown::iid) || sameUid(iid, IComponentHandler::iid)) {
        *object = this;
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

// All four kinds of notification go into the one edits list, which preserves their order relative
// to each other.
tresult RecordingHandler::beginEdit(ParamID id)
{
    edits.push_back({Edit::Begin, id, 0.0});
    return kResultOk;
}

tresult RecordingHandler::performEdit(ParamID id, ParamValue value)
{
    edits.push_back({Edit::Perform, id, value});
    return kResultOk;
}

tresult RecordingHandler::endEdit(ParamID id)
{
    edits.push_back({Edit::End, id, 0.0});
    return kResultOk;
}

tresult RecordingHandler::restartComponent(int32 flags)
{
    // The flags travel in the value field, and a double holds any int32 exactly. The id is 0 as no
    // single parameter is meant.
    edits.push_back({Edit::Restart, 0, static_cast<double>(flags)});
    return kResultOk;
}

std::unique_ptr<Instance> Instance::create(Module& module, std::string* error)
{
    PClassInfo info{};
    if (module.factory()->countClasses() < 1 ||
        module.factory()->getClassInfo(0, &info) != kResultOk) {
        *error = "the factory has no class";
        return nullptr;
    }
    std::unique_ptr<Instance> instance(new Instance);
    void* object = nullptr;
    if (module.factory()->createInstance(info.cid, IComponent::iid.data(), &object) != kResultOk ||
        !object) {
        *error = "createInstance failed";
        return nullptr;
    }
    // Stored at once so that the destructor gives the reference back if a later step fails. The
    // two interfaces queried below are stored the same way.
    instance->component = static_cast<IComponent*>(object);
    // The null context means the plug-in is given no host object to query.
    if (instance->component->initialize(nullptr) != kResultOk) {
        *error = "initialize failed";
        return nullptr;
    }
    // As hosts do: the controller is the component itself when it says so.
    if (instance->component->queryInterface(IAudioProcessor::iid.data(), &object) != kResultOk) {
        *error = "no IAudioProcessor";
        return nullptr;
    }
    instance->processor = static_cast<IAudioProcessor*>(object);
    if (instance->component->queryInterface(IEditController::iid.data(), &object) != kResultOk) {
        *error = "no IEditController";
        return nullptr;
    }
    instance->controller = static_cast<IEditController*>(object);
    return instance;
}

// Deactivates first, then drops the two queried interfaces, and terminates the component while its
// own reference still keeps it alive.
Instance::~Instance()
{
    if (active)
        component->setActive(false);
    if (controller)
        controller->release();
    if (processor)
        processor->release();
    if (component) {
        component->terminate();
        component->release();
    }
}

bool Instance::start(double rate, int32 maxBlock)
{
    SpeakerArrangement stereo[1] = {arrangement::kStereo};
    SpeakerArrangement stereoOut[1] = {arrangement::kStereo};
    ProcessSetup setup{kRealtime, kSample32, maxBlock, rate};
    // Bus arrangements and processing setup must be settled while the component is inactive, so
    // setActive comes last. The chain stops at the first refusal.
    if (processor->setBusArrangements(stereo, 1, stereoOut, 1) != kResultOk ||
        processor->setupProcessing(setup) != kResultOk ||
        component->activateBus(kAudio, kInput, 0, 1) != kResultOk ||
        component->activateBus(kAudio, kOutput, 0, 1) != kResultOk ||
        component->setActive(1) != kResultOk)
        return false;
    // Set before setProcessing, so the destructor deactivates the component even if that call
    // refuses.
    active = true;
    return processor->setProcessing(1) == kResultOk;
}

tresult Instance::process(float* const in[2], float* const out[2], int32 frames,
                          const std::vector<Change>& changes, uint64 inSilence, uint64* outSilence)
{
    ParameterChanges parameterChanges(changes);
    // The bus structure needs an array of plain pointers it may modify, so the pointers are
    // copied. The samples aren't.
    float* inputs[2] = {in[0], in[1]};
    float* outputs[2] = {out[0], out[1]};
    AudioBusBuffers input{};
    input.numChannels = 2;
    // One bit per channel: 3 marks both channels of the stereo bus as silent.
    input.silenceFlags = inSilence;
    input.channelBuffers32 = inputs;
    AudioBusBuffers output{};
    output.numChannels = 2;
    output.channelBuffers32 = outputs;
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &input;
    data.outputs = &output;
    data.inputParameterChanges = &parameterChanges;
    const tresult result = processor->process(data);
    // Filled in whatever the result was. The flags start at 0, so they stay "not silent" unless
    // the plug-in sets them.
    if (outSilence)
        *outSilence = output.silenceFlags;
    return result;
}

// A refusal gives an empty vector, which looks the same as a state of no bytes.
std::vector<uint8> Instance::state()
{
    MemoryStream stream;
    if (component->getState(&stream) != kResultOk)
        return {};
    return stream.bytes;
}

tresult Instance::setState(const std::vector<uint8>& bytes)
{
    MemoryStream stream(bytes);
    const tresult result = component->setState(&stream);
    if (result != kResultOk)
        return result;
    // The component has read the stream forward, so it is rewound for the controller to get the
    // same bytes from the start. If the component refused the state, the controller is not given
    // it.
    stream.position = 0;
    return controller->setComponentState(&stream);
}

} // namespace vst3host
