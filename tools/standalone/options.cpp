/*
 * Turns the program's command line into an Options struct in one pass over argv. Each argument is
 * matched against the known switches; those with a value consume the next word, and a bare word
 * becomes the plug-in path. Parsing stops at the first mistake with a message in error, so options
 * may by then be partly filled. The rule linking two options, a default time for screenshots, is
 * applied after the loop.
 */
#include "tools/standalone/options.h"

#include <cstdlib>
#include <cstring>

namespace standalone {

namespace {

bool readSeconds(const char* text, double* seconds)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // An empty text leaves end at text, and a tail as in "5s" leaves *end nonzero. Writing the
    // test as !(value > 0.0) also refuses NaN, which a plain value <= 0.0 would let through; the
    // upper limit refuses infinity.
    if (end == text || *end != '\0' || !(value > 0.0) || value > 86400.0)
        return false;
    *seconds = value;
    return true;
}

// One of the editor's sizes, in percent.
bool readScale(const char* text, int* percent)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        return false;
    // The number must match an entry exactly: "125" gives 125, "130" fails. An overflowing number
    // is clamped by strtol to the limits of long and so matches nothing.
    for (int offered : {100, 125, 150, 175, 200})
        if (value == offered) {
            *percent = offered;
            return true;
        }
    return false;
}

} // namespace

const char* usageText()
{
    return "usage: ztReverbStandalone [PLUGIN.dll] [--seconds N] [--screenshot FILE.bmp] "
           "[--wav FILE.wav] [--silent] [--scale PERCENT]\n"
           "  PLUGIN.dll         the plug-in to run (default: ztReverbVST.dll beside this "
           "program)\n"
           "  --seconds N        quit after N seconds\n"
           "  --screenshot FILE  save the window's client area as a BMP when the time is up\n"
           "                     (after --seconds, else after 3 seconds), then quit\n"
           "  --wav FILE.wav     play this file in a loop instead of the demo signal, at its\n"
           "                     own sample rate\n"
           "  --silent           do not use an audio device; audio still runs at its pace\n"
           "  --scale PERCENT    give the editor this content scale, as hosts do on scaled\n"
           "                     displays: 100, 125, 150, 175 or 200\n";
}

bool parseOptions(int argc, char** argv, Options* options, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            // Parsing goes on after this, so a later bad argument still makes the call return
            // false, with showHelp already set.
            options->showHelp = true;
        } else if (std::strcmp(argument, "--silent") == 0) {
            options->silent = true;
        } else if (std::strcmp(argument, "--seconds") == 0) {
            // The order matters: when no word follows, the || stops before ++i, and argv is not
            // read past its last argument.
            if (!hasValue || !readSeconds(argv[++i], &options->seconds)) {
                *error = "--seconds needs a positive number of seconds";
                return false;
            }
        } else if (std::strcmp(argument, "--scale") == 0) {
            if (!hasValue || !readScale(argv[++i], &options->scalePercent)) {
                *error = "--scale needs one of 100, 125, 150, 175 and 200";
                return false;
            }
        } else if (std::strcmp(argument, "--wav") == 0) {
            if (!hasValue) {
                *error = "--wav needs a file name";
                return false;
            }
            options->wavPath = argv[++i];
        } else if (std::strcmp(argument, "--screenshot") == 0) {
            if (!hasValue) {
                *error = "--screenshot needs a file name";
                return false;
            }
            options->screenshotPath = argv[++i];
        } else if (argument[0] == '-' && argument[1] == '-') {
            *error = std::string("unknown option ") + argument;
            return false;
        } else if (options->pluginPath.empty()) {
            options->pluginPath = argument;
        } else {
            *error = std::string("more than one plug-in given: ") + argument;
            return false;
        }
    }
    // Done after the loop so that the order of the two options is irrelevant. A value of 0.0 can
    // only mean that no time was given, as readSeconds refuses 0: a lone --screenshot gets 3
    // seconds, while --seconds 10 stays 10.
    if (!options->screenshotPath.empty() && options->seconds == 0.0)
        options->seconds = kDefaultScreenshotSeconds;
    return true;
}

} // namespace standalone
