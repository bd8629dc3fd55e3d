// The Preset Manager's small dialogs and its files: Rename, Add with its bank
// list, Export by the selection with its suggested names, Import with its
// messages.
#include "tests/editor/manager_fixture.h"

namespace manager_test {
namespace {

constexpr UINT kGetFolderPath = WM_USER + 102; // CDM_GETFOLDERPATH

// Reads control 0x47c, the file name field of the dialog. Call it before the dialog is cancelled
// or completed, as the text goes with the window.
std::string fileNameShown(HWND fileDialog)
{
    return windowText(GetDlgItem(fileDialog, 0x47c));
}

// The buffer starts out zeroed, so a dialog that does not answer the message gives an empty
// string. One final backslash is cut off, turning "C:\Temp\" into "C:\Temp", to match folder paths
// kept without it.
std::string folderShown(HWND fileDialog)
{
    char folder[MAX_PATH] = {};
    SendMessageA(fileDialog, kGetFolderPath, sizeof folder, reinterpret_cast<LPARAM>(folder));
    std::string text = folder;
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// Returns the entries in list order. If the control does not exist the count is 0, and an error
// gives CB_ERR, which is -1; in both cases the loop is skipped and the result is empty.
std::vector<std::string> comboItems(HWND dialog, int comboId)
{
    std::vector<std::string> items;
    HWND combo = GetDlgItem(dialog, comboId);
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Changes only the letters A to Z and leaves other bytes alone: 'T' is 84, and 84 - 65 + 97 gives
// 116, 't'. It serves to compare folder paths, where Windows ignores case.
std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TEST_F(ManagerTest, RenamingAPresetAndABank)
{
    std::string presetTitle, presetText, bankTitle, bankText, afterPreset, afterBank;
    script.onManager([](HWND manager) {
        tree::select(manager, {"halls", "Big"});
        press(manager, ZT_CONTROL_RENAME);
    });
    script.onDialog("Rename", [&](HWND dialog) {
        presetTitle = windowText(dialog);
        presetText = windowText(GetDlgItem(dialog, ZT_CONTROL_PRESET_NAME));
        // An empty name must be refused with a message, after which the Rename dialog is expected
        // again and takes the valid name.
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "");
        press(dialog, IDOK);
    });
    script.answerBox(IDOK);
    script.onDialog("Rename", [](HWND dialog) {
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "Aardvark");
        press(dialog, IDOK);
    });
    script.onManager([&](HWND manager) {
        afterPreset = tree::outline(tree::snapshot(manager));
        // Selected with a capital H now: Aardvark, the former Big, sorts before alpha, and its
        // record spells the bank "Halls".
        tree::select(manager, {"Halls"});
        press(manager, ZT_CONTROL_RENAME);
    });
    script.onDialog("Rename", [&](HWND dialog) {
        bankTitle = windowText(dialog);
        bankText = windowText(GetDlgItem(dialog, ZT_CONTROL_PRESET_NAME));
        // Renaming to a bank that already exists asks nothing. The presets of both banks end up
        // sorted together under one item.
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "Plates"); // merges the two
        press(dialog, IDOK);
    });
    script.onManager([&](HWND manager) {
        afterBank = tree::outline(tree::snapshot(manager));
        press(manager, IDOK);
    });
    runManager();

    EXPECT_EQ(presetTitle, "Rename zt:Reverb preset");
    EXPECT_EQ(presetText, "Big");
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text,
              "Unable to rename preset because you did not specify any name.");
    EXPECT_EQ(afterPreset,
              "Available zt:Reverb presets[Halls[*Aardvark,alpha,Long],Plates[Plate A],"
              "Rooms[Room],Booth,Zeta]")
        << "the bank item takes the spelling of its first preset";
    EXPECT_EQ(bankTitle, "Rename zt:Reverb bank");
    EXPECT_EQ(bankText, "Halls");
    EXPECT_EQ(afterBank,
              "*Available zt:Reverb presets[Plates[Aardvark,alpha,Long,Plate A],Rooms[Room],Booth,"
              "Zeta]");
    auto file = severalBanks();
    Record big = file[1], alpha = file[2], longOne = file[3];
    big.name = "Aardvark";
    // All three records of the bank are changed, whichever way they spelled its name before; a
    // preset missed here would have stayed behind in a bank of its own.
    big.bank = alpha.bank = longOne.bank = "Plates";
    EXPECT_EQ(readRecords(library.file()),
              (std::vector<Record>{big, alpha, longOne, file[4], file[5], file[6], file[0]}));
}

