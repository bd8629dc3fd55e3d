// The preset file format on top of the system's private-profile functions:
// recognising a file, reading its preset sections, and the write steps of the
// full save and of the partial exports. These work on a given path; where the
// library is and how a save is made safe is the business of the store and of
// safe_file_rewrite.h.
#pragma once

#include "presets/preset_list.h"

#include <windows.h>

#include <cstdint>

enum class PresetFileKind {
    NoPresetData, // no file, or no "CLSID" in it
    OtherPlugin,  // a "CLSID" that is not our identity text
    Ours,
};

// Reads "CLSID" of section "Plug-in" (at most 99 characters) and compares it
// with identityText, A to Z folded.
PresetFileKind identifyPresetFile(const char* path, const char* identityText);

// The duplicate question asked while importing: owned by owner, titled with
// caption, naming the plug-in.
struct DuplicateQuestion {
    HWND owner;
    const char* caption;
    const char* pluginName;
};

enum class ReadEnd {
    Complete,    // stopped at the first incomplete section
    OutOfMemory, // a record could not be allocated
    OutOfIds,    // no preset id was left for the next preset
};

// Reads "Preset1", "Preset2", ... into list, each with the next free id,
// until the first section that lacks a key. With a question, a preset equal
// to one already in the list is added only when the user answers Yes.
ReadEnd readPresetSections(const char* path, PresetList& list, const DuplicateQuestion* question);

// The largest id in the list, taken as at least the id floor.
std::int32_t largestPresetId(const PresetList& list);

// The write steps. Each returns false at the first write that fails.
struct PresetFileIdentity {
    const char* pluginName;
    const char* identityText;
};
bool writeFullSaveSteps(const char* path, const PresetFileIdentity& identity,
                        const PresetList& list);
#ifdef ZT_PRESET_TEST_HOOKS
// Off: every key written by its own call, as the format describes the steps.
void setWholeSectionWrites(bool enabled);
#endif
// One preset as "Preset1"; nothing is deleted first.
bool writePresetExportSteps(const char* path, const PresetFileIdentity& identity,
                            const PresetRecord& record);
// Every preset whose bank equals bank (A to Z folded), in list order.
bool writeBankExportSteps(const char* path, const PresetFileIdentity& identity,
                          const PresetList& list, const char* bank);
