// The preset library as the editor's user meets it: a library file found
// through the plug-in's registration, the preset button's menu, applying,
// adding and updating presets. The registration key is the plug-in's own;
// the tests change it one at a time, as every Windows test runs alone.
#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "presets/dialog_ids.h"
#include "presets/plugin_identity.h"
#include "tests/editor/dialog_driver.h"
#include "tests/editor/editor_host.h"
#include "tests/editor/registered_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace ControlId;

// Binary mode keeps each \r\n as stored, which the searches in the tests spell out. A file that
// cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces what the file held. Binary mode keeps \r\n from becoming \r\r\n, and the temporary
// stream closes at the end of the statement, so the file is complete when the function returns.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A library folder of the test's own, registered as the plug-in's folder.
class RegisteredLibrary {
public:
    // The body runs before the member "place" is destroyed, so file() can still give the path
    // here.
    ~RegisteredLibrary() { DeleteFileA(file().c_str()); }
    std::string file() const { return place.file("ztReverbVST.ini"); }

    // Puts the plug-in's own section before the presets and replaces the whole file; the presets
    // are written exactly as passed.
    void write(const std::string& presets)
    {
        writeFile(file(), "[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=" +
                              std::string(kPluginIdentityText) + "\r\n" + presets);
    }

private:
    RegisteredFolder place{"zt-editor-presets-"};
};

// Builds one section of the library. It ends with a line break, so that several can simply be
// joined; n should differ for each section in a file.
std::string preset(int n, int version, const char* name, const char* bank, const char* data)
{
    return "[Preset" + std::to_string(n) + "]\r\nVersion=" + std::to_string(version) +
           "\r\nName=" + name + "\r\nBank=" + bank + "\r\nData=" + data + "\r\n";
}

// Eighteen values in the order of the parameter indexes, some in tenths: the first, -60, shows as
// "-6.0" for parameter 0, while the fourteenth, 150, shows as "150" for parameter 13.
const char* const kZetaData = "-60,100,120,20,80,50,15,700,30,60,-20,-60,-80,150,0,0,0,0";
const char* const kBigData = "0,19,221,5,100,100,10,500,60,221,0,-35,-120,100,0,0,0,0";
const char* const kAlphaData = "10,200,50,40,30,70,20,300,8,100,-10,0,-50,50,0,1,0,0";

class EditorPresetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file's order differs from the menu's on purpose, and two banks differ only in case,
        // so the tests can tell sorting, ids and bank names apart. The library must be in place
        // before the editor opens.
        library.write(preset(1, 3, "Zeta", "", kZetaData) + preset(2, 3, "Big", "Halls", kBigData) +
                      preset(3, 3, "alpha", "halls", kAlphaData) +
                      preset(4, 1, "Old & wide", "",
                             "0,75,40,0,50,100,10,500,15,40,0,-35,-120,"
                             "4,0,0,0,0"));
        ASSERT_TRUE(host.openEditor());
    }

    // Presses the preset button and answers its menu.
    void choosePreset(int item, int submenuItem = -1)
    {
        // The answer is set before the press because SendMessageA returns only after the window
        // has handled the command. With item -1 the tests only look at the menu.
        chooseNextMenuItem(item, submenuItem);
        SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(PresetButton, PBN_PRESSED),
                     reinterpret_cast<LPARAM>(host.control(PresetButton)));
    }
    std::string display(int param) { return host.plugin().parameterDisplay(param); }

    // Declared before the host, so the library is registered before the host is made and goes away
    // after it.
    RegisteredLibrary library;
    EditorHost host;
};

// Top level after sorting: Add, Manager, separator, halls, Halls, Old & wide, Zeta.
constexpr int kHallsLowerItem = 2;
// These positions leave out the separator, which lastShownMenu() counts: Zeta is item 5 here but
// menu[6]. They hold while no preset is current; the Update entry then moves each of them down by
// one.
constexpr int kHallsItem = 3;
constexpr int kOldItem = 4;
constexpr int kZetaItem = 5;

TEST_F(EditorPresetsTest, MenuShowsBanksAsSubmenusInLibraryOrder)
{
    choosePreset(-1);
    const auto& menu = lastShownMenu();
    ASSERT_EQ(menu.size(), 7u);
    EXPECT_EQ(menu[0].text, "Add Preset...");
    EXPECT_EQ(menu[0].id, 10501);
    EXPECT_EQ(menu[1].text, "Preset Manager...");
    EXPECT_EQ(menu[1].id, 10500);
    EXPECT_EQ(menu[2].text, "-");
    EXPECT_EQ(menu[3].text, "halls");
    ASSERT_EQ(menu[3].submenu.size(), 1u);
    EXPECT_EQ(menu[3].submenu[0].text, "alpha");
    EXPECT_EQ(menu[4].text, "Halls");
    ASSERT_EQ(menu[4].submenu.size(), 1u);
    EXPECT_EQ(menu[4].submenu[0].text, "Big");
    // In a Windows menu a single ampersand underlines the next character, so it has to be doubled
    // to appear.
    EXPECT_EQ(menu[5].text, "Old && wide") << "an ampersand shows as typed";
    EXPECT_EQ(menu[6].text, "Zeta");
    // The id is 3500 plus the section number: Zeta is [Preset1] and gets 3501 although it stands
    // last, alpha is [Preset3] and gets 3503.
    EXPECT_EQ(menu[6].id, 3501) << "ids follow the file's order";
    EXPECT_EQ(menu[4].submenu[0].id, 3502);
    EXPECT_EQ(menu[3].submenu[0].id, 3503);
    for (const auto& item : menu)
        EXPECT_FALSE(item.checked) << "no preset is current yet";
}

