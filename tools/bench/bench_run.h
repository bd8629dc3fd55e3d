// Running one plug-in over a signal as a host does: processReplacing, block
// after block, at 48 kHz.
#pragma once

#include "tools/bench/bench_signals.h"
#include "tools/host/vst_host.h"

#include <memory>
#include <string>

constexpr float kBenchRate = 48000.0f;

struct Contender {
    std::string name;
    std::string path;
    std::unique_ptr<host::HostedPlugin> plugin;
};

// Loads a plug-in and switches it on at 48 kHz with the given block size.
// Returns null and fills error when it cannot be loaded.
std::unique_ptr<host::HostedPlugin> startPlugin(const std::string& path, int blockFrames,
                                                std::string* error);
// Restarts a loaded plug-in for another block size (suspend, size, resume).
void restartPlugin(host::HostedPlugin& plugin, int blockFrames);

// Processes the whole signal in blocks; returns the wall-clock nanoseconds.
double processSignal(host::HostedPlugin& plugin, const StereoSignal& signal, int blockFrames);
