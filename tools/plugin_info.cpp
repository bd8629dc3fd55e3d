// Loads a plug-in through its exported entry and prints what a host sees: the
// descriptor and the table of parameters.
#include "tools/host/vst_host.h"

#include <cstdio>
#include <string>

namespace {

// Takes the highest byte first: 0x41424344 gives 0x41, 0x42, 0x43 and 0x44, so "ABCD". The mask
// drops the sign bits that shifting a negative code brings in.
std::string fourChars(vst::VstInt32 code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

} // namespace

// Returns 2 for a wrong argument count and 1 when the plug-in cannot be loaded, with the reason on
// stderr.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plugin_info PLUGIN\n");
        return 2;
    }
    std::string error;
    auto plugin = host::HostedPlugin::load(argv[1], &error);
    if (!plugin) {
        std::fprintf(stderr, "plugin_info: %s\n", error.c_str());
        return 1;
    }
    // Borrowed from plugin, which must outlive every use of it. The plug-in is closed and unloaded
    // when plugin goes out of scope at the end of main.
    vst::AEffect* effect = plugin->effect();
    std::printf("Plug-in    %s (%d-bit)\n", argv[1], static_cast<int>(sizeof(void*) * 8));
    std::printf("magic      '%s'\n", fourChars(effect->magic).c_str());
    std::printf("unique id  '%s'   version %d\n", fourChars(effect->uniqueID).c_str(),
                effect->version);
    std::printf("programs   %d   params %d   inputs %d   outputs %d\n", effect->numPrograms,
                effect->numParams, effect->numInputs, effect->numOutputs);
    std::printf("flags      %d%s%s%s\n", effect->flags,
                (effect->flags & vst::effFlagsHasEditor) ? " editor" : "",
                (effect->flags & vst::effFlagsCanMono) ? " mono" : "",
                (effect->flags & vst::effFlagsCanReplacing) ? " replacing" : "");
    // The dispatcher's answer is pointer-sized; the code is in its low 32 bits, hence the cast.
    std::printf("identify   '%s'\n",
                fourChars(static_cast<vst::VstInt32>(plugin->dispatch(vst::effIdentify))).c_str());
    std::printf("program    \"%s\"\n\n", plugin->programName().c_str());

    std::printf("%3s  %-15s %-6s %-8s %s\n", "#", "name", "label", "display", "normalized");
    // The texts are temporaries that last until printf returns, so their c_str pointers hold for
    // the whole call.
    for (int i = 0; i < effect->numParams; ++i)
        std::printf("%3d  %-15s %-6s %-8s %.8f\n", i, plugin->parameterName(i).c_str(),
                    plugin->parameterLabel(i).c_str(), plugin->parameterDisplay(i).c_str(),
                    static_cast<double>(plugin->getParameter(i)));
    return 0;
}
