// The VST 2.x binary interface: the plug-in descriptor a host receives from
// the entry point, the dispatcher opcodes, and the host callback.
//
// Written from the published facts of the interface; field order, widths and
// the C calling convention must match what hosts compiled against the original
// definitions expect, on 32-bit and 64-bit Windows and on Linux alike.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VST_CALL __cdecl
#else
#define VST_CALL
#endif

namespace vst {

using VstInt32 = std::int32_t;
using VstIntPtr = std::intptr_t; // pointer-sized dispatcher values and results

struct AEffect;

using AudioMasterCallback = VstIntPtr(VST_CALL*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                 VstIntPtr value, void* ptr, float opt);
using DispatcherProc = VstIntPtr(VST_CALL*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                            VstIntPtr value, void* ptr, float opt);
using ProcessProc = void(VST_CALL*)(AEffect* effect, float** inputs, float** outputs,
                                    VstInt32 sampleFrames);
using ProcessDoubleProc = void(VST_CALL*)(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
using SetParameterProc = void(VST_CALL*)(AEffect* effect, VstInt32 index, float parameter);
using GetParameterProc = float(VST_CALL*)(AEffect* effect, VstInt32 index);

constexpr VstInt32 fourCharCode(char a, char b, char c, char d)
{
    return static_cast<VstInt32>((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(d)));
}

constexpr VstInt32 kEffectMagic = fourCharCode('V', 's', 't', 'P');

// The descriptor. Hosts read it by offset, so nothing may be added, removed
// or reordered.
struct AEffect {
    VstInt32 magic;
    DispatcherProc dispatcher;
    ProcessProc process; // accumulating entry (VST 1)
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    VstIntPtr reserved1;
    VstIntPtr reserved2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    void* object; // the plug-in's C++ object
    void* user;   // free for the host
    VstInt32 uniqueID;
    VstInt32 version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing; // only with effFlagsCanDoubleReplacing
    char future[56];
};

#if defined(_WIN64) || defined(__x86_64__)
static_assert(sizeof(AEffect) == 192, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, object) == 96, "AEffect::object offset (64-bit)");
static_assert(offsetof(AEffect, processReplacing) == 120, "AEffect::processReplacing (64-bit)");
#else
static_assert(sizeof(AEffect) == 144, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, object) == 64, "AEffect::object offset (32-bit)");
static_assert(offsetof(AEffect, processReplacing) == 80, "AEffect::processReplacing (32-bit)");
#endif

enum EffectFlags : VstInt32 {
    effFlagsHasEditor = 1 << 0,
    effFlagsHasClip = 1 << 1,
    effFlagsHasVu = 1 << 2,
    effFlagsCanMono = 1 << 3,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Host-to-plug-in requests through the dispatcher: the VST 1 set (0..24) and
// the 2.x requests after it, in their fixed order.
enum EffectOpcode : VstInt32 {
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate,
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop,
    effEditSleep,
    effIdentify,
    effGetChunk,
    effSetChunk,
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram,
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun,
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific,
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
};

// Plug-in-to-host requests through the callback.
enum AudioMasterOpcode : VstInt32 {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterPinConnected = 4,
    audioMasterSizeWindow = 15, // index: width, value: height; answers 1 when the host did it
    audioMasterCanDo = 37,      // ptr: the capability's text; answers 1 when the host can
    audioMasterBeginEdit = 43,  // index: the parameter the user takes hold of
    audioMasterEndEdit = 44,    // index: the parameter the user lets go of
};

// effVendorSpecific with this index and value carries a host's content scale
// (the factor in opt), the convention hosts use for VST 2.x editors.
constexpr VstInt32 kContentScaleIndex = fourCharCode('P', 'r', 'e', 'S');
constexpr VstIntPtr kContentScaleValue = fourCharCode('A', 'e', 'C', 's');

// String sizes a host's buffers have, the terminator included.
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxProgNameLen = 24;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;

// effGetPlugCategory's answers, in their fixed order.
enum VstPlugCategory : VstInt32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
};

// effGetInputProperties and effGetOutputProperties fill one of these.
struct VstPinProperties {
    char label[64];
    VstInt32 flags;           // VstPinFlags
    VstInt32 arrangementType; // a speaker arrangement, with kVstPinUseSpeaker
    char shortLabel[8];
    char future[48];
};
static_assert(sizeof(VstPinProperties) == 128, "VstPinProperties layout");

enum VstPinFlags : VstInt32 {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1, // the pin is the first of a stereo pair
    kVstPinUseSpeaker = 1 << 2,
};
constexpr VstInt32 kSpeakerArrStereo = 1;

// The editor rectangle of effEditGetRect.
struct ERect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

} // namespace vst
