// The audio ports, the latency, the tail and the render mode: what a host
// asks once about the plug-in's shape and timing.
#include "clap/extensions.h"
#include "clap/reverb_clap.h"

#include <cstring>

namespace clapreverb {

namespace {

constexpr clap_id kMainPort = 0;

std::uint32_t portCount(const clap_plugin_t* plugin, bool)
{
    ReverbClap::of(plugin).expectMainThread();
    return 1;
}

// One stereo main input and one stereo main output, each the other's
// in-place pair: the plug-in reads each input frame before it writes that
// output frame.
bool portInfo(const clap_plugin_t* plugin, std::uint32_t index, bool isInput,
              clap_audio_port_info_t* info)
{
    ReverbClap::of(plugin).expectMainThread();
    if (index != 0 || !info)
        return false;
    std::memset(info, 0, sizeof *info);
    info->id = kMainPort;
    std::strcpy(info->name, isInput ? "Input" : "Output");
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = 2;
    info->port_type = CLAP_PORT_STEREO;
    info->in_place_pair = kMainPort;
    return true;
}

std::uint32_t latency(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).expectMainThread();
    return 0;
}

std::uint32_t tail(const clap_plugin_t* plugin)
{
    return ReverbClap::of(plugin).tailFrames();
}

bool hardRealtime(const clap_plugin_t*)
{
    return false;
}

// Offline or in real time, the plug-in renders the same.
bool setRenderMode(const clap_plugin_t* plugin, clap_plugin_render_mode mode)
{
    ReverbClap::of(plugin).expectMainThread();
    return mode == CLAP_RENDER_REALTIME || mode == CLAP_RENDER_OFFLINE;
}

} // namespace

const clap_plugin_audio_ports_t kAudioPortsExtension = {portCount, portInfo};
const clap_plugin_latency_t kLatencyExtension = {latency};
const clap_plugin_tail_t kTailExtension = {tail};
const clap_plugin_render_t kRenderExtension = {hardRealtime, setRenderMode};

} // namespace clapreverb
