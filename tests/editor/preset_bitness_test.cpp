// A 32-bit and a 64-bit host process on one library, as the installer sets
// it up (both registry views name the same folder): each adds 50 presets
// through its editor as fast as it can, both at once. Every one of the 100
// is in the file afterwards, and none twice.
#include "presets/plugin_identity.h"
#include "tests/editor/registered_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace {

// "PluginPath" in one registry view, with what was there put back.
class PluginPathInView {
public:
    // Saves what this view holds before writing the folder to it. If the key or the value is
    // missing, hadValue stays false, and the destructor then deletes the value instead of writing
    // back an empty string.
    PluginPathInView(REGSAM view, const std::string& folder) : view(view)
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPluginIdentityText, 0, KEY_READ | view, &key) ==
            ERROR_SUCCESS) {
            char value[MAX_PATH] = {};
            DWORD size = sizeof value;
            hadValue = RegQueryValueExA(key, "PluginPath", nullptr, nullptr,
                                        reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
            previous = value;
            RegCloseKey(key);
        }
        set(&folder);
    }
    ~PluginPathInView() { set(hadValue ? &previous : nullptr); }
    PluginPathInView(const PluginPathInView&) = delete;
    PluginPathInView& operator=(const PluginPathInView&) = delete;

private:
    // Serves both the change and the restore: a string is written, nullptr deletes the value.
    // RegCreateKeyExA opens the key if it exists and makes it if not, so a view without the
    // registration can be set too.
    void set(const std::string* folder)
    {
        HKEY key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPluginIdentityText, 0, nullptr, 0,
                            KEY_WRITE | view, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        // The size of a REG_SZ counts the terminating null, hence the + 1.
        if (folder)
            RegSetValueExA(key, "PluginPath", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(folder->c_str()),
                           static_cast<DWORD>(folder->size() + 1));
        else
            RegDeleteValueA(key, "PluginPath");
        RegCloseKey(key);
    }

    // KEY_WOW64_32KEY or KEY_WOW64_64KEY. It is combined with the access rights at each open, so
    // that reading, writing and restoring reach the same view whatever the bitness of this
    // process.
    REGSAM view;
    bool hadValue = false;
    std::string previous;
};

// Returns the process handle, which the caller closes, or nullptr when the process does not start.
// The quotes keep a program path with spaces in one argument, so the adder counts four: itself,
// the tag, 50 and the event name.
HANDLE startAdder(const std::string& program, const char* tag, const char* event)
{
    std::string commandLine = "\"" + program + "\" " + tag + " 50 " + event;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

// A path in the folder of this test program: from "C:\t\tests.exe" the first five characters
// "C:\t\" are kept and the name is appended.
std::string adjacent(const char* name)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

TEST(TwoBitnessesTest, BothAddFiftyAtOnceAndTheFileHoldsAllHundredOnce)
{
    std::string adder64 = ZT_WIN64_ADDER;
    if (GetFileAttributesA(adder64.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no 64-bit build beside this one: " << adder64;
    // The order of these three matters. RegisteredFolder has already set the view this process
    // uses by default, so the guard for that view saves the new folder as its previous value.
    // Destruction runs in reverse: the guards restore first, and RegisteredFolder puts the
    // original back last.
    RegisteredFolder folder("zt-bitness-");
    PluginPathInView view32(KEY_WOW64_32KEY, folder.path());
    PluginPathInView view64(KEY_WOW64_64KEY, folder.path());
    std::string library = folder.file("ztReverbVST.ini");
    {
        // Opened without sharing, so the handle has to be closed before an adder can open the
        // library.
        HANDLE file =
            CreateFileA(library.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        std::string text =
            "[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=" + std::string(kPluginIdentityText) +
            "\r\n[Preset1]\r\nVersion=3\r\nName=Mine\r\nBank=\r\nData=1\r\n";
        DWORD written = 0;
        WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
        CloseHandle(file);
    }

    std::string event = "zt-bitness-start-" + std::to_string(GetCurrentProcessId());
    // Manual reset, so that one SetEvent releases both adders. It must exist before they start,
    // because they open it by name and do not create it.
    HANDLE start = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    const char* tags[2] = {"x86", "x64"};
    HANDLE ready[2];
    for (int i = 0; i < 2; ++i)
        ready[i] = CreateEventA(nullptr, TRUE, FALSE, (event + "-ready-" + tags[i]).c_str());
    HANDLE adders[2] = {startAdder(adjacent("preset_adder.exe"), tags[0], event.c_str()),
                        startAdder(adder64, tags[1], event.c_str())};
    ASSERT_TRUE(adders[0] && adders[1]);
    // Both editors open before either begins: each adder says when its
    // editor is open, and one that ends before that has failed.
    bool bothReady = true;
    for (int i = 0; i < 2; ++i) {
        // With both signalled the lower index wins, so an adder that reported ready and then ended
        // still counts as ready. One that ended without reporting gives WAIT_OBJECT_0 + 1 at once,
        // without the full minute.
        HANDLE readyOrEnded[2] = {ready[i], adders[i]};
        bool isReady = WaitForMultipleObjects(2, readyOrEnded, FALSE, 60000) == WAIT_OBJECT_0;
        EXPECT_TRUE(isReady) << "the " << tags[i] << " adder did not open its editor";
        bothReady = bothReady && isReady;
    }
    // Set even after a failure, so that an adder still waiting for it is let go.
    SetEvent(start);
    DWORD waited = bothReady ? WaitForMultipleObjects(2, adders, TRUE, 100000) : WAIT_TIMEOUT;
    for (HANDLE adder : adders) {
        DWORD code = 99;
        // Read before TerminateProcess, so that the failure shows the adder's own code and not 98.
        // A process still running reports STILL_ACTIVE, which fails the check as well.
        GetExitCodeProcess(adder, &code);
        EXPECT_EQ(0u, code);
        if (waited == WAIT_TIMEOUT)
            TerminateProcess(adder, 98);
        CloseHandle(adder);
    }
    for (HANDLE signal : {start, ready[0], ready[1]})
        CloseHandle(signal);
    // Comes after the handles are closed, because a failed ASSERT leaves the test here.
    ASSERT_NE(WAIT_TIMEOUT, waited);

    std::map<std::string, int> seen;
    // Reads Preset1, Preset2 and so on up to the first number without a name. A gap in the
    // numbering therefore shows up as missing presets in the comparison.
    for (int n = 1;; ++n) {
        char name[256];
        std::string section = "Preset" + std::to_string(n);
        GetPrivateProfileStringA(section.c_str(), "Name", "KEY_NOT_FOUND", name, sizeof name,
                                 library.c_str());
        if (std::string(name) == "KEY_NOT_FOUND")
            break;
        ++seen[name];
    }
    // 101 names with a count of 1 each. Comparing whole maps catches a lost preset, one saved
    // twice (count 2) and a name nobody added.
    std::map<std::string, int> expected = {{"Mine", 1}};
    for (int n = 1; n <= 50; ++n) {
        expected["x86 " + std::to_string(n)] = 1;
        expected["x64 " + std::to_string(n)] = 1;
    }
    EXPECT_EQ(expected, seen);
    for (const char* name : {"ztReverbVST.ini"})
        DeleteFileA(folder.file(name).c_str());
}

} // namespace
