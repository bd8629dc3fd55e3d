// Saves three presets over a library of five and ends its own process
// abruptly at the checkpoint named on the command line, as a crash or a power
// loss would end it. Exit code 77: ended at the checkpoint; 0: saved whole.
#include "presets/preset_store.h"
#include "presets/save_checkpoints.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

int killStep = -1;
int killIndex = -1;

bool killAtCheckpoint(SaveStep step, int index)
{
    if (static_cast<int>(step) == killStep && index == killIndex)
        TerminateProcess(GetCurrentProcess(), 77);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: preset_save_crasher library identity step index\n");
        return 2;
    }
    killStep = std::atoi(argv[3]);
    killIndex = std::atoi(argv[4]);
    PresetStore store(GetModuleHandleA(nullptr), nullptr, "zt:Reverb");
    std::snprintf(store.identityText, sizeof store.identityText, "%s", argv[2]);
    std::snprintf(store.libraryPath, sizeof store.libraryPath, "%s", argv[1]);
    for (int n : {1, 3, 5}) {
        char name[16];
        std::snprintf(name, sizeof name, "Old %d", n);
        store.presets.append(newPresetRecord(3, name, "Old", "1,2,3", 3500 + n));
    }
    setSaveCheckpointHook(killAtCheckpoint);
    return store.save() ? 0 : 1;
}
