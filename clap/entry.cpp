// clap_entry and the plug-in factory with its one descriptor.
#include "clap/reverb_clap.h"
#include "core/product_info.h"

#include <clap/clap.h>

#include <cstring>
#include <new>

namespace clapreverb {

namespace {

// The id is the plug-in's identity in every saved project: it never changes.
constexpr const char* kPluginId = "com.lorimettecorvane.ztreverb";

// The null ends the list: a host walks the features up to it.
const char* const kFeatures[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_REVERB,
                                 CLAP_PLUGIN_FEATURE_STEREO, nullptr};

const clap_plugin_descriptor_t kDescriptor = {
    CLAP_VERSION_INIT,
    kPluginId,
    kProductName,
    kVendorName,
    "",
    "",
    "",
    kVersionText,
    "A stereo algorithmic reverb",
    kFeatures,
};

std::uint32_t pluginCount(const clap_plugin_factory_t*)
{
    return 1;
}

const clap_plugin_descriptor_t* pluginDescriptor(const clap_plugin_factory_t*, std::uint32_t index)
{
    // kDescriptor has static storage, so the pointer a host gets stays valid after this call.
    return index == 0 ? &kDescriptor : nullptr;
}

const clap_plugin_t* createPlugin(const clap_plugin_factory_t*, const clap_host_t* host,
                                  const char* id)
{
    // Both pointers are tested before the id is compared and the host's version read; an unknown
    // id or an incompatible CLAP version makes no instance.
    if (!host || !id || std::strcmp(id, kPluginId) != 0 ||
        !clap_version_is_compatible(host->clap_version))
        return nullptr;
    // With nothrow, a failed allocation of the object becomes null, not an exception crossing the
    // C interface. The host then owns the instance and ends it through the plug-in's destroy.
    auto* plugin = new (std::nothrow) ReverbClap(host, &kDescriptor);
    return plugin ? plugin->clapPlugin() : nullptr;
}

const clap_plugin_factory_t kFactory = {pluginCount, pluginDescriptor, createPlugin};

bool entryInit(const char*)
{
    return true;
}

void entryDeinit() {}

const void* entryFactory(const char* id)
{
    // A null id, or one other than the plug-in factory's, gets null.
    return id && std::strcmp(id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &kFactory : nullptr;
}

} // namespace

} // namespace clapreverb

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry = {
    CLAP_VERSION_INIT, clapreverb::entryInit, clapreverb::entryDeinit, clapreverb::entryFactory};