TEST_F(EditorPresetsTest, ChoosingAPresetAppliesItWithAutomationAndMarksIt)
{
    // Counted first, so that only the reports caused by the choice are compared: one for each of
    // the eighteen values.
    size_t reportsBefore = host.plugin().automation.size();
    choosePreset(kZetaItem);
    EXPECT_EQ(display(0), "-6.0");
    EXPECT_EQ(display(13), "150");
    EXPECT_EQ(host.plugin().automation.size(), reportsBefore + 18);
    host.idle();
    EXPECT_EQ(host.text(InputEdit), "-6.0");

    choosePreset(-1);
    const auto& menu = lastShownMenu();
    ASSERT_EQ(menu.size(), 8u);
    EXPECT_EQ(menu[1].text, "Update Zeta...");
    EXPECT_EQ(menu[1].id, 1503);
    EXPECT_TRUE(menu[7].checked && menu[7].radio);

    choosePreset(kHallsLowerItem + 1, 0); // alpha, inside the "halls" submenu
    EXPECT_EQ(display(5), "70");
    EXPECT_EQ(display(15), "On");
}

TEST_F(EditorPresetsTest, FirstFormatPresetsScaleWidth)
{
    choosePreset(kOldItem);
    // The version 1 preset stores 4 as its fourteenth value, which comes out as 200; the version 3
    // presets give theirs unchanged.
    EXPECT_EQ(display(13), "200");
}

TEST_F(EditorPresetsTest, TheMarkSurvivesClosingTheEditor)
{
    choosePreset(kHallsItem, 0); // Big
    EXPECT_EQ(display(8), "6.0");
    host.closeEditor();
    ASSERT_TRUE(host.openEditor());
    choosePreset(-1);
    const auto& menu = lastShownMenu();
    ASSERT_EQ(menu.size(), 8u);
    EXPECT_EQ(menu[1].text, "Update Big...");
    // Index 5 is "Halls": Add, Update, Manager, the separator and "halls" come before it.
    EXPECT_TRUE(menu[5].submenu.at(0).checked);
}

TEST_F(EditorPresetsTest, AddingSavesTheCurrentSettingsAsTheCurrentPreset)
{
    host.plugin().setParameter(8, 1.0f); // Decay 20.0 s
    DialogDriver dialogs;
    std::vector<std::string> banks;
    // The answers are queued before the menu is used, since choosePreset returns only when the
    // dialogs are done. They run in order: the empty name, the message about it, then the
    // completed dialog.
    dialogs.then([&](HWND dialog) {
        banks = DialogDriver::comboItems(dialog, ZT_CONTROL_BANK_NAME);
        DialogDriver::press(dialog, IDOK); // no name yet
    });
    dialogs.then([](HWND box) { DialogDriver::press(box, IDOK); });
    dialogs.then([](HWND dialog) {
        DialogDriver::setText(dialog, ZT_CONTROL_PRESET_NAME, "Long Tail");
        DialogDriver::setText(dialog, ZT_CONTROL_BANK_NAME, "Halls");
        DialogDriver::press(dialog, IDOK);
    });
    choosePreset(0);

    ASSERT_EQ(dialogs.seen.size(), 3u);
    EXPECT_EQ(dialogs.seen[0].title, "Add zt:Reverb preset");
    EXPECT_EQ(banks, (std::vector<std::string>{"halls"})) << "Halls and halls show once";
    EXPECT_EQ(dialogs.seen[1].title, "zt:Reverb Preset Manager");
    EXPECT_EQ(dialogs.seen[1].text, "Unable to add preset because no name was specified.");

    std::string saved = readFile(library.file());
    // The ninth value is the decay, 20.0 s stored as 200; the eight before it are the settings of
    // a plug-in to which no preset was applied.
    EXPECT_NE(saved.find("Name=Long Tail\r\nBank=Halls\r\nData=0,75,40,0,50,100,10,500,200,"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("DefaultPreset=1"), std::string::npos);

    choosePreset(-1);
    EXPECT_EQ(lastShownMenu().at(1).text, "Update Long Tail...");
}

TEST_F(EditorPresetsTest, CancellingTheAddDialogStillRewritesTheLibrary)
{
    DialogDriver dialogs;
    dialogs.then([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
    choosePreset(0);
    ASSERT_EQ(dialogs.seen.size(), 1u);
    std::string saved = readFile(library.file());
    // The full save writes the sorted library: alpha comes first now.
    EXPECT_NE(saved.find("[Preset1]\r\nVersion=3\r\nName=alpha"), std::string::npos) << saved;
    EXPECT_NE(saved.find("DefaultPreset=1"), std::string::npos);
}

TEST_F(EditorPresetsTest, UpdateAsksAndStoresTheCurrentSettings)
{
    choosePreset(kZetaItem);
    // Choosing Zeta first makes it current, so item 1 is now Update and no longer the Manager.
    host.plugin().setParameter(4, 0.0f); // RoomSize 1

    DialogDriver dialogs;
    dialogs.then([](HWND box) { DialogDriver::press(box, IDNO); });
    choosePreset(1);
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_NE(dialogs.seen[0].text.find("Zeta"), std::string::npos);
    // An update would turn Zeta's 80,50,15 into 1,50,15, so this text must not be in the file yet.
    EXPECT_EQ(readFile(library.file()).find(",1,50,15,"), std::string::npos)
        << "No changes nothing";

    dialogs.then([](HWND box) { DialogDriver::press(box, IDYES); });
    choosePreset(1);
    std::string saved = readFile(library.file());
    // Only the fifth value differs from the stored Zeta, 1 in place of 80.
    EXPECT_NE(saved.find("Name=Zeta\r\nBank=\r\nData=-60,100,120,20,1,50,"), std::string::npos)
        << saved;
}

} // namespace
