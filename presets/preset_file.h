// The preset file format on a file's text held in memory: recognising a
// file, reading its preset sections, and the write steps of the full save and
// of the partial exports. Where the text comes from and how it reaches the
// disk is the business of library_file_io.h.
#pragma once

#include "presets/preset_list.h"
#include "presets/profile_document.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// take and that hold a value of any of the four keys: those beyond them (a
// gap or an incomplete section ends a reading), the other copies of a
// preset section's name (the reader finds the first only), and a section
// read but followed by a "[]" header with such a value (the system adds
// that header's keys to the section before it as soon as it writes the
// file). The full save removes every one of them.
int presetSectionsNotRead(const ProfileDocument& file, int sectionsRead);

// The position n of a section named as "Preset%d" names it (letters in any
// case), which a reading may ask for; 0 for any other name.
int presetSectionPosition(std::string_view name);

// The text written for a key's value so that the key reader, reading it
// with a buffer of readSize characters, gives value back: in quotes when the
// reader would otherwise drop its blanks at either end or a pair of quotes
// around it.
std::string presetKeyText(const char* value, std::size_t readSize);

// The largest id in the list, taken as at least the id floor.
std::int32_t largestPresetId(const PresetList& list);

struct PresetFileIdentity {
    const char* pluginName;
    const char* identityText;
};
// The full save: every preset section removed (those a reading takes, in
// turn, then every other one: see presetSectionsNotRead), "Plug-in"
// written, then the presets in list order as "Preset1" to "PresetN", so
// that reading the result gives the list.
void writeFullSave(ProfileDocument& file, const PresetFileIdentity& identity,
                   const PresetList& list);
// One preset as "Preset1"; nothing is deleted first.
void writePresetExport(ProfileDocument& file, const PresetFileIdentity& identity,
                       const PresetRecord& record);
// Every preset whose bank equals bank (A to Z folded), in list order.
void writeBankExport(ProfileDocument& file, const PresetFileIdentity& identity,
                     const PresetList& list, const char* bank);
