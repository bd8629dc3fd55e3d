// The plug-in's ports in index order, their symbols and the URIs of the
// bundle. Symbols are what hosts store in sessions and presets: they stay as
// they are, whatever the parameters come to be called.
#pragma once

#include "lv2/parameter_ports.h"

namespace lv2reverb {

// Our own names: a urn: resolves to nothing outside the bundle.
constexpr char kPluginUri[] = "urn:ztreverb:reverb";
constexpr char kPresetUriPrefix[] = "urn:ztreverb:reverb:preset:";
constexpr char kBankUriPrefix[] = "urn:ztreverb:reverb:bank:";
constexpr char kPluginName[] = "zt:Reverb";
constexpr char kBinaryFile[] = "ztReverb.so";

// The bundle's LV2 version, by which hosts that find two copies load the
// newer one. Even numbers mark a release (an odd one or a minor version of
// 0 would mark a development build); the minor version goes up when ports
// are added or move, the micro version for anything else that hosts see.
constexpr int kMinorVersion = 2;
constexpr int kMicroVersion = 0;

enum PortIndex : unsigned {
    kInLeft,
    kInRight,
    kOutLeft,
    kOutRight,
    kFirstParameter, // the parameters in their table's order
    kEnabled = kFirstParameter + kParameterCount,
    kInputPeakLeft,
    kInputPeakRight,
    kOutputPeakLeft,
    kOutputPeakRight,
    kPortCount
};

struct AudioPortInfo {
    const char* symbol;
    const char* name;
    bool isInput;
};
constexpr AudioPortInfo kAudioPorts[4] = {
    {"in_l", "Left In", true},
    {"in_r", "Right In", true},
    {"out_l", "Left Out", false},
    {"out_r", "Right Out", false},
};

// By parameter, in the table's order.
constexpr const char* kParameterSymbols[kParameterCount] = {
    "input",           "low_cut",   "high_cut",   "predelay",     "room_size", "diffusion",
    "bass_multiplier", "crossover", "decay",      "high_damping", "dry",       "er",
    "reverb",          "width",     "mute_input", "mute_dry",     "mute_er",   "mute_reverb",
};

constexpr char kEnabledSymbol[] = "enabled";
constexpr char kEnabledName[] = "Enabled";

// The meters read in dB; the bottom stands for that level and anything
// quieter, silence included.
constexpr float kMeterFloorDb = -60.0f;
constexpr float kMeterFloorPeak = 0.001f; // -60 dB as a linear peak
constexpr float kMeterCeilingDb = 6.0f;
struct MeterPortInfo {
    const char* symbol;
    const char* name;
};
constexpr MeterPortInfo kMeterPorts[4] = {
    {"in_peak_l", "Input Peak Left"},
    {"in_peak_r", "Input Peak Right"},
    {"out_peak_l", "Output Peak Left"},
    {"out_peak_r", "Output Peak Right"},
};

} // namespace lv2reverb
