/*
 * Starts a child process with its standard output and standard error sent to one capture file,
 * waits for it to end, and returns its exit status with the text. On Windows the arguments are
 * joined into one quoted command line; elsewhere they are passed on as they are. The capture file
 * lies in the working folder and is read only after the child has ended, then deleted. Small
 * helpers for files and folders complete it.
 */
#include "tests/tools/run_program.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <direct.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace runtest {

namespace {

std::string readWhole(const std::string& path)
{
    // Binary, so line ends arrive as the program wrote them. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#if defined(_WIN32)
// Quoting by the rules the C runtime uses to split a command line.
std::string quoted(const std::string& argument)
{
    std::string text = "\"";
    int backslashes = 0;
    // Backslashes are held back until the next character is known, since they are special only
    // before a quote. One backslash and a quote become three backslashes and a quote; before other
    // characters the number stays.
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            text.append(static_cast<std::size_t>(backslashes * 2 + 1), '\\');
        else
            text.append(static_cast<std::size_t>(backslashes), '\\');
        backslashes = 0;
        text += c;
    }
    // Backslashes at the end stand before the closing quote, so they are doubled or they would
    // escape it.
    text.append(static_cast<std::size_t>(backslashes * 2), '\\');
    return text + "\"";
}
#endif

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    ProgramResult result;
    // Keeps the files of several runs in one process apart.
    static int runs = 0;
    // Tests run side by side in processes of their own; the id keeps their
    // files apart.
#if defined(_WIN32)
    const unsigned long processId = GetCurrentProcessId();
#else
    const unsigned long processId = static_cast<unsigned long>(getpid());
#endif
    const std::string capture =
        "run-output-" + std::to_string(processId) + "-" + std::to_string(++runs) + ".txt";
#if defined(_WIN32)
    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine += " " + quoted(argument);
    // TRUE makes the handle inheritable; without it the child could not write to the file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(capture.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return result;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable buffer, so the line is copied and ended by hand.
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    // Wine, on a busy machine, now and then fails to start a process at all;
    // one that never started did nothing, so it is started again.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt)
        started = CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &process) != 0;
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Closed before the file is read and deleted, because Windows does not delete it while this
    // handle is open.
    CloseHandle(output);
#else
    pid_t child = fork();
    if (child == 0) {
        int output = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        if (output < 0)
            _exit(127);
        // Both descriptors share one file position, so the two streams follow each other and do
        // not overwrite.
        dup2(output, 1);
        dup2(output, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // Returns only on failure; the parent then sees 127 as an ordinary exit status.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit status, so the result stays at -1.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
#endif
    result.output = readWhole(capture);
    std::remove(capture.c_str());
    return result;
}

void makeFolder(const std::string& path)
{
#if defined(_WIN32)
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0755);
#endif
}

bool fileExists(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

void removeFile(const std::string& path)
{
    std::remove(path.c_str());
}

} // namespace runtest
