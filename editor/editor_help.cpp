// Help: the HTML Help file installed next to the plug-in, found through the
// plug-in's class registration.
#include "editor/reverb_editor.h"

#include "presets/install_location.h"
#include "presets/plugin_identity.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kHelpFileName = "CorvaneztReverb.chm";
constexpr UINT kDisplayTopic = 0; // HH_DISPLAY_TOPIC

using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// The viewer's library is loaded on first use and kept for the process.
HtmlHelpProc htmlHelp()
{
    static HtmlHelpProc proc = [] {
        HMODULE library = LoadLibraryA("hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpProc>(
                             reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")))
                       : nullptr;
    }();
    return proc;
}

// The registered folder joined with the file name, else the registered
// plug-in file's folder; empty when the plug-in is not registered.
std::string helpFilePath()
{
    char folder[kMaxInstallPath + 1];
    char path[kMaxInstallPath + 1];
    if (readPluginPathValue(kPluginIdentityText, folder, sizeof folder))
        return joinFolderAndFile(folder, kHelpFileName, path, sizeof path) ? path : "";
    char pluginFile[kMaxInstallPath + 1];
    if (readRegisteredModulePath(kPluginIdentityText, pluginFile, sizeof pluginFile)) {
        const char* slash = std::strrchr(pluginFile, '\\');
        if (slash)
            return std::string(pluginFile, static_cast<std::size_t>(slash + 1 - pluginFile)) +
                   kHelpFileName;
    }
    return std::string();
}

} // namespace

void ReverbEditor::showHelp()
{
    std::string path = helpFilePath();
    HtmlHelpProc viewer = htmlHelp();
    HWND shown = viewer && !path.empty() ? viewer(window, path.c_str(), kDisplayTopic, 0) : nullptr;
    if (shown)
        return;
    std::string message = "The zt:Reverb help file could not be opened.\n" + path;
    MessageBoxA(window, message.c_str(), "Error", MB_OK | MB_ICONWARNING);
}
