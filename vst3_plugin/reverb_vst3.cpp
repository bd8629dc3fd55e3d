/*
 * Implements the plug-in as one object that is component, audio processor and edit controller at
 * once, so the host's controller calls and the audio blocks work on the same pluginCore and need
 * no messages between them. The stage guards the order of calls: initialize leads from Created to
 * Initialized, setActive switches between Initialized and Active, and terminate returns to Created
 * from either. Values from the host arrive through setParameter, while edits made in the editor go
 * out to the host through reportEdit and the component handler.
 */
#include "vst3_plugin/reverb_vst3.h"

#include "engine/tail_length.h"
#include "vst3/strings.h"
#include "vst3_plugin/class_facts.h"
#include "vst3_plugin/parameters.h"
#include "vst3_plugin/plug_view.h"

#include <new>

using namespace vst3;

ReverbVst3* ReverbVst3::create()
{
    ReverbVst3* instance = new (std::nothrow) ReverbVst3;
    // An instance whose core isn't usable never leaves this function, so callers need only test
    // for null. Deleting directly is right here because nobody else holds a reference yet.
    if (instance && !instance->pluginCore.isUsable()) {
        delete instance;
        return nullptr;
    }
    return instance;
}

ReverbVst3::~ReverbVst3()
{
    // Covers a host that drops its last reference without calling terminate, which would have
    // released the handler already.
    if (handler)
        handler->release();
}

tresult ReverbVst3::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    void* found = nullptr;
    // Each cast selects the base with the function table that the host expects, so the void
    // pointer must come from the cast and not from this directly. FUnknown and IPluginBase can be
    // reached through more than one base; answering both through IComponent gives one stable
    // pointer, which hosts can compare for identity.
    if (sameUid(iid, FUnknown::iid) || sameUid(iid, IPluginBase::iid) ||
        sameUid(iid, IComponent::iid))
        found = static_cast<IComponent*>(this);
    else if (sameUid(iid, IAudioProcessor::iid))
        found = static_cast<IAudioProcessor*>(this);
    else if (sameUid(iid, IEditController::iid))
        found = static_cast<IEditController*>(this);
    else if (sameUid(iid, IProcessContextRequirements::iid))
        found = static_cast<IProcessContextRequirements*>(this);
    *object = found;
    if (!found)
        return kNoInterface;
    addRef();
    return kResultOk;
}

uint32 ReverbVst3::addRef()
{
    // Relaxed order is enough, since the caller already holds a reference that keeps the object
    // alive.
    return references.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 ReverbVst3::release()
{
    // Acquire-release order makes the other threads' earlier writes visible to the one that
    // deletes. The count is kept in a local because the member is gone after the delete.
    const uint32 left = references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

tresult ReverbVst3::initialize(FUnknown*)
{
    // Once per life cycle; hosts that ask twice (once for the component,
    // once for the controller of the same object) are told so.
    if (stage != Stage::Created)
        return kResultFalse;
    stage = Stage::Initialized;
    return kResultOk;
}

tresult ReverbVst3::terminate()
{
    if (stage == Stage::Created)
        return kResultFalse;
    // A host may terminate without deactivating first; the core is then suspended here.
    if (stage == Stage::Active)
        pluginCore.suspend();
    stage = Stage::Created;
    // Lets go of the host's handler now instead of in the destructor, so a handler that refers
    // back to this object can't keep both alive.
    setComponentHandler(nullptr);
    return kResultOk;
}

tresult ReverbVst3::getControllerClassId(TUID)
{
    // The controller is this object.
    return kNotImplemented;
}

tresult ReverbVst3::setIoMode(IoMode)
{
    return kNotImplemented;
}

int32 ReverbVst3::getBusCount(MediaType type, BusDirection dir)
{
    // Any media type other than audio has no buses, and getBusInfo and activateBus rely on this
    // count to refuse their indexes.
    return type == kAudio && (dir == vst3::kInput || dir == vst3::kOutput) ? 1 : 0;
}

tresult ReverbVst3::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
    if (getBusCount(type, dir) <= index || index < 0)
        return kInvalidArgument;
    bus = BusInfo{};
    bus.mediaType = kAudio;
    bus.direction = dir;
    bus.channelCount = 2;
    copyToUtf16(bus.name, 128, dir == vst3::kInput ? "Stereo In" : "Stereo Out");
    bus.busType = kMain;
    bus.flags = BusInfo::kDefaultActive;
    return kResultOk;
}

tresult ReverbVst3::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
    return kNotImplemented;
}

