// Loads the library of five registered under the identity on the command
// line, deletes "Old 2" and "Old 4" and saves, ending its own process
// abruptly at the checkpoint named on the command line, as a crash or a power
// loss would end it. Exit code 77: ended at the checkpoint; 0: saved whole.
#include "presets/preset_store.h"
#include "presets/save_checkpoints.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (argc != 4) {
        std::fprintf(stderr, "usage: preset_save_crasher identity step index\n");
        return 2;
    }
    killStep = std::atoi(argv[2]);
    killIndex = std::atoi(argv[3]);
    PresetStore store(GetModuleHandleA(nullptr), nullptr, "zt:Reverb");
    store.load(argv[1], "ztReverbVST.ini");
    if (store.presets.count != 5)
        return 3;
    releasePresetRecord(store.presets.removeAt(3));
    releasePresetRecord(store.presets.removeAt(1));
    setSaveCheckpointHook(killAtCheckpoint);
    return store.save() ? 0 : 1;
}
