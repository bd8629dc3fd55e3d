/*
 * Merges a freshly read library file with this store's presets by comparing both with a common
 * base. Base entries are first paired with equal presets in the file; base entries left over were
 * deleted or changed there, and file presets left over are new or changed there. The store's list
 * is then filtered in place, the file's leftovers are appended under new ids, and the base is
 * replaced by the file's contents under the ids of the merged list. Differences that remain
 * between list and base are this store's unsaved changes.
 */
#include "presets/library_merge.h"

#include "presets/command_ids.h"
#include "presets/preset_file.h"
#include "presets/preset_order.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace {

// Covers the same four fields as PresetContent's equality, so equal contents land in one bucket. A
// field added to one must be added to the other.
struct ContentHash {
    std::size_t operator()(const PresetContent& content) const
    {
        std::hash<std::string> text;
        std::size_t hash = std::hash<std::int32_t>()(content.version);
        for (const std::string* part : {&content.name, &content.bank, &content.data})
            hash = hash * 1000003u ^ text(*part);
        return hash;
    }
};

constexpr const char kBothChangedSuffix[] = " (2)";

// The other instance's version of a preset both changed, told apart by its
// name.
void markAsTheOtherVersion(PresetRecord& record)
{
    std::string name = record.name;
    // Room for the terminator and the 4 characters of the suffix. A long name is cut first, so the
    // suffix itself is not lost.
    std::size_t room = kPresetTextSize - 1 - (sizeof kBothChangedSuffix - 1);
    if (name.size() > room)
        name.resize(room);
    name += kBothChangedSuffix;
    setPresetText(record.name, name.c_str());
}

} // namespace

PresetContent contentOf(const PresetRecord& record)
{
    // Null data counts as empty, so a record without data equals one with an empty string.
    return {record.version, record.name, record.bank, record.data ? record.data : ""};
}

void LibraryBase::takeFrom(const PresetList& list)
{
    byId.clear();
    byId.reserve(static_cast<std::size_t>(list.count));
    for (int i = 0; i < list.count; ++i)
        byId[list.at(i)->id] = contentOf(*list.at(i));
}

const PresetContent* LibraryBase::find(std::int32_t id) const
{
    auto found = byId.find(id);
    return found == byId.end() ? nullptr : &found->second;
}

std::int32_t LibraryBase::largestId() const
{
    // Starting at the floor gives an empty base a usable value from which to derive the next id.
    std::int32_t largest = kPresetIdFloor;
    for (const auto& entry : byId)
        largest = std::max(largest, entry.first);
    return largest;
}

