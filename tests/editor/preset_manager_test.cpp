// The Preset Manager as its user meets it: opened from the preset menu on a
// library of several banks, its tree, buttons and right-click menu driven
// through real input, and what reaches the library file when it closes.
#include "tests/editor/manager_fixture.h"

namespace manager_test {
namespace {

// Expected data of the root item. The literal is unsigned, so a 64-bit build widens it with zeros
// to 0x00000000AABBCCDD; sign extension would fill the upper half with ones and the comparison
// with the tree's value would fail.
constexpr LPARAM kRootData = static_cast<LPARAM>(0xAABBCCDDu);
// Expected data of a bank item. Preset items carry their id instead, such as 3502, so the data
// also tells the kinds of item apart.
constexpr LPARAM kBankData = static_cast<LPARAM>(0xBAADBEEFu);

// Handlers are queued in the order in which the windows are expected, and runManager then opens
// the manager and plays them. They capture locals by reference and copy out what they read,
// because the windows are gone when the checks after runManager look at it.
TEST_F(ManagerTest, OpensWithTheTreeOfBanksAndTheCurrentPresetSelected)
{
    tree::Node shown;
    // Each flag starts as the opposite of what is expected below, so a handler that never ran
    // makes the test fail instead of passing on untouched values.
    bool rootUpdate = true, rootRename = true, bankUpdate = true, bankRename = false;
    RECT managerRect = {}, editorRect = {};
    script.onManager([&](HWND manager) {
        // The snapshot has to come before the first select, which would move the selection that
        // the manager opened with.
        shown = tree::snapshot(manager);
        tree::select(manager, {"Plates"});
        bankUpdate = enabled(manager, ZT_CONTROL_UPDATE);
        bankRename = enabled(manager, ZT_CONTROL_RENAME);
        tree::select(manager, {});
        rootUpdate = enabled(manager, ZT_CONTROL_UPDATE);
        rootRename = enabled(manager, ZT_CONTROL_RENAME);
        EXPECT_TRUE(enabled(manager, ZT_CONTROL_DELETE));
        EXPECT_TRUE(enabled(manager, ZT_CONTROL_EXPORT));
        EXPECT_EQ(windowText(manager), "zt:Reverb Preset Manager");
        EXPECT_TRUE(SendMessageA(manager, WM_GETICON, ICON_SMALL, 0));
        GetWindowRect(manager, &managerRect);
        GetWindowRect(host.editorWindow(), &editorRect);
        press(manager, ZT_CONTROL_CANCEL_CHANGES);
    });
    runManager();

    // In an outline the star stands before the selected item and brackets hold an item's children,
    // so a star in front of the whole text means the root.
    EXPECT_EQ(tree::outline(shown), std::string("*") + kSeveralBanksOutline)
        << "with no current preset the root is selected";
    EXPECT_EQ(shown.data, kRootData);
    EXPECT_EQ(shown.image, 0);
    EXPECT_TRUE(shown.expanded);
    // Stops the test here if the count is wrong, since children[0] and children[4] are read
    // without a bounds check. The five are the banks halls, Plates and Rooms, then the presets
    // Booth and Zeta, which have no bank.
    ASSERT_EQ(shown.children.size(), 5u);
    const tree::Node& halls = shown.children[0];
    EXPECT_EQ(halls.data, kBankData);
    EXPECT_EQ(halls.image, 2);
    EXPECT_EQ(halls.selectedImage, 3);
    EXPECT_FALSE(halls.expanded);
    EXPECT_EQ(halls.children.at(1).data, 3502) << "Big, the second preset of the file";
    EXPECT_EQ(halls.children.at(1).image, 1);
    // Ids follow the position in the file, not in the tree: Zeta is shown last but is the first
    // record, hence 3501.
    EXPECT_EQ(shown.children[4].data, 3501) << "Zeta";
    EXPECT_FALSE(rootUpdate);
    EXPECT_FALSE(rootRename);
    EXPECT_FALSE(bankUpdate);
    EXPECT_TRUE(bankRename);
    // Centred over the editor window, to the pixel of rounding.
    EXPECT_NEAR(managerRect.left + managerRect.right, editorRect.left + editorRect.right, 1);
    // Top plus bottom is twice the middle, so nothing is halved and a difference of 1 means half a
    // pixel. For example, an editor from 100 to 500 gives 600, and a manager 301 high from 149 to
    // 450 gives 599, which passes.
    EXPECT_NEAR(managerRect.top + managerRect.bottom, editorRect.top + editorRect.bottom, 1);

    // Room becomes current through the menu; its bank is closed at opening.
    pressPresetButton(5, 0); // Add, Manager, -, halls, Halls, Plates, Rooms
    // Parameter 8 shows Room's own value, which proves that the menu choice was applied before the
    // manager is opened again.
    EXPECT_EQ(display(8), "0.5");
    tree::Node reopened;
    bool presetUpdate = false;
    script.onManager([&](HWND manager) {
        reopened = tree::snapshot(manager);
        presetUpdate = enabled(manager, ZT_CONTROL_UPDATE);
        press(manager, ZT_CONTROL_CANCEL_CHANGES);
    });
    runManager(true);
    EXPECT_EQ(tree::outline(reopened),
              "Available zt:Reverb presets[halls[alpha,Big,Long],Plates[Plate A],Rooms[*Room],"
              "Booth,Zeta]");
    EXPECT_TRUE(reopened.children.at(2).expanded) << "selecting the preset opens its bank";
    EXPECT_TRUE(presetUpdate);
}

TEST_F(ManagerTest, DeleteKeyOnAnEmptyLibraryDoesNothing)
{
    // The file is replaced while no editor is open, so the editor opened next starts from the
    // empty library.
    host.closeEditor();
    library.write({});
    ASSERT_TRUE(host.openEditor());
    std::string outline;
    // The root is selected at opening and its Delete button is disabled here, but a key press does
    // not go through the button. This step checks that the key is held back as well.
    script.onManager([](HWND manager) { tree::pressKey(manager, VK_DELETE); });
    script.onManager([&](HWND manager) {
        outline = tree::outline(tree::snapshot(manager));
        for (int id : {ZT_CONTROL_UPDATE, ZT_CONTROL_RENAME, ZT_CONTROL_DELETE, ZT_CONTROL_EXPORT})
            EXPECT_FALSE(enabled(manager, id)) << id;
        EXPECT_TRUE(enabled(manager, ZT_CONTROL_ADD));
        EXPECT_TRUE(enabled(manager, ZT_CONTROL_IMPORT));
        // Leaving with IDCANCEL brings up the save question when something has changed, so the
        // empty list of boxes below also proves that the key left the library unchanged.
        press(manager, IDCANCEL);
    });
    runManager();
    EXPECT_EQ(outline, "*Available zt:Reverb presets");
    EXPECT_TRUE(script.boxes.empty()) << "no question, and no save question on leaving";
}

TEST_F(ManagerTest, DeletingTheMiddleAndTheLastPresetOfABank)
{
    std::string afterMiddle, afterLast, afterRefused;
    // A handler ends with the action that opens a question, the answer is queued next, and the
    // following handler sees the result. The deletions use both ways in: the Delete key for Big
    // and Zeta, the button for Room.
    script.onManager([](HWND manager) {
        tree::select(manager, {"halls", "Big"});
        tree::pressKey(manager, VK_DELETE);
    });
    script.answerBox(IDYES);
    script.onManager([&](HWND manager) {
        // Read before the next select, so that the outline still shows where the deletion itself
        // put the selection.
        afterMiddle = tree::outline(tree::snapshot(manager));
        // Room is the only preset of Rooms, so deleting it also empties a bank, unlike the
        // deletion of Big, which leaves alpha and Long behind.
        tree::select(manager, {"Rooms", "Room"});
        press(manager, ZT_CONTROL_DELETE);
    });
    script.answerBox(IDYES);
    script.onManager([&](HWND manager) {
        afterLast = tree::outline(tree::snapshot(manager));
        tree::select(manager, {"Zeta"});
        tree::pressKey(manager, VK_DELETE);
    });
    script.answerBox(IDNO);
    script.onManager([&](HWND manager) {
        afterRefused = tree::outline(tree::snapshot(manager));
        press(manager, IDOK);
    });
    runManager();

    EXPECT_EQ(afterMiddle, "Available zt:Reverb presets[halls[alpha,*Long],Plates[Plate A],"
                           "Rooms[Room],Booth,Zeta]")
        << "only the item goes, and the selection moves to the next one";
    EXPECT_EQ(afterLast, "*Available zt:Reverb presets[halls[alpha,Long],Plates[Plate A],Booth,"
                         "Zeta]")
        << "the emptied bank is gone after the rebuild";
    EXPECT_EQ(afterRefused, "Available zt:Reverb presets[halls[alpha,Long],Plates[Plate A],Booth,"
                            "*Zeta]");
    // All three boxes are questions about deleting. Closing with IDOK saves without asking, so a
    // fourth box would be an error.
    ASSERT_EQ(script.boxes.size(), 3u);
    EXPECT_EQ(script.boxes[0].title, "zt:Reverb Preset Manager");
    EXPECT_NE(script.boxes[0].text.find("\"Big\""), std::string::npos) << script.boxes[0].text;
    EXPECT_NE(script.boxes[0].text.find("zt:Reverb"), std::string::npos);

    auto sorted = severalBanksSorted();
    // In sorted order 0 to 6 are alpha, Big, Long, Plate A, Room, Booth and Zeta. Big (1) and Room
    // (4) were deleted, while Zeta (6) stays because its question was answered with No.
    EXPECT_EQ(readRecords(library.file()),
              (std::vector<Record>{sorted[0], sorted[2], sorted[3], sorted[5], sorted[6]}));
}

TEST_F(ManagerTest, DeletingABankAndEverythingThenCancelRestoresTheSameRecordsAndIds)
{
    // Taken before the manager opens. The entries hold name and id, as in "Zeta#3501", so the
    // comparison at the end would also notice presets that came back under new ids.
    std::vector<std::string> before = menuPresets();
    std::string fileBefore = readFile(library.file());
    std::string afterBank, afterAll;
    bool deleteAfterAll = true;
    script.onManager([](HWND manager) {
        tree::select(manager, {"halls"});
        press(manager, ZT_CONTROL_DELETE);
    });
    script.answerBox(IDYES);
    script.onManager([&](HWND manager) {
        afterBank = tree::outline(tree::snapshot(manager));
        tree::select(manager, {"Booth"});
        tree::rightClick(manager, {"Booth"});
        // The numbers count the choices and leave separators out: Add, Update, Rename and Delete
        // are 0 to 3, so Move Preset is 4, and in its submenu New Bank is 0 and Plates 1. halls is
        // not offered because it was deleted in the step before.
        chooseNextMenuItem(4, 1); // Move Preset: to New Bank, -, Plates
    });
    script.onManager([](HWND manager) {
        tree::select(manager, {});
        press(manager, ZT_CONTROL_DELETE);
    });
    script.answerBox(IDYES);
    script.onManager([&](HWND manager) {
        afterAll = tree::outline(tree::snapshot(manager));
        deleteAfterAll = enabled(manager, ZT_CONTROL_DELETE);
        // This button drops the changes without a save question, so only the two questions about
        // deleting are counted below.
        press(manager, ZT_CONTROL_CANCEL_CHANGES);
    });
    runManager();

    EXPECT_EQ(afterBank, "*Available zt:Reverb presets[Plates[Plate A],Rooms[Room],Booth,Zeta]");
    EXPECT_EQ(afterAll, "*Available zt:Reverb presets");
    EXPECT_FALSE(deleteAfterAll);
    ASSERT_EQ(script.boxes.size(), 2u);
    EXPECT_NE(script.boxes[0].text.find("halls"), std::string::npos) << script.boxes[0].text;
    EXPECT_NE(script.boxes[0].text.find("lost"), std::string::npos) << script.boxes[0].text;
    EXPECT_NE(script.boxes[1].text.find("all banks and presets"), std::string::npos)
        << script.boxes[1].text;

    EXPECT_EQ(readFile(library.file()), fileBefore) << "Cancel writes nothing";
    EXPECT_EQ(menuPresets(), before) << "the same presets with the same ids";
    // Separators are not counted here either: Add is 0, Manager 1 and halls 2, and alpha is the
    // first entry of its submenu.
    pressPresetButton(2, 0); // halls: alpha
    EXPECT_EQ(display(8), "0.8") << "alpha's own values came back";
}

TEST_F(ManagerTest, SaveAfterNoChangeStillRewritesTheFile)
{
    script.onManager([](HWND manager) { press(manager, IDOK); });
    runManager();
    std::string saved = readFile(library.file());
    EXPECT_NE(saved.find("DefaultPreset=1"), std::string::npos) << saved;
    // The order of the records shows that the file was really written: it starts with Zeta as its
    // first record and comes back sorted, with alpha first and Zeta last.
    EXPECT_EQ(readRecords(library.file()), severalBanksSorted());
}

TEST_F(ManagerTest, MovingToABankToRootAndToANewBank)
{
    std::vector<ShownMenuItem> rootPresetMenu, bankPresetMenu, rootMenu, bankMenu;
    std::string afterBank, afterRoot, afterNewBank;
    std::string newBankTitle;
    script.onManager([](HWND manager) {
        tree::rightClick(manager, {});
        // With -1 nothing is chosen. The menu is only opened to be looked at, and the next handler
        // fetches its items with lastShownMenu.
        chooseNextMenuItem(-1);
    });
    script.onManager([&](HWND manager) {
        rootMenu = lastShownMenu();
        tree::rightClick(manager, {"Plates"});
        chooseNextMenuItem(-1);
    });
    script.onManager([&](HWND manager) {
        bankMenu = lastShownMenu();
        tree::rightClick(manager, {"Booth"});
        chooseNextMenuItem(4, 2); // Move Preset: to New Bank, -, halls, Plates
    });
    script.onManager([&](HWND manager) {
        rootPresetMenu = lastShownMenu();
        afterBank = tree::outline(tree::snapshot(manager));
        tree::rightClick(manager, {"halls", "Big"});
        // For a preset inside a bank the submenu begins with "to Root", so that is choice 0 and
        // "to New Bank..." moves from 0 to 1, as used for Long in the next step.
        chooseNextMenuItem(4, 0); // Move Preset: to Root
    });
    script.onManager([&](HWND manager) {
        bankPresetMenu = lastShownMenu();
        afterRoot = tree::outline(tree::snapshot(manager));
        tree::rightClick(manager, {"halls", "Long"});
        chooseNextMenuItem(4, 1); // Move Preset: to New Bank...
    });
    // The text given here is only the beginning of the title, which goes on with the name of the
    // preset. Confirming without a name brings a message box, after which the dialog is there
    // again for a second try.
    script.onDialog("Move preset", [&](HWND dialog) {
        newBankTitle = windowText(dialog);
        press(dialog, IDOK); // no name yet
    });
    script.answerBox(IDOK);
    script.onDialog("Move preset", [](HWND dialog) {
        SetDlgItemTextA(dialog, ZT_CONTROL_BANK_NAME, "Chambers");
        press(dialog, IDOK);
    });
    script.onManager([&](HWND manager) {
        afterNewBank = tree::outline(tree::snapshot(manager));
        press(manager, IDOK);
    });
    runManager();

    // The menu follows the item that the right click selected.
    ASSERT_EQ(rootMenu.size(), 4u);
    EXPECT_EQ(rootMenu[0].id, ZT_CONTROL_ADD);
    EXPECT_TRUE(rootMenu[1].grayed) << "Update";
    EXPECT_TRUE(rootMenu[2].grayed) << "Rename";
    EXPECT_FALSE(rootMenu[3].grayed) << "Delete";
    ASSERT_EQ(bankMenu.size(), 4u);
    EXPECT_TRUE(bankMenu[1].grayed);
    EXPECT_FALSE(bankMenu[2].grayed);

    ASSERT_EQ(rootPresetMenu.size(), 6u);
    EXPECT_FALSE(rootPresetMenu[1].grayed);
    // Shown menus keep their separators as items, while chooseNextMenuItem skips them. Move Preset
    // is therefore index 5 here but 4 in the calls above.
    EXPECT_EQ(rootPresetMenu[4].text, "-");
    EXPECT_EQ(rootPresetMenu[5].text, "Move Preset");
    const auto& moves = rootPresetMenu[5].submenu;
    ASSERT_EQ(moves.size(), 5u) << "no \"to Root\" for a root preset";
    EXPECT_EQ(moves[0].text, "to New Bank...");
    EXPECT_EQ(moves[0].id, 5001);
    EXPECT_EQ(moves[1].text, "-");
    EXPECT_EQ(moves[2].text, "halls") << "one item for Halls and halls";
    // First means first in the sorted bank. That is alpha, the third record of the file, and not
    // Big, which stands earlier in the file with id 3502.
    EXPECT_EQ(moves[2].id, 3503) << "the id of the bank's first preset";
    EXPECT_EQ(moves[3].text, "Plates");
    EXPECT_EQ(moves[4].text, "Rooms");

    const auto& bankMoves = bankPresetMenu.at(5).submenu;
    // Five again, but made up differently: "to Root" is added and halls, the preset's own bank, is
    // left out.
    ASSERT_EQ(bankMoves.size(), 5u);
    EXPECT_EQ(bankMoves[0].text, "to Root");
    EXPECT_EQ(bankMoves[0].id, 5000);
    EXPECT_EQ(bankMoves[3].text, "Plates") << "its own bank is not offered";

    EXPECT_EQ(afterBank, "Available zt:Reverb presets[halls[alpha,Big,Long],Plates[*Booth,"
                         "Plate A],Rooms[Room],Zeta]");
    EXPECT_EQ(afterRoot, "Available zt:Reverb presets[halls[alpha,Long],Plates[Booth,Plate A],"
                         "Rooms[Room],*Big,Zeta]");
    EXPECT_EQ(afterNewBank, "Available zt:Reverb presets[Chambers[*Long],halls[alpha],"
                            "Plates[Booth,Plate A],Rooms[Room],Big,Zeta]");
    EXPECT_EQ(newBankTitle, "Move preset \"Long\" to new bank");
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text,
              "Unable to move preset to new bank because no bank name was specified.");

