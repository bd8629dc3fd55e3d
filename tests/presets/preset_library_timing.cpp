// Prints how long opening a library of 5 000 presets in 50 banks takes (load
// and sort, as at every opening of the editor), and a full save of it. A
// figure to read, not a limit to pass.
#include "presets/preset_store.h"

#include "preset_test_support.h"

#include <windows.h>

#include <cstdio>
#include <string>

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

} // namespace

int main()
{
    TempFolder folder;
    TestRegistration registration;
    registration.setPluginPath(folder.path());
    std::string library = pluginSection(registration.identity());
    char section[200];
    for (int n = 1; n <= 5000; ++n) {
        std::snprintf(section, sizeof section,
                      "[Preset%d]\r\nVersion=3\r\nName=Preset %04d\r\nBank=Bank %02d\r\n"
                      "Data=0,20,200,10,50,80,12,5,25,60,0,-60,-120,100,0,0,0,0\r\n",
                      n, (n * 7919) % 5000, n % 50);
        library += section;
    }
    writeFileBytes(folder.file("ztReverbVST.ini"), library);

    // Wine reads a profile file anew at every call while its last change is
    // under about two seconds old; a library is normally older than that
    // when the editor opens, and the first figure is that case.
    std::string libraryPath = folder.file("ztReverbVST.ini");
    setLastWriteTime(libraryPath, true);
    double loadSeconds = timeLoad(registration.identity());
    setLastWriteTime(libraryPath, false);
    double freshSeconds = timeLoad(registration.identity());
    std::printf("load and sort of 5000 presets in 50 banks: %.1f ms (a file written just now: "
                "%.1f ms)\n",
                loadSeconds * 1000.0, freshSeconds * 1000.0);

    PresetStore store(GetModuleHandleA(nullptr), nullptr, "zt:Reverb");
    store.load(registration.identity(), "ztReverbVST.ini");
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    bool saved = store.save();
    std::printf("full save of %d presets: %.1f ms (%s)\n", store.presets.count,
                secondsSince(start) * 1000.0, saved ? "saved" : "failed");
    return store.presets.count == 5000 && saved ? 0 : 1;
}
