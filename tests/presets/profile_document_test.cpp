// The library file's text in memory: the reads and writes the format relies
// on, and what a damaged library holds beyond what reading takes. (Under
// Wine, the differential test holds the same model against the system's own
// functions over a large corpus.)
#include "presets/preset_file.h"
#include "presets/profile_document.h"

#include "library_shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProfileDocumentTest, ReadsAsTheKeyReaderDoes)
{
    ProfileDocument file("K=top\n[ Spaced ]\r\n  Key  =  two  words  \r\nQ=\"quoted\"\r\n"
                         "E=\r\nnovalue\r\n;C=x\r\n[spaced]\r\nKey=second section\r\n"
                         "[S]\rK=first\nk=second\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::size_t size;
        const char* expected;
    } cases[] = {
        {"Spaced", "key", 100, "two  words"},   // case and blanks do not count
        {"spaced", "Key", 100, "two  words"},   // the first section of a name only
        {"Spaced", "Q", 100, "quoted"},         // one pair of quotes removed
        {"Spaced", "Q", 7, "quote"},            // cut, and the closing quote's place lost
        {"Spaced", "E", 100, ""},               // empty, not the default
        {"Spaced", "novalue", 100, "<absent>"}, // a line without "=" is no value
        {"Spaced", ";C", 100, "x"},             // comments answer only to their own name
        {"S", "K", 100, "first"},               // CR, LF and CR LF end lines alike
        {"Spaced", "Key", 4, "two"},            // cut to size - 1
        {"", "K", 100, "<absent>"},             // keys before the first header
        {"Missing", "K", 100, "<absent>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, file.read(c.section, c.key, "<absent>", c.size))
            << c.section << "/" << c.key;
}

TEST(ProfileDocumentTest, WritesAsTheWriteStepsDo)
{
    ProfileDocument file("[A]\nK=1\n[a]\nL=2\n[B]\n");
    EXPECT_TRUE(file.write("a", "k", "changed"));  // the first section, the first key
    EXPECT_TRUE(file.write("A", "New", "  lead")); // appended, leading blanks dropped
    EXPECT_TRUE(file.write("C", "K", "3"));        // a new section at the end
    EXPECT_FALSE(file.write("C", "K", "3"));       // no change
    EXPECT_TRUE(file.deleteSection("a"));          // the first of that name
    EXPECT_EQ("[a]\r\nL=2\r\n[B]\r\n[C]\r\nK=3\r\n", file.text());
    EXPECT_FALSE(file.deleteSection("Z"));

    // A section named by blanks only is written back without a header, so
    // after the first step its keys belong to the section before it.
    ProfileDocument merged("[A]\nK=1\n[ ]\nL=2\n[B]\nM=3\n");
    EXPECT_EQ("<absent>", merged.read("A", "L", "<absent>", 100));
    merged.write("B", "M", "4");
    EXPECT_EQ("2", merged.read("A", "L", "<absent>", 100));
}

std::string damagedLibrary()
{
    std::string text = "[Plug-in]\r\nCLSID=id\r\n";
    for (int n = 1; n <= 50; ++n) {
        std::string section =
            "[Preset" + std::to_string(n) + "]\r\nVersion=3\r\nName=P" + std::to_string(n) + "\r\n";
        text += section + (n == 3 ? "" : "Bank=B\r\n") + "Data=1\r\n";
    }
    return text;
}

TEST(ProfileDocumentTest, ADamagedLibraryTellsWhatReadingLeftAndWhatASaveWouldLose)
{
    ProfileDocument before(damagedLibrary());
    PresetList read;
    PresetReading reading = readPresetSections(before, read, nullptr);
    EXPECT_EQ(2, reading.sectionsRead);
    EXPECT_EQ(2, read.count);
    EXPECT_EQ(48, presetSectionsNotRead(before, reading.sectionsRead));

    ProfileDocument after = before;
    writeFullSave(after, {"zt:Reverb", "id"}, read);
    EXPECT_EQ("<absent>", after.read("Preset3", "Version", "<absent>", 16));

    // A library read whole loses nothing to its save.
    PresetList all;
    int sections = readPresetSections(after, all, nullptr).sectionsRead;
    EXPECT_EQ(2, sections);
    EXPECT_EQ(0, presetSectionsNotRead(after, sections));
}

std::vector<std::string> namesOf(const PresetList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i)
        names.push_back(list.at(i)->name);
    return names;
}

TEST(ProfileDocumentTest, AFullSaveOfALibraryReadInPartReadsBackAsTheSavedList)
{
    for (const LibraryShape& shape : librariesReadInPart()) {
        SCOPED_TRACE(shape.what);
        ProfileDocument file("[Plug-in]\r\nCLSID=id\r\n" + shape.presetSections);
        PresetList list;
        int sectionsRead = readPresetSections(file, list, nullptr).sectionsRead;
        EXPECT_EQ(shape.sectionsNotRead, presetSectionsNotRead(file, sectionsRead));
        if (shape.deleteEvery)
            list.clear();
        else
            list.append(newPresetRecord(3, "New", "", "9", 3600));
        writeFullSave(file, {"zt:Reverb", "id"}, list);
        PresetList readBack;
        ProfileDocument saved(file.text());
        int savedRead = readPresetSections(saved, readBack, nullptr).sectionsRead;
        EXPECT_EQ(shape.savedNames, namesOf(readBack));
        EXPECT_EQ(0, presetSectionsNotRead(saved, savedRead));
    }
}

// Names and banks with blanks at an end or in quotes, which the reader
// drops unless they are written in quotes.
TEST(ProfileDocumentTest, ValuesReadBackAsTheyWereSaved)
{
    const std::string longest(kPresetTextSize - 2, 'x');
    const std::string values[] = {" Hall ",
                                  "Hall ",
                                  "\tTab",
                                  "\"quoted\"",
                                  "'single'",
                                  "\"",
                                  "'",
                                  "\"open",
                                  "a \"b\"",
                                  "",
                                  longest + " ",
                                  " " + longest,
                                  "\"" + longest.substr(1) + "\""};
    PresetList list;
    for (const std::string& value : values)
        list.append(newPresetRecord(3, value.c_str(), value.c_str(), "1", 3501 + list.count));
    ProfileDocument file;
    writeFullSave(file, {"zt:Reverb", "id"}, list);
    PresetList readBack;
    readPresetSections(ProfileDocument(file.text()), readBack, nullptr);
    ASSERT_EQ(list.count, readBack.count);
    for (int i = 0; i < list.count; ++i) {
        EXPECT_STREQ(list.at(i)->name, readBack.at(i)->name);
        EXPECT_STREQ(list.at(i)->bank, readBack.at(i)->bank);
    }
    // A value that needs no quotes is written as it stands.
    EXPECT_NE(std::string::npos, file.text().find("\r\nName=\"open\r\n"));
}

} // namespace
