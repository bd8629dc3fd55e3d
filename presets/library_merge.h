// Saving when other instances of the plug-in share the library file: every
// save reads the file as it is now and puts this store's own changes since
// it last read or wrote the file onto it, so that what another instance
// saved meanwhile stays.
//
// Presets carry no identity in the file, so the merge tells them by their
// content. The base is what this store last read from the file or wrote to
// it, preset by preset under the ids of this store; comparing the store's
// presets with the base gives this store's changes (a preset whose id is
// new was added or imported, one whose id is gone was deleted, one whose
// content differs was renamed, moved or updated), and comparing the file
// with the base gives the other instances' changes. Conflicts never drop a
// preset:
// - changed here, deleted or changed there: this store's version is kept;
// - when the other instance changed that same preset (a preset of the same
//   bank and name as the base version is in the file, with other contents),
//   its version is kept too, with " (2)" appended to its name;
// - deleted here, changed there: the other instance's version is kept;
// - a bank deleted here keeps the presets the other instance added to it.
#pragma once

#include "presets/preset_list.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct PresetContent {
    std::int32_t version = 0;
    std::string name;
    std::string bank;
    std::string data;

    bool operator==(const PresetContent& other) const
    {
        return version == other.version && name == other.name && bank == other.bank &&
               data == other.data;
    }
    bool operator!=(const PresetContent& other) const { return !(*this == other); }
};

PresetContent contentOf(const PresetRecord& record);

// The library as the file held it when this store last read or wrote it.
struct LibraryBase {
    std::unordered_map<std::int32_t, PresetContent> byId;

    void clear() { byId.clear(); }
    // Each record of the list, under its id.
    void takeFrom(const PresetList& list);
    const PresetContent* find(std::int32_t id) const;
    std::int32_t largestId() const;
};

struct MergeResult {
    bool fileChanged = false; // the file held what the base did not
    int keptBoth = 0;         // presets both sides changed: the other's kept as "... (2)"
    int keptHere = 0;         // presets changed here that were gone from the file
    bool outOfIds = false;    // a preset of the file got no id and is missing from mine
};

// Puts the file's presets (theirs, with any ids) and this store's changes
// together. Afterwards mine holds the merged library, in library order when
// the file had changed and as it was otherwise, and base describes the file
// as theirs gave it, under the ids of mine.
MergeResult mergeLibrary(LibraryBase& base, PresetList& mine, const PresetList& theirs);
