// The delay memory and its geometry: block sizes and layouts, the room-size
// scaling with its clearing rule, early-reflection positions and gains.
#include "engine/delay_network.h"
#include "engine/reverb_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Returning a vector lets one EXPECT_EQ compare a whole run of lines and print all of them on a
// mismatch.
std::vector<std::int32_t> lengthsOf(const DelayNetwork& network, int first, int count)
{
    std::vector<std::int32_t> lengths;
    for (int line = first; line < first + count; ++line)
        lengths.push_back(network.lines[line].length);
    return lengths;
}

std::vector<std::int32_t> values(const std::int32_t* table, int count)
{
    return std::vector<std::int32_t>(table, table + count);
}

// Each test owns one network. It may be allocated again for another rate, and whatever it holds at
// the end is freed here.
struct NetworkFixture : ::testing::Test {
    DelayNetwork network;
    ~NetworkFixture() override { freeDelayMemory(network); }
};

struct LayoutCase {
    float rate;
    std::vector<std::int32_t> lengths; // lines 0..11 at full scale
    std::int32_t predelayWords, earlyWords, totalWords;
};

TEST_F(NetworkFixture, FullScaleLayoutAt44100And48000)
{
    // The predelay holds 250 ms: 0.25 * 44100 = 11025 words. At that rate the twelve lines add up
    // to 49593, and 49593 + 11025 + 32768 = 93386.
    const LayoutCase cases[] = {
        {44100.0f,
         {313, 235, 835, 610, 1481, 9818, 3969, 8202, 2002, 9298, 5856, 6974},
         11025,
         32768,
         93386},
        {48000.0f,
         {340, 256, 909, 664, 1612, 10687, 4320, 8928, 2179, 10120, 6374, 7591},
         12000,
         32768,
         98748},
    };
    for (const LayoutCase& c : cases) {
        ASSERT_TRUE(allocateDelayMemory(network, c.rate));
        EXPECT_EQ(lengthsOf(network, 0, 12), c.lengths) << c.rate;
        EXPECT_EQ(network.lines[kPredelayLine].length, c.predelayWords);
        EXPECT_EQ(network.lines[kEarlyReflectionLine].length, c.earlyWords);
        EXPECT_EQ(network.memoryWords, c.totalWords);
        // Back to back in line order, every index at 0.
        const float* next = network.memory;
        // Each line must begin where the previous one ends. A line that ran past its words would
        // therefore write into its neighbour.
        for (const DelayLine& line : network.lines) {
            EXPECT_EQ(line.start, next);
            EXPECT_EQ(line.index, 0);
            next += line.length;
        }
        EXPECT_EQ(next, network.memory + network.memoryWords);
        // Output taps at full scale.
        EXPECT_EQ(network.tapLeft[1], 2974 * static_cast<std::int32_t>(c.rate) / 20000);
        // The division truncates: 621 * 44100 / 20000 = 1369.3 gives 1369.
        EXPECT_EQ(network.tapRight[6], 621 * static_cast<std::int32_t>(c.rate) / 20000);
    }
}

TEST_F(NetworkFixture, EarlyReflectionMemoryIsAPowerOfTwoPerRate)
{
    // The size goes up in doublings, not in step with the rate: 32000 and 48000 share 32768 words,
    // while 88200 already needs 65536.
    const std::pair<float, std::int32_t> cases[] = {
        {32000.0f, 32768}, {44100.0f, 32768},   {48000.0f, 32768},   {88200.0f, 65536},
        {96000.0f, 65536}, {192000.0f, 131072}, {384000.0f, 262144},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(allocateDelayMemory(network, c.first));
        EXPECT_EQ(network.lines[kEarlyReflectionLine].length, c.second) << c.first;
    }
}

TEST_F(NetworkFixture, MemoryIsFilledWithTheDenormalGuard)
{
    ASSERT_TRUE(allocateDelayMemory(network, 44100.0f));
    // Comparing bits demands the exact fill value in every word, predelay and early reflections
    // included. ASSERT stops at the first wrong word instead of reporting thousands.
    for (std::int32_t word = 0; word < network.memoryWords; ++word) {
        std::uint32_t bits;
        std::memcpy(&bits, &network.memory[word], sizeof bits);
        ASSERT_EQ(bits, 0x0DA24260u) << word;
    }
}

