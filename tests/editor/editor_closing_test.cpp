// The host closes the editor while the Preset Manager, or one of the windows
// it opened, is still up: every dialog ends as if cancelled, the library
// file is not written, nothing is left open, and the editor opens again on
// the library as it was.
#include "tests/editor/manager_fixture.h"

namespace manager_test {
namespace {

struct OpenDialog {
    const char* name;
    // Steps after a first change (Zeta deleted), leaving the dialog open.
    std::function<void(DialogScript&)> open;
    // The window that is up when the editor closes.
    DialogScript::Ready ready;
};

// Test names show the dialog, not the bytes of the struct.
void PrintTo(const OpenDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

void pressInManager(DialogScript& script, int button)
{
    script.onManager([button](HWND manager) { press(manager, button); });
}

const OpenDialog kOpenDialogs[] = {
    {"Manager", [](DialogScript&) {}, DialogScript::manager},
    {"AddDialog", [](DialogScript& script) { pressInManager(script, ZT_CONTROL_ADD); },
     [] { return DialogScript::dialogTitled("Add zt:Reverb preset"); }},
    {"RenameDialog",
     [](DialogScript& script) {
         script.onManager([](HWND manager) {
             tree::select(manager, {"Plates"});
             press(manager, ZT_CONTROL_RENAME);
         });
     },
     [] { return DialogScript::dialogTitled("Rename"); }},
    {"NewBankDialog",
     [](DialogScript& script) {
         script.onManager([](HWND manager) {
             tree::rightClick(manager, {"Booth"});
             chooseNextMenuItem(4, 0); // Move Preset: to New Bank...
         });
     },
     [] { return DialogScript::dialogTitled("Move preset"); }},
    {"SaveQuestion", [](DialogScript& script) { pressInManager(script, IDCANCEL); },
     DialogScript::messageBox},
    {"ImportDialog", [](DialogScript& script) { pressInManager(script, ZT_CONTROL_IMPORT); },
     DialogScript::fileDialog},
    {"ExportDialog", [](DialogScript& script) { pressInManager(script, ZT_CONTROL_EXPORT); },
     DialogScript::fileDialog},
};

class EditorClosingTest : public ManagerTest, public ::testing::WithParamInterface<OpenDialog> {};

TEST_P(EditorClosingTest, EndsTheDialogsAsCancelledAndWritesNothing)
{
    std::string fileBefore = readFile(library.file());
    std::vector<std::string> menuBefore = menuPresets();
    script.onManager([](HWND manager) {
        tree::select(manager, {"Zeta"});
        press(manager, ZT_CONTROL_DELETE);
    });
    script.answerBox(IDYES);
    GetParam().open(script);
    bool closed = false;
    script.step(GetParam().ready, [&](HWND) {
        host.closeEditor();
        closed = true;
    });
    pressPresetButton(1);

    EXPECT_TRUE(closed);
    EXPECT_FALSE(script.timedOut);
    EXPECT_FALSE(host.editorWindow());
    EXPECT_FALSE(DialogScript::manager());
    EXPECT_FALSE(DialogScript::messageBox());
    EXPECT_FALSE(DialogScript::fileDialog());
    EXPECT_FALSE(DialogScript::dialogTitled(""));
    EXPECT_EQ(readFile(library.file()), fileBefore);

    ASSERT_TRUE(host.openEditor());
    EXPECT_EQ(menuPresets(), menuBefore);
    // The Manager works again on the new store.
    script.onManager([](HWND manager) { press(manager, ZT_CONTROL_CANCEL_CHANGES); });
    runManager();
}

INSTANTIATE_TEST_SUITE_P(WhileOpen, EditorClosingTest, ::testing::ValuesIn(kOpenDialogs),
                         [](const ::testing::TestParamInfo<OpenDialog>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ManagerTest, ClosingTheEditorUnderTheMenusAddDialog)
{
    std::string fileBefore = readFile(library.file());
    script.onDialog("Add zt:Reverb preset", [this](HWND dialog) {
        SetDlgItemTextA(dialog, ZT_CONTROL_PRESET_NAME, "Never");
        host.closeEditor();
    });
    pressPresetButton(0);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(host.editorWindow());
    EXPECT_FALSE(DialogScript::dialogTitled(""));
    EXPECT_EQ(readFile(library.file()), fileBefore) << "the Add item's save is skipped";
}

} // namespace
} // namespace manager_test
