// A small VST 2.x host: loads a plug-in module, calls its entry point with a
// host callback and drives the descriptor as hosts do. Used by the command-
// line tools and by the tests, on Windows (LoadLibrary) and Linux (dlopen).
#pragma once

#include "vst/aeffect.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct AutomationEvent {
    int index;
    float value;
};

// One request the plug-in made through the host callback.
struct HostCall {
    int opcode;
    int index;
    vst::VstIntPtr value;
    float opt;
};

// How the host answers the plug-in's requests. Every host answers its
// version; the least a host does is answer 0 to everything else, and a
// plug-in must work with one such.
enum class HostAnswers {
    Full,        // resizes the editor's frame, accepts edit gestures
    VersionOnly, // 0 to every request but audioMasterVersion
};

class HostedPlugin {
public:
    // Loads the module and calls its entry ("VSTPluginMain", else "main").
    // Returns null and fills error when the module or the entry cannot be
    // found or the entry returns no descriptor.
    static std::unique_ptr<HostedPlugin> load(const std::string& path, std::string* error,
                                              vst::VstIntPtr hostVersion = 2400,
                                              HostAnswers answers = HostAnswers::Full);
    ~HostedPlugin();

    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    vst::AEffect* effect() const { return aeffect; }
    vst::VstIntPtr dispatch(vst::VstInt32 opcode, vst::VstInt32 index = 0, vst::VstIntPtr value = 0,
                            void* ptr = nullptr, float opt = 0.0f);

    void setParameter(int index, float value);
    float getParameter(int index);
    std::string parameterName(int index);
    std::string parameterLabel(int index);
    std::string parameterDisplay(int index);
    std::string programName();

    void setSampleRate(float rate);
    void setBlockSize(int frames);
    void resume();
    void suspend();

    void processReplacing(float** inputs, float** outputs, int frames);
    void process(float** inputs, float** outputs, int frames);

    // Sends effClose; afterwards the descriptor must not be used.
    vst::VstIntPtr close();
    bool isClosed() const { return aeffect == nullptr; }

    // Every request through the callback, from the entry call on, in order.
    std::vector<HostCall> calls;
    // What the plug-in reported with audioMasterAutomate, in order.
    std::vector<AutomationEvent> automation;
    int versionRequests = 0;
    // The editor sizes asked for with audioMasterSizeWindow (width, height),
    // and whether this host says it resizes (canDo "sizeWindow") and does.
    std::vector<std::pair<int, int>> sizeRequests;
    bool resizesWindows = true;
    // Called for each size request the host carries out.
    std::function<void(int width, int height)> onSizeWindow;

    // The host callback; public so that a test can hand it to an entry point
    // itself.
    static vst::VstIntPtr VST_CALL callback(vst::AEffect* effect, vst::VstInt32 opcode,
                                            vst::VstInt32 index, vst::VstIntPtr value, void* ptr,
                                            float opt);

private:
    HostedPlugin() = default;

    void* module = nullptr;
    vst::AEffect* aeffect = nullptr;
    vst::VstIntPtr hostVersion = 2400;
    HostAnswers answers = HostAnswers::Full;
};

using EntryPoint = vst::AEffect*(VST_CALL*)(vst::AudioMasterCallback);

// The module's entry by name, for tests of the exports; null when missing.
// The module stays loaded until unloadModule.
void* loadModule(const std::string& path, std::string* error);
EntryPoint findEntry(void* module, const char* name);
void unloadModule(void* module);

} // namespace host
