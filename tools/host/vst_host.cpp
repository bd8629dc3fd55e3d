/*
 * Loads a plug-in module, gets its descriptor from the entry point and forwards the tools' calls
 * to it, while one static callback records and answers what the plug-in asks. load enters the host
 * in hostsByEffect once the entry has returned; callback finds it there through hostOf, and close
 * takes it out again. The map and the loading variables are shared by all hosts in the process.
 * The methods that go through the descriptor work only between a successful load and close, since
 * close sets aeffect to null.
 */
#include "tools/host/vst_host.h"

#include <cstring>
#include <map>
#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

namespace {

// The callback carries no user pointer of its own, so each descriptor is
// mapped back to its host. During the entry call the descriptor does not
// exist yet; the host being loaded answers those requests.
std::mutex registryMutex;
std::map<vst::AEffect*, HostedPlugin*> hostsByEffect;
HostedPlugin* loadingHost = nullptr;
// The version callback answers when hostOf finds no host at all.
vst::VstIntPtr loadingVersion = 2400;

HostedPlugin* hostOf(vst::AEffect* effect)
{
    // The lock covers the lookup only and is gone when callback goes on. onSizeWindow may
    // therefore call into the plug-in, which may come back through callback, without blocking on
    // this non-recursive mutex.
    std::lock_guard<std::mutex> lock(registryMutex);
    auto found = hostsByEffect.find(effect);
    if (found != hostsByEffect.end())
        return found->second;
    // Null outside load, so callers must be ready for no host.
    return loadingHost;
}

} // namespace

void* loadModule(const std::string& path, std::string* error)
{
#if defined(_WIN32)
    HMODULE handle = LoadLibraryA(path.c_str());
    if (!handle && error)
        *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(handle);
#else
    // RTLD_NOW makes an unresolved symbol fail here, with a message, and not at some later call.
    // RTLD_LOCAL keeps the module's symbols from resolving those of modules loaded after it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error)
        *error = dlerror();
    return handle;
#endif
}

EntryPoint findEntry(void* module, const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<EntryPoint>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
#else
    return reinterpret_cast<EntryPoint>(dlsym(module, name));
#endif
}

void unloadModule(void* module)
{
    if (!module)
        return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(module));
#else
    dlclose(module);
#endif
}

vst::VstIntPtr VST_CALL HostedPlugin::callback(vst::AEffect* effect, vst::VstInt32 opcode,
                                               vst::VstInt32 index, vst::VstIntPtr value, void* ptr,
                                               float opt)
{
    HostedPlugin* host = hostOf(effect);
    if (host) {
        // Recorded before the answer is chosen, so a VersionOnly host also lists the requests it
        // turns down. Its sizeRequests stays empty, though, because it returns before the switch.
        host->calls.push_back({opcode, index, value, opt});
        if (opcode == vst::audioMasterAutomate)
            host->automation.push_back({index, opt});
        if (host->answers == HostAnswers::VersionOnly && opcode != vst::audioMasterVersion)
            return 0;
    }
    switch (opcode) {
    case vst::audioMasterSizeWindow:
        if (!host)
            return 0;
        // The width travels in index and the height in value. The request is noted even when
        // resizesWindows is false; the answer depends on that flag alone, not on whether
        // onSizeWindow is set.
        host->sizeRequests.push_back({index, static_cast<int>(value)});
        if (host->resizesWindows && host->onSizeWindow)
            host->onSizeWindow(index, static_cast<int>(value));
        return host->resizesWindows ? 1 : 0;
    case vst::audioMasterCanDo:
        return host && host->resizesWindows && ptr &&
                       std::strcmp(static_cast<const char*>(ptr), "sizeWindow") == 0
                   ? 1
                   : 0;
    case vst::audioMasterVersion:
        if (host)
            ++host->versionRequests;
        return host ? host->hostVersion : loadingVersion;
    case vst::audioMasterBeginEdit:
    case vst::audioMasterEndEdit:
        return host ? 1 : 0;
    default:
        return 0;
    }
}

