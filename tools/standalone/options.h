// The standalone host's command line.
#pragma once

#include <string>

namespace standalone {

struct Options {
    std::string pluginPath;     // empty: ztReverbVST.dll next to the program
    double seconds = 0.0;       // quit after this long; 0 runs until the window closes
    std::string screenshotPath; // a 32-bit BMP of the client area, taken when the time is up
    std::string wavPath;        // played in a loop instead of the demo signal
    bool silent = false;        // never open an audio device
    int scalePercent = 0;       // the content scale given to the editor; 0 gives none
    bool showHelp = false;
};

// Reads argv into options. Returns false and fills error for an unknown
// option, a missing value or a value that is no positive number.
bool parseOptions(int argc, char** argv, Options* options, std::string* error);

const char* usageText();

// When a screenshot is asked for without a time, the picture is taken after
// this long, so that meters and graphs have settled.
constexpr double kDefaultScreenshotSeconds = 3.0;

} // namespace standalone
