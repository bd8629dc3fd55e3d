// The VST 3 binary interface: IComponent, the processing part's common
// side (buses, activation, state), with the bus descriptions.
#pragma once

#include "vst3/base.h"

namespace vst3 {

// Only pointers to the stream appear here, so a declaration is enough; code that calls it must
// include its header.
class IBStream;

using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;

// kNumMediaTypes is 2, the count of the types before it, and not itself a type to ask for.
enum MediaTypes : int32 { kAudio = 0, kEvent, kNumMediaTypes };
enum BusDirections : int32 { kInput = 0, kOutput };
enum BusTypes : int32 { kMain = 0, kAux };

// Three int32 (12), 128 two-byte characters (256) and two more 4-byte fields (8) make 276, with no
// padding.
struct BusInfo {
    enum BusFlags : uint32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo {
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

static_assert(sizeof(BusInfo) == 276, "BusInfo layout");
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo layout");

// The table starts with three methods of FUnknown and two of IPluginBase, so getControllerClassId
// is the sixth entry. Inserting or reordering methods shifts the entries after them.
class IComponent : public IPluginBase {
public:
    static constexpr Uid iid = makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

    // An array parameter is really a pointer: the callee writes 16 bytes into the caller's
    // storage, and sizeof classId would give the pointer's size.
    virtual tresult VST3_CALL getControllerClassId(TUID classId) = 0;
    virtual tresult VST3_CALL setIoMode(IoMode mode) = 0;
    virtual int32 VST3_CALL getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult VST3_CALL getBusInfo(MediaType type, BusDirection dir, int32 index,
                                         BusInfo& bus) = 0;
    virtual tresult VST3_CALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult VST3_CALL activateBus(MediaType type, BusDirection dir, int32 index,
                                          TBool state) = 0;
    virtual tresult VST3_CALL setActive(TBool state) = 0;
    virtual tresult VST3_CALL setState(IBStream* state) = 0;
    virtual tresult VST3_CALL getState(IBStream* state) = 0;

protected:
    ~IComponent() = default;
};

} // namespace vst3