TEST_F(NetworkFixture, RoomSizeScalesLinesAndTaps)
{
    ASSERT_TRUE(allocateDelayMemory(network, 44100.0f));
    scaleGeometry(network, 44100, 100, 0);
    EXPECT_EQ(lengthsOf(network, 0, 12),
              (std::vector<std::int32_t>{313, 235, 835, 610, 1481, 9818, 3969, 8202, 2002, 9298,
                                         5856, 6974}));

    // The lengths fit a factor of (RoomSize + 15) / 115. For 50 that is 0.5652, which takes 9818
    // to 5549. The factor acts on the unrounded length: the last line gives 3942, where scaling
    // its truncated 6974 would give 3941.
    scaleGeometry(network, 44100, 50, 0);
    EXPECT_EQ(lengthsOf(network, 0, 12),
              (std::vector<std::int32_t>{176, 133, 472, 345, 837, 5549, 2243, 4636, 1131, 5255,
                                         3310, 3942}));
    EXPECT_EQ(values(network.tapLeft, 7),
              (std::vector<std::int32_t>{331, 3706, 2384, 3110, 2106, 233, 1951}));
    EXPECT_EQ(values(network.tapRight, 7),
              (std::vector<std::int32_t>{439, 4520, 2153, 3954, 2257, 417, 773}));

    // The smallest room still keeps 16 / 115 of the full length, so 9818 becomes 1365 and no line
    // collapses.
    scaleGeometry(network, 44100, 1, 0);
    EXPECT_EQ(lengthsOf(network, 0, 12), (std::vector<std::int32_t>{43, 32, 116, 84, 206, 1365, 552,
                                                                    1141, 278, 1293, 814, 970}));
}

TEST_F(NetworkFixture, EarlyReflectionPositionsAndGains)
{
    ASSERT_TRUE(allocateDelayMemory(network, 44100.0f));
    scaleGeometry(network, 44100, 100, 0);
    EXPECT_EQ(values(network.erTapLeft, 7),
              (std::vector<std::int32_t>{1653, 4356, 5676, 7309, 8817, 11205, 13593}));
    EXPECT_EQ(values(network.erTapRight, 8),
              (std::vector<std::int32_t>{1255, 2134, 4297, 5907, 7917, 8967, 11298, 13894}));
    // The reference is the earliest tap of both channels, here the first on the right. Gains fall
    // with distance from it: that tap gets the full 0.36, and the first on the left gets 0.5 *
    // 1255 / 1653 = 0.3796.
    EXPECT_EQ(network.erRef, 1255.0f);
    EXPECT_EQ(network.erGainRight[0], 0.36f);
    EXPECT_FLOAT_EQ(network.erGainLeft[0], 0.5f * 1255.0f / 1653.0f);
    EXPECT_FLOAT_EQ(network.erGainLeft[6], 0.5f * 1255.0f / 13593.0f);
    EXPECT_FLOAT_EQ(network.erGainRight[7], 0.36f * 1255.0f / 13894.0f);
}

TEST_F(NetworkFixture, PredelayZeroIsOneSampleAndItsIndexIsReducedNotReset)
{
    ASSERT_TRUE(allocateDelayMemory(network, 48000.0f));
    scaleGeometry(network, 48000, 50, 250);
    EXPECT_EQ(network.lines[kPredelayLine].length, 12000);
    // Indexes are placed by hand so that the shorter lengths below leave them out of range. 7005
    // in a line of 4800 words must become 2205.
    network.lines[kPredelayLine].index = 7005;
    network.lines[kTankDelayA1].index = 6000;
    scaleGeometry(network, 48000, 50, 100);
    EXPECT_EQ(network.lines[kPredelayLine].length, 4800);
    EXPECT_EQ(network.lines[kPredelayLine].index, 7005 % 4800);
    scaleGeometry(network, 48000, 1, 0);
    // A length of 0 would leave no word to read and make the modulo a division by zero. One word
    // is the minimum, and its only valid index is 0.
    EXPECT_EQ(network.lines[kPredelayLine].length, 1);
    EXPECT_EQ(network.lines[kPredelayLine].index, 0);
    EXPECT_EQ(network.lines[kTankDelayA1].index, 6000 % network.lines[kTankDelayA1].length);
}

