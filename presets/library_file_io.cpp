/*
 * Reads a preset library into memory, replaces it in one step and keeps processes from saving over
 * each other. Reading yields 8-bit text together with a stamp by which a later change on disk can
 * be noticed. Saving writes a temporary copy in the same folder, flushes it and renames it over
 * the library, so an interrupted save leaves the old file whole. The read and save functions do
 * not take the lock themselves: a caller holds a LibraryLock around them and checks that it was
 * obtained.
 */
#include "presets/library_file_io.h"

#include "presets/save_checkpoints.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef ZT_PRESET_TEST_HOOKS
namespace {
SaveCheckpointHook checkpointHook = nullptr;
}

void setSaveCheckpointHook(SaveCheckpointHook hook)
{
    checkpointHook = hook;
}

// With no hook set every step passes. A hook that returns false before the rename makes the save
// fail at that step, as a disk error would.
bool passSaveCheckpoint(SaveStep step, int index)
{
    return !checkpointHook || checkpointHook(step, index);
}
#endif

namespace {

// The prefix of the temporary copies, which the system follows with up to
// four hex digits and ".tmp".
constexpr char kTemporaryPrefix[] = "ztp";

unsigned long long joined(DWORD high, DWORD low)
{
    // The cast comes before the shift, since a 32-bit value cannot be shifted by 32. High 1 and
    // low 5 give 4294967301.
    return (static_cast<unsigned long long>(high) << 32) | low;
}

// The folder part of path, with its final separator; false when path has none.
bool folderOf(const char* path, std::string& folder)
{
    const char* separator = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    // The later of the two separators counts: "C:\lib/a.ini" gives the folder "C:\lib/".
    if (slash && (!separator || slash > separator))
        separator = slash;
    if (!separator)
        return false;
    folder.assign(path, static_cast<std::size_t>(separator - path) + 1);
    return folder.size() < MAX_PATH;
}

std::string wideToCodePage(const wchar_t* text, int length)
{
    // A length of 0 makes the conversion call fail, and -1 would tell it to look for a terminator,
    // so neither gets that far.
    if (length <= 0)
        return {};
    // The first call only measures, the second fills. Characters that the code page lacks come out
    // as its substitutes, so the conversion can lose text.
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text, length, &result[0], size, nullptr, nullptr);
    return result;
}

// A text with a Unicode byte-order mark, in the 8-bit code page.
void convertMarkedText(std::string& text)
{
    // Through unsigned char, because a plain char of 0xef may be negative and would never equal
    // 0xef.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() >= 3 && byte(0) == 0xef && byte(1) == 0xbb && byte(2) == 0xbf) {
        int length = static_cast<int>(text.size() - 3);
        int size = MultiByteToWideChar(CP_UTF8, 0, text.data() + 3, length, nullptr, 0);
        // The extra element keeps the buffer from being empty when only the mark is present.
        std::vector<wchar_t> wide(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
        if (size > 0)
            MultiByteToWideChar(CP_UTF8, 0, text.data() + 3, length, wide.data(), size);
        text = wideToCodePage(wide.data(), size);
        return;
    }
    bool little = text.size() >= 2 && byte(0) == 0xff && byte(1) == 0xfe;
    bool big = text.size() >= 2 && byte(0) == 0xfe && byte(1) == 0xff;
    if (!little && !big)
        return;
    std::vector<wchar_t> wide((text.size() - 2) / 2 + 1);
    // Counts whole 16-bit units after the mark; an odd last byte is dropped. A text of 7 bytes
    // gives (7 - 2) / 2 = 2 units.
    std::size_t count = (text.size() - 2) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned first = byte(2 + 2 * i);
        unsigned second = byte(3 + 2 * i);
        // The bytes 41 00 in little-endian order and 00 41 in big-endian order both give 0x0041.
        wide[i] = static_cast<wchar_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    text = wideToCodePage(wide.data(), static_cast<int>(count));
}

bool writeAll(HANDLE file, const char* bytes, std::size_t length)
{
    while (length > 0) {
        // WriteFile takes a 32-bit count and may write less than asked, so the loop goes on from
        // what was written. A write of 0 bytes counts as failure, or the loop would never end.
        DWORD chunk = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0)
            return false;
        bytes += written;
        length -= written;
    }
    return true;
}

// The file as it stands may be replaced: false for a folder or a file marked
// read-only (which Wine running as root would otherwise overwrite although
// Windows refuses).
bool replaceable(const char* path, DWORD* error)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD reason = GetLastError();
        // A missing file is fine, as the rename then creates it. A missing folder reports a
        // different code and is refused.
        if (reason == ERROR_FILE_NOT_FOUND)
            return true;
        *error = reason;
        return false;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        *error = ERROR_ACCESS_DENIED;
        return false;
    }
    return true;
}

