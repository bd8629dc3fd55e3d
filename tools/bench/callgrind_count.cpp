/*
 * Runs a command under callgrind through a shell pipe and takes the instruction count from the
 * summary valgrind prints.
 */
#include "tools/bench/callgrind_count.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

double callgrindInstructions(const std::string& command)
{
    // Valgrind reports on stderr, so 2>&1 is what brings its summary into the pipe.
    std::FILE* pipe = popen(
        ("valgrind --tool=callgrind --callgrind-out-file=/dev/null " + command + " 2>&1").c_str(),
        "r");
    if (!pipe)
        return -1.0;
    char line[512];
    double collected = -1.0;
    while (std::fgets(line, sizeof line, pipe)) {
        const char* found = std::strstr(line, "Collected :");
        if (found)
            collected = std::strtod(found + std::strlen("Collected :"), nullptr);
    }
    return pclose(pipe) == 0 ? collected : -1.0;
}
