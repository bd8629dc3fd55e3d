// Points between the steps of a save at which a test build can fail the save
// or end the process, to show that an interrupted save leaves either the old
// file or the new one, never a mixture, and never a lock that stays taken.
// In the plug-in they cost nothing.
#pragma once

enum class SaveStep {
    LockTaken,            // this save holds the library's lock
    LibraryRead,          // the file as it is now has been read
    TemporaryHalfWritten, // the new file is half written into the copy beside it
    TemporaryComplete,    // the copy holds the whole new file
    FileReplaced,         // the copy has taken the file's place
};

#ifdef ZT_PRESET_TEST_HOOKS
// Returns false to make the save fail at that point.
using SaveCheckpointHook = bool (*)(SaveStep step, int index);
void setSaveCheckpointHook(SaveCheckpointHook hook);
bool passSaveCheckpoint(SaveStep step, int index);
#else
inline bool passSaveCheckpoint(SaveStep, int)
{
    return true;
}
#endif