TEST_F(ManagerTest, AddFromTheManagerListsEachBankOnceAndSelectsTheNewPreset)
{
    host.closeEditor();
    // "Hall" and "hall" must count as one bank and "Hall Large" as another, so names have to be
    // compared without regard to case but over their full length.
    library.write({{3, "One", "Hall", dataWith(1, 1)},
                   {3, "Two", "hall", dataWith(2, 2)},
                   {3, "Three", "Hall Large", dataWith(3, 3)}});
    ASSERT_TRUE(host.openEditor());
    host.plugin().setParameter(8, 1.0f);
    std::vector<std::string> banks;
    // Starts with a text that the field cannot be expected to hold, so the check for an empty
    // field passes only if the field was really read.
    std::string bankField = "not read", afterAdd;
    script.onManager([](HWND manager) {
        tree::select(manager, {"Hall Large"});
        press(manager, ZT_CONTROL_ADD);
    });
    script.onDialog("Add zt:Reverb preset", [&](HWND dialog) {
        banks = comboItems(dialog, ZT_CONTROL_BANK_NAME);
        bankField = windowText(GetDlgItem(dialog, ZT_CONTROL_BANK_NAME));
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "Fresh");
        SetDlgItemTextA(dialog, ZT_CONTROL_BANK_NAME, "Chambers");
        press(dialog, IDOK);
    });
    script.onManager([&](HWND manager) {
        afterAdd = tree::outline(tree::snapshot(manager));
        press(manager, IDOK);
    });
    runManager();
    EXPECT_EQ(banks, (std::vector<std::string>{"Hall", "Hall Large"}));
    EXPECT_EQ(bankField, "") << "the bank field starts empty whatever is selected";
    EXPECT_EQ(afterAdd, "Available zt:Reverb presets[Chambers[*Fresh],Hall[One,Two],"
                        "Hall Large[Three]]");
    std::vector<Record> saved = readRecords(library.file());
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].name, "Fresh");
    EXPECT_EQ(saved[0].bank, "Chambers");
    EXPECT_EQ(saved[0].version, 3);
    // The three presets of the file have the ids 3501 to 3503 and the added one gets the next,
    // 3504. It keeps that id although sorting makes it the first record.
    EXPECT_EQ(menuPresets(3).at(0), "Chambers:Fresh#3504") << "the new preset is current";
}

TEST_F(ManagerTest, ExportSuggestsANameByTheSelection)
{
    host.closeEditor();
    // The names hold characters that cannot stand in a file name. Each one becomes an underscore,
    // as does a space, so "Halls: Big?" gives "Halls__Big_" with two in a row for the colon and
    // the space.
    library.write({{3, "Big Hall 2/3", "Halls: Big?", dataWith(1, 1)}});
    ASSERT_TRUE(host.openEditor());
    struct Shown {
        std::string title, name, folder;
    };
    std::vector<Shown> shown;
    // Shared by the three exports. It reads everything before it cancels, and cancelling leaves
    // the start folder of the next dialog as it was.
    auto look = [&](HWND dialog) {
        shown.push_back({windowText(dialog), fileNameShown(dialog), folderShown(dialog)});
        press(dialog, IDCANCEL);
    };
    // Nothing is selected first, so this exports from the root, which means all presets.
    script.onManager([](HWND manager) { press(manager, ZT_CONTROL_EXPORT); });
    script.onFileDialog(look);
    script.onManager([](HWND manager) {
        tree::select(manager, {"Halls: Big?"});
        press(manager, ZT_CONTROL_EXPORT);
    });
    script.onFileDialog(look);
    script.onManager([](HWND manager) {
        tree::select(manager, {"Halls: Big?", "Big Hall 2/3"});
        press(manager, ZT_CONTROL_EXPORT);
    });
    script.onFileDialog(look);
    script.onManager([](HWND manager) { press(manager, IDCANCEL); });
    runManager();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Export all presets");
    EXPECT_EQ(shown[0].name, "zt_Reverb.ini");
    EXPECT_EQ(shown[1].title, "Export preset bank");
    EXPECT_EQ(shown[1].name, "Halls__Big_.ini");
    EXPECT_EQ(shown[2].title, "Export preset");
    EXPECT_EQ(shown[2].name, "Big_Hall_2_3.ini");
    for (const Shown& dialog : shown)
        EXPECT_EQ(lower(dialog.folder), lower(library.folder()))
            << "no dialog was completed yet: they start in the library's folder";
    EXPECT_TRUE(script.boxes.empty()) << "a cancelled dialog says nothing";
}

