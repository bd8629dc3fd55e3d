// The standalone host's top-level window: it holds the plug-in's editor,
// sized to the rectangle the editor reports, and gives the editor its idle
// calls from a timer, as a host's frame does.
#pragma once

#include <windows.h>

#include <string>

namespace host {
class HostedPlugin;
}

namespace standalone {

struct HostWindowResult {
    int editorWidth = 0; // from effEditGetRect; 0 without an editor
    int editorHeight = 0;
    int clientWidth = 0; // the window's client area once the editor was open
    int clientHeight = 0;
    bool screenshotSaved = false;
    std::string error;
};

struct HostWindowSettings {
    std::string title;
    double seconds = 0.0; // close after this long; 0 waits for the user
    std::string screenshotPath;
    int scalePercent = 0; // the content scale given to the editor before it opens; 0 none
};

// Creates the window, opens the editor in it, runs the message loop until
// the window closes (by the user, or when the time is up), and closes the
// editor with the window. The plug-in itself stays open.
HostWindowResult runHostWindow(host::HostedPlugin* plugin, const HostWindowSettings& settings);

} // namespace standalone
