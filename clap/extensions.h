// The extensions the plug-in offers, each in its own file, and the editor's
// side, which only the Windows builds have.
#pragma once

#include <clap/clap.h>

namespace clapreverb {

class ReverbClap;

extern const clap_plugin_params_t kParamsExtension;
extern const clap_plugin_state_t kStateExtension;
extern const clap_plugin_audio_ports_t kAudioPortsExtension;
extern const clap_plugin_latency_t kLatencyExtension;
extern const clap_plugin_tail_t kTailExtension;
extern const clap_plugin_render_t kRenderExtension;

// Null in the builds without an editor.
const clap_plugin_gui_t* guiExtension();
// Closes and frees the editor of an instance that goes away.
void releaseGui(ReverbClap& plugin);

} // namespace clapreverb
