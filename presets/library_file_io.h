// The library file on the disk: read whole, replaced whole through a copy
// beside it, and the lock that keeps the saves of several plug-in instances
// (in one host or in several, of either bitness) from crossing.
#pragma once

#include <windows.h>

#include <string>

// What tells one version of a file from another: a save replaces the file,
// so its index changes even when its size and time do not.
struct FileStamp {
    bool exists = false;
    unsigned long long size = 0;
    unsigned long long writeTime = 0;
    unsigned long long index = 0;

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && size == other.size && writeTime == other.writeTime &&
               index == other.index;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

FileStamp stampOf(const char* path);

enum class FileRead {
    Done,
    Missing, // no such file: an empty text
    Failed,  // in use without sharing, a folder, unreadable: *error says why
};

// The file's text in the 8-bit code page. A file that an editor saved as
// UTF-8 or UTF-16 (with a byte-order mark) is converted to it, as the
// system's private-profile reader converts such a file.
FileRead readWholeFile(const char* path, std::string& text, FileStamp* stamp, DWORD* error);

// Writes text into a temporary file beside path in one pass and moves it
// over path with write-through, so that an interruption at any moment leaves
// the old file or the new one whole. A read-only or locked file, a missing
// folder or a failed write leaves path untouched and removes the copy.
bool replaceFileWith(const char* path, const std::string& text, DWORD* error);

// Deletes the temporary copies that replaceFileWith leaves beside path when
// a save ends between writing one and moving it over path (a process killed
// there): "ztp", one to four hex digits, ".tmp". Only while holding the
// library's lock, under which no other save of the library writes one; a
// copy that is open (an export into that folder) stays.
void removeStaleTemporaries(const char* path);

// Copies the file byte for byte to "<name> damaged YYYY-MM-DD HHMMSS.ini" in
// its folder; the copy's path in copyPath. False when it could not be made.
bool keepDamagedCopy(const char* path, std::string& copyPath);

// Held from construction to destruction: an exclusive lock on a lock file
// beside the library ("<library>.lock"). The system releases it also when
// the process ends without releasing it.
class LibraryLock {
public:
    LibraryLock(const char* libraryPath, DWORD timeoutMilliseconds);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    bool held() const { return locked; }
    DWORD error() const { return failure; }

private:
    HANDLE file = INVALID_HANDLE_VALUE;
    bool locked = false;
    DWORD failure = ERROR_SUCCESS;
};

// The lock file's path for a library path.
std::string libraryLockPath(const char* libraryPath);
