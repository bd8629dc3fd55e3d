// The exported VST 2.x entry point. Windows builds export it as both
// "VSTPluginMain" (what current hosts look for) and "main" (the original
// name) through the module definition file; Linux builds export both names
// directly.
#include "shell/reverb_plugin.h"

#include <new>

#if defined(_WIN32)
#define PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PLUGIN_EXPORT vst::AEffect* VST_CALL VSTPluginMain(vst::AudioMasterCallback audioMaster)
{
    if (!audioMaster)
        return nullptr;
    // A host that reports version 0 is not a VST 2.x host.
    if (audioMaster(nullptr, vst::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;

    ReverbPlugin* plugin = new (std::nothrow) ReverbPlugin(audioMaster);
    if (!plugin)
        return nullptr;
    if (!plugin->isUsable()) {
        delete plugin;
        return nullptr;
    }
    return plugin->getAeffect();
}

#if !defined(_WIN32)
// A C++ function cannot be called main; an assembler name gives the symbol.
PLUGIN_EXPORT vst::AEffect* VST_CALL
mainEntryAlias(vst::AudioMasterCallback audioMaster) asm("main");
vst::AEffect* VST_CALL mainEntryAlias(vst::AudioMasterCallback audioMaster)
{
    return VSTPluginMain(audioMaster);
}
#endif
