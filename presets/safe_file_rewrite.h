// Rewriting a file so that an interruption at any moment leaves either the
// old file or the new one whole: the private-profile steps run on a copy in
// the same folder, which then takes the file's place in one rename.
#pragma once

#include <windows.h>

struct FileRewriteSteps {
    // Applies the changes to the file at path; false when a write failed.
    virtual bool write(const char* path) const = 0;

protected:
    ~FileRewriteSteps() = default;
};

// Copies path (when it exists) to a temporary file beside it, runs steps on
// the copy and moves the copy over path with write-through. A read-only or
// locked file, a missing folder or any failed step leaves path untouched and
// removes the copy. On failure, *error holds the system's error code.
bool rewriteFileSafely(const char* path, const FileRewriteSteps& steps, DWORD* error);