tresult ReverbVst3::activateBus(MediaType type, BusDirection dir, int32 index, TBool)
{
    // Only checks that the bus exists. The requested state isn't stored; process decides from the
    // buffers it is given.
    return getBusCount(type, dir) > index && index >= 0 ? kResultOk : kInvalidArgument;
}

tresult ReverbVst3::setActive(TBool state)
{
    if (stage == Stage::Created || (state && stage == Stage::Active))
        return kResultFalse;
    // Deactivating an inactive instance changes nothing; hosts (and the
    // validator's teardown) do it after set-ups that never activated.
    if (!state && stage == Stage::Initialized)
        return kResultOk;
    if (state) {
        // markSilence clears the output once this count has reached the tail length, so each
        // activation has to start counting again.
        silentInputFrames = 0;
        // The core resumes before the stage turns Active, because process refuses blocks until
        // then.
        pluginCore.resume();
        stage = Stage::Active;
    } else {
        pluginCore.suspend();
        stage = Stage::Initialized;
    }
    return kResultOk;
}

tresult ReverbVst3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                       SpeakerArrangement* outputs, int32 numOuts)
{
    // Stereo in, stereo out, nothing else: a host that offers another
    // arrangement keeps the stereo one.
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs)
        return kResultFalse;
    // Nothing is stored on success either, as getBusArrangement answers stereo in any case.
    return inputs[0] == arrangement::kStereo && outputs[0] == arrangement::kStereo ? kResultOk
                                                                                   : kResultFalse;
}

tresult ReverbVst3::getBusArrangement(BusDirection dir, int32 index,
                                      SpeakerArrangement& arrangement)
{
    if ((dir != vst3::kInput && dir != vst3::kOutput) || index != 0)
        return kInvalidArgument;
    arrangement = arrangement::kStereo;
    return kResultOk;
}

tresult ReverbVst3::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

tresult ReverbVst3::setupProcessing(ProcessSetup& setup)
{
    // The delay memory is sized here, so never under a running audio thread.
    if (stage == Stage::Active || setup.symbolicSampleSize != kSample32)
        return kResultFalse;
    // The core works with a float rate, so the comparison is made in float too. A repeated set-up
    // at the same rate skips setSampleRate and leaves the memory as it is.
    const float rate = static_cast<float>(setup.sampleRate);
    if (rate != pluginCore.sampleRate() && !pluginCore.setSampleRate(rate))
        return kResultFalse;
    return kResultOk;
}

tresult ReverbVst3::setProcessing(TBool)
{
    // Start and stop get the same answer and change nothing; setActive does the actual work.
    return stage == Stage::Active ? kResultOk : kNotInitialized;
}

uint32 ReverbVst3::getTailSamples()
{
    // The largest value is reserved for an endless tail, so a finite tail that long or longer is
    // reported as one frame less.
    const std::int64_t frames = tailFrames();
    return frames >= static_cast<std::int64_t>(kInfiniteTail) ? kInfiniteTail - 1
                                                              : static_cast<uint32>(frames);
}

// Worked out from the current parameter values on each call, so the result moves with them.
// markSilence uses this full 64-bit count, not the capped one reported to the host.
std::int64_t ReverbVst3::tailFrames() const
{
    std::int32_t values[kNumParams];
    for (int id = 0; id < kNumParams; ++id)
        values[id] = pluginCore.value(id);
    // The leading :: is needed: inside the class the plain name finds this member and hides the
    // free function.
    return ::tailFrames(values, pluginCore.sampleRate());
}

int32 ReverbVst3::getParameterCount()
{
    return vst3_params::kCount;
}

tresult ReverbVst3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    return vst3_params::describe(paramIndex, info) ? kResultOk : kInvalidArgument;
}

tresult ReverbVst3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
    if (!vst3_params::isKnown(id) || !string)
        return kInvalidArgument;
    // Going through the integer makes the text show the same whole step that
    // normalizedParamToPlain returns.
    vst3_params::formatText(id, vst3_params::toInteger(id, valueNormalized), string);
    return kResultOk;
}

