// Saves that cannot be made, and saves interrupted between their steps:
// the library in memory stays, and the file is the old one or the new one.
#include "presets/library_file_io.h"
#include "presets/save_checkpoints.h"

#include "library_fixture.h"
#include "library_shapes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Makes saves fail or die at chosen points and checks what remains on disk and in memory. A
// checkpoint is a step and an index that the save reports to a hook; the hook either lets the save
// go on, makes it give up, or, in a helper process, ends the process. SaveTest starts with five
// presets on disk and three in memory, so the old and the new file differ. After each failed save
// the tests look at the message box, the library's bytes, the folder's contents and the lock.
struct Checkpoint {
    SaveStep step;
    int index;
};

// The points between the steps, for a save of three presets over five.
const Checkpoint kCheckpoints[] = {
    {SaveStep::LockTaken, 0},
    {SaveStep::LibraryRead, 0},
    {SaveStep::TemporaryHalfWritten, 0},
    {SaveStep::TemporaryComplete, 0},
};

// Compared with the whole folder listing, so a temporary copy left behind makes the test fail.
const std::vector<std::string> kLibraryAndLock = {"ztReverbVST.ini", "ztReverbVST.ini.lock"};

// Nobody holds the library's lock.
bool lockIsFree(const std::string& libraryPath)
{
    // A timeout of 0 tries once without waiting. The lock object is a temporary, so a lock it does
    // take is given back when the statement ends.
    return LibraryLock(libraryPath.c_str(), 0).held();
}

// The hook is passed only the step and the index, so the test names the point to fail at through
// this variable before each save.
Checkpoint failingCheckpoint;

bool failAtCheckpoint(SaveStep step, int index)
{
    // Returning false makes the save give up at this point; true lets it continue.
    return !(step == failingCheckpoint.step && index == failingCheckpoint.index);
}

class SaveTest : public LibraryTest {
protected:
    void SetUp() override
    {
        writeLibrary(fivePresets());
        oldLibrary = readFileBytes(libraryPath);
        store = openStore();
        ASSERT_EQ(5, store->presets.count);
        // Index 3 goes before index 1 so that the first removal does not shift the second: "Old 4"
        // and "Old 2" leave the list while the file still holds all five.
        releasePresetRecord(store->presets.removeAt(3));
        releasePresetRecord(store->presets.removeAt(1));
    }

    // The hook stays set after a test ends, and would make saves in later tests fail if it were
    // not cleared here.
    void TearDown() override { setSaveCheckpointHook(nullptr); }

    void expectLibraryKeptInMemory()
    {
        ASSERT_EQ(3, store->presets.count);
        EXPECT_STREQ("Old 1", store->presets.at(0)->name);
        EXPECT_STREQ("Old 3", store->presets.at(1)->name);
        EXPECT_STREQ("Old 5", store->presets.at(2)->name);
    }

    void expectOneSaveFailure(const std::string& where)
    {
        ASSERT_EQ(1u, boxes.boxes.size());
        const SeenBox& box = boxes.boxes[0];
        EXPECT_EQ("zt:Reverb Preset Manager", box.caption);
        EXPECT_NE(std::string::npos, box.text.find("could not be saved")) << box.text;
        // The box has to name the file concerned: the full path, or the bare file name when no
        // path is known.
        EXPECT_NE(std::string::npos, box.text.find(where)) << box.text;
        EXPECT_EQ(editor.window(), box.owner);
        EXPECT_TRUE(box.errorIcon);
    }

    std::string oldLibrary;
    std::unique_ptr<PresetStore> store;
};

