// The store's operations as the menu and the Manager will use them: select,
// capture, update, add and import, with their questions and messages.
#include "presets/command_ids.h"
#include "presets/preset_data.h"

#include "library_fixture.h"

#include <vector>

namespace {

// Compared with the box's whole text, so a change to the store's wording must be made here too.
const char* kImportNotPresetData =
    "The file you selected does not contain Lorimette Corvane:zt plug-in preset data.";
const char* kImportOtherPlugin =
    "The preset file you are trying to import does not contain data for this plug-in.";

TEST_F(LibraryTest, SelectMakesAPresetCurrentAndHandsOutItsText)
{
    // The only value that is not zero is the 3 at index 13. The text is stored as version 1, and
    // the last check expects presetValuesForVersion to give a width of 150.
    writeLibrary(presetSection(1, 1, "Wide", "", "0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0"));
    auto store = openStore();
    std::int32_t version = 0;
    // Neither a command that is no preset nor 3502, one past the only preset's id, may hand out
    // text or change the current preset.
    EXPECT_EQ(nullptr, store->select(kCmdAddPreset, &version));
    EXPECT_EQ(nullptr, store->select(3502, &version));
    EXPECT_EQ(-1, store->currentId());
    const char* data = store->select(3501, &version);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(3501, store->currentId());
    EXPECT_EQ(1, version);
    EXPECT_EQ(150, presetValuesForVersion(data, version).values[kWidth]);
}

TEST_F(LibraryTest, CaptureAsksTheEditorAndKeepsTheOldTextWhenItDoesNotAnswer)
{
    writeLibrary(presetSection(1, 3, "A", "", "old"));
    auto store = openStore();
    PresetRecord& record = *store->presets.at(0);
    editor.answers = false;
    EXPECT_FALSE(store->capture(record));
    EXPECT_STREQ("old", record.data);
    editor.answers = true;
    // Id 0 gets -3 and id 17 gets 14, so each number in the text shows which parameter it came
    // from.
    for (int id = 0; id < kNumParams; ++id)
        editor.values[id] = id - 3;
    EXPECT_TRUE(store->capture(record));
    EXPECT_STREQ("-3,-2,-1,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14", record.data);
    EXPECT_EQ(2, editor.requests);
}

TEST_F(LibraryTest, UpdateCurrentAsksFirstAndSavesOnYes)
{
    writeLibrary(presetSection(1, 1, "Mine", "", "1,2") + presetSection(2, 3, "Another", "", "5"));
    std::string original = readFileBytes(libraryPath);
    auto store = openStore();
    editor.values[kWidth] = 77;

    store->updateCurrent(); // no current preset: nothing is asked
    EXPECT_TRUE(boxes.boxes.empty());

    store->setCurrentId(3501);
    // Queued before the call, because updateCurrent comes back only after its box is answered.
    boxes.queueAnswer(IDNO);
    store->updateCurrent();
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(editor.window(), boxes.boxes[0].owner);
    EXPECT_EQ("zt:Reverb Preset Manager", boxes.boxes[0].caption);
    EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("\"Mine\""));
    EXPECT_TRUE(boxes.boxes[0].questionIcon);
    EXPECT_TRUE(boxes.boxes[0].yesNo);
    EXPECT_EQ(original, readFileBytes(libraryPath));
    EXPECT_STREQ("1,2", store->find(3501)->data);
    // The question comes before the settings request, so after No the editor has not been asked.
    EXPECT_EQ(0, editor.requests);

    boxes.queueAnswer(IDYES);
    store->updateCurrent();
    ASSERT_EQ(2u, boxes.boxes.size());
    // The version must rise from 1 to 3 together with the text, or the new values would be read in
    // the old form.
    PresetRecord* updated = store->find(3501);
    EXPECT_EQ(3, updated->version);
    EXPECT_EQ(77, parsePresetData(updated->data).values[kWidth]);

    // A second store reads the file afresh, which shows that the update was saved. Mine is
    // expected at index 1, after Another, although its section came first in the file written
    // above.
    auto reloaded = openStore();
    ASSERT_EQ(2, reloaded->presets.count);
    EXPECT_STREQ("Mine", reloaded->presets.at(1)->name);
    EXPECT_EQ(3, reloaded->presets.at(1)->version);
    EXPECT_STREQ(updated->data, reloaded->presets.at(1)->data);
}