tresult ReverbVst3::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
    std::int32_t value = 0;
    // On failure valueNormalized keeps what the caller had in it.
    if (!vst3_params::isKnown(id) || !string || !vst3_params::parseText(id, string, &value))
        return kInvalidArgument;
    valueNormalized = vst3_params::toNormalized(id, value);
    return kResultOk;
}

ParamValue ReverbVst3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    if (!vst3_params::isKnown(id))
        return 0.0;
    return vst3_params::toInteger(id, valueNormalized);
}

ParamValue ReverbVst3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    // A NaN is the one value that differs from itself; it has to go before the cast below, which
    // has no defined result for it.
    if (!vst3_params::isKnown(id) || plainValue != plainValue)
        return 0.0;
    const double limit = 1e9; // far beyond every range, inside int32
    // Without this clamp, a plain value outside int32 would make the cast undefined. The
    // parameter's own range is applied later, in toNormalized.
    plainValue = plainValue < -limit ? -limit : (plainValue > limit ? limit : plainValue);
    // The cast cuts toward zero, so adding half with the value's sign rounds to the nearest
    // integer: 2.4 becomes 2.9 and gives 2, and -2.5 becomes -3.0 and gives -3.
    const auto value =
        static_cast<std::int32_t>(plainValue < 0 ? plainValue - 0.5 : plainValue + 0.5);
    return vst3_params::toNormalized(id, value);
}

ParamValue ReverbVst3::getParamNormalized(ParamID id)
{
    // The bypass lives in a flag of its own, and its id is one past the last value the core holds,
    // so it must be answered before the lookup below.
    if (id == vst3_params::kBypassId)
        return pluginCore.isBypassed() ? 1.0 : 0.0;
    if (!vst3_params::isKnown(id))
        return 0.0;
    return vst3_params::toNormalized(id, pluginCore.value(static_cast<int>(id)));
}

tresult ReverbVst3::setParamNormalized(ParamID id, ParamValue value)
{
    if (!vst3_params::isKnown(id))
        return kInvalidArgument;
    // Doesn't go through reportEdit, so a value set by the host isn't sent back to it as a user's
    // edit.
    setParameter(id, value);
    return kResultOk;
}

// Shared by setParamNormalized and by process, which calls it for each change point in a block;
// both pass known ids only. A NaN leaves an ordinary parameter unchanged, but switches the bypass
// off, since toInteger reads it as 0.
void ReverbVst3::setParameter(ParamID id, ParamValue normalized)
{
    if (id == vst3_params::kBypassId)
        pluginCore.setBypassed(vst3_params::toInteger(id, normalized) != 0);
    else if (normalized == normalized)
        pluginCore.setNormalized(static_cast<int>(id), static_cast<float>(normalized));
}

tresult ReverbVst3::setComponentHandler(IComponentHandler* newHandler)
{
    if (newHandler == handler)
        return kResultOk;
    // The new reference is taken before the old one is dropped, so releasing the old handler can't
    // destroy the new one on the way.
    if (newHandler)
        newHandler->addRef();
    if (handler)
        handler->release();
    handler = newHandler;
    return kResultOk;
}

void ReverbVst3::reportEdit(ParamID id, EditStep step, ParamValue normalized)
{
    // Without a handler there is nobody to tell, and the edit report is dropped.
    if (!handler)
        return;
    switch (step) {
    case EditStep::Begin:
        handler->beginEdit(id);
        break;
    case EditStep::Perform:
        // Only this step uses the normalized value.
        handler->performEdit(id, normalized);
        break;
    case EditStep::End:
        handler->endEdit(id);
        break;
    }
}

void ReverbVst3::reportBypass(bool bypassed)
{
    // A click on the switch has no drag, so the whole gesture is sent at once; the host sees a
    // begin, one value and an end. This only reports the state and doesn't set it.
    reportEdit(vst3_params::kBypassId, EditStep::Begin);
    reportEdit(vst3_params::kBypassId, EditStep::Perform, bypassed ? 1.0 : 0.0);
    reportEdit(vst3_params::kBypassId, EditStep::End);
}

IPlugView* ReverbVst3::createView(FIDString name)
{
    // The name is compared by content, and any view other than the editor is refused.
    if (!name || std::strcmp(name, kEditorViewType) != 0)
        return nullptr;
    // The caller owns the one reference of the returned view. Where there is an editor, the view
    // holds a reference to this object, which therefore outlives it; without one the result is
    // null.
    return createPlugView(*this);
}
