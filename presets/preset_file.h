// The preset file format on a file's text held in memory: recognising a
// file, reading its preset sections, and the write steps of the full save and
// of the partial exports. Where the text comes from and how it reaches the
// disk is the business of library_file_io.h.
#pragma once

#include "presets/preset_list.h"
#include "presets/profile_document.h"

#include <cstdint>

enum class PresetFileKind {
    NoPresetData, // no file, or no "CLSID" in it
    OtherPlugin,  // a "CLSID" that is not our identity text
    Ours,
};

// Reads "CLSID" of section "Plug-in" (at most 99 characters) and compares it
// with identityText, A to Z folded.
PresetFileKind identifyPresetFile(const ProfileDocument& file, const char* identityText);

// Decides, while importing, about a preset equal to one already in the list
// (name, bank and Data text, A to Z folded).
class DuplicatePolicy {
public:
    virtual bool addAnyway(const PresetRecord& record) = 0;

protected:
    ~DuplicatePolicy() = default;
};

enum class ReadEnd {
    Complete,    // stopped at the first incomplete section
    OutOfMemory, // a record could not be allocated
    OutOfIds,    // no preset id was left for the next preset
};

struct PresetReading {
    ReadEnd end = ReadEnd::Complete;
    int sectionsRead = 0; // "Preset1" to "PresetN" were complete and taken in turn
};

// Reads "Preset1", "Preset2", ... into list, each with the next free id,
// until the first section that lacks a key. With a policy, a preset equal to
// one already in the list is added only when the policy says so.
PresetReading readPresetSections(const ProfileDocument& file, PresetList& list,
                                 DuplicatePolicy* duplicates);

// The preset sections a reading that took the first sectionsRead did not
// take: those named "PresetN" beyond them that hold any of the four keys.
int presetSectionsNotRead(const ProfileDocument& file, int sectionsRead);
// How many of those the change from before to after removes or overwrites.
int presetSectionsNotReadLost(const ProfileDocument& before, const ProfileDocument& after,
                              int sectionsRead);

// The largest id in the list, taken as at least the id floor.
std::int32_t largestPresetId(const PresetList& list);

struct PresetFileIdentity {
    const char* pluginName;
    const char* identityText;
};
// The full save: the old preset sections removed, "Plug-in" written, then
// the presets in list order as "Preset1" to "PresetN".
void writeFullSave(ProfileDocument& file, const PresetFileIdentity& identity,
                   const PresetList& list);
// One preset as "Preset1"; nothing is deleted first.
void writePresetExport(ProfileDocument& file, const PresetFileIdentity& identity,
                       const PresetRecord& record);
// Every preset whose bank equals bank (A to Z folded), in list order.
void writeBankExport(ProfileDocument& file, const PresetFileIdentity& identity,
                     const PresetList& list, const char* bank);