MergeResult mergeLibrary(LibraryBase& base, PresetList& mine, const PresetList& theirs)
{
    MergeResult result;
    std::vector<PresetContent> theirContents;
    theirContents.reserve(static_cast<std::size_t>(theirs.count));
    // Indexes are listed per content because the file may hold identical presets; each can be
    // claimed once.
    std::unordered_map<PresetContent, std::vector<int>, ContentHash> unclaimed;
    for (int i = 0; i < theirs.count; ++i) {
        theirContents.push_back(contentOf(*theirs.at(i)));
        unclaimed[theirContents.back()].push_back(i);
    }
    // Each preset of the base still in the file claims one equal preset there.
    std::vector<std::int32_t> claimedBy(static_cast<std::size_t>(theirs.count), kNoPresetId);
    std::unordered_set<std::int32_t> goneThere;
    for (const auto& [id, content] : base.byId) {
        auto equal = unclaimed.find(content);
        if (equal == unclaimed.end() || equal->second.empty()) {
            goneThere.insert(id);
            continue;
        }
        // Of equal presets it does not matter which is claimed. With two copies in the base and
        // one in the file, one base id claims it and the other counts as gone.
        claimedBy[static_cast<std::size_t>(equal->second.back())] = id;
        equal->second.pop_back();
    }
    // Changed means a base preset is missing from the file or a file preset is unclaimed. A mere
    // change of order does not count, and list and base then stay untouched.
    result.fileChanged =
        !goneThere.empty() || std::any_of(claimedBy.begin(), claimedBy.end(),
                                          [](std::int32_t id) { return id == kNoPresetId; });
    if (!result.fileChanged)
        return result;

    // The other side's new and changed presets, by bank and name, for the
    // presets both sides changed.
    std::vector<bool> markedOther(static_cast<std::size_t>(theirs.count), false);
    std::vector<bool> sameAsMine(static_cast<std::size_t>(theirs.count), false);
    std::unordered_map<std::string, std::vector<int>> newThereByName;
    // Upper-case ASCII is folded to lower case, and a zero byte ends each part, so bank "ab" with
    // name "c" differs from bank "a" with name "bc".
    auto nameKey = [](const std::string& bank, const std::string& name) {
        std::string key;
        for (const std::string* part : {&bank, &name}) {
            for (char c : *part)
                key += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
            key += '\0';
        }
        return key;
    };
    for (int i = 0; i < theirs.count; ++i) {
        if (claimedBy[static_cast<std::size_t>(i)] == kNoPresetId)
            newThereByName[nameKey(theirContents[static_cast<std::size_t>(i)].bank,
                                   theirContents[static_cast<std::size_t>(i)].name)]
                .push_back(i);
    }

    // Mine, less the presets the other side deleted or changed that this
    // store left as they were, and less those this store deleted.
    LibraryBase merged;
    int kept = 0;
    for (int index = 0; index < mine.count; ++index) {
        PresetRecord* record = mine.at(index);
        // A record without a base entry was added here. It is kept and stays out of the new base,
        // so it still counts as unsaved.
        const PresetContent* was = base.find(record->id);
        bool keep = true;
        if (was) {
            PresetContent now = contentOf(*record);
            bool gone = goneThere.count(record->id) != 0;
            if (now == *was) {
                keep = !gone;
            } else if (gone) {
                ++result.keptHere;
                // Looked up under the old bank and name, because the other side's edit can be
                // recognized only if it kept them; a rename there comes in as a new preset.
                auto sameName = newThereByName.find(nameKey(was->bank, was->name));
                if (sameName != newThereByName.end()) {
                    for (int other : sameName->second) {
                        std::size_t slot = static_cast<std::size_t>(other);
                        if (markedOther[slot] || sameAsMine[slot])
                            continue;
                        if (theirContents[slot] == now) {
                            sameAsMine[slot] = true; // both made the same change
                            // The file already holds this version, so it enters the base under
                            // this record's id and no second copy is added.
                            merged.byId[record->id] = theirContents[slot];
                        } else {
                            markedOther[slot] = true;
                            ++result.keptBoth;
                        }
                        break;
                    }
                }
            }
        }
        if (!keep) {
            releasePresetRecord(record);
            continue;
        }
        // Compacts in place: kept never passes index, so no unread pointer is overwritten.
        mine.items[kept++] = record;
    }
    mine.count = kept;

    // The other side's new and changed presets join with ids of their own.
    std::int32_t nextId = nextPresetId(std::max(largestPresetId(mine), base.largestId()));
    for (int i = 0; i < theirs.count; ++i) {
        std::size_t slot = static_cast<std::size_t>(i);
        std::int32_t claimant = claimedBy[slot];
        if (claimant != kNoPresetId) {
            // Entered even when this store deleted or changed the preset, so the next comparison
            // still finds that change.
            merged.byId[claimant] = theirContents[slot];
            continue;
        }
        if (sameAsMine[slot])
            continue;
        if (nextId == kNoPresetId) {
            result.outOfIds = true;
            continue;
        }
        PresetRecord* copy = copyPresetRecord(*theirs.at(i));
        if (!copy || !mine.append(copy)) {
            releasePresetRecord(copy);
            result.outOfIds = true;
            continue;
        }
        copy->id = nextId;
        if (markedOther[slot])
            markAsTheOtherVersion(*copy);
        // The base takes the file's own name, without " (2)", so the new name counts as a change
        // still to be saved.
        merged.byId[nextId] = theirContents[slot];
        nextId = nextPresetId(nextId);
    }
    sortPresetList(mine);
    base.byId.swap(merged.byId);
    return result;
}
