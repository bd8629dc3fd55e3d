// The render loop: input file, plug-in and output file, block by block, so
// that a file of any length streams through a few blocks of memory.
#pragma once

#include "tools/host/vst_host.h"
#include "tools/render/progress_bar.h"
#include "tools/render/render_options.h"
#include "tools/wav/wav_reader.h"
#include "tools/wav/wav_writer.h"

#include <cstdint>
#include <string>

namespace render {

struct ChannelStats {
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    std::uint64_t overFullScale = 0; // output samples above 1.0 or below -1.0
};

struct RenderStats {
    std::uint64_t inputFrames = 0;
    std::uint64_t tailFrames = 0;
    ChannelStats channels[2];
    double seconds = 0.0; // wall-clock time of the loop
};

// Runs the plug-in (opened, rate and block size set, resumed) over the
// input, then over tailFrames of silence, and writes every output frame.
// Returns a status of ExitStatus with a message in error on failure.
int renderFile(host::HostedPlugin& plugin, wav::Reader& reader, wav::Writer& writer, Entry entry,
               int blockSize, std::uint64_t tailFrames, ProgressBar& progress, RenderStats* stats,
               std::string* error);

} // namespace render
