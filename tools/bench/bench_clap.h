// The CLAP plug-in in the benchmark: one case run through our CLAP host, as
// the VST plug-in runs through the VST host, for callgrind to count.
#pragma once

#include "tools/bench/bench_cases.h"

#include <string>

// True for a path that names a .clap module.
bool isClapFile(const std::string& path);

// What --run-one does for a .clap: activated at 48 kHz, the case's prelude,
// then `frames` frames of its signal in the case's blocks, with no events.
// Returns the exit status.
int runOneClap(const std::string& path, BenchCase which, long frames, long signalFrames);