// The search pattern also matches names that are not ours, so the middle must be one to four hex
// digits: "ztp1A2F.tmp" passes, "ztpnotes.tmp" does not.
bool isTemporaryName(const char* name)
{
    const std::size_t prefix = sizeof kTemporaryPrefix - 1;
    std::size_t length = std::strlen(name);
    if (length < prefix + 1 + 4 || length > prefix + 4 + 4 ||
        _strnicmp(name, kTemporaryPrefix, prefix) != 0 || _stricmp(name + length - 4, ".tmp") != 0)
        return false;
    for (std::size_t i = prefix; i < length - 4; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

bool writeTemporary(const char* temporary, const std::string& text, DWORD* error)
{
    // Opens the empty file that GetTempFileNameA has made, and shares it with nobody while it is
    // written.
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    std::size_t half = text.size() / 2;
    // The flush comes last and before the rename, so that the new name never points at data still
    // waiting in the cache. The split in halves exists for the checkpoint between them.
    bool done = writeAll(file, text.data(), half) &&
                passSaveCheckpoint(SaveStep::TemporaryHalfWritten, 0) &&
                writeAll(file, text.data() + half, text.size() - half) && FlushFileBuffers(file);
    // Relies on the caller having cleared the error. It is read before CloseHandle can change it,
    // and a failure that set no code is reported as a write fault.
    if (!done && *error == ERROR_SUCCESS)
        *error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    CloseHandle(file);
    return done;
}

} // namespace

FileStamp stampOf(const char* path)
{
    FileStamp stamp;
    // Asking for no access rights is enough for the attributes and does not collide with a program
    // that has the file open.
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return stamp;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(file, &information)) {
        stamp.exists = true;
        stamp.size = joined(information.nFileSizeHigh, information.nFileSizeLow);
        stamp.writeTime = joined(information.ftLastWriteTime.dwHighDateTime,
                                 information.ftLastWriteTime.dwLowDateTime);
        // A file renamed into place normally has another index, so a replacement shows even if
        // size and time agree.
        stamp.index = joined(information.nFileIndexHigh, information.nFileIndexLow);
    }
    CloseHandle(file);
    return stamp;
}

// Stamp and error may be null. Only an absent file is Missing; an absent folder is Failed, and on
// either result the text is empty.
FileRead readWholeFile(const char* path, std::string& text, FileStamp* stamp, DWORD* error)
{
    DWORD ignored = 0;
    if (!error)
        error = &ignored;
    *error = ERROR_SUCCESS;
    text.clear();
    if (stamp)
        *stamp = FileStamp();
    // Sharing for deletion lets another process rename a new library over this one while it is
    // being read.
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return *error == ERROR_FILE_NOT_FOUND ? FileRead::Missing : FileRead::Failed;
    }
    BY_HANDLE_FILE_INFORMATION information;
    bool done = GetFileInformationByHandle(file, &information) != FALSE;
    unsigned long long size =
        done ? joined(information.nFileSizeHigh, information.nFileSizeLow) : 0;
    // Exactly 1 GiB is still accepted. The limit keeps the casts to DWORD and int, here and in the
    // text conversion, in range.
    if (done && size > (1ull << 30)) {
        done = false;
        SetLastError(ERROR_FILE_TOO_LARGE);
    }
    if (done) {
        text.resize(static_cast<std::size_t>(size));
        std::size_t have = 0;
        while (done && have < text.size()) {
            DWORD got = 0;
            // Getting 0 bytes means the file shrank after its size was taken; that is a failure,
            // not a shorter text.
            done = ReadFile(file, &text[have], static_cast<DWORD>(text.size() - have), &got,
                            nullptr) &&
                   got > 0;
            have += got;
        }
    }
    if (!done)
        *error = GetLastError();
    CloseHandle(file);
    if (!done) {
        text.clear();
        return FileRead::Failed;
    }
    // Describes the bytes on disk, before conversion, so that it compares equal to stampOf; the
    // size can differ from the length of the text.
    if (stamp) {
        stamp->exists = true;
        stamp->size = size;
        stamp->writeTime = joined(information.ftLastWriteTime.dwHighDateTime,
                                  information.ftLastWriteTime.dwLowDateTime);
        stamp->index = joined(information.nFileIndexHigh, information.nFileIndexLow);
    }
    convertMarkedText(text);
    return FileRead::Done;
}

