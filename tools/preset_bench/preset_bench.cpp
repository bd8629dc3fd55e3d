// Prints what the preset library costs on the user-interface thread under
// Wine, for libraries of 200, 1 000 and 5 000 presets in 50 banks, each
// figure beside the former private-profile path measured in the same run:
//   opening the editor (load and sort), with a file last changed long ago
//   and with one changed a moment ago (just saved by another instance);
//   Add and save; the preset menu shown, with the file unchanged and after
//   another instance saved; importing a file as large as the library.
// Run it under Wine: preset_bench [--old-large] (the former save of 5 000
// presets takes minutes and runs only when asked for).
#include "old_library_path.h"

#include "presets/preset_menu.h"
#include "presets/preset_order.h"
#include "presets/preset_store.h"
#include "presets/settings_request.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Milliseconds from the performance counter: at 10,000,000 ticks a second, 25,000 ticks apart is
// 2.5 ms. Only differences between two calls mean anything.
double now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The least of several runs is the cost itself; other work on the machine
// only ever adds to it.
double least(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    // Larger than any real run, so the first one replaces it.
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        // Outside the timed span, so work can start from a fresh file or store without that cost
        // being counted.
        prepare();
        double start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS empties an existing file, so a shorter text leaves no remains of a longer one.
    // The write also makes the file's last change recent, which the "changed a moment ago" rows
    // depend on.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Dated a year back, as a library is when the editor opens: Wine reads a
// file anew at every private-profile call while its last change is under
// about two seconds old, which is the other case measured.
void dateBack(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME time;
    GetSystemTime(&time);
    time.wYear = WORD(time.wYear - 1);
    FILETIME old;
    SystemTimeToFileTime(&time, &old);
    // The two nulls leave the creation and access times alone; only the last change moves.
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);
}

// The seed is part of each name, so texts with different seeds share no preset. The number jumps
// about: n = 12 gives 95028 and n = 13 gives 02947. As 7919 has no factor in common with 100000,
// numbers do not repeat at the sizes used here. n % 50 spreads the presets over Bank 00 to Bank
// 49.
std::string libraryText(const std::string& identity, int count, int seed)
{
    std::string text = "[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=" + identity + "\r\n";
    char section[256];
    for (int n = 1; n <= count; ++n) {
        // Unsorted on purpose: the load sorts.
        std::snprintf(section, sizeof section,
                      "[Preset%d]\r\nVersion=3\r\nName=Preset %d-%05d\r\nBank=Bank %02d\r\n"
                      "Data=0,75,40,0,50,100,10,500,15,40,0,-35,-120,100,0,0,0,0\r\n",
                      n, seed, (n * 7919) % 100000, n % 50);
        text += section;
    }
    return text;
}

// Plays the editor's part for the bench window. wParam carries the address of a char pointer,
// which receives newly made settings text; other messages get the default handling.
LRESULT CALLBACK editorStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kSettingsRequestMessage) {
        *reinterpret_cast<char**>(wParam) =
            newDataText("0,75,40,0,50,100,10,500,15,40,0,-35,-120,100,0,0,0,0");
        return kSettingsRequestAnswered;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void CALLBACK closeMenuWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    // "#32768" is the system's window class for menus. The timer keeps firing until such a window
    // exists, then stops itself and ends the menu, so that tracking returns without a user.
    if (FindWindowA("#32768", nullptr)) {
        KillTimer(nullptr, timer);
        EndMenu();
    }
}

void showMenu(HMENU menu, HWND owner)
{
    // Must be set before tracking starts, as the menu's own message loop is what delivers the
    // timer. The wait for the tick is part of the measured time on both paths.
    SetTimer(nullptr, 0, 1, closeMenuWhenShown);
    trackPresetMenu(menu, owner, owner);
}

// What the measurements share. main must fill in the folder, identity, library and window before
// it calls measure.
struct Bench {
    std::string folder;
    std::string identity;
    std::string library;
    HWND window = nullptr;
    bool oldLarge = false;

    void registerFolder()
    {
        HKEY key;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, identity.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr);
        // The size includes the terminating null, as a REG_SZ value needs. openStore hands over
        // only the identity and a file name, not this folder.
        RegSetValueExA(key, "PluginPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       DWORD(folder.size() + 1));
        RegCloseKey(key);
    }

    std::unique_ptr<PresetStore> openStore()
    {
        auto store = std::make_unique<PresetStore>(GetModuleHandleA(nullptr), window, "zt:Reverb");
        store->load(identity.c_str(), "ztReverbVST.ini");
        return store;
    }

    void oldOpen(PresetList& list)
    {
        // Empties the list first, or repeated runs would pile up records.
        list.clear();
        oldReadPresets(library.c_str(), list, false);
        sortPresetList(list);
    }

    void row(const char* what, double ours, double old)
    {
        // A negative former time means not measured. Otherwise the ratio is former over present:
        // 30 ms against 10 ms prints 3.0 x.
        if (old < 0)
            std::printf("  %-40s %9.1f ms   (former path: not run)\n", what, ours);
        else
            std::printf("  %-40s %9.1f ms   (former path: %9.1f ms, %6.1f x)\n", what, ours, old,
                        old / ours);
        // Some rows take long; flushing shows each one as soon as it is done.
        std::fflush(stdout);
    }

