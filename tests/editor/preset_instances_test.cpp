// Two instances of the plug-in in one host, both editors open on the one
// library: whatever each adds, cancels or saves from its Preset Manager,
// every preset either of them saved is in the file afterwards.
#include "tests/editor/manager_fixture.h"

#include <algorithm>

namespace manager_test {
namespace {

std::vector<std::string> namesIn(const std::vector<Record>& records)
{
    std::vector<std::string> names;
    for (const Record& record : records)
        names.push_back(record.bank + "/" + record.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> startingNamesAnd(std::vector<std::string> more)
{
    std::vector<std::string> names = namesIn(severalBanks());
    names.insert(names.end(), more.begin(), more.end());
    std::sort(names.begin(), names.end());
    return names;
}

class TwoInstancesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library.write(severalBanks());
        ASSERT_TRUE(first.openEditor());
        ASSERT_TRUE(second.openEditor());
    }

    static void pressPresetButton(EditorHost& host, int item)
    {
        chooseNextMenuItem(item);
        SendMessageA(host.editorWindow(), WM_COMMAND,
                     MAKEWPARAM(ControlId::PresetButton, PBN_PRESSED),
                     reinterpret_cast<LPARAM>(host.control(ControlId::PresetButton)));
    }
    // The same press, posted: it runs in whatever modal loop is running.
    static void postPresetButton(EditorHost& host, int item)
    {
        chooseNextMenuItem(item);
        PostMessageA(host.editorWindow(), WM_COMMAND,
                     MAKEWPARAM(ControlId::PresetButton, PBN_PRESSED),
                     reinterpret_cast<LPARAM>(host.control(ControlId::PresetButton)));
    }
    void answerAdd(const char* name)
    {
        script.onDialog("Add", [name](HWND dialog) {
            SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, name);
            press(dialog, IDOK);
        });
    }
    void addThroughMenu(EditorHost& host, const char* name)
    {
        answerAdd(name);
        pressPresetButton(host, 0);
        expectScriptDone();
    }
    void expectScriptDone()
    {
        EXPECT_FALSE(script.timedOut) << "a step waited in vain";
        EXPECT_TRUE(script.finished());
    }
    // The presets the preset menu shows, banks as "bank/name".
    std::vector<std::string> menuOf(EditorHost& host)
    {
        pressPresetButton(host, -1);
        std::vector<std::string> names;
        for (const ShownMenuItem& item : lastShownMenu()) {
            bool fixed = item.id == 10500 || item.id == 10501;
            if (item.id >= 3501 && !fixed)
                names.push_back("/" + item.text);
            for (const ShownMenuItem& inBank : item.submenu)
                names.push_back(item.text + "/" + inBank.text);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    RegisteredLibrary library;
    EditorHost first;
    EditorHost second;
    DialogScript script{[this] {
        first.closeEditor();
        second.closeEditor();
    }};
};

TEST_F(TwoInstancesTest, EachAddsAPresetAndBothStay)
{
    addThroughMenu(first, "From A");
    addThroughMenu(second, "From B");
    std::vector<std::string> expected = startingNamesAnd({"/From A", "/From B"});
    EXPECT_EQ(expected, namesIn(readRecords(library.file())));
    // The first instance's menu shows the second one's preset at its next press.
    EXPECT_EQ(expected, menuOf(first));
    EXPECT_EQ(expected, menuOf(second));
}

TEST_F(TwoInstancesTest, AnAddCancelledInTheOtherKeepsTheAddedPreset)
{
    addThroughMenu(first, "From A");
    script.onDialog("Add", [](HWND dialog) { press(dialog, IDCANCEL); });
    pressPresetButton(second, 0); // a cancelled Add still saves the library
    expectScriptDone();
    EXPECT_EQ(startingNamesAnd({"/From A"}), namesIn(readRecords(library.file())));
}

// The second instance's Manager is open with a rename in it when the first
// one adds and saves; then the Manager saves.
TEST_F(TwoInstancesTest, ARenameSavedFromTheManagerAndAnAddInTheOtherBothStay)
{
    script.onManager([](HWND manager) {
        tree::select(manager, {"Zeta"});
        press(manager, ZT_CONTROL_RENAME);
    });
    script.onDialog("Rename", [](HWND dialog) {
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "Zeta renamed");
        press(dialog, IDOK);
    });
    script.onManager([this](HWND) { postPresetButton(first, 0); });
    answerAdd("From A");
    script.onManager([](HWND manager) { press(manager, IDOK); });
    pressPresetButton(second, 1);
    expectScriptDone();

    std::vector<std::string> expected = namesIn(severalBanks());
    std::replace(expected.begin(), expected.end(), std::string("/Zeta"),
                 std::string("/Zeta renamed"));
    expected.push_back("/From A");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, namesIn(readRecords(library.file())));
    EXPECT_EQ(expected, menuOf(first));
}

} // namespace
} // namespace manager_test
