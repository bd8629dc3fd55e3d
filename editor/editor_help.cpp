// Help: the HTML Help file installed next to the plug-in, found through the
// plug-in's class registration.
#include "editor/reverb_editor.h"

#include "presets/install_location.h"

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

// The folder value joined with the file name, else the registered plug-in
// file's folder; empty when the plug-in is not registered.
std::string helpFilePath()
{
    std::string folder;
    if (readPluginPath(&folder))
        return joinPath(folder, kHelpFileName);
    std::string pluginFile;
    if (readInProcServerPath(&pluginFile)) {
        std::string::size_type slash = pluginFile.rfind('\\');
        if (slash != std::string::npos)
            return pluginFile.substr(0, slash + 1) + kHelpFileName;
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
