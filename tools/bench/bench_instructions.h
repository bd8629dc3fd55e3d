// Instructions per frame under callgrind (Linux): the difference of two runs
// of one plug-in over one case, 1 s and 3 s of audio, so that loading and
// set-up drop out. Unlike wall-clock time it repeats exactly on a busy
// machine.
#pragma once

#include "tools/bench/bench_cases.h"

#include <string>

// Instructions per frame of the plug-in at `path` over the case; -1 when
// valgrind is missing or a run fails. `self` is this program, which callgrind
// runs with --run-one.
double instructionsPerFrame(const std::string& self, const std::string& path, BenchCase which);

// What --run-one does in the child process: the case's prelude, then
// `frames` frames of its signal. Returns the exit status.
int runOne(const std::string& path, BenchCase which, long frames);
