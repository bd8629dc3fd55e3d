/*
 * Carries an instance's settings to a fixed byte record and back. Saving runs captureState and
 * then writeStateRecord; loading runs readStateRecord and then applyState. Writer and reader share
 * the offsets below, so a field moved there moves for both. Range checks belong to the reader,
 * because applyState hands the values to setValue, which stores them unlimited.
 */
#include "core/state_record.h"

#include "core/plugin_core.h"

#include <cstring>

namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'T', 'R', 'S'};
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kValuesAt = 8;
constexpr std::size_t kFlagsAt = kValuesAt + 4 * kNumParams;
constexpr std::size_t kNameAt = kFlagsAt + 4;
constexpr std::uint32_t kBypassFlag = 1u;
static_assert(kNameAt + ProgramName::kNameSize == kStateRecordSize, "the layout's size");

void putWord(std::uint8_t* at, std::uint32_t word)
{
    // Shifts give the same byte order on any machine: -35 is 0xFFFFFFDD and is stored as DD FF FF
    // FF.
    for (int byte = 0; byte < 4; ++byte)
        at[byte] = static_cast<std::uint8_t>(word >> (8 * byte));
}

std::uint32_t getWord(const std::uint8_t* at)
{
    std::uint32_t word = 0;
    for (int byte = 0; byte < 4; ++byte)
        word |= static_cast<std::uint32_t>(at[byte]) << (8 * byte);
    return word;
}

} // namespace

StateRecord captureState(const PluginCore& core)
{
    StateRecord record{};
    for (int id = 0; id < kNumParams; ++id)
        record.values[id] = core.value(id);
    record.bypassed = core.isBypassed();
    std::memcpy(record.programName, core.programName.text, sizeof record.programName);
    return record;
}

void applyState(const StateRecord& record, PluginCore& core)
{
    // The audio thread may update its coefficients partway through this loop; the dirty flag
    // raised by the last setValue makes a later update read the full set.
    for (int id = 0; id < kNumParams; ++id)
        core.setValue(id, record.values[id]);
    core.setBypassed(record.bypassed);
    core.programName.set(record.programName);
}

void writeStateRecord(const StateRecord& record, std::uint8_t (&bytes)[kStateRecordSize])
{
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, kMagic, sizeof kMagic);
    putWord(bytes + kVersionAt, kStateRecordVersion);
    for (int id = 0; id < kNumParams; ++id)
        putWord(bytes + kValuesAt + 4 * id, static_cast<std::uint32_t>(record.values[id]));
    putWord(bytes + kFlagsAt, record.bypassed ? kBypassFlag : 0u);
    // Only the name's characters: what follows its end stays 0, so that one
    // state always gives the same bytes.
    std::size_t length = 0;
    // Stopping at 23 characters leaves the last byte 0 from the memset, so readStateRecord finds a
    // terminator even after a full-length name.
    while (length < ProgramName::kNameSize - 1 && record.programName[length])
        ++length;
    std::memcpy(bytes + kNameAt, record.programName, length);
}

bool readStateRecord(const std::uint8_t* bytes, std::size_t size, StateRecord* record)
{
    // The null and size tests come first, which keeps every read at a fixed offset inside the
    // buffer.
    if (!bytes || size != kStateRecordSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0 ||
        getWord(bytes + kVersionAt) != kStateRecordVersion)
        return false;
    // Filled aside and copied out after the last check, so a refusal halfway through leaves the
    // caller's record untouched.
    StateRecord read{};
    for (int id = 0; id < kNumParams; ++id) {
        read.values[id] = static_cast<std::int32_t>(getWord(bytes + kValuesAt + 4 * id));
        // A value that clamping would change refuses the whole record instead of being quietly
        // adjusted.
        if (read.values[id] != clampToRange(id, read.values[id]))
            return false;
    }
    std::uint32_t flags = getWord(bytes + kFlagsAt);
    if ((flags & ~kBypassFlag) != 0)
        return false;
    read.bypassed = (flags & kBypassFlag) != 0;
    if (std::memchr(bytes + kNameAt, 0, ProgramName::kNameSize) == nullptr)
        return false;
    std::memcpy(read.programName, bytes + kNameAt, ProgramName::kNameSize);
    *record = read;
    return true;
}
