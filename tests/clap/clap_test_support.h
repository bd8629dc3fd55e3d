// What the CLAP tests share: the built .clap and the VST 2.x build loaded
// as hosts load them, a test signal, renders through either in blocks, and
// a setting as integer values sent to each in its own terms.
#pragma once

#include "model/parameter_table.h"
#include "tools/host/clap_host.h"
#include "tools/host/vst_host.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace claptest {

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};

// A tenth of a second of noise and a chord, then silence for the tail.
Stereo testSignal(std::uint32_t rate, std::size_t frames);

struct Change {
    int param;
    std::int32_t value; // in the parameter's integer steps
};
using Setting = std::vector<Change>;

// A parameter's value as CLAP holds it: the shown value (-3.5 dB is -35).
double plainOf(int param, std::int32_t value);

std::unique_ptr<claphost::HostedClap> loadClap();
std::unique_ptr<host::HostedPlugin> loadVst(float rate, int blockSize);

// Renders through the VST 2.x build: the setting before the first block,
// then blocks of `block` frames; each split is a frame where a block ends
// early, with its own changes set before the block that follows.
struct Split {
    std::size_t frame;
    Setting changes;
};
Stereo renderVst(const Stereo& input, std::uint32_t rate, std::size_t block, const Setting& setting,
                 const std::vector<Split>& splits = {});

// Renders through the .clap: the setting as value events at frame 0 of the
// first block, and each split's changes as value events at its frame inside
// the block that holds it.
Stereo renderClap(claphost::HostedClap& plugin, const Stereo& input, std::size_t block,
                  const Setting& setting, const std::vector<Split>& splits = {});

// The number of samples in which the two differ (0 when equal bit for bit).
std::size_t differingSamples(const Stereo& a, const Stereo& b);

} // namespace claptest
