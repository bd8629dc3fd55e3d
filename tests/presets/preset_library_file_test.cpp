// The library file through the store: locating, recognising, reading and
// writing real INI files.
#include "presets/command_ids.h"
#include "presets/preset_data.h"

#include "library_fixture.h"
#include "profile_steps.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

namespace {

// Runs a PresetStore against real INI files in the fixture's own folder. A test writes the file's
// bytes, opens a store on it, and then compares the sorted list, the ids, the saved bytes or the
// message boxes seen. What a save or an export wrote is read back through the Windows profile
// functions, through a fresh store or as raw bytes, so the store that wrote it is not its own
// witness. The file must be written before openStore, which loads it at once.
std::vector<std::string> namesOf(const PresetStore& store)
{
    std::vector<std::string> names;
    for (int i = 0; i < store.presets.count; ++i)
        names.push_back(store.presets.at(i)->name);
    return names;
}

// The default text tells a missing key from one that is present but empty, which the store treats
// differently too. The buffer is larger than the 4095 characters a preset's data can hold, so
// nothing is cut here.
std::string readKey(const std::string& path, const char* section, const char* key)
{
    char value[4200];
    GetPrivateProfileStringA(section, key, "<absent>", value, sizeof value, path.c_str());
    return value;
}

TEST_F(LibraryTest, ReadingStopsAtTheFirstIncompleteSection)
{
    // The names expected are those before the first section that lacks a key. Preset4 in the first
    // case is complete and still not read, because reading has already ended at Preset3. An empty
    // Bank or Data counts as present; a value equal to the reader's own marker for a missing key
    // does not.
    struct Case {
        const char* what;
        std::string sections;
        std::vector<std::string> names;
    } cases[] = {
        {"Preset3 without Bank",
         presetSection(1, 3, "A", "", "1") + presetSection(2, 3, "B", "", "2") +
             "[Preset3]\r\nVersion=3\r\nName=C\r\nData=3\r\n" + presetSection(4, 3, "D", "", "4"),
         {"A", "B"}},
        {"a gap after Preset1",
         presetSection(1, 3, "A", "", "1") + presetSection(3, 3, "C", "", "3"),
         {"A"}},
        {"a value that is the marker text",
         presetSection(1, 3, "A", "", "1") + presetSection(2, 3, "KEY_NOT_FOUND", "", "2"),
         {"A"}},
        {"an empty Data", presetSection(1, 3, "A", "", ""), {"A"}},
        {"no Version", "[Preset1]\r\nName=A\r\nBank=\r\nData=1\r\n", {}},
    };
    for (const Case& c : cases) {
        writeLibrary(c.sections);
        auto store = openStore();
        EXPECT_EQ(c.names, namesOf(*store)) << c.what;
    }
    // A library read only in part is accepted without a message.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LibraryTest, LoadSortsAndNumbersInFileOrder)
{
    // The identity differs only in the case of its letters.
    std::string identity = registration.identity();
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : identity)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    writeFileBytes(libraryPath, "[Plug-in]\r\nCLSID=" + identity + "\r\n" +
                                    presetSection(1, 3, "Zeta", "", "1") +
                                    presetSection(2, 1, "Big", "Halls", "2") +
                                    presetSection(3, 2, "alpha", "halls", "3"));
    auto store = openStore();
    // Banks come before presets without a bank, and "Halls" and "halls" sort as one bank, so alpha
    // and Big stand together ahead of Zeta. The indices below rely on this order, hence the
    // ASSERT.
    ASSERT_EQ((std::vector<std::string>{"alpha", "Big", "Zeta"}), namesOf(*store));
    // Ids count up from 3501 in file order, not in list order: alpha is Preset3 in the file and
    // gets 3500 + 3.
    EXPECT_EQ(3503, store->presets.at(0)->id);
    EXPECT_EQ(3502, store->presets.at(1)->id);
    EXPECT_EQ(3501, store->presets.at(2)->id);
    EXPECT_EQ(1, store->presets.at(1)->version);
    // Grouping ignores case, but the record keeps the spelling its own section had.
    EXPECT_STREQ("halls", store->presets.at(0)->bank);
    EXPECT_EQ(3503, store->largestId());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LibraryTest, AMissingLocationOrIdentityStartsEmptySilently)
{
    // No file at all.
    EXPECT_TRUE(openStore()->presets.empty());
    // A file without "CLSID".
    writeFileBytes(libraryPath, presetSection(1, 3, "A", "", "1"));
    EXPECT_TRUE(openStore()->presets.empty());
    // A complete library, but the folder is not registered.
    writeLibrary(presetSection(1, 3, "A", "", "1"));
    // This second registration has an identity but no plug-in path, so the store cannot locate the
    // folder although a good library lies there. The store is built by hand because openStore
    // would use the fixture's registration.
    TestRegistration unregistered;
    PresetStore store(GetModuleHandleA(nullptr), editor.window(), "zt:Reverb");
    store.load(unregistered.identity(), "ztReverbVST.ini");
    EXPECT_TRUE(store.presets.empty());
    EXPECT_STREQ("", store.libraryPath);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LibraryTest, ALibraryOfAnotherPluginIsReportedAndLeftAlone)
{
    std::string foreign = "[Plug-in]\r\nCLSID=SOFTWARE\\Classes\\CLSID\\{other}\r\n" +
                          presetSection(1, 3, "A", "", "1");
    writeFileBytes(libraryPath, foreign);
    auto store = openStore();
    EXPECT_TRUE(store->presets.empty());
    // A different CLSID brings up a message, whereas a missing one, as in the test above, starts
    // empty without a word.
    ASSERT_EQ(1u, boxes.boxes.size());
    const SeenBox& box = boxes.boxes[0];
    EXPECT_EQ("zt:Reverb Preset Manager", box.caption);
    EXPECT_EQ("No presets could be loaded because the preset file\n\"" + libraryPath +
                  "\"\ndoes not contain preset data compatible with this plug-in.",
              box.text);
    // The message at load has no owner window; the one at save, further down, belongs to the
    // editor.
    EXPECT_EQ(nullptr, box.owner);
    EXPECT_TRUE(box.errorIcon);
    EXPECT_EQ(foreign, readFileBytes(libraryPath));

    // Nor does a later save replace that plug-in's presets by ours.
    ASSERT_NE(nullptr, store->addCurrentSettings("Mine", "", editor.window()));
    // The refused save returns false and leaves both sides as they were: the file keeps its bytes,
    // and the new preset stays in the list.
    EXPECT_FALSE(store->save());
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_NE(std::string::npos, boxes.boxes[1].text.find("another plug-in"))
        << boxes.boxes[1].text;
    EXPECT_EQ(editor.window(), boxes.boxes[1].owner);
    EXPECT_EQ(foreign, readFileBytes(libraryPath));
    EXPECT_EQ(1, store->presets.count);
}

TEST_F(LibraryTest, LongNamesAndDataTextsAreCut)
{
    std::string longName(200, 'n');
    std::string longData(5000, '7');
    writeLibrary(presetSection(1, 3, longName.c_str(), longName.c_str(), longData.c_str()));
    auto store = openStore();
    ASSERT_EQ(1, store->presets.count);
    // A name or bank holds 128 characters and a data text 4096, each including the terminating
    // null, which leaves 127 and 4095.
    EXPECT_EQ(std::string(127, 'n'), store->presets.at(0)->name);
    EXPECT_EQ(std::string(127, 'n'), store->presets.at(0)->bank);
    EXPECT_EQ(std::string(4095, '7'), store->presets.at(0)->data);
}

TEST_F(LibraryTest, SavingThreeOverFiveKeepsUnknownSections)
{
    writeLibrary(fivePresets() + "[Other]\r\nKeep=me\r\n");
    std::string original = readFileBytes(libraryPath);
    auto store = openStore();
    ASSERT_EQ(5, store->presets.count);
    // The higher index goes first, since removing index 0 would shift the rest down. Old 5 and Old
    // 1 leave the list, and each removed record is released here.
    releasePresetRecord(store->presets.removeAt(4));
    releasePresetRecord(store->presets.removeAt(0));
    // Clearing the bank does not sort the list again, so Old 2 is still first and is saved as
    // Preset1. Only the reload below moves it behind the presets that have a bank.
    setPresetText(store->presets.at(0)->bank, ""); // "Old 2" now at the root
    ASSERT_TRUE(store->save());
    EXPECT_TRUE(boxes.boxes.empty());

    // The file is what the private-profile steps make of the original.
    std::string reference = folder.file("reference.ini");
    writeFileBytes(reference, original);
    // The same save is replayed on a copy of the original file, so the comparison covers layout,
    // line ends and untouched sections as well as values.
    ASSERT_TRUE(fullSaveSteps(reference, {"zt:Reverb", registration.identity()}, store->presets));
    std::string saved = readFileBytes(libraryPath);
    EXPECT_EQ(readFileBytes(reference), saved);

    EXPECT_EQ("Old 2", readKey(libraryPath, "Preset1", "Name"));
    // The empty Bank must be written out as a key, because a section without one would end the
    // next reading there.
    EXPECT_NE(std::string::npos, saved.find("Name=Old 2\r\nBank=\r\n"));
    EXPECT_EQ("Old 4", readKey(libraryPath, "Preset3", "Name"));
    // Three presets now fill Preset1 to Preset3; the old sections 4 and 5 must go, or the next
    // load would bring them back.
    EXPECT_EQ("<absent>", readKey(libraryPath, "Preset4", "Version"));
    EXPECT_EQ("<absent>", readKey(libraryPath, "Preset5", "Name"));
    EXPECT_EQ("me", readKey(libraryPath, "Other", "Keep"));
    EXPECT_EQ("1", readKey(libraryPath, "Plug-in", "DefaultPreset"));
    EXPECT_EQ("zt:Reverb", readKey(libraryPath, "Plug-in", "PluginName"));

    auto reloaded = openStore();
    ASSERT_EQ((std::vector<std::string>{"Old 3", "Old 4", "Old 2"}), namesOf(*reloaded));
    EXPECT_STREQ("", reloaded->presets.at(2)->bank);
    // No temporary copy is left behind; the lock file stays for the next save.
    EXPECT_EQ(
        (std::vector<std::string>{"reference.ini", "ztReverbVST.ini", "ztReverbVST.ini.lock"}),
        filesIn(folder.path()));
}

// A hand edit that quotes a name or a bank: the reader drops the quotes and
// keeps the blanks inside; the save writes them so that they read the same.
TEST_F(LibraryTest, QuotedNamesOfAHandEditedLibraryReadTheSameAfterASave)
{
    // Only the outer pair of quotes is dropped on reading, so ""Quoted"" yields a name that still
    // has quotes of its own.
    writeLibrary("[Preset1]\r\nVersion=3\r\nName=\" Hall \"\r\nBank='Halls '\r\nData=1\r\n"
                 "[Preset2]\r\nVersion=3\r\nName=\"\"Quoted\"\"\r\nBank=\r\nData=2\r\n");
    auto store = openStore();
    ASSERT_EQ(2, store->presets.count);
    ASSERT_TRUE(store->save());
    auto reloaded = openStore();
    ASSERT_EQ(2, reloaded->presets.count);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(store->presets.at(i)->name, reloaded->presets.at(i)->name);
        EXPECT_STREQ(store->presets.at(i)->bank, reloaded->presets.at(i)->bank);
    }
    // Written without quotes, this name would lose its blanks at the next reading, and "Quoted"
    // below would lose its own quotes.
    EXPECT_EQ(" Hall ", readKey(libraryPath, "Preset1", "Name")); // banks before the root
    EXPECT_EQ("Halls ", readKey(libraryPath, "Preset1", "Bank"));
    EXPECT_EQ("\"Quoted\"", readKey(libraryPath, "Preset2", "Name"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LibraryTest, ExportsWriteOverWithoutDeleting)
{
    writeFileBytes(folder.file("library.ini"), pluginSection(registration.identity()) +
                                                   presetSection(1, 1, "Big", "Halls", "1") +
                                                   presetSection(2, 3, "Room", "", "2") +
                                                   presetSection(3, 3, "alpha", "halls", "3"));
    // The registered path ends in a backslash here, and the library must be found all the same.
    registration.setPluginPath(folder.path() + "\\");
    CopyFileA(folder.file("library.ini").c_str(), libraryPath.c_str(), FALSE);
    auto store = openStore();
    ASSERT_EQ(3, store->presets.count);

    std::string exportPath = folder.file("export.ini");
    writeFileBytes(exportPath, "[Plug-in]\r\nCLSID=x\r\n" + fivePresets());
    // The list reads alpha, Big, Room, so index 2 is Room. One preset is written over Preset1, and
    // the four sections after it stay, unlike in a save, which removes the surplus.
    ASSERT_TRUE(store->exportPreset(exportPath.c_str(), *store->presets.at(2), nullptr));
    EXPECT_EQ("Room", readKey(exportPath, "Preset1", "Name"));
    EXPECT_EQ("Old 2", readKey(exportPath, "Preset2", "Name"));
    EXPECT_EQ("Old 5", readKey(exportPath, "Preset5", "Name"));
    EXPECT_EQ(registration.identity(), readKey(exportPath, "Plug-in", "CLSID"));
    // DefaultPreset is written by a save but not by an export.
    EXPECT_EQ("<absent>", readKey(exportPath, "Plug-in", "DefaultPreset"));

    writeFileBytes(exportPath, fivePresets());
    // The bank is matched without regard to case, so both "Halls" and "halls" are exported, in
    // list order, over Preset1 and Preset2.
    ASSERT_TRUE(store->exportBank(exportPath.c_str(), "HALLS", nullptr));
    EXPECT_EQ("alpha", readKey(exportPath, "Preset1", "Name"));
    EXPECT_EQ("Big", readKey(exportPath, "Preset2", "Name"));
    // The exported preset keeps the version it was loaded with.
    EXPECT_EQ("1", readKey(exportPath, "Preset2", "Version"));
    EXPECT_EQ("Old 3", readKey(exportPath, "Preset3", "Name"));
    EXPECT_EQ("zt:Reverb", readKey(exportPath, "Plug-in", "PluginName"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LibraryTest, TenThousandPresetsGetDistinctFreeIds)
{
    std::string sections = pluginSection(registration.identity());
    char section[160];
    for (int n = 1; n <= 10000; ++n) {
        // Names fall as n rises and the banks are interleaved, so list order differs from file
        // order and ids given after sorting would show.
        std::snprintf(section, sizeof section,
                      "[Preset%d]\r\nVersion=3\r\nName=P%05d\r\nBank=B%02d\r\nData=%d\r\n", n,
                      10000 - n, n % 50, n);
        sections += section;
    }
    writeFileBytes(libraryPath, sections);
    auto store = openStore();
    ASSERT_EQ(10000, store->presets.count);
    std::set<int> ids;
    for (int i = 0; i < store->presets.count; ++i) {
        int id = store->presets.at(i)->id;
        EXPECT_FALSE(isFixedCommandId(id)) << id;
        EXPECT_GT(id, 3500);
        // Below 65536 an id fits the 16 bits of a Windows command identifier.
        EXPECT_LT(id, 65536);
        ids.insert(id);
    }
    EXPECT_EQ(10000u, ids.size());
    // Ten thousand ids from 3501 on would end at 13500; the eight fixed ids passed over move the
    // end to 13508.
    EXPECT_EQ(3500 + 10000 + 8, store->largestId()); // 5000, 5001 and 10500..10505 skipped
    // The file's order gave the ids: Preset1 (data "1") has the first.
    int first = store->presets.indexOfId(3501);
    ASSERT_GE(first, 0);
    EXPECT_STREQ("1", store->presets.at(first)->data);
}

// Reading a section at once must give what reading each key gives.
TEST_F(LibraryTest, ReadsEachKeyAsTheKeyReaderDoes)
{
    const std::string longData(40000, '9'); // more than one section read holds
    const std::string longName = "\"" + std::string(200, 'q') + "\"";
    // No results are written down for these; Windows itself is asked below. They vary spacing,
    // letter case, quoting, repeated keys, a key line without an equals sign, a comment line and
    // overlong values.
    std::vector<std::string> sections = {
        "Version= 3 \r\nNAME=\"Quoted\"\r\nbank='single'\r\nData=1,2\r\n",
        "Version=1\r\nName=First\r\nName=Second\r\nBank=\r\nData=d\r\n",
        "Version=1\r\nName\r\nName=Later\r\nBank=b\r\nData=d\r\n",
        "Version=2\r\n;Name=comment\r\n  Name   =   spaced  value  \r\nBank=\"a\" b \"c\"\r\n"
        "Data=\"open\r\n",
        "Version=2\r\nName=''\r\nBank=\"\r\nData=\"  inner  \"\r\n",
        "Version=x\r\nName=" + longName + "\r\nBank=B\r\nData=" + longData + "\r\n",
        "Version=3\r\nName=KEY_NOT_FOUND\r\nBank=\r\nData=1\r\n",
        "Version=3\r\nName=n\r\nBank=b\r\nData=\r\nData=second\r\n",
    };
    // Sections around the size one section read holds (8 192 characters),
    // the long Data first: a cut section taken for whole would lose the Bank.
    for (std::size_t length = 8150; length <= 8162; ++length)
        sections.push_back("Data=" + std::string(length, '7') +
                           "\r\nVersion=3\r\nName=n\r\nBank=tail\r\n");
    for (const std::string& section : sections) {
        // The trace is shortened because some sections run to thousands of characters.
        SCOPED_TRACE(section.substr(0, 80));
        writeLibrary("[Preset1]\r\n" + section);
        std::string keys[4];
        const char* names[4] = {"Version", "Name", "Bank", "Data"};
        // These sizes match what a record can hold, so the expected texts are cut where the store
        // must cut them.
        const DWORD sizes[4] = {16, 128, 128, 4096};
        bool complete = true;
        for (int k = 0; k < 4; ++k) {
            char value[4096];
            GetPrivateProfileStringA("Preset1", names[k], "KEY_NOT_FOUND", value, sizes[k],
                                     libraryPath.c_str());
            keys[k] = value;
            // A real value equal to the marker also makes the section incomplete, just as it does
            // for the store.
            complete = complete && keys[k] != "KEY_NOT_FOUND";
        }
        auto store = openStore();
        // An incomplete Preset1 must leave the list empty, and the record is looked at only when
        // there is one.
        ASSERT_EQ(complete ? 1 : 0, store->presets.count);
        if (!complete)
            continue;
        const PresetRecord& record = *store->presets.at(0);
        EXPECT_EQ(parseLeadingInteger(keys[0].c_str()), record.version);
        EXPECT_EQ(keys[1], record.name);
        EXPECT_EQ(keys[2], record.bank);
        EXPECT_EQ(keys[3], record.data);
    }
}

} // namespace
