// Runs a program with arguments and collects what it prints, on Windows
// (CreateProcess, under Wine here) and on Linux (fork and exec).
#pragma once

#include <string>
#include <vector>

namespace runtest {

struct ProgramResult {
    int status = -1;    // the exit status; -1 when the program could not run
    std::string output; // standard output and standard error together
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments);

// Creates the folder if it is missing; relative to the working folder.
void makeFolder(const std::string& path);
bool fileExists(const std::string& path);
void removeFile(const std::string& path);

} // namespace runtest
