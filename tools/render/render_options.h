// The renderer's command line.
#pragma once

#include "tools/wav/wav_format.h"

#include <string>
#include <utility>
#include <vector>

namespace render {

enum class Entry { Replacing, Accumulating };
enum class ProgressMode { Auto, Always, Never };

// Exit statuses, documented in the usage text.
enum ExitStatus {
    kExitDone = 0,
    kExitUsage = 2,  // bad command line, unknown parameter or value
    kExitInput = 3,  // the input file cannot be read or is refused
    kExitPlugin = 4, // the plug-in cannot be loaded or cannot do what was asked
    kExitOutput = 5, // the output file cannot be written
};

struct Assignment {
    std::string name;
    std::string value;
};

struct RenderOptions {
    std::string pluginPath;
    std::string inputPath;
    std::string outputPath;
    std::vector<Assignment> assignments;
    int program = -1; // -1: the program the plug-in starts with
    double tailSeconds = 0.0;
    Entry entry = Entry::Replacing;
    bool entryGiven = false; // else processReplacing when the plug-in has it
    int blockSize = 512;
    wav::SampleFormat outputFormat = wav::SampleFormat::Float32;
    ProgressMode progress = ProgressMode::Auto;
    bool listParameters = false;
    bool quiet = false;
    bool help = false;
};

constexpr int kMaxBlockSize = 16384;

// False with a message when the command line is not usable.
bool parseOptions(int argc, char** argv, RenderOptions* options, std::string* error);

const char* usageText();

} // namespace render
