// The VST 3 binary interface: IAudioProcessor with the processing set-up and
// block structures, the speaker arrangements, the parameter changes a block
// brings (IParameterChanges, IParamValueQueue), and
// IProcessContextRequirements.
#pragma once

#include "vst3/base.h"
#include "vst3/component.h"

#include <cstddef>

namespace vst3 {

using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64;

namespace speaker {
// Each speaker is one bit, so an arrangement is an OR of speakers and its channel count is the
// number of bits set. The shifts are done in int and then widened to 64 bits; a speaker at bit 31
// or above would need a 64-bit left operand.
constexpr SpeakerArrangement kL = 1 << 0;
constexpr SpeakerArrangement kR = 1 << 1;
constexpr SpeakerArrangement kC = 1 << 2;
constexpr SpeakerArrangement kLfe = 1 << 3;
constexpr SpeakerArrangement kLs = 1 << 4;
constexpr SpeakerArrangement kRs = 1 << 5;
// Bit 19 is distinct from kC, so a mono bus (0x80000) does not compare equal to a bus holding only
// a centre speaker (0x4).
constexpr SpeakerArrangement kM = 1 << 19;
} // namespace speaker

namespace arrangement {
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = speaker::kM;
// The two lowest bits give 3, a two-channel bus.
constexpr SpeakerArrangement kStereo = speaker::kL | speaker::kR;
// Six bits, 0x3F, so a bus with this arrangement has six channels.
constexpr SpeakerArrangement k51 =
    speaker::kL | speaker::kR | speaker::kC | speaker::kLfe | speaker::kLs | speaker::kRs;
} // namespace arrangement

enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 };
enum ProcessModes : int32 { kRealtime = 0, kPrefetch, kOffline };

constexpr uint32 kNoTail = 0;
// The largest uint32 is taken as a marker, so a finite tail length in samples has to stay below
// it.
constexpr uint32 kInfiniteTail = 0xFFFFFFFFu;

// Three int32 fill 12 bytes; 4 bytes of padding then bring the double to offset 16, for 24 in all.
// A target that aligns double to 4 bytes fails the assertion below instead of misreading the rate.
struct ProcessSetup {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

struct AudioBusBuffers {
    int32 numChannels;
    // One bit per channel, bit 0 for the first. In a stereo bus 3 marks both channels silent.
    uint64 silenceFlags;
    // Both members share one pointer. Which one may be read follows from symbolicSampleSize in
    // ProcessData, as nothing in this structure records it.
    union {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

class IParameterChanges;
class IEventList;
struct ProcessContext; // read by nothing here; only its pointer travels

// Five int32 take 20 bytes. With 8-byte pointers, 4 bytes of padding and seven pointers give 20 +
// 4 + 56 = 80; with 4-byte pointers there is no padding and the size is 20 + 28 = 48.
struct ProcessData {
    int32 processMode;
    int32 symbolicSampleSize;
    // Can be 0 when the host only delivers parameter changes, so the buffers need not be usable in
    // such a call.
    int32 numSamples;
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    // The host may leave this null when it has no changes to pass, so test it before use.
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16,
              "ProcessSetup layout");
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
                  offsetof(AudioBusBuffers, channelBuffers32) == 16,
              "AudioBusBuffers layout");
static_assert(sizeof(ProcessData) == 20 + 7 * sizeof(void*) + (sizeof(void*) == 8 ? 4 : 0),
              "ProcessData layout");

class IParamValueQueue : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

    virtual ParamID VST3_CALL getParameterId() = 0;
    virtual int32 VST3_CALL getPointCount() = 0;
    // Valid indices run from 0 to getPointCount() - 1. The offset counts samples from the start of
    // the block, and the result code tells whether the two references were written.
    virtual tresult VST3_CALL getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult VST3_CALL addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;

protected:
    // Protected, so code holding an interface pointer cannot delete it; lifetime goes through
    // release().
    ~IParamValueQueue() = default;
};

class IParameterChanges : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

    virtual int32 VST3_CALL getParameterCount() = 0;
    virtual IParamValueQueue* VST3_CALL getParameterData(int32 index) = 0;
    // The id is passed by reference, which is an address at the binary level, unlike the by-value
    // ParamID elsewhere. Changing it to a value would break the call.
    virtual IParamValueQueue* VST3_CALL addParameterData(const ParamID& id, int32& index) = 0;

protected:
    ~IParameterChanges() = default;
};

class IAudioProcessor : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

    // The arrays hold numIns and numOuts entries, one arrangement per bus, not per channel.
    virtual tresult VST3_CALL setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts) = 0;
    virtual tresult VST3_CALL getBusArrangement(BusDirection dir, int32 index,
                                                SpeakerArrangement& arr) = 0;
    // The answer is a tresult, where yes is 0; compare it with kResultTrue instead of testing it
    // as a bool.
    virtual tresult VST3_CALL canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 VST3_CALL getLatencySamples() = 0;
    virtual tresult VST3_CALL setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult VST3_CALL setProcessing(TBool state) = 0;
    virtual tresult VST3_CALL process(ProcessData& data) = 0;
    virtual uint32 VST3_CALL getTailSamples() = 0;

protected:
    ~IAudioProcessor() = default;
};

class IProcessContextRequirements : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

    virtual uint32 VST3_CALL getProcessContextRequirements() = 0;

protected:
    ~IProcessContextRequirements() = default;
};

} // namespace vst3
