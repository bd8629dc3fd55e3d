// The VST 3 binary interface: IEditController with the parameter
// descriptions, and IComponentHandler, the host's side of parameter edits.
// The ids of the optional controller interfaces this plug-in does not offer
// are here too, for the tests that ask for them.
#pragma once

#include "vst3/audio_processor.h"
#include "vst3/base.h"

namespace vst3 {

class IBStream;
class IPlugView;

using UnitID = int32;
constexpr UnitID kRootUnitId = 0;

// The id and three 256-byte strings end at 4 + 768 = 772. stepCount fills the next 4 bytes, which
// puts the double at 776 without padding; the last two fields bring the size to 792.
struct ParameterInfo {
    // Values combine with OR and the bits are not contiguous. An automatable bypass is 0x1 |
    // 0x10000 = 0x10001.
    enum ParameterFlags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // The number of steps, not of values: 0 is continuous, 1 a switch, and 3 gives four values at
    // 0, 1/3, 2/3 and 1.
    int32 stepCount;
    // On the 0 to 1 scale, not in the plain units shown to the user.
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, stepCount) == 772 &&
                  offsetof(ParameterInfo, defaultNormalizedValue) == 776,
              "ParameterInfo layout");

// Bits for restartComponent, which takes several at once: changed values and latency together are
// 4 | 8 = 12.
enum RestartFlags : int32 {
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
};

// Compare a requested view name with this by content; the host's string has its own address.
constexpr const char* kEditorViewType = "editor";

class IComponentHandler : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

    // An edit is a bracket: beginEdit, any number of performEdit calls, then endEdit for the same
    // id, so the host can record the gesture as one.
    virtual tresult VST3_CALL beginEdit(ParamID id) = 0;
    virtual tresult VST3_CALL performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult VST3_CALL endEdit(ParamID id) = 0;
    virtual tresult VST3_CALL restartComponent(int32 flags) = 0;

protected:
    ~IComponentHandler() = default;
};

// IPluginBase is a non-virtual base here and in IComponent. An object implementing both therefore
// has two FUnknown parts, and a cast to FUnknown must go through one chosen side. setState and
// getState have the same signatures in both, so one override serves both.
class IEditController : public IPluginBase {
public:
    static constexpr Uid iid = makeUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

    // Receives the state that the component's getState wrote, so the controller can match its
    // parameters; setState below carries the controller's own data.
    virtual tresult VST3_CALL setComponentState(IBStream* state) = 0;
    virtual tresult VST3_CALL setState(IBStream* state) = 0;
    virtual tresult VST3_CALL getState(IBStream* state) = 0;
    virtual int32 VST3_CALL getParameterCount() = 0;
    virtual tresult VST3_CALL getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // string decays to a pointer to the caller's 128 characters, so at most 127 and the terminator
    // fit.
    virtual tresult VST3_CALL getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                    String128 string) = 0;
    virtual tresult VST3_CALL getParamValueByString(ParamID id, TChar* string,
                                                    ParamValue& valueNormalized) = 0;
    // Returns the converted value itself, so there is no result code to report an unknown id.
    virtual ParamValue VST3_CALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue VST3_CALL plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue VST3_CALL getParamNormalized(ParamID id) = 0;
    virtual tresult VST3_CALL setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult VST3_CALL setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* VST3_CALL createView(FIDString name) = 0;

protected:
    ~IEditController() = default;
};

// Optional interfaces a host may ask for and this plug-in answers with
// kNoInterface; their methods are not needed.
namespace optional {
constexpr Uid kIConnectionPoint = makeUid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
constexpr Uid kIUnitInfo = makeUid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
constexpr Uid kIMidiMapping = makeUid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
constexpr Uid kIEditController2 = makeUid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
} // namespace optional

} // namespace vst3