std::unique_ptr<HostedPlugin> HostedPlugin::load(const std::string& path, std::string* error,
                                                 vst::VstIntPtr hostVersion, HostAnswers answers)
{
    std::unique_ptr<HostedPlugin> hosted(new HostedPlugin);
    hosted->hostVersion = hostVersion;
    hosted->answers = answers;
    // From here on an early return destroys hosted, and its destructor unloads the module. No
    // effClose is sent then, as aeffect is still null.
    hosted->module = loadModule(path, error);
    if (!hosted->module)
        return nullptr;
    EntryPoint entry = findEntry(hosted->module, "VSTPluginMain");
    if (!entry)
        entry = findEntry(hosted->module, "main");
    if (!entry) {
        if (error)
            *error = "no VSTPluginMain or main export in " + path;
        return nullptr;
    }
    {
        // The lock must end before the entry call: the plug-in usually asks for the version from
        // inside it, and hostOf takes the same mutex.
        std::lock_guard<std::mutex> lock(registryMutex);
        loadingHost = hosted.get();
        loadingVersion = hostVersion;
    }
    vst::AEffect* effect = entry(&HostedPlugin::callback);
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        loadingHost = nullptr;
        // A refusing host version must not outlive its own load: entry points
        // called directly afterwards meet the default host again.
        loadingVersion = 2400;
        if (effect)
            hostsByEffect[effect] = hosted.get();
    }
    if (!effect) {
        if (error)
            *error = "the entry point returned no descriptor";
        return nullptr;
    }
    if (effect->magic != vst::kEffectMagic) {
        if (error)
            *error = "the descriptor has no VST magic";
        return nullptr;
    }
    // Set only after both checks, so the destructor never dispatches to a descriptor that was
    // refused.
    hosted->aeffect = effect;
    return hosted;
}

HostedPlugin::~HostedPlugin()
{
    // effClose runs code inside the module, so it has to come before the unload. After an explicit
    // close aeffect is null and the plug-in is not closed twice.
    if (aeffect)
        close();
    unloadModule(module);
}

vst::VstIntPtr HostedPlugin::dispatch(vst::VstInt32 opcode, vst::VstInt32 index,
                                      vst::VstIntPtr value, void* ptr, float opt)
{
    return aeffect->dispatcher(aeffect, opcode, index, value, ptr, opt);
}

vst::VstIntPtr HostedPlugin::close()
{
    // Sent while the descriptor is still in the map and without the lock, so requests made during
    // the close still reach this host.
    vst::VstIntPtr result = dispatch(vst::effClose);
    std::lock_guard<std::mutex> lock(registryMutex);
    hostsByEffect.erase(aeffect);
    aeffect = nullptr;
    return result;
}

void HostedPlugin::setParameter(int index, float value)
{
    aeffect->setParameter(aeffect, index, value);
}

float HostedPlugin::getParameter(int index)
{
    return aeffect->getParameter(aeffect, index);
}

namespace {
// Hosts reserve more than the 8 characters the interface once promised; a
// generous buffer shows the texts whole.
constexpr int kTextBuffer = 256;
} // namespace

std::string HostedPlugin::parameterName(int index)
{
    // Zeroed, so a plug-in that writes nothing gives an empty string.
    char text[kTextBuffer] = {};
    dispatch(vst::effGetParamName, index, 0, text);
    return text;
}

std::string HostedPlugin::parameterLabel(int index)
{
    char text[kTextBuffer] = {};
    dispatch(vst::effGetParamLabel, index, 0, text);
    return text;
}

std::string HostedPlugin::parameterDisplay(int index)
{
    char text[kTextBuffer] = {};
    dispatch(vst::effGetParamDisplay, index, 0, text);
    return text;
}

std::string HostedPlugin::programName()
{
    char text[kTextBuffer] = {};
    dispatch(vst::effGetProgramName, 0, 0, text);
    return text;
}

void HostedPlugin::setSampleRate(float rate)
{
    dispatch(vst::effSetSampleRate, 0, 0, nullptr, rate);
}

void HostedPlugin::setBlockSize(int frames)
{
    // The frame count goes in value, whereas the sample rate above goes in opt.
    dispatch(vst::effSetBlockSize, 0, frames);
}

void HostedPlugin::resume()
{
    dispatch(vst::effMainsChanged, 0, 1);
}

void HostedPlugin::suspend()
{
    dispatch(vst::effMainsChanged, 0, 0);
}

void HostedPlugin::processReplacing(float** inputs, float** outputs, int frames)
{
    aeffect->processReplacing(aeffect, inputs, outputs, frames);
}

void HostedPlugin::process(float** inputs, float** outputs, int frames)
{
    // The older call adds to what the outputs already hold, while processReplacing overwrites it;
    // clear the buffers first to get the plug-in's signal alone.
    aeffect->process(aeffect, inputs, outputs, frames);
}

} // namespace host
