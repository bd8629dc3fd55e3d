// The library order and ids.
#include "presets/command_ids.h"
#include "presets/preset_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the in-memory side of the library: how presets compare and sort, how ids are handed out,
// and how PresetList grows, removes and finds records. The sort is measured against a plain
// neighbour-swap sort built on the same comparison, so both have to agree on every tie. Records
// are made by newPresetRecord and owned by the list once appended; a removed one passes back to
// the caller.
void addRecord(PresetList& list, const char* name, const char* bank, int id)
{
    ASSERT_TRUE(list.append(newPresetRecord(3, name, bank, "", id)));
}

// The order as the repeated passes of neighbour swaps define it.
void swapPassSort(std::vector<PresetRecord*>& records)
{
    bool swapped = records.size() >= 2;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            // Swapping on strictly greater leaves equal neighbours as they are, which keeps their
            // order and lets the passes come to an end.
            if (comparePresets(*records[i], *records[i + 1]) > 0) {
                std::swap(records[i], records[i + 1]);
                swapped = true;
            }
        }
    }
}

TEST(PresetOrder, BanksFirstThenRootByFoldedName)
{
    PresetList list;
    addRecord(list, "Zeta", "", 3501);
    addRecord(list, "Big", "Halls", 3502);
    addRecord(list, "alpha", "halls", 3503);
    // The banks compare equal when folded, so the names decide: "alpha" before "Big". "Zeta" has
    // an empty bank and goes last.
    sortPresetList(list);
    ASSERT_EQ(3, list.count);
    EXPECT_STREQ("alpha", list.at(0)->name);
    EXPECT_EQ(3503, list.at(0)->id);
    EXPECT_STREQ("Big", list.at(1)->name);
    EXPECT_EQ(3502, list.at(1)->id);
    EXPECT_STREQ("Zeta", list.at(2)->name);
    EXPECT_EQ(3501, list.at(2)->id);
}

TEST(PresetOrder, ComparesBytesWithOnlyAToZFolded)
{
    EXPECT_LT(comparePresetText("a_", "aB"), 0); // '_' lies between 'Z' and 'a'
    EXPECT_EQ(0, comparePresetText("HALL", "hall"));
    EXPECT_LT(comparePresetText("hall", "hall 2"), 0);
    // This also needs bytes compared as unsigned: as a signed char, E9 would be negative and sort
    // before 'z'.
    EXPECT_GT(comparePresetText("\xE9t\xE9", "zz"), 0); // bytes above 127 are not folded
    // An empty text sorts after any other, which is what puts the root presets behind the banks.
    EXPECT_GT(comparePresetText("", "zz"), 0);
    EXPECT_LT(comparePresetText("zz", ""), 0);
    EXPECT_EQ(0, comparePresetText("", ""));
}

TEST(PresetOrder, EqualsTheRepeatedSwapPassesOnMixedLibraries)
{
    const char* names[] = {"", "a", "A", "b", "B ", "_", "hall", "Hall", "z", "\xC4"};
    // The fixed seed gives the same libraries on every run, so a failing round can be repeated.
    std::mt19937 random(8);
    for (int round = 0; round < 200; ++round) {
        PresetList list;
        int size = static_cast<int>(random() % 40);
        // Many records get equal names and banks, so the running id is what shows whether ties
        // kept their order.
        for (int i = 0; i < size; ++i)
            addRecord(list, names[random() % 10], names[random() % 10], 3501 + i);
        // Copies the pointers before the list is sorted; the records themselves stay owned by the
        // list.
        std::vector<PresetRecord*> expected(list.items, list.items + list.count);
        swapPassSort(expected);
        sortPresetList(list);
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(expected[static_cast<std::size_t>(i)]->id, list.at(i)->id) << round;
    }
}

TEST(PresetIds, SkipEveryFixedCommandAndStayBelowTheLimit)
{
    EXPECT_EQ(3501, nextPresetId(0));
    EXPECT_EQ(3501, nextPresetId(kPresetIdFloor));
    // 5000 and 5001 are fixed commands, so the id after 4999 is 5002.
    EXPECT_EQ(5002, nextPresetId(4999));
    EXPECT_EQ(10506, nextPresetId(10499));
    EXPECT_EQ(65535, nextPresetId(65534));
    // 65535 is the last id given; after it the caller gets kNoPresetId instead of a wrapped
    // number.
    EXPECT_EQ(kNoPresetId, nextPresetId(65535));
    for (int fixed : kFixedCommandIds)
        EXPECT_TRUE(isFixedCommandId(fixed));
}

TEST(PresetList, GrowsByOneSlotAndRemovesInOrder)
{
    PresetList list;
    for (int i = 0; i < 5; ++i) {
        addRecord(list, std::to_string(i).c_str(), "", 3501 + i);
        EXPECT_EQ(i + 1, list.capacity);
    }
    PresetRecord* removed = list.removeAt(1);
    ASSERT_NE(nullptr, removed);
    EXPECT_EQ(3502, removed->id);
    releasePresetRecord(removed);
    ASSERT_EQ(4, list.count);
    EXPECT_EQ(3501, list.at(0)->id);
    EXPECT_EQ(3503, list.at(1)->id);
    EXPECT_EQ(3505, list.at(3)->id);
    // Four records remain, so index 4 is past the end and gives null.
    EXPECT_EQ(nullptr, list.removeAt(4));
    EXPECT_EQ(nullptr, list.findId(3502));
}

TEST(PresetList, ReservedRoomTakesAppendsUntilFullThenGrowsByOne)
{
    PresetList list;
    addRecord(list, "0", "", 3501);
    ASSERT_TRUE(list.reserve(4));
    PresetRecord** room = list.items;
    EXPECT_EQ(4, list.capacity);
    EXPECT_TRUE(list.reserve(2)); // less than there is: nothing changes
    EXPECT_EQ(4, list.capacity);
    for (int i = 1; i < 4; ++i)
        addRecord(list, std::to_string(i).c_str(), "", 3501 + i);
    // The same array address shows that the three appends used the reserved room without a
    // reallocation.
    EXPECT_EQ(room, list.items);
    addRecord(list, "4", "", 3505);
    EXPECT_EQ(5, list.capacity);
    ASSERT_EQ(5, list.count);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(3501 + i, list.at(i)->id);
}

TEST(PresetList, CutsLongNames)
{
    std::string longName(300, 'n');
    PresetRecord* record = newPresetRecord(3, longName.c_str(), longName.c_str(), "1", 3501);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(127u, std::string(record->name).size());
    EXPECT_EQ(127u, std::string(record->bank).size());
    releasePresetRecord(record);
}

} // namespace