bool replaceFileWith(const char* path, const std::string& text, DWORD* error)
{
    DWORD ignored = 0;
    if (!error)
        error = &ignored;
    *error = ERROR_SUCCESS;
    std::string folder;
    // A bare file name such as "a.ini" is refused. The temporary must lie in the library's own
    // folder, since the move is not allowed to fall back to copying between volumes.
    if (!folderOf(path, folder)) {
        *error = ERROR_BAD_PATHNAME;
        return false;
    }
    if (!replaceable(path, error))
        return false;
    char temporary[MAX_PATH];
    // Creates an empty file with a unique name, so two saves never share it.
    if (!GetTempFileNameA(folder.c_str(), kTemporaryPrefix, 0, temporary)) {
        *error = GetLastError();
        return false;
    }
    bool done = writeTemporary(temporary, text, error) &&
                passSaveCheckpoint(SaveStep::TemporaryComplete, 0);
    if (done && !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *error = GetLastError();
        done = false;
    }
    if (!done) {
        // The library has not been touched at this point; only the temporary has to go.
        DeleteFileA(temporary);
        return false;
    }
    // The new file is already in place, so the hook's answer no longer changes the result.
    passSaveCheckpoint(SaveStep::FileReplaced, 0);
    return true;
}

void removeStaleTemporaries(const char* path)
{
    std::string folder;
    if (!folderOf(path, folder))
        return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + kTemporaryPrefix + "*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // In a do-while loop, continue still evaluates the condition, so the search moves on to
        // the next name.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !isTemporaryName(found.cFileName))
            continue;
        // Opened without sharing, a copy that someone has open is refused.
        HANDLE file = CreateFileA((folder + found.cFileName).c_str(), DELETE, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        // Closing the handle is what deletes the file.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool keepDamagedCopy(const char* path, std::string& copyPath)
{
    std::string folder;
    if (!folderOf(path, folder))
        return false;
    std::string name = path + folder.size();
    std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.b.ini" keeps "a.b", and the copy ends in ".ini" whatever
    // the original ended in.
    if (dot != std::string::npos)
        name.resize(dot);
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, " damaged %04u-%02u-%02u %02u%02u%02u", now.wYear,
                  now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    // Copies made within the same second get " (2)" to " (9)". An existing copy is never
    // overwritten, and any error other than a taken name ends the attempts.
    for (int attempt = 1; attempt <= 9; ++attempt) {
        char suffix[16] = "";
        if (attempt > 1)
            std::snprintf(suffix, sizeof suffix, " (%d)", attempt);
        copyPath = folder + name + stamp + suffix + ".ini";
        if (CopyFileA(path, copyPath.c_str(), TRUE))
            return true;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

std::string libraryLockPath(const char* libraryPath)
{
    // A separate file, because a save replaces the library itself: a lock on that would stay with
    // the old file while others opened the new one.
    return std::string(libraryPath) + ".lock";
}

LibraryLock::LibraryLock(const char* libraryPath, DWORD timeoutMilliseconds)
{
    std::string path = libraryLockPath(libraryPath);
    DWORD start = GetTickCount();
    // One time limit covers both loops. The unsigned difference survives the tick counter's wrap:
    // from 0xFFFFFFF0 to 0x10 is 32 ms. With a limit of 0 each step is tried once.
    const auto timeLeft = [&] { return GetTickCount() - start < timeoutMilliseconds; };
    for (;;) {
        file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            break;
        failure = GetLastError();
        // The constructor can return without the lock, leaving the reason in failure; only locked
        // tells that it is held.
        if (failure != ERROR_SHARING_VIOLATION || !timeLeft())
            return;
        Sleep(10);
    }
    // Polled rather than waited for, so that a process that hangs while it
    // holds the lock cannot freeze this host's window for good.
    for (;;) {
        // Locks the single byte at offset 0. Windows allows a range beyond the end of a file, so
        // the lock file can stay empty.
        OVERLAPPED range = {};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &range)) {
            locked = true;
            failure = ERROR_SUCCESS;
            return;
        }
        failure = GetLastError();
        if ((failure != ERROR_LOCK_VIOLATION && failure != ERROR_IO_PENDING) || !timeLeft())
            return;
        Sleep(5);
    }
}

LibraryLock::~LibraryLock()
{
    // Unlocks the same byte that was locked, and only if it was; the handle is closed even when
    // the lock was never obtained. The lock file stays on disk for the next user.
    if (locked) {
        OVERLAPPED range = {};
        UnlockFileEx(file, 0, 1, 0, &range);
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}
