// What an installed plug-in finds, through the plug-in's own preset code run
// in a 32-bit or 64-bit process (each reads the registry view of its
// bitness): the library path, the number of presets it loads, and the help
// file. With --save it also changes the library as a user does in the
// Preset Manager and saves it whole: "Dark Hall" deleted, "Concert Hall"
// updated (Input -2.0 dB), a new preset "My Vocal" in bank "User".
#include "presets/install_location.h"
#include "presets/plugin_identity.h"
#include "presets/preset_store.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int indexOf(const PresetStore& store, const char* name, const char* bank)
{
    for (int i = 0; i < store.presets.count; ++i)
        if (!std::strcmp(store.presets.at(i)->name, name) &&
            !std::strcmp(store.presets.at(i)->bank, bank))
            return i;
    return -1;
}

bool changeAsAUser(PresetStore& store)
{
    int dark = indexOf(store, "Dark Hall", "Halls");
    int concert = indexOf(store, "Concert Hall", "Halls");
    if (dark < 0 || concert < 0)
        return false;
    releasePresetRecord(store.presets.removeAt(dark));
    concert = indexOf(store, "Concert Hall", "Halls");
    PresetRecord* old = store.presets.removeAt(concert);
    std::string data = old->data;
    data = "-20" + data.substr(data.find(','));
    PresetRecord* updated = newPresetRecord(3, old->name, old->bank, data.c_str(), old->id);
    releasePresetRecord(old);
    PresetRecord* mine =
        newPresetRecord(3, "My Vocal", "User",
                        "0,19,221,40,50,80,10,500,18,80,0,-60,-60,100,0,0,0,0", store.nextId());
    return updated && mine && store.presets.append(updated) && store.presets.append(mine) &&
           store.save();
}

} // namespace

int main(int argc, char** argv)
{
    PresetStore store(GetModuleHandleA(nullptr), nullptr, kPresetPluginName);
    store.load(kPluginIdentityText, kPresetLibraryFileName);
    std::printf("library %s\npresets %d\n", store.libraryPath, store.presets.count);

    char help[kMaxInstallPath + 1] = {};
    bool helpFound =
        locateInstallFile(kPluginIdentityText, "CorvaneztReverb.chm", help, sizeof help) &&
        GetFileAttributesA(help) != INVALID_FILE_ATTRIBUTES;
    std::printf("help %s\n", helpFound ? help : "(none)");

    if (argc > 1 && !std::strcmp(argv[1], "--save"))
        return changeAsAUser(store) ? 0 : 1;
    return 0;
}