TEST_F(LibraryTest, AddedPresetsTakeTheNextIdUntilNoneIsLeft)
{
    auto store = openStore();
    editor.values[kDecay] = 25;
    PresetRecord* first = store->addCurrentSettings("First", "", editor.window());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(3501, first->id);
    EXPECT_EQ(3, first->version);
    EXPECT_EQ(25, parsePresetData(first->data).values[kDecay]);
    // The largest id is now 4999, yet 5002 is expected next: 5000 and 5001 are passed over.
    first->id = 4999;
    EXPECT_EQ(5002, store->addCurrentSettings("Second", "Bank", editor.window())->id);

    // Deleting the largest lets the next preset take its id again.
    releasePresetRecord(store->presets.removeAt(1));
    EXPECT_EQ(5002, store->nextId());

    // 65535 is the largest id that fits in the 16 bits of a menu command, so the next add must
    // return null and leave the list as it was.
    store->presets.at(0)->id = 65535;
    EXPECT_EQ(nullptr, store->addCurrentSettings("Third", "", editor.window()));
    EXPECT_EQ(1, store->presets.count);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(editor.window(), boxes.boxes[0].owner);
    EXPECT_TRUE(boxes.boxes[0].errorIcon);
    EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("\"Third\" cannot be added"));
}

TEST_F(LibraryTest, ImportRefusesOtherFilesWithTheirMessages)
{
    writeLibrary(presetSection(1, 3, "Kept", "", "1"));
    auto store = openStore();
    std::string importPath = folder.file("import.ini");
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {presetSection(1, 3, "A", "", "1"), kImportNotPresetData},
        {"[Plug-in]\r\nCLSID=SOFTWARE\\Classes\\CLSID\\{other}\r\n" +
             presetSection(1, 3, "A", "", "1"),
         kImportOtherPlugin},
    };
    // The first file has no Plug-in section, the second has one with another CLSID. Both run on
    // one store, since a refusal must leave its preset and its modified flag untouched.
    for (const Case& c : cases) {
        writeFileBytes(importPath, c.file);
        boxes.boxes.clear();
        EXPECT_FALSE(store->importFile(importPath.c_str(), editor.window()));
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(c.message, boxes.boxes[0].text);
        EXPECT_EQ(editor.window(), boxes.boxes[0].owner);
        EXPECT_TRUE(boxes.boxes[0].errorIcon);
        EXPECT_EQ(1, store->presets.count);
        EXPECT_FALSE(store->modified);
    }
}

TEST_F(LibraryTest, ImportAsksAboutEachDuplicateEvenWithinTheFile)
{
    std::string importPath = folder.file("import.ini");
    // The CLSID must be the fixture's own to pass the identity check. The second preset differs
    // from the first just in letter case and counts as its duplicate; the third has other data and
    // does not.
    writeFileBytes(importPath, "[Plug-in]\r\nCLSID=" + std::string(registration.identity()) +
                                   "\r\n" + presetSection(1, 3, "Twin", "Bank", "1,2") +
                                   presetSection(2, 3, "TWIN", "bank", "1,2") +
                                   presetSection(3, 3, "Twin", "Bank", "1,3"));
    struct Case {
        int answer;
        int count;
    } cases[] = {{IDYES, 3}, {IDNO, 2}};
    for (const Case& c : cases) {
        // The No case ends with 2 presets, so the import before it must not have reached the
        // library file.
        auto store = openStore();
        boxes.boxes.clear();
        boxes.queueAnswer(c.answer);
        EXPECT_TRUE(store->importFile(importPath.c_str(), editor.window()));
        EXPECT_EQ(c.count, store->presets.count);
        EXPECT_TRUE(store->modified);
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ("The preset \"TWIN\" you are importing already exists in the zt:Reverb preset "
                  "list.\nDo you want to add it anyway?",
                  boxes.boxes[0].text);
        EXPECT_EQ(editor.window(), boxes.boxes[0].owner);
        EXPECT_TRUE(boxes.boxes[0].questionIcon);
        // Ids follow on without a gap, 3503 after Yes and 3502 after No: a preset left out uses up
        // no id.
        EXPECT_EQ(3500 + c.count, store->largestId());
    }
}

} // namespace
