// The state record's bytes are the same in every build: a record written by
// the native, 32-bit or 64-bit build is this array, so each loads the
// others' states.
#include "core/state_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

StateRecord sampleRecord()
{
    StateRecord record{};
    // Each value a few steps above its lowest; the mutes on.
    for (int id = 0; id < kNumParams; ++id)
        record.values[id] = id < kMuteInput ? paramRow(id).minValue + id : 1;
    record.bypassed = true;
    std::strcpy(record.programName, "Hall");
    return record;
}

// clang-format off
const std::uint8_t kSampleBytes[kStateRecordSize] = {
    'Z', 'T', 'R', 'S', 1, 0, 0, 0,
    0x97, 0xFE, 0xFF, 0xFF, // Input -361, then LowCut 20 ...
    20, 0, 0, 0,   7, 0, 0, 0,   3, 0, 0, 0,   5, 0, 0, 0,
    5, 0, 0, 0,    8, 0, 0, 0,   32, 0, 0, 0,  9, 0, 0, 0,
    14, 0, 0, 0,   0xA1, 0xFE, 0xFF, 0xFF,     0xA2, 0xFE, 0xFF, 0xFF,
    0xA3, 0xFE, 0xFF, 0xFF,      13, 0, 0, 0,  1, 0, 0, 0,
    1, 0, 0, 0,    1, 0, 0, 0,   1, 0, 0, 0,   // the mutes
    1, 0, 0, 0,                                // bypassed
    'H', 'a', 'l', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

TEST(StateRecord, TheLayoutIsFixedAndLittleEndian)
{
    StateRecord record = sampleRecord();
    std::uint8_t bytes[kStateRecordSize];
    writeStateRecord(record, bytes);
    EXPECT_EQ(std::memcmp(bytes, kSampleBytes, sizeof bytes), 0);

    StateRecord read{};
    ASSERT_TRUE(readStateRecord(kSampleBytes, sizeof kSampleBytes, &read));
    EXPECT_EQ(std::memcmp(read.values, record.values, sizeof read.values), 0);
    EXPECT_TRUE(read.bypassed);
    EXPECT_STREQ(read.programName, "Hall");
}

TEST(StateRecord, ARefusedRecordLeavesTheTargetAsItWas)
{
    StateRecord target = sampleRecord();
    std::uint8_t bytes[kStateRecordSize];
    std::memcpy(bytes, kSampleBytes, sizeof bytes);
    bytes[8 + 4 * kDecay] = 201;
    StateRecord before = target;
    EXPECT_FALSE(readStateRecord(bytes, sizeof bytes, &target));
    EXPECT_EQ(std::memcmp(&before, &target, sizeof target), 0);
    EXPECT_FALSE(readStateRecord(nullptr, 0, &target));
}

} // namespace
