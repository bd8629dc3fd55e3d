/*
 * Turns the argument list into a RenderOptions and supplies the help text. parseOptions makes one
 * pass over the arguments, storing options as it meets them and setting the rest aside in order.
 * Only after the pass do those get their roles, since --list may stand before or after the path
 * and decides how many are allowed. The small parsers at the top convert a text completely or
 * refuse it, leaving the target untouched. The first problem found ends the parse with a message,
 * and fields stored before it keep their new values.
 */
#include "tools/render/render_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace render {

namespace {

// strtol stops at the first character it cannot use, so end shows how far it got: end == text
// means there were no digits at all, and a character left at *end means something follows the
// number, as in "512k". errno is cleared first because strtol sets it on overflow but does not
// reset it on success.
bool parseWhole(const char* text, long low, long high, long* value)
{
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// Takes fractions such as "2.5". strtod also reads "inf" and "nan", hence the isfinite test; nan
// would otherwise slip past both range comparisons, which are false for it.
bool parseSeconds(const char* text, double* value)
{
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    // A day of tail is far beyond any reverb; the bound keeps frame counts
    // sane.
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(parsed) || parsed < 0.0 ||
        parsed > 86400.0)
        return false;
    *value = parsed;
    return true;
}

bool parseFormat(const std::string& text, wav::SampleFormat* format)
{
    if (text == "16")
        *format = wav::SampleFormat::Pcm16;
    else if (text == "24")
        *format = wav::SampleFormat::Pcm24;
    else if (text == "float" || text == "32f" || text == "f32")
        *format = wav::SampleFormat::Float32;
    else
        return false;
    return true;
}

} // namespace

const char* usageText()
{
    return "usage: render [options] PLUGIN INPUT.wav OUTPUT.wav [Name=value ...]\n"
           "       render --list PLUGIN\n"
           "\n"
           "Renders a WAV file through a VST 2.x effect plug-in (a .dll, or a .so on Linux)\n"
           "at the file's sample rate. Input: 16/24/32-bit PCM or 32-bit float, mono or\n"
           "stereo (mono feeds both plug-in inputs). Output: stereo.\n"
           "\n"
           "  Name=value         set a parameter in the units the plug-in displays, after\n"
           "                     the program is chosen: Decay=3.5 Predelay=20 ER=-Inf\n"
           "                     LowCut=OFF MuteDry=On. Names and words are case-blind;\n"
           "                     the unit may follow the number (Predelay=20ms).\n"
           "  --program N        select program N first (default: the program the\n"
           "                     plug-in starts with, its factory program)\n"
           "  --tail SECONDS     render this much silence after the input, so that the\n"
           "                     reverb rings out (default 0)\n"
           "  --entry replacing|process\n"
           "                     the processing entry to call (default replacing, or\n"
           "                     process for a plug-in without it; process adds to\n"
           "                     output buffers that the renderer clears)\n"
           "  --block FRAMES     frames per processing call, 1..16384 (default 512)\n"
           "  --format 16|24|float\n"
           "                     output samples (default float, which keeps overs)\n"
           "  --progress, --no-progress\n"
           "                     progress bar on stderr (default: when it is a terminal)\n"
           "  --list             print the plug-in's parameters and ranges, then exit\n"
           "  -q, --quiet        print errors only\n"
           "  -h, --help         print this text\n"
           "\n"
           "Exit status: 0 done, 2 bad command line, parameter or value, 3 input file\n"
           "unreadable or refused, 4 plug-in unusable, 5 output file not written.\n";
}

bool parseOptions(int argc, char** argv, RenderOptions* options, std::string* error)
{
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so that the loop does
        // not read it again as an argument of its own. What the value looks like does not matter
        // here: in "--tail -1" the "-1" is accepted as the value and then refused by parseSeconds.
        auto needValue = [&](const char** value) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *value = argv[++i];
            return true;
        };
        const char* value = nullptr;
        // A lone "-" and an empty argument count as positional, and so does everything after "--",
        // which lets through a path that begins with a dash. A setting such as Gain=-6 starts with
        // its name, so it needs no "--".
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            // Returns at once, so no paths are needed and later arguments are not checked; a
            // mistake before it is still reported.
            options->help = true;
            return true;
        } else if (arg == "-q" || arg == "--quiet") {
            options->quiet = true;
        } else if (arg == "--list") {
            options->listParameters = true;
        } else if (arg == "--progress") {
            options->progress = ProgressMode::Always;
        } else if (arg == "--no-progress") {
            options->progress = ProgressMode::Never;
        } else if (arg == "--program") {
            long program;
            if (!needValue(&value))
                return false;
            // The upper bound of 1048576 keeps the cast to int below lossless. Whether the plug-in
            // has such a program is not checked here.
            if (!parseWhole(value, 0, 1 << 20, &program)) {
                *error = std::string("--program wants a program number, not '") + value + "'";
                return false;
            }
            options->program = static_cast<int>(program);
        } else if (arg == "--tail") {
            if (!needValue(&value))
                return false;
            if (!parseSeconds(value, &options->tailSeconds)) {
                *error = std::string("--tail wants seconds, 0 or more, not '") + value + "'";
                return false;
            }
        } else if (arg == "--entry") {
            if (!needValue(&value))
                return false;
            std::string entry = value;
            // Entry::Replacing is also the default, so this flag is what tells an explicit choice
            // of it from no choice.
            options->entryGiven = true;
            if (entry == "replacing" || entry == "processReplacing")
                options->entry = Entry::Replacing;
            else if (entry == "process" || entry == "accumulating")
                options->entry = Entry::Accumulating;
            else {
                *error = "--entry is replacing or process, not '" + entry + "'";
                return false;
            }
        } else if (arg == "--block") {
            long frames;
            if (!needValue(&value))
                return false;
            if (!parseWhole(value, 1, kMaxBlockSize, &frames)) {
                *error = std::string("--block wants 1..") + std::to_string(kMaxBlockSize) +
                         " frames, not '" + value + "'";
                return false;
            }
            options->blockSize = static_cast<int>(frames);
        } else if (arg == "--format") {
            if (!needValue(&value))
                return false;
            if (!parseFormat(value, &options->outputFormat)) {
                *error = std::string("--format is 16, 24 or float, not '") + value + "'";
                return false;
            }
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }

    if (options->listParameters) {
        if (positional.size() != 1) {
            *error = "--list takes the plug-in and nothing else";
            return false;
        }
        options->pluginPath = positional[0];
        return true;
    }
    if (positional.size() < 3) {
        *error = "a plug-in, an input file and an output file are needed";
        return false;
    }
    options->pluginPath = positional[0];
    options->inputPath = positional[1];
    options->outputPath = positional[2];
    for (std::size_t i = 3; i < positional.size(); ++i) {
        const std::string& text = positional[i];
        std::size_t equals = text.find('=');
        if (equals == std::string::npos || equals == 0) {
            *error = "'" + text + "' is not a Name=value setting";
            return false;
        }
        // Splits at the first equals sign, so the value may contain more of them or be empty:
        // "Decay=3.5" gives "Decay" and "3.5", and "ER=" gives "ER" and an empty value. Repeated
        // names are all kept, in the order typed, and names are not looked up here.
        options->assignments.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    if (options->inputPath == options->outputPath) {
        *error = "the output would overwrite the input";
        return false;
    }
    return true;
}

} // namespace render
