// Two instances of the plug-in on one library: each loads the file, changes
// its own library and saves, merging with what the other saved meanwhile.
// The file here is the list of presets a reading of it gives.
#include "presets/command_ids.h"
#include "presets/library_merge.h"
#include "presets/preset_file.h"
#include "presets/preset_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Library = std::vector<std::string>; // "bank/name=data", sorted

// Holds records of its own: load and save pass copies in and out, so an edit in one instance
// reaches the other only through a save.
struct SharedFile {
    PresetList presets;
};

// Replaces the whole content of the target, which must not be the source since it is cleared
// first. Ids are given anew in list order: four presets with firstId 3501 become 3501 to 3504.
void copyInto(PresetList& to, const PresetList& from, std::int32_t firstId)
{
    to.clear();
    for (int i = 0; i < from.count; ++i) {
        PresetRecord* copy = copyPresetRecord(*from.at(i));
        copy->id = firstId + i;
        to.append(copy);
    }
}

// One store without the disk: load reads the shared file, save merges and
// writes the result back as the file.
struct Instance {
    // The library as it stood at the last load or save. mergeLibrary needs it to tell a preset
    // added on one side from one deleted on the other.
    LibraryBase base;
    PresetList presets;

    void load(const SharedFile& file)
    {
        copyInto(presets, file.presets, 3501);
        // Taken after the ids are assigned and before sorting, so the base receives the presets in
        // the file's order.
        base.takeFrom(presets);
        sortPresetList(presets);
    }
    MergeResult save(SharedFile& file)
    {
        // The merge must come before the write: copying the presets out first would overwrite
        // whatever the other instance saved since the last load.
        MergeResult result = reload(file);
        copyInto(file.presets, presets, 1); // ids do not travel through a file
        // The merged list becomes the new base, so the next save treats only later edits as this
        // instance's own changes.
        base.takeFrom(presets);
        return result;
    }
    MergeResult reload(const SharedFile& file)
    {
        PresetList theirs;
        // Numbering from 90001 keeps these ids apart from the ones load gives out from 3501, so
        // presets cannot be paired by an id that happens to agree.
        copyInto(theirs, file.presets, 90001);
        return mergeLibrary(base, presets, theirs);
    }
    PresetRecord* find(const char* name)
    {
        // Compares the name alone, with case, and takes the first match in any bank; the tests
        // therefore edit only names that occur once.
        for (int i = 0; i < presets.count; ++i)
            if (std::string(presets.at(i)->name) == name)
                return presets.at(i);
        return nullptr;
    }
    void add(const char* name, const char* bank, const char* data)
    {
        // The new preset goes to the end of the list, not to its sorted place, with an id derived
        // from the largest in use.
        presets.append(
            newPresetRecord(3, name, bank, data, nextPresetId(largestPresetId(presets))));
    }
    void remove(const char* name)
    {
        // Walks backwards so that a removal does not shift entries still to be visited. Every
        // preset of that name goes, and removeAt hands back the record to be released here.
        for (int i = presets.count - 1; i >= 0; --i)
            if (std::string(presets.at(i)->name) == name)
                releasePresetRecord(presets.removeAt(i));
    }
    void removeBank(const char* bank)
    {
        // Bank names match whatever their ASCII case, which is why removing "halls" in the table
        // below empties "Halls".
        for (int i = presets.count - 1; i >= 0; --i)
            if (equalIgnoringAsciiCase(presets.at(i)->bank, bank))
                releasePresetRecord(presets.removeAt(i));
    }
    void update(const char* name, const char* data)
    {
        PresetRecord* record = find(name);
        // A failed ASSERT leaves only this helper; the calling test runs on with its failure
        // recorded.
        ASSERT_NE(nullptr, record) << name;
        // The record owns its data as an array from new[], so the old one is freed and the new one
        // sized for the text and its terminator.
        delete[] record->data;
        record->data = new char[std::strlen(data) + 1];
        std::strcpy(record->data, data);
    }
    void rename(const char* name, const char* newName)
    {
        PresetRecord* record = find(name);
        ASSERT_NE(nullptr, record) << name;
        setPresetText(record->name, newName);
    }
};