    auto file = severalBanks();
    // These indexes follow the unsorted file, where Big is 1, alpha 2, Long 3 and Booth 6. A move
    // changes nothing but the bank, so the other fields are compared as they were.
    Record big = file[1], booth = file[6], longOne = file[3];
    big.bank = "";
    booth.bank = "Plates";
    longOne.bank = "Chambers";
    EXPECT_EQ(readRecords(library.file()),
              (std::vector<Record>{longOne, file[2], booth, file[4], file[5], big, file[0]}))
        << "the file holds exactly the records of the library, in its order";
}

TEST_F(ManagerTest, TheCloseBoxAsksToSaveAndCancelStaysOpen)
{
    std::string fileBefore = readFile(library.file());
    std::string stillOpen;
    script.onManager([](HWND manager) {
        tree::select(manager, {"Zeta"});
        press(manager, ZT_CONTROL_DELETE);
    });
    script.answerBox(IDYES);
    // The close box asks because of the deletion. Cancel must keep both the window and the pending
    // change, which the next handler checks by finding the tree still without Zeta.
    script.onManager([](HWND manager) { closeBox(manager); });
    script.answerBox(IDCANCEL);
    script.onManager([&](HWND manager) {
        stillOpen = tree::outline(tree::snapshot(manager));
        closeBox(manager);
    });
    script.answerBox(IDNO);
    runManager();
    // One question about deleting and two about saving, the first answered with Cancel and the
    // second with No.
    ASSERT_EQ(script.boxes.size(), 3u);
    EXPECT_NE(script.boxes[1].text.find("save"), std::string::npos) << script.boxes[1].text;
    EXPECT_EQ(stillOpen.find("Zeta"), std::string::npos) << stillOpen;
    EXPECT_EQ(readFile(library.file()), fileBefore) << "No restores and writes nothing";
    EXPECT_EQ(menuPresets().back(), "Zeta#3501");

    // Yes saves, also when leaving with Escape.
    script.onManager([](HWND manager) {
        tree::select(manager, {"Zeta"});
        press(manager, ZT_CONTROL_DELETE);
    });
    script.answerBox(IDYES);
    // IDCANCEL, which Escape sends, asks when there are changes, whereas ZT_CONTROL_CANCEL_CHANGES
    // discards them at once.
    script.onManager([](HWND manager) { press(manager, IDCANCEL); });
    script.answerBox(IDYES);
    runManager();
    auto sorted = severalBanksSorted();
    sorted.pop_back();
    EXPECT_EQ(readRecords(library.file()), sorted);
}

TEST_F(ManagerTest, DoubleClickLeavesAndAppliesThePresetAsItWasAtOpening)
{
    host.plugin().setParameter(8, 0.5f);
    // Read back as text instead of being written out, so the later check compares like with like.
    std::string decayBefore = display(8);
    // Big's values change in the dialog, then No throws the change away.
    script.onManager([](HWND manager) {
        tree::select(manager, {"halls", "Big"});
        // Puts the current value of parameter 8 into Big. Had the double click applied this
        // updated Big, the display would show decayBefore and not "6.0".
        press(manager, ZT_CONTROL_UPDATE);
    });
    script.answerBox(IDYES);
    script.onManager([](HWND manager) { tree::doubleClick(manager, {"halls", "Big"}); });
    script.answerBox(IDNO);
    runManager();
    EXPECT_EQ(display(8), "6.0") << "Big as it was, not as updated";
    EXPECT_EQ(readRecords(library.file()), severalBanks()) << "the file is untouched";

    // A preset added in the dialog is gone after No: nothing is applied.
    host.plugin().setParameter(8, 0.5f);
    // The parameter was set again just above because the double click had loaded Big's value over
    // it.
    script.onManager([](HWND manager) { press(manager, ZT_CONTROL_ADD); });
    script.onDialog("Add zt:Reverb preset", [](HWND dialog) {
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "Fresh");
        press(dialog, IDOK);
    });
    script.onManager([](HWND manager) { tree::doubleClick(manager, {"Fresh"}); });
    script.answerBox(IDNO);
    runManager(true);
    EXPECT_EQ(display(8), decayBefore);
    EXPECT_EQ(menuPresets(2).size(), 7u) << "Fresh is gone, and with it the current preset";