TEST_F(ManagerTest, ExportingOnePresetOverAFileOfFiveKeepsTheOtherFour)
{
    std::string target = library.other("bank.ini");
    std::vector<Record> five;
    // The five get different names and data, so the comparison shows which record was replaced and
    // that the others kept their contents and order.
    for (int n = 1; n <= 5; ++n)
        five.push_back({3, "Old " + std::to_string(n), "Old", dataWith(n, n)});
    writeFile(target, presetFile(five));
    std::string bankFile = library.other("halls.ini");
    std::string allFile = library.other("all.ini");

    script.onManager([](HWND manager) {
        tree::select(manager, {"Rooms", "Room"});
        press(manager, ZT_CONTROL_EXPORT);
    });
    script.onFileDialog([&](HWND dialog) { chooseFileName(dialog, target); });
    // Only this target exists beforehand. The two other exports create their files, so no answer
    // is queued for them.
    script.answerBox(IDYES); // replace the file
    script.onManager([](HWND manager) {
        tree::select(manager, {"halls"});
        press(manager, ZT_CONTROL_EXPORT);
    });
    script.onFileDialog([&](HWND dialog) { chooseFileName(dialog, bankFile); });
    script.onManager([](HWND manager) {
        tree::select(manager, {});
        press(manager, ZT_CONTROL_EXPORT);
    });
    script.onFileDialog([&](HWND dialog) { chooseFileName(dialog, allFile); });
    script.onManager([](HWND manager) { press(manager, IDCANCEL); });
    std::string libraryBefore = readFile(library.file());
    runManager();

    auto sorted = severalBanksSorted();
    std::vector<Record> expected = five;
    // sorted[4] is Room. It takes the place of the first record, and Old 2 to Old 5 follow
    // unchanged.
    expected[0] = sorted[4];
    EXPECT_EQ(readRecords(target), expected);
    // Exporting a single preset adds no DefaultPreset entry to the file, in contrast to the export
    // of everything checked below.
    EXPECT_EQ(readFile(target).find("DefaultPreset"), std::string::npos);
    EXPECT_EQ(readRecords(bankFile), (std::vector<Record>{sorted[0], sorted[1], sorted[2]}))
        << "Halls and halls are one bank";
    EXPECT_EQ(readRecords(allFile), sorted);
    EXPECT_NE(readFile(allFile).find("DefaultPreset=1"), std::string::npos);
    EXPECT_EQ(readFile(library.file()), libraryBefore)
        << "exporting changes nothing: no save question, no write";
    ASSERT_EQ(script.boxes.size(), 1u) << "only the question before replacing";
}

TEST_F(ManagerTest, ImportingAnotherPluginsFileAndOneOfOurOwn)
{
    std::string foreign = library.other("foreign.ini");
    // The second argument replaces the identity of this plug-in with another one. The records
    // themselves are well formed, so the identity alone is the reason for the refusal.
    writeFile(foreign,
              presetFile({{3, "Alien", "", dataWith(1, 1)}},
                         "SOFTWARE\\Classes\\CLSID\\{00000000-0000-0000-0000-000000000001}"));
    std::string ours = library.other("ours.ini");
    auto sorted = severalBanksSorted();
    // Version 1 differs from the 3 that a preset added in the manager gets, so the last check can
    // tell whether importing keeps the number.
    Record fresh{1, "Imported", "Rooms", dataWith(7, 7)};
    writeFile(ours, presetFile({sorted[6], fresh}));

    std::string afterForeign, afterOurs;
    script.onManager([](HWND manager) {
        // Zeta is selected so that a rebuild would show: rebuilding puts the selection back on the
        // root, as the successful import does later.
        tree::select(manager, {"Zeta"});
        press(manager, ZT_CONTROL_IMPORT);
    });
    script.onFileDialog([&](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Import Preset(s)");
        EXPECT_EQ(fileNameShown(dialog), "");
        chooseFileName(dialog, foreign);
    });
    script.answerBox(IDOK);
    script.onManager([&](HWND manager) {
        afterForeign = tree::outline(tree::snapshot(manager));
        press(manager, ZT_CONTROL_IMPORT);
    });
    script.onFileDialog([&](HWND dialog) { chooseFileName(dialog, ours); });
    // No skips only Zeta. The import goes on with the next record, and Imported still arrives.
    script.answerBox(IDNO); // Zeta is already there
    script.onManager([&](HWND manager) {
        afterOurs = tree::outline(tree::snapshot(manager));
        press(manager, IDOK);
    });
    runManager();

    ASSERT_EQ(script.boxes.size(), 2u);
    EXPECT_EQ(script.boxes[0].text,
              "The preset file you are trying to import does not contain data for this plug-in.");
    // Offset 84 is where "Zeta" begins in the outline: the text up to and including "Booth," is 84
    // characters long, so the star lands directly before the name.
    EXPECT_EQ(afterForeign, std::string(kSeveralBanksOutline).insert(84, "*"))
        << "nothing rebuilt: Zeta is still selected";
    EXPECT_NE(script.boxes[1].text.find("\"Zeta\""), std::string::npos) << script.boxes[1].text;
    EXPECT_EQ(afterOurs, "*Available zt:Reverb presets[halls[alpha,Big,Long],Plates[Plate A],"
                         "Rooms[Imported,Room],Booth,Zeta]");
    std::vector<Record> expected = sorted;
    // Position 4 is Room in the sorted records, and Imported sorts before it within Rooms.
    expected.insert(expected.begin() + 4, fresh);
    EXPECT_EQ(readRecords(library.file()), expected) << "the version of the file is kept";
}

} // namespace
} // namespace manager_test