TEST_F(NetworkFixture, ARoomSizeChangeClearsTheTankButNotThePredelay)
{
    ASSERT_TRUE(allocateDelayMemory(network, 44100.0f));
    EXPECT_EQ(network.lastRoomSize, 0);
    // Reads the first word of a line, which is either the fill value or 0 once the line has been
    // cleared.
    auto word = [&](int line) { return network.lines[line].start[0]; };

    // The first scaling always clears: lastRoomSize starts at 0.
    scaleGeometry(network, 44100, 50, 10);
    for (int line = 0; line < kNumNetworkLines; ++line)
        EXPECT_EQ(word(line), 0.0f) << line;
    EXPECT_EQ(word(kEarlyReflectionLine), 0.0f);
    // The early-reflection line does not shrink with the room, so it is cleared through to its
    // last word, 32767.
    EXPECT_EQ(network.lines[kEarlyReflectionLine].start[32767], 0.0f);
    EXPECT_EQ(word(kPredelayLine), kFillValue);

    // The same RoomSize clears nothing.
    fillDelayMemory(network);
    scaleGeometry(network, 44100, 50, 20);
    EXPECT_EQ(word(kTankDelayB2), kFillValue);
    EXPECT_EQ(word(kEarlyReflectionLine), kFillValue);

    // Another RoomSize clears the tank lines over their new length, never
    // the predelay.
    scaleGeometry(network, 44100, 49, 20);
    for (int line = 0; line < kNumNetworkLines; ++line) {
        const DelayLine& delay = network.lines[line];
        // The last word of the new length is the one a clearing loop that stops too early would
        // miss.
        EXPECT_EQ(delay.start[delay.length - 1], 0.0f) << line;
    }
    EXPECT_EQ(network.lines[kEarlyReflectionLine].start[12345], 0.0f);
    EXPECT_EQ(word(kPredelayLine), kFillValue);
    // The new size is remembered, so a second call with 49 would count as unchanged and keep the
    // tail.
    EXPECT_EQ(network.lastRoomSize, 49);
}

TEST_F(NetworkFixture, EveryRateFrom8kTo384kHasTapsInsideItsLines)
{
    for (float rate : {8000.0f, 11025.0f, 22050.0f, 44100.0f, 176400.0f, 352800.0f, 384000.0f}) {
        ASSERT_TRUE(allocateDelayMemory(network, rate));
        std::int32_t srInt = static_cast<std::int32_t>(rate);
        for (std::int32_t room : {1, 50, 100}) {
            // 250 is the longest predelay, so together with room 100 every line is at its greatest
            // length.
            scaleGeometry(network, srInt, room, 250);
            for (int tap = 0; tap < kNumOutputTaps; ++tap) {
                // An output tap may equal the length of its line, whereas the early-reflection
                // taps below must stay strictly inside theirs.
                EXPECT_LE(network.tapLeft[tap], network.lines[outTapsLeft[tap].line].length);
                EXPECT_LE(network.tapRight[tap], network.lines[outTapsRight[tap].line].length);
            }
            for (const DelayLine& line : network.lines)
                EXPECT_LE(line.length, line.slot);
            EXPECT_GT(network.erTapRight[0], 0) << rate;
            EXPECT_LT(network.erTapRight[7], network.lines[kEarlyReflectionLine].length);
        }
    }
    // 64-bit products: at 384 kHz the reference length times the rate no
    // longer fits 32 bits for the early reflections.
    scaleGeometry(network, 384000, 100, 0);
    // The loop ended at 384 kHz, so the memory already fits this rate. 9263 * 384000 = 3556992000
    // is beyond the signed 32-bit limit of 2147483647. The test multiplies in double and expects
    // 120986.
    EXPECT_EQ(network.erTapRight[7], static_cast<std::int32_t>(9263.0 * 384000 / 29400));
}

TEST_F(NetworkFixture, TinyRatesStillGiveEveryLineAWord)
{
    // At 1 Hz each delay is a fraction of a sample for the tank lines and would truncate to 0
    // words, so the allocation has to round up to one.
    ASSERT_TRUE(allocateDelayMemory(network, 1.0f));
    for (const DelayLine& line : network.lines)
        EXPECT_GE(line.slot, 1);
    scaleGeometry(network, 1, 1, 250);
    // Even the smallest room cannot go below the single word, so length and slot stay equal.
    for (const DelayLine& line : network.lines)
        EXPECT_EQ(line.length, line.slot);
}

TEST_F(NetworkFixture, RatesBeyondReachAreRefusedAndTheBlockKept)
{
    // 1536000 itself is accepted and 1536001 refused, so the limit is inclusive. Both are whole
    // numbers a float holds exactly.
    ASSERT_TRUE(allocateDelayMemory(network, 1536000.0f));
    ASSERT_TRUE(allocateDelayMemory(network, 44100.0f));
    float* block = network.memory;
    // 3.0e9 does not even fit a signed 32-bit integer, so the range has to be checked before the
    // rate is converted. A refusal must leave both the pointer and the word count of the 44100 Hz
    // block as they were.
    for (float rate : {0.0f, -48000.0f, 1536001.0f, 4.0e8f, 3.0e9f}) {
        EXPECT_FALSE(allocateDelayMemory(network, rate)) << rate;
        EXPECT_EQ(network.memory, block);
        EXPECT_EQ(network.memoryWords, 93386);
    }
}

} // namespace
