// The LV2 plug-in: the descriptor and the instance the host drives through
// it. The host connects the ports, and every block takes the parameters
// from them, runs the plug-in core and writes the meters back. The enabled
// port is the core's bypass switch, with its fade: hosts that use the port
// leave the click-free switch to the plug-in.
#include "core/plugin_core.h"
#include "lv2/parameter_ports.h"
#include "lv2/port_layout.h"

#include <lv2/core/lv2.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace lv2reverb {

namespace {

struct Instance {
    PluginCore core{PluginCore::BypassStyle::Fade};
    const float* audioIn[2] = {};
    float* audioOut[2] = {};
    const float* parameterPorts[kParameterCount] = {};
    const float* enabledPort = nullptr;
    float* meterPorts[4] = {};

    // What the last block saw, so that a block converts only what changed.
    float lastPortValues[kParameterCount] = {};
    bool portsSeen = false;
    float lastPeaks[4] = {};
    float lastDb[4] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
};

float meterDb(float peak)
{
    // Quieter blocks, silence and the reverb's anti-denormal offsets among
    // them, read the floor without a logarithm.
    if (!(peak > kMeterFloorPeak))
        return kMeterFloorDb;
    float db = 20.0f * std::log10(peak);
    return std::clamp(db, kMeterFloorDb, kMeterCeilingDb);
}

LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const*)
{
    auto* instance = new (std::nothrow) Instance;
    if (!instance)
        return nullptr;
    // The rate as a VST host would give it: a float, within what the engine
    // accepts.
    float rate = static_cast<float>(sampleRate);
    if (!instance->core.isUsable() || !instance->core.setSampleRate(rate)) {
        delete instance;
        return nullptr;
    }
    instance->core.suspend();
    return instance;
}

void connectPort(LV2_Handle handle, uint32_t port, void* data)
{
    auto* instance = static_cast<Instance*>(handle);
    auto* buffer = static_cast<float*>(data);
    if (port <= kInRight)
        instance->audioIn[port - kInLeft] = buffer;
    else if (port <= kOutRight)
        instance->audioOut[port - kOutLeft] = buffer;
    else if (port < kEnabled)
        instance->parameterPorts[port - kFirstParameter] = buffer;
    else if (port == kEnabled)
        instance->enabledPort = buffer;
    else if (port < kPortCount)
        instance->meterPorts[port - kInputPeakLeft] = buffer;
}

void activate(LV2_Handle handle)
{
    static_cast<Instance*>(handle)->core.resume();
}

// Converts the parameter ports that changed since the last block.
void takeParameters(Instance& instance)
{
    for (int id = 0; id < kParameterCount; ++id) {
        const float* port = instance.parameterPorts[id];
        if (!port || (instance.portsSeen && *port == instance.lastPortValues[id]))
            continue;
        instance.lastPortValues[id] = *port;
        std::int32_t current = instance.core.value(id);
        std::int32_t wanted = integerFromPort(id, *port, current);
        if (wanted != current)
            instance.core.setValue(id, wanted);
    }
    instance.portsSeen = true;
}

// Runs the block through the core, which counts frames in 32-bit signed
// integers; the peaks are the largest over its pieces.
void runCore(Instance& instance, std::uint32_t frames, float (&peaks)[4])
{
    constexpr std::uint32_t kMaxPiece = 1u << 30;
    std::uint32_t done = 0;
    do {
        std::uint32_t count = std::min(kMaxPiece, frames - done);
        float* inputs[2] = {const_cast<float*>(instance.audioIn[0]) + done,
                            const_cast<float*>(instance.audioIn[1]) + done};
        float* outputs[2] = {instance.audioOut[0] + done, instance.audioOut[1] + done};
        ReverbEngine::BlockMeters meters =
            instance.core.processReplacing(inputs, outputs, static_cast<std::int32_t>(count));
        for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot)
            peaks[slot] = std::max(peaks[slot], meters.peaks[slot]);
        done += count;
    } while (done < frames);
}

void writeMeters(Instance& instance, const float (&levels)[4])
{
    for (int meter = 0; meter < 4; ++meter) {
        if (levels[meter] != instance.lastPeaks[meter]) {
            instance.lastPeaks[meter] = levels[meter];
            instance.lastDb[meter] = meterDb(levels[meter]);
        }
        if (instance.meterPorts[meter])
            *instance.meterPorts[meter] = instance.lastDb[meter];
    }
}

void run(LV2_Handle handle, uint32_t frames)
{
    auto* instance = static_cast<Instance*>(handle);
    takeParameters(*instance);
    // A toggled port: on above zero; below zero is bypass as well.
    bool enabled = !instance->enabledPort || *instance->enabledPort > 0.0f;
    if (instance->core.isBypassed() == enabled)
        instance->core.setBypassed(!enabled);
    // Unconnected audio ports leave nothing to read or write.
    if (!instance->audioIn[0] || !instance->audioIn[1] || !instance->audioOut[0] ||
        !instance->audioOut[1])
        frames = 0;
    float peaks[4] = {};
    runCore(*instance, frames, peaks);
    writeMeters(*instance, peaks);
}

void deactivate(LV2_Handle handle)
{
    static_cast<Instance*>(handle)->core.suspend();
}

void cleanup(LV2_Handle handle)
{
    delete static_cast<Instance*>(handle);
}

const void* extensionData(const char*)
{
    return nullptr;
}

const LV2_Descriptor kDescriptor = {
    kPluginUri, instantiate, connectPort, activate, run, deactivate, cleanup, extensionData,
};

} // namespace

} // namespace lv2reverb

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    return index == 0 ? &lv2reverb::kDescriptor : nullptr;
}
