// Prints how long opening a library of 5 000 presets in 50 banks takes (load
// and sort, as at every opening of the editor), and full saves of 500 presets
// and, with --large-save, of all 5 000. A figure to read, not a limit to
// pass; tools/preset_bench sets every figure beside the former path.
#include "presets/preset_store.h"

#include "preset_test_support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

double secondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

void setLastWriteTime(const std::string& path, bool longAgo)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME now;
    GetSystemTime(&now);
    if (longAgo)
        now.wYear = static_cast<WORD>(now.wYear - 1);
    FILETIME time;
    SystemTimeToFileTime(&now, &time);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

double timeLoad(const char* identity)
{
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    PresetStore store(GetModuleHandleA(nullptr), nullptr, "zt:Reverb");
    store.load(identity, "ztReverbVST.ini");
    double seconds = secondsSince(start);
    return store.presets.count == 5000 ? seconds : -1.0;
}

std::string libraryText(const char* identity, int count)
{
    std::string library = pluginSection(identity);
    char section[200];
    for (int n = 1; n <= count; ++n) {
        std::snprintf(section, sizeof section,
                      "[Preset%d]\r\nVersion=3\r\nName=Preset %04d\r\nBank=Bank %02d\r\n"
                      "Data=0,20,200,10,50,80,12,5,25,60,0,-60,-120,100,0,0,0,0\r\n",
                      n, (n * 7919) % count, n % 50);
        library += section;
    }
    return library;
}

} // namespace

int main(int argc, char** argv)
{
    TempFolder folder;
    TestRegistration registration;
    registration.setPluginPath(folder.path());
    writeFileBytes(folder.file("ztReverbVST.ini"), libraryText(registration.identity(), 5000));

    // A library is normally old when the editor opens, and the first figure
    // is that case; the second is a file written a moment ago (by another
    // instance's save). Loads are repeated, as other work on the machine makes single figures
    // wander by a fifth or more; the least is the cost of the load itself.
    std::string libraryPath = folder.file("ztReverbVST.ini");
    setLastWriteTime(libraryPath, true);
    std::vector<double> loads;
    for (int load = 0; load < 7; ++load)
        loads.push_back(timeLoad(registration.identity()));
    std::sort(loads.begin(), loads.end());
    double loadSeconds = loads.front();
    setLastWriteTime(libraryPath, false);
    double freshSeconds = timeLoad(registration.identity());
    std::printf("load and sort of 5000 presets in 50 banks: %.1f ms least, %.1f ms median of %d "
                "(a file written just now: %.1f ms)\n",
                loadSeconds * 1000.0, loads[loads.size() / 2] * 1000.0,
                static_cast<int>(loads.size()), freshSeconds * 1000.0);
    std::fflush(stdout);

    // The large save ran for minutes when every key was a private-profile
    // write; it still runs only when asked for.
    bool largeSave = argc > 1 && std::string(argv[1]) == "--large-save";
    bool saved = true;
    for (int count : {500, 5000}) {
        if (count > 500 && !largeSave)
            break;
        writeFileBytes(libraryPath, libraryText(registration.identity(), count));
        setLastWriteTime(libraryPath, true);
        PresetStore store(GetModuleHandleA(nullptr), nullptr, "zt:Reverb");
        store.load(registration.identity(), "ztReverbVST.ini");
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        saved = store.save() && saved;
        std::printf("full save of a library of %d presets: %.1f ms\n", store.presets.count,
                    secondsSince(start) * 1000.0);
        std::fflush(stdout);
    }
    return loadSeconds > 0 && saved ? 0 : 1;
}
