// Saves that cannot be made, and saves interrupted between their steps:
// the library in memory stays, and the file is the old one or the new one.
#include "presets/save_checkpoints.h"

#include "library_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Checkpoint {
    SaveStep step;
    int index;
};

// The points between the steps, for a save of three presets over five.
const Checkpoint kCheckpoints[] = {
    {SaveStep::TemporaryCopied, 0},   {SaveStep::SectionDeleted, 1},
    {SaveStep::SectionDeleted, 4},    {SaveStep::PluginSectionWritten, 0},
    {SaveStep::PresetWritten, 1},     {SaveStep::PresetWritten, 3},
    {SaveStep::TemporaryComplete, 0},
};

Checkpoint failingCheckpoint;

bool failAtCheckpoint(SaveStep step, int index)
{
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
        releasePresetRecord(store->presets.removeAt(3));
        releasePresetRecord(store->presets.removeAt(1));
    }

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
        void (*makeUnwritable)(const std::string& path, HANDLE& lock);
    } cases[] = {
        {"read-only file",
         [](const std::string& path, HANDLE&) {
             SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"file opened by another program without sharing",
         [](const std::string& path, HANDLE& lock) {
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
        EXPECT_EQ(std::vector<std::string>{"ztReverbVST.ini"}, filesIn(folder.path()))
            << "a temporary copy was left behind";
        if (lock != INVALID_HANDLE_VALUE)
            CloseHandle(lock);
        SetFileAttributesA(libraryPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (GetFileAttributesA(libraryPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveDirectoryA(libraryPath.c_str());
        } else {
            EXPECT_EQ(oldLibrary, readFileBytes(libraryPath));
        }
    }
    // Once the file can be written again, the same library saves.
    writeFileBytes(libraryPath, oldLibrary);
    EXPECT_TRUE(store->save());
    EXPECT_EQ(3, openStore()->presets.count);
}

TEST_F(SaveTest, WithoutALibraryPathNothingIsWrittenAndTheUserIsTold)
{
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
        SCOPED_TRACE(static_cast<int>(checkpoint.step) * 100 + checkpoint.index);
        failingCheckpoint = checkpoint;
        boxes.boxes.clear();
        EXPECT_FALSE(store->save());
        expectOneSaveFailure(libraryPath);
        EXPECT_EQ(oldLibrary, readFileBytes(libraryPath));
        EXPECT_EQ(1u, filesIn(folder.path()).size());
        expectLibraryKeptInMemory();
    }
}

// The helper process saves the same three presets over the same file and is
// killed at a checkpoint: whatever it left must be one whole library.
TEST_F(SaveTest, AProcessKilledBetweenAnyTwoStepsLeavesOneWholeLibrary)
{
    ASSERT_TRUE(store->save());
    std::string newLibrary = readFileBytes(libraryPath);
    ASSERT_NE(oldLibrary, newLibrary);

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string helper = self;
    helper = helper.substr(0, helper.find_last_of('\\') + 1) + "preset_save_crasher.exe";
    for (const Checkpoint& checkpoint : kCheckpoints) {
        SCOPED_TRACE(static_cast<int>(checkpoint.step) * 100 + checkpoint.index);
        writeFileBytes(libraryPath, oldLibrary);
        char commandLine[1024];
        std::snprintf(commandLine, sizeof commandLine, "\"%s\" \"%s\" \"%s\" %d %d", helper.c_str(),
                      libraryPath.c_str(), registration.identity(),
                      static_cast<int>(checkpoint.step), checkpoint.index);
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
        // The copy the killed save worked on may remain; the library never
        // depends on it.
        for (const std::string& name : filesIn(folder.path())) {
            if (name != "ztReverbVST.ini")
                DeleteFileA(folder.file(name.c_str()).c_str());
        }
    }
}

} // namespace
