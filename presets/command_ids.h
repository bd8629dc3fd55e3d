// Command ids of the preset menu and the Preset Manager, and the range that
// preset ids are taken from. Preset ids serve directly as menu command ids, so
// they must never equal one of the fixed commands; every fixed id lives here so
// that the id assignment can skip them all.
#pragma once

#include <cstdint>

constexpr int kCmdUpdatePreset = 1503;   // the menu's and the Manager's Update
constexpr int kCmdMoveToRoot = 5000;     // Move Preset / to Root
constexpr int kCmdMoveToNewBank = 5001;  // Move Preset / to New Bank...
constexpr int kCmdPresetManager = 10500; // the menu's Manager item
constexpr int kCmdAddPreset = 10501;     // the menu's Add item

constexpr int kFixedCommandIds[] = {
    kCmdUpdatePreset, kCmdMoveToRoot, kCmdMoveToNewBank, 10500, 10501, 10502, 10503, 10504, 10505};

// The first preset gets kPresetIdFloor + 1 = 3501. Ids stay below 65536
// because menu command ids travel in 16 bits of WM_COMMAND.
constexpr std::int32_t kPresetIdFloor = 3500;
constexpr std::int32_t kPresetIdLimit = 65536;
constexpr std::int32_t kNoPresetId = -1;

constexpr bool isFixedCommandId(std::int32_t id)
{
    for (int fixed : kFixedCommandIds) {
        if (id == fixed)
            return true;
    }
    return false;
}

// The id that follows largestId, or kNoPresetId when the range is used up.
constexpr std::int32_t nextPresetId(std::int32_t largestId)
{
    std::int32_t id = (largestId < kPresetIdFloor ? kPresetIdFloor : largestId) + 1;
    while (id < kPresetIdLimit && isFixedCommandId(id))
        ++id;
    return id < kPresetIdLimit ? id : kNoPresetId;
}
