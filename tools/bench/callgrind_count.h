// The instructions that callgrind counts while a command runs: what the
// benchmarks compare, since the count is the same on a busy machine.
#pragma once

#include <string>

// A negative number when valgrind is missing or the command fails.
double callgrindInstructions(const std::string& command);