// Sorting takes order out of the comparison and ids are left out, but duplicates stay, so a preset
// kept twice shows up twice.
Library contentsOf(const PresetList& list)
{
    Library contents;
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        contents.push_back(std::string(record.bank) + "/" + record.name + "=" + record.data);
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

void fillStartingFile(SharedFile& file)
{
    const char* presets[][3] = {{"Hall", "Halls", "1"},
                                {"Big Hall", "Halls", "2"},
                                {"Room", "Rooms", "3"},
                                {"Plate", "", "4"}};
    for (int i = 0; i < 4; ++i)
        file.presets.append(newPresetRecord(3, presets[i][0], presets[i][1], presets[i][2], i + 1));
}

// The expected list must be written in sorted order, since it is compared entry by entry. Presets
// without a bank start with "/" and so come before the named banks.
struct Case {
    const char* what;
    void (*first)(Instance&);  // saves first
    void (*second)(Instance&); // saves second, over the first one's file
    Library expected;
};

const Library kStart = {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/Room=3"};

TEST(LibraryMergeTest, NoInstanceLosesAnotherOnesPresets)
{
    const Case cases[] = {
        {"add / add",
         [](Instance& a) { a.add("From A", "", "a"); },
         [](Instance& b) { b.add("From B", "", "b"); },
         {"/From A=a", "/From B=b", "/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1",
          "Rooms/Room=3"}},
        {"add / a cancelled add, which saves all the same",
         [](Instance& a) { a.add("From A", "", "a"); },
         [](Instance&) {},
         {"/From A=a", "/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/Room=3"}},
        {"add / delete",
         [](Instance& a) { a.add("From A", "Rooms", "a"); },
         [](Instance& b) { b.remove("Room"); },
         {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/From A=a"}},
        {"update, then delete: the update stays",
         [](Instance& a) { a.update("Room", "33"); },
         [](Instance& b) { b.remove("Room"); },
         {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/Room=33"}},
        {"delete, then update: the update comes back",
         [](Instance& a) { a.remove("Room"); },
         [](Instance& b) { b.update("Room", "33"); },
         {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/Room=33"}},
        {"update / update: both kept, the first saved as (2)",
         [](Instance& a) { a.update("Hall", "11"); },
         [](Instance& b) { b.update("Hall", "12"); },
         {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall (2)=11", "Halls/Hall=12", "Rooms/Room=3"}},
        {"the same update on both sides: one preset",
         [](Instance& a) { a.update("Hall", "11"); },
         [](Instance& b) { b.update("Hall", "11"); },
         {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall=11", "Rooms/Room=3"}},
        {"rename / rename: both names kept",
         [](Instance& a) { a.rename("Plate", "Plate A"); },
         [](Instance& b) { b.rename("Plate", "Plate B"); },
         {"/Plate A=4", "/Plate B=4", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/Room=3"}},
        {"rename / update of another preset",
         [](Instance& a) { a.rename("Plate", "Plate A"); },
         [](Instance& b) { b.update("Hall", "11"); },
         {"/Plate A=4", "Halls/Big Hall=2", "Halls/Hall=11", "Rooms/Room=3"}},
        {"a bank deleted while the other adds to it",
         [](Instance& a) { a.add("New Hall", "Halls", "n"); },
         [](Instance& b) { b.removeBank("halls"); },
         {"/Plate=4", "Halls/New Hall=n", "Rooms/Room=3"}},
        {"import / import of the same file: nothing dropped",
         [](Instance& a) {
             // Neither base knows these presets, so each side's copies count as additions and both
             // stay. Equal updates of one known preset, by contrast, end as a single preset.
             a.add("Imported", "Lib", "i");
             a.add("Imported 2", "Lib", "j");
         },
         [](Instance& b) {
             b.add("Imported", "Lib", "i");
             b.add("Imported 2", "Lib", "j");
         },
         {"/Plate=4", "Halls/Big Hall=2", "Halls/Hall=1", "Lib/Imported 2=j", "Lib/Imported 2=j",
          "Lib/Imported=i", "Lib/Imported=i", "Rooms/Room=3"}},
        {"everything deleted here, one added there",
         [](Instance& a) { a.add("From A", "", "a"); },
         [](Instance& b) {
             // The second instance ends up holding nothing, yet "From A" must survive: it was
             // never in that instance's base, so its absence is no deletion.
             for (const char* name : {"Hall", "Big Hall", "Room", "Plate"})
                 b.remove(name);
         },
         {"/From A=a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFile file;
        fillStartingFile(file);
        Instance a, b;
        // Both load before either edits, so they start from the same base and neither knows of the
        // other's change.
        a.load(file);
        b.load(file);
        c.first(a);
        c.second(b);
        // Nobody has saved since the load, so the first save finds the file equal to its base.
        EXPECT_FALSE(a.save(file).fileChanged);
        // Here the sides meet. In "delete, then update" the file has lost Room while this instance
        // holds 33 against a base of 3, so the changed preset outlives the deletion and is written
        // back.
        b.save(file);
        EXPECT_EQ(c.expected, contentsOf(file.presets));
        EXPECT_EQ(c.expected, contentsOf(b.presets));
        // The first instance takes the result in without writing, and its
        // next save changes nothing more.
        a.reload(file);
        EXPECT_EQ(c.expected, contentsOf(a.presets));
        // Presets the first instance deleted or changed must not be undone or doubled by saving
        // again once it has taken in the result.
        a.save(file);
        EXPECT_EQ(c.expected, contentsOf(file.presets));
    }
}

TEST(LibraryMergeTest, WithoutOtherSavesTheLibraryStaysAsItIsHeld)
{
    SharedFile file;
    fillStartingFile(file);
    Instance a;
    a.load(file);
    // Bank "Aaa" would sort ahead of "Halls", so finding Zeta still last shows that the reload did
    // not sort the list again.
    a.add("Zeta", "Aaa", "z"); // not sorted in
    std::vector<std::int32_t> ids;
    for (int i = 0; i < a.presets.count; ++i)
        ids.push_back(a.presets.at(i)->id);
    MergeResult result = a.reload(file);
    EXPECT_FALSE(result.fileChanged);
    // Stops here if the count differs, since the loop below indexes the noted ids by position.
    ASSERT_EQ(static_cast<int>(ids.size()), a.presets.count);
    for (int i = 0; i < a.presets.count; ++i)
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], a.presets.at(i)->id);
    EXPECT_STREQ("Zeta", a.presets.at(a.presets.count - 1)->name);
}

TEST(LibraryMergeTest, ChangesNotYetSavedSurviveAReloadAndIdsStay)
{
    SharedFile file;
    fillStartingFile(file);
    Instance a, b;
    a.load(file);
    b.load(file);
    // Noted before the merge, to show that Room keeps its id although the file's copy arrives with
    // one from 90001 on.
    std::int32_t roomId = a.find("Room")->id;
    a.update("Room", "33");
    a.remove("Plate");
    a.add("Mine", "", "m");
    b.add("Theirs", "", "t");
    b.save(file);
    // Reports true because "Theirs" is in the file but not in this instance's base.
    EXPECT_TRUE(a.reload(file).fileChanged); // the menu's reload: nothing written
    EXPECT_EQ(roomId, a.find("Room")->id);
    EXPECT_NE(nullptr, a.find("Theirs"));
    // The file still lacks the first instance's three edits, so this second merge must again
    // recognise them as its own: Room stays 33, Plate stays deleted and Mine is added once.
    a.save(file);
    EXPECT_EQ(
        (Library{"/Mine=m", "/Theirs=t", "Halls/Big Hall=2", "Halls/Hall=1", "Rooms/Room=33"}),
        contentsOf(file.presets));
}

} // namespace
