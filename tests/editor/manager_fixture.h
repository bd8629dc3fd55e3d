// What the Preset Manager tests share: a library of several banks in a
// folder registered as the plug-in's, the editor open on it, the Manager
// opened from the preset menu and driven by a script, and the library file
// read back record by record.
#pragma once

#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "presets/dialog_ids.h"
#include "presets/plugin_identity.h"
#include "tests/editor/dialog_script.h"
#include "tests/editor/editor_host.h"
#include "tests/editor/registered_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace manager_test {

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Record {
    int version;
    std::string name;
    std::string bank;
    std::string data;
    bool operator==(const Record& other) const
    {
        return version == other.version && name == other.name && bank == other.bank &&
               data == other.data;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Record& record)
{
    return out << "{" << record.version << " " << record.name << " [" << record.bank << "] "
               << record.data << "}";
}

inline std::string section(int n, const Record& record)
{
    return "[Preset" + std::to_string(n) + "]\r\nVersion=" + std::to_string(record.version) +
           "\r\nName=" + record.name + "\r\nBank=" + record.bank + "\r\nData=" + record.data +
           "\r\n";
}

inline std::string pluginSection(const char* identity = kPluginIdentityText)
{
    return "[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=" + std::string(identity) + "\r\n";
}

inline std::string presetFile(const std::vector<Record>& records,
                              const char* identity = kPluginIdentityText)
{
    std::string bytes = pluginSection(identity);
    for (size_t index = 0; index < records.size(); ++index)
        bytes += section(static_cast<int>(index + 1), records[index]);
    return bytes;
}

// The preset sections of a file as the plug-in reads them: up to the first
// section without a Version.
inline std::vector<Record> readRecords(const std::string& path)
{
    std::vector<Record> records;
    for (int n = 1;; ++n) {
        std::string name = "Preset" + std::to_string(n);
        auto value = [&](const char* key) {
            char text[4096] = {};
            GetPrivateProfileStringA(name.c_str(), key, "KEY_NOT_FOUND", text, sizeof text,
                                     path.c_str());
            return std::string(text);
        };
        if (value("Version") == "KEY_NOT_FOUND")
            return records;
        records.push_back(
            {std::stoi(value("Version")), value("Name"), value("Bank"), value("Data")});
    }
}

// Data texts that tell the presets apart by their Decay (9th value) and
// Room size (5th value).
inline std::string dataWith(int roomSize, int decay)
{
    return "0,19,221,5," + std::to_string(roomSize) + ",100,10,500," + std::to_string(decay) +
           ",221,0,-35,-120,100,0,0,0,0";
}

// In file order, so ids 3501 to 3507 follow it.
inline std::vector<Record> severalBanks()
{
    return {{3, "Zeta", "", dataWith(80, 30)},          {3, "Big", "Halls", dataWith(100, 60)},
            {3, "alpha", "halls", dataWith(30, 8)},     {3, "Long", "Halls", dataWith(90, 150)},
            {3, "Plate A", "Plates", dataWith(40, 12)}, {3, "Room", "Rooms", dataWith(20, 5)},
            {2, "Booth", "", dataWith(10, 3)}};
}

// The library order of severalBanks(): banks by name (Halls and halls
// together), presets by name, the root presets last.
inline std::vector<Record> severalBanksSorted()
{
    auto file = severalBanks();
    return {file[2], file[1], file[3], file[4], file[5], file[6], file[0]};
}

constexpr const char* kSeveralBanksOutline =
    "Available zt:Reverb presets[halls[alpha,Big,Long],Plates[Plate A],Rooms[Room],Booth,Zeta]";

// A library folder of the test's own, registered as the plug-in's folder.
class RegisteredLibrary {
public:
    ~RegisteredLibrary()
    {
        for (const std::string& name : created)
            DeleteFileA(path(name.c_str()).c_str());
        DeleteFileA(file().c_str());
    }
    const std::string& folder() const { return place.path(); }
    std::string file() const { return path("ztReverbVST.ini"); }
    // Another file in the folder, removed with it.
    std::string path(const char* name) const { return place.file(name); }
    std::string other(const char* name)
    {
        created.push_back(name);
        return path(name);
    }
    void write(const std::vector<Record>& records) { writeFile(file(), presetFile(records)); }

private:
    RegisteredFolder place{"zt-manager-"};
    std::vector<std::string> created;
};

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library.write(severalBanks());
        ASSERT_TRUE(host.openEditor());
    }

    // Presses the preset button, answers its menu and runs the script until
    // the menu's command is done.
    void pressPresetButton(int item, int submenuItem = -1)
    {
        chooseNextMenuItem(item, submenuItem);
        SendMessageA(host.editorWindow(), WM_COMMAND,
                     MAKEWPARAM(ControlId::PresetButton, PBN_PRESSED),
                     reinterpret_cast<LPARAM>(host.control(ControlId::PresetButton)));
    }
    // The Manager item is second, or third under an Update item.
    void runManager(bool withCurrentPreset = false)
    {
        pressPresetButton(withCurrentPreset ? 2 : 1);
        EXPECT_FALSE(script.timedOut) << "a step waited in vain";
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(DialogScript::manager()) << "the Manager is still open";
    }
    std::string display(int param) { return host.plugin().parameterDisplay(param); }
    // The names of the preset menu's items below its fixed part, banks as
    // "bank:name".
    std::vector<std::string> menuPresets(int fixedItems = 2)
    {
        pressPresetButton(-1);
        std::vector<std::string> names;
        const auto& menu = lastShownMenu();
        for (size_t index = static_cast<size_t>(fixedItems) + 1; index < menu.size(); ++index) {
            if (menu[index].submenu.empty())
                names.push_back(menu[index].text + "#" + std::to_string(menu[index].id));
            for (const auto& item : menu[index].submenu)
                names.push_back(menu[index].text + ":" + item.text + "#" + std::to_string(item.id));
        }
        return names;
    }

    RegisteredLibrary library;
    EditorHost host;
    DialogScript script{[this] { host.closeEditor(); }};
};

} // namespace manager_test
