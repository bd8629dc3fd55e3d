#include "presets/safe_file_rewrite.h"

#include "presets/save_checkpoints.h"

#include <cstring>

#ifdef ZT_PRESET_TEST_HOOKS
namespace {
SaveCheckpointHook checkpointHook = nullptr;
}

void setSaveCheckpointHook(SaveCheckpointHook hook)
{
    checkpointHook = hook;
}

bool passSaveCheckpoint(SaveStep step, int index)
{
    return !checkpointHook || checkpointHook(step, index);
}
#endif

namespace {

// The folder part of path, with its final separator; false when path has none.
bool folderOf(const char* path, char* folder, std::size_t size)
{
    const char* separator = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    if (slash && (!separator || slash > separator))
        separator = slash;
    if (!separator)
        return false;
    std::size_t length = static_cast<std::size_t>(separator - path) + 1;
    if (length >= size)
        return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    return true;
}

// The file as the copy starts from: false when it exists but must not be
// replaced (a folder, or marked read-only, which Wine running as root would
// otherwise overwrite although Windows refuses).
bool copyExistingFile(const char* path, const char* temporary, DWORD* error)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD reason = GetLastError();
        if (reason == ERROR_FILE_NOT_FOUND)
            return true; // a new file: the copy starts empty
        *error = reason;
        return false;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        *error = ERROR_ACCESS_DENIED;
        return false;
    }
    if (!CopyFileA(path, temporary, FALSE)) {
        *error = GetLastError();
        return false;
    }
    return true;
}

} // namespace

bool rewriteFileSafely(const char* path, const FileRewriteSteps& steps, DWORD* error)
{
    DWORD ignored = 0;
    if (!error)
        error = &ignored;
    *error = ERROR_SUCCESS;
    char folder[MAX_PATH];
    char temporary[MAX_PATH];
    if (!folderOf(path, folder, sizeof folder)) {
        *error = ERROR_BAD_PATHNAME;
        return false;
    }
    // Creates an empty file with a unique name, so two saves never share it.
    if (!GetTempFileNameA(folder, "ztp", 0, temporary)) {
        *error = GetLastError();
        return false;
    }
    bool done = copyExistingFile(path, temporary, error) &&
                passSaveCheckpoint(SaveStep::TemporaryCopied, 0);
    if (done) {
        done = steps.write(temporary);
        if (!done && *error == ERROR_SUCCESS)
            *error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    }
    // Asks the system to flush any profile data it still caches for the copy.
    if (done)
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, temporary);
    done = done && passSaveCheckpoint(SaveStep::TemporaryComplete, 0);
    if (done && !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *error = GetLastError();
        done = false;
    }
    if (!done) {
        DeleteFileA(temporary);
        return false;
    }
    passSaveCheckpoint(SaveStep::FileReplaced, 0);
    return true;
}