TEST_F(SaveTest, AFileThatCannotBeReplacedIsReportedAndNothingIsLost)
{
    struct Case {
        const char* what;
        // The handle is an output that the second case alone fills in. It has to stay open during
        // the save, as closing it would end the obstruction.
        void (*makeUnwritable)(const std::string& path, HANDLE& lock);
    } cases[] = {
        {"read-only file",
         [](const std::string& path, HANDLE&) {
             SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"file opened by another program without sharing",
         [](const std::string& path, HANDLE& lock) {
             // Share mode 0 makes other attempts to open the file for reading or writing fail
             // while this handle is open.
             lock = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
         }},
        {"folder in the file's place",
         [](const std::string& path, HANDLE&) {
             DeleteFileA(path.c_str());
             CreateDirectoryA(path.c_str(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(libraryPath, oldLibrary);
        HANDLE lock = INVALID_HANDLE_VALUE;
        c.makeUnwritable(libraryPath, lock);
        boxes.boxes.clear();
        EXPECT_FALSE(store->save());
        expectOneSaveFailure(libraryPath);
        expectLibraryKeptInMemory();
        // Checked while the obstruction is still in place, so the save itself must have cleaned up
        // its copy.
        EXPECT_EQ(kLibraryAndLock, filesIn(folder.path())) << "a temporary copy was left behind";
        EXPECT_TRUE(lockIsFree(libraryPath));
        if (lock != INVALID_HANDLE_VALUE)
            CloseHandle(lock);
        // The obstruction has to be undone fully before the next round: a read-only file, an open
        // handle or a folder of that name would keep writeFileBytes from restoring the old
        // library.
        SetFileAttributesA(libraryPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (GetFileAttributesA(libraryPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveDirectoryA(libraryPath.c_str());
        } else {
            EXPECT_EQ(oldLibrary, readFileBytes(libraryPath));
        }
    }
    // Once the file can be written again, the same library saves.
    writeFileBytes(libraryPath, oldLibrary);
    // The three presets survived every failed save, so no change has to be made again before this
    // one succeeds.
    EXPECT_TRUE(store->save());
    EXPECT_EQ(3, openStore()->presets.count);
}

TEST_F(SaveTest, WithoutALibraryPathNothingIsWrittenAndTheUserIsTold)
{
    // An empty path is what a load leaves when the plug-in's folder is not registered. The file is
    // deleted as well, so the empty folder afterwards shows that neither a library nor a lock file
    // was created.
    store->libraryPath[0] = '\0';
    DeleteFileA(libraryPath.c_str());
    EXPECT_FALSE(store->save());
    expectOneSaveFailure("\"ztReverbVST.ini\"");
    EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("not registered"));
    expectLibraryKeptInMemory();
    EXPECT_TRUE(filesIn(folder.path()).empty());

    // A registered folder that does not exist is not created.
    std::string missing = folder.file("missing") + "\\ztReverbVST.ini";
    std::snprintf(store->libraryPath, sizeof store->libraryPath, "%s", missing.c_str());
    boxes.boxes.clear();
    EXPECT_FALSE(store->save());
    expectOneSaveFailure(missing);
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(SaveTest, AFailureBetweenAnyTwoStepsLeavesTheOldFile)
{
    setSaveCheckpointHook(failAtCheckpoint);
    for (const Checkpoint& checkpoint : kCheckpoints) {
        // The trace number combines step and index: step 2 with index 0 shows as 200.
        SCOPED_TRACE(static_cast<int>(checkpoint.step) * 100 + checkpoint.index);
        failingCheckpoint = checkpoint;
        boxes.boxes.clear();
        EXPECT_FALSE(store->save());
        expectOneSaveFailure(libraryPath);
        // Even with the temporary copy complete, the library keeps its old bytes until the copy
        // takes its place.
        EXPECT_EQ(oldLibrary, readFileBytes(libraryPath));
        EXPECT_EQ(kLibraryAndLock, filesIn(folder.path()));
        EXPECT_TRUE(lockIsFree(libraryPath));
        expectLibraryKeptInMemory();
    }
}

// The helper process saves the same three presets over the same file and is
// killed at a checkpoint: whatever it left must be one whole library, and
// the next save removes the temporary copy it may have left, and only that.
TEST_F(SaveTest, AProcessKilledBetweenAnyTwoStepsLeavesOneWholeLibrary)
{
    ASSERT_TRUE(store->save());
    std::string newLibrary = readFileBytes(libraryPath);
    ASSERT_NE(oldLibrary, newLibrary);
    // Files that are not a save's forgotten copy: other names, and a copy
    // that another program has open.
    std::vector<std::string> others = {"other.tmp", "ztp12345.tmp", "ztpnote.tmp", "ztpabc.txt"};
    for (const std::string& name : others)
        writeFileBytes(folder.file(name.c_str()), "keep");
    std::string open = folder.file("ztp7f.tmp");
    HANDLE inUse = CreateFileA(open.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, inUse);
    std::vector<std::string> expectedFiles = others;
    expectedFiles.insert(expectedFiles.end(),
                         {"ztp7f.tmp", kLibraryAndLock[0], kLibraryAndLock[1]});
    std::sort(expectedFiles.begin(), expectedFiles.end());
    bool temporaryLeft = false;

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string helper = self;
    helper = helper.substr(0, helper.find_last_of('\\') + 1) + "preset_save_crasher.exe";
    for (const Checkpoint& checkpoint : kCheckpoints) {
        SCOPED_TRACE(static_cast<int>(checkpoint.step) * 100 + checkpoint.index);
        writeFileBytes(libraryPath, oldLibrary);
        char commandLine[1024];
        std::snprintf(commandLine, sizeof commandLine, "\"%s\" \"%s\" %d %d", helper.c_str(),
                      registration.identity(), static_cast<int>(checkpoint.step), checkpoint.index);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessA(helper.c_str(), commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process))
            << helper;
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(77u, exitCode) << "the helper did not reach the checkpoint";
        std::string left = readFileBytes(libraryPath);
        EXPECT_TRUE(left == oldLibrary || left == newLibrary) << left;
        EXPECT_TRUE(lockIsFree(libraryPath)) << "the killed save left the lock taken";
        // The copy the killed save worked on may remain; the library never
        // depends on it, and the next save removes it.
        temporaryLeft = temporaryLeft || filesIn(folder.path()).size() > expectedFiles.size();
        ASSERT_TRUE(store->save());
        EXPECT_EQ(expectedFiles, filesIn(folder.path()));
    }
    EXPECT_TRUE(temporaryLeft) << "no killed save left its temporary copy";
    CloseHandle(inUse);
}

} // namespace

namespace {

// A library of 50 presets whose third section lacks its "Bank": reading
// stops after two, and the first save that would write over the other 48
// first keeps the whole file beside it and says so, once.
TEST_F(LibraryTest, ADamagedLibraryIsCopiedWholeBeforeASaveWritesOverIt)
{
    std::string sections;
    for (int n = 1; n <= 50; ++n) {
        std::string name = "Damaged " + std::to_string(n);
        // The third section gets its Version, Name and Data but no Bank line, which ends the
        // reading there.
        if (n == 3)
            sections += "[Preset3]\r\nVersion=3\r\nName=" + name + "\r\nData=3\r\n";
        else
            sections += presetSection(n, 3, name.c_str(), "Kept", std::to_string(n).c_str());
    }
    writeLibrary(sections);
    std::string damaged = readFileBytes(libraryPath);
    auto store = openStore();
    ASSERT_EQ(2, store->presets.count);
    EXPECT_TRUE(boxes.boxes.empty()) << "reading itself says nothing";

    ASSERT_NE(nullptr, store->addCurrentSettings("New", "", editor.window()));
    ASSERT_TRUE(store->save());
    std::vector<std::string> files = filesIn(folder.path());
    ASSERT_EQ(3u, files.size());
    // The test relies on the copy being listed first; by name it comes before "ztReverbVST.ini",
    // as a space sorts below a dot.
    std::string copy = files[0];
    EXPECT_EQ(0u, copy.rfind("ztReverbVST damaged ", 0)) << copy;
    // The time in the name is not known beforehand, so only its length is compared, with a pattern
    // of the same form.
    EXPECT_EQ(std::string("ztReverbVST damaged YYYY-MM-DD HHMMSS.ini").size(), copy.size());
    EXPECT_EQ(damaged, readFileBytes(folder.file(copy.c_str())));

    ASSERT_EQ(1u, boxes.boxes.size());
    const SeenBox& box = boxes.boxes[0];
    EXPECT_EQ("zt:Reverb Preset Manager", box.caption);
    // The count is 50 less the two that were read, so it includes the damaged third preset.
    EXPECT_NE(std::string::npos, box.text.find("48 presets")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find(folder.file(copy.c_str()))) << box.text;

    // The saved library is whole now: later saves copy and say nothing.
    EXPECT_EQ(3, openStore()->presets.count);
    // The first save left two read presets and the new one as a complete library. This save finds
    // nothing unread to keep, so the folder still has three files and no second box appears.
    ASSERT_TRUE(store->save());
    EXPECT_EQ(3u, filesIn(folder.path()).size());
    EXPECT_EQ(1u, boxes.boxes.size());
}

// The shapes a reading takes in part (library_shapes.h), each changed and
// saved: the whole file is kept beside the library first and the user told,
// and the library then reads as the presets the store saved.
TEST_F(LibraryTest, ALibraryReadInPartIsCopiedWholeAndSavedAsTheStoreHoldsIt)
{
    for (const LibraryShape& shape : librariesReadInPart()) {
        SCOPED_TRACE(shape.what);
        writeLibrary(shape.presetSections);
        std::string original = readFileBytes(libraryPath);
        boxes.boxes.clear();
        auto store = openStore();
        if (shape.deleteEvery)
            store->presets.clear();
        else
            ASSERT_NE(nullptr, store->addCurrentSettings("New", "", editor.window()));
        ASSERT_TRUE(store->save());

        std::vector<std::string> files = filesIn(folder.path());
        ASSERT_EQ(3u, files.size());
        std::string copy = folder.file(files[0].c_str());
        EXPECT_EQ(0u, files[0].rfind("ztReverbVST damaged ", 0)) << files[0];
        EXPECT_EQ(original, readFileBytes(copy));
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_NE(std::string::npos,
                  boxes.boxes[0].text.find(std::to_string(shape.sectionsNotRead) + " presets"))
            << boxes.boxes[0].text;

        auto reloaded = openStore();
        std::vector<std::string> names;
        for (int i = 0; i < reloaded->presets.count; ++i)
            names.push_back(reloaded->presets.at(i)->name);
        std::vector<std::string> expected = shape.savedNames;
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, names);
        DeleteFileA(copy.c_str());
    }
}

// Another program holding the lock past the wait: the save says so and the
// file and the library in memory stay as they are.
TEST_F(LibraryTest, ASaveThatCannotTakeTheLockChangesNothing)
{
    writeLibrary(fivePresets());
    std::string before = readFileBytes(libraryPath);
    auto store = openStore();
    // A short wait keeps the test quick; the lock is held for the whole save, so waiting longer
    // would not help.
    store->lockTimeout = 200;
    ASSERT_NE(nullptr, store->addCurrentSettings("New", "", editor.window()));
    {
        // The block ends the other holder's lock before the last save, which needs it free.
        LibraryLock other(libraryPath.c_str(), 0);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(store->save());
    }
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("could not be saved"))
        << boxes.boxes[0].text;
    EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("busy")) << boxes.boxes[0].text;
    EXPECT_EQ(before, readFileBytes(libraryPath));
    // The new preset is still in memory after the failure, so the retry writes all six.
    EXPECT_EQ(6, store->presets.count);
    EXPECT_TRUE(store->save()) << "once the lock is free again";
    EXPECT_EQ(6, openStore()->presets.count);
}

} // namespace