    // Without changes the double click leaves at once.
    script.onManager([](HWND manager) { tree::doubleClick(manager, {"Rooms", "Room"}); });
    runManager();
    EXPECT_EQ(display(8), "0.5");
    // The boxes add up over all three runs: the update question, then one save question each for
    // Big and Fresh.
    EXPECT_EQ(script.boxes.size(), 3u) << "no question this time";
}

TEST_F(ManagerTest, UpdateStoresTheCurrentSettingsAndSaveWritesThem)
{
    host.plugin().setParameter(4, 0.0f); // RoomSize 1
    std::string question;
    script.onManager([](HWND manager) {
        tree::select(manager, {"Zeta"});
        press(manager, ZT_CONTROL_UPDATE);
    });
    // Uses a handler instead of answerBox to get at the text; the box is already the last entry of
    // script.boxes when the handler runs.
    script.onBox([&](HWND box) {
        question = script.boxes.back().text;
        press(box, IDYES);
    });
    script.onManager([](HWND manager) { press(manager, IDOK); });
    runManager();
    EXPECT_NE(question.find("\"Zeta\""), std::string::npos) << question;
    std::vector<Record> saved = readRecords(library.file());
    ASSERT_EQ(saved.size(), 7u);
    EXPECT_EQ(saved[6].name, "Zeta");
    EXPECT_EQ(saved[6].version, 3);
    // rfind with position 0 can match only at the start, so this tests for a prefix. The values
    // stand in parameter order counted from 0, which makes the 1 in fifth place parameter 4, the
    // RoomSize set above.
    EXPECT_EQ(saved[6].data.rfind("0,75,40,0,1,", 0), 0u) << saved[6].data;
}

} // namespace
} // namespace manager_test