    void measure(int count)
    {
        std::printf("%d presets in 50 banks\n", count);
        std::string text = libraryText(identity, count, 1);
        auto writeOld = [&] {
            writeBytes(library, text);
            dateBack(library);
        };
        auto writeFresh = [&] { writeBytes(library, text); };
        std::unique_ptr<PresetStore> store;
        PresetList list;

        row("opening (load and sort)", least(5, writeOld, [&] { store = openStore(); }),
            least(5, writeOld, [&] { oldOpen(list); }));
        row("opening, the file changed a moment ago",
            least(5, writeFresh, [&] { store = openStore(); }),
            least(count > 1000 ? 1 : 3, writeFresh, [&] { oldOpen(list); }));

        int added = 0;
        // The counter runs on through all runs of both paths, so no added name is used twice.
        auto addName = [&] { return "Added " + std::to_string(++added); };
        // Each run loads the store anew, so every addition meets a library of the same size. That
        // load is timed as well, and loadOnly is taken off again for the row: 50 ms with a 30 ms
        // load counts as 20.
        double ours = least(5, writeOld, [&] {
            store = openStore();
            store->addCurrentSettings(addName().c_str(), "Bank 07", window);
            store->sort();
            store->save(window);
        });
        double loadOnly = least(5, writeOld, [&] { store = openStore(); });
        // Stays negative when the former save is skipped, which row prints as not run. That
        // happens for 5000 presets without --old-large.
        double old = -1;
        if (count <= 1000 || oldLarge) {
            old = least(1, writeOld, [&] {
                oldOpen(list);
                list.append(newPresetRecord(3, addName().c_str(), "Bank 07", "0", 60000));
                sortPresetList(list);
                oldFullSave(library.c_str(), identity.c_str(), list);
            });
            // Takes the former path's own load off, as loadOnly does for the present one.
            old -= least(3, writeOld, [&] { oldOpen(list); });
        }
        row("Add and save", ours - loadOnly, old);

        // The saves above changed the file, so the original text goes back before the menu is
        // measured.
        writeOld();
        store = openStore();
        row("preset menu shown",
            least(
                5, [] {},
                [&] {
                    store->reloadIfChanged();
                    showMenu(buildPresetMenu(*store), window);
                }),
            least(
                3, [] {}, [&] { showMenu(oldBuildMenu(store->presets), window); }));
        // Another seed and one preset more, so both the content and the length differ from what
        // the store has loaded. Writing it again before each run gives the file a new change time.
        std::string other = libraryText(identity, count + 1, 2);
        row("preset menu shown, another instance saved",
            least(
                5, [&] { writeBytes(library, other); },
                [&] {
                    store->reloadIfChanged();
                    showMenu(buildPresetMenu(*store), window);
                }),
            -1);

        std::string importFile = folder + "\\import.ini";
        // Seed 3 matches no preset of the library's seed 1, so the duplicate check finds nothing
        // to drop and every record is added.
        writeBytes(importFile, libraryText(identity, count, 3));
        dateBack(importFile);
        row("importing as many presets again",
            least(
                3,
                [&] {
                    // Both paths start each run from the original library; otherwise the second
                    // import would meet its own presets from the first.
                    writeOld();
                    store = openStore();
                },
                [&] { store->importFile(importFile.c_str(), window); }),
            least(
                count > 1000 ? 1 : 3,
                [&] {
                    writeOld();
                    oldOpen(list);
                },
                [&] { oldReadPresets(importFile.c_str(), list, true); }));
        DeleteFileA(importFile.c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    Bench bench;
    bench.oldLarge = argc > 1 && std::strcmp(argv[1], "--old-large") == 0;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The temporary path already ends in a backslash. The process id, here and in the registry
    // key, keeps two benches running at once apart.
    bench.folder = std::string(temp) + "zt-preset-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(bench.folder.c_str(), nullptr);
    bench.library = bench.folder + "\\ztReverbVST.ini";
    bench.identity =
        "SOFTWARE\\Classes\\CLSID\\{ZT-PRESET-BENCH-" + std::to_string(GetCurrentProcessId()) + "}";
    // Needs folder and identity, and has to come before the first openStore.
    bench.registerFolder();

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = editorStandIn;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PresetBenchEditor";
    RegisterClassA(&windowClass);
    bench.window =
        CreateWindowExA(0, "PresetBenchEditor", "preset bench", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(bench.window, SW_SHOW);

    for (int count : {200, 1000, 5000})
        bench.measure(count);

    DestroyWindow(bench.window);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, bench.identity.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, bench.identity.c_str());
    // RemoveDirectoryA takes only an empty folder, so the library and its lock file go first;
    // measure has already deleted the import file.
    for (const char* name : {"ztReverbVST.ini", "ztReverbVST.ini.lock"})
        DeleteFileA((bench.folder + "\\" + name).c_str());
    RemoveDirectoryA(bench.folder.c_str());
    return 0;
}
