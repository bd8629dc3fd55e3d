// The builds without an editor offer no gui extension.
#include "clap/extensions.h"

namespace clapreverb {

const clap_plugin_gui_t* guiExtension()
{
    return nullptr;
}

void releaseGui(ReverbClap&) {}

} // namespace clapreverb
