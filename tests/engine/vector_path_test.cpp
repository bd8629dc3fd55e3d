// The vector path against the scalar reference loop: two plug-ins fed the
// same blocks, one forced onto the scalar loop, must agree bit for bit in
// every output sample and, after the stream, in every word of delay memory,
// every index and every filter state.
#include "engine/network_run.h"
#include "engine/reverb_engine.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

using namespace engine_test;

// Two instances run the same noise in lockstep, one on the vector path and one held on the scalar
// reference, and are compared by bit pattern, so a difference in rounding or in the sign of a zero
// fails. The first test drives whole plug-ins at real sample rates and changes parameters
// mid-stream. The second calls runNetwork directly on a hand-built network of very short lines.
// The third pushes that network just beyond what frameGroupsFit accepts and checks only its
// answer. Outputs are compared after each block or run; indexes, memory and filter states wait for
// the end of the stream.
struct Geometry {
    float rate;
    std::int32_t roomSize;
    std::int32_t predelayMs;
    bool vectorFits; // whether the vector path takes this geometry at all
};

// Block sizes in the order a stream uses them: multiples of four and not,
// down to a single frame and beyond one run of the engine.
const int kBlockSizes[] = {64, 1, 7, 100, 256, 3, 512, 333, 4, 2, 129, 1000, 5, 63};

// Both plug-ins of a pair need the same call before their first block: a setting that differed
// would show up as a mismatch and be taken for a fault of the path.
void setUp(Plugin& p, const Geometry& geometry, bool lowCut, bool early)
{
    p.set(kRoomSize, geometry.roomSize);
    p.set(kPredelay, geometry.predelayMs);
    // A false flag is expressed as a value, 19 here and -361 for the reflections, so both states
    // go through the ordinary parameter handling.
    p.set(kLowCut, lowCut ? 120 : 19);
    p.set(kER, early ? -20 : -361);
    p.set(kWidth, 140);
}

// Processes one block through both plug-ins and compares the outputs.
void processBoth(Plugin& vector, Plugin& scalar, const Stereo& input, int start, int count,
                 bool accumulate)
{
    // The outputs start at 0.125 and not at zero, so adding to the buffer and overwriting it give
    // different results. A path that mixed up the two calls would be off by 0.125.
    Stereo in(count), outVector(count, 0.125f), outScalar(count, 0.125f);
    std::copy_n(input.left.begin() + start, count, in.left.begin());
    std::copy_n(input.right.begin() + start, count, in.right.begin());
    if (accumulate) {
        vector.plugin.process(in.channels, outVector.channels, count);
        scalar.plugin.process(in.channels, outScalar.channels, count);
    } else {
        vector.plugin.processReplacing(in.channels, outVector.channels, count);
        scalar.plugin.processReplacing(in.channels, outScalar.channels, count);
    }
    // A fatal assertion leaves only this function, so the caller has to ask HasFatalFailure before
    // it goes on. The number printed is the frame's position in the whole stream, not in the
    // block.
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(bitsOf(outVector.left[i]), bitsOf(outScalar.left[i])) << start + i;
        ASSERT_EQ(bitsOf(outVector.right[i]), bitsOf(outScalar.right[i])) << start + i;
    }
}

// Finds differences that were written into the delay memory or a filter but had not yet reached an
// output when the stream ended.
void expectSameState(Plugin& vectorPlugin, Plugin& scalarPlugin)
{
    ReverbEngine& vector = vectorPlugin.engine();
    ReverbEngine& scalar = scalarPlugin.engine();
    const DelayNetwork& a = vector.delayNetwork();
    const DelayNetwork& b = scalar.delayNetwork();
    // This has to hold before the memory is compared, because the memcmp below reads a's word
    // count from both blocks.
    ASSERT_EQ(a.memoryWords, b.memoryWords);
    for (int line = 0; line < kNumLines; ++line)
        EXPECT_EQ(a.lines[line].index, b.lines[line].index) << line;
    EXPECT_EQ(0, std::memcmp(a.memory, b.memory, sizeof(float) * a.memoryWords));
    // Comparing the whole struct as bytes covers a filter state added later without a change here.
    EXPECT_EQ(0, std::memcmp(&vector.filterStates(), &scalar.filterStates(), sizeof(FilterStates)));
    for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot) {
        EXPECT_EQ(bitsOf(vectorPlugin.plugin.meters.peakLevels[slot].load()),
                  bitsOf(scalarPlugin.plugin.meters.peakLevels[slot].load()));
        EXPECT_EQ(vectorPlugin.plugin.meters.clipCounters[slot].load(),
                  scalarPlugin.plugin.meters.clipCounters[slot].load());
    }
}

// Eight geometries under eight choices make 64 streams, each with a fresh pair of plug-ins, so no
// tail or index carries over from one to the next.
TEST(VectorPath, GivesTheScalarLoopsBitsForEveryChoiceBlockSizeAndGeometry)
{
    // The 3000 Hz row is the one expected not to fit the vector path. Its outputs and final state
    // must still agree.
    const Geometry geometries[] = {
        {44100.0f, 50, 0, true},   {48000.0f, 100, 37, true}, {96000.0f, 1, 0, true},
        {22050.0f, 75, 250, true}, {8000.0f, 1, 0, true},     {8000.0f, 100, 3, true},
        {3000.0f, 1, 0, false},    {192000.0f, 20, 1, true},
    };
    for (const Geometry& geometry : geometries) {
        // Long enough for every line and tap to wrap several times.
        const int frames = static_cast<int>(geometry.rate) + 4000;
        // The noise is made once for each geometry and shared by its eight choices. At 8000 Hz it
        // has 12000 frames, one and a half seconds.
        Stereo input = noise(frames, 17, 0.9f);
        for (int choice = 0; choice < 8; ++choice) {
            // The three low bits of choice are the three switches: choice 5 is binary 101, so low
            // cut and accumulation are on and the reflections are off.
            const bool lowCut = choice & 1, early = choice & 2, accumulate = choice & 4;
            SCOPED_TRACE(::testing::Message()
                         << geometry.rate << " Hz, room " << geometry.roomSize << ", predelay "
                         << geometry.predelayMs << (lowCut ? ", low cut" : "")
                         << (early ? ", reflections" : "")
                         << (accumulate ? ", process" : ", processReplacing"));
            Plugin vector(geometry.rate), scalar(geometry.rate);
            // This must come before the first block. Any block run earlier would not be held to
            // the reference loop.
            scalar.engine().setFramePath(FramePath::kScalarReference);
            for (Plugin* p : {&vector, &scalar})
                setUp(*p, geometry, lowCut, early);

            int done = 0;
            for (int block = 0; done < frames; ++block) {
                // The table of 14 sizes repeats every 2479 frames, and the last block is cut to
                // what is left. Blocks start at 0, 64, 65, 72 and so on, so they begin at many
                // different offsets within a group of four.
                int count = std::min(kBlockSizes[block % std::size(kBlockSizes)], frames - done);
                processBoth(vector, scalar, input, done, count, accumulate);
                if (::testing::Test::HasFatalFailure())
                    return;
                done += count;
                if (block == 0) {
                    // Read after the first block, when the settings from setUp have been through a
                    // process call, and before the room changes below.
                    EXPECT_EQ(vector.engine().delayNetwork().fitsFrameGroups, geometry.vectorFits);
                }
                // By the end of block 20 a stream has run 3422 frames. The shortest one, 7000
                // frames at 3000 Hz, therefore also gets the change and plays on after it.
                if (block == 20) { // a change of room and decay with a tail in the tank
                    for (Plugin* p : {&vector, &scalar}) {
                        // The new room differs from the old one in each geometry: 75 and 100
                        // become 30, while 50 and 1 become 90. Both plug-ins change between the
                        // same two blocks.
                        p->set(kRoomSize, geometry.roomSize > 50 ? 30 : 90);
                        p->set(kDecay, 60);
                    }
                }
            }
            expectSameState(vector, scalar);
        }
    }
}

// ---- the edges of the geometry the vector path takes

// A network at 48 kHz cut down to the shortest lines the vector path takes
// (lines of 4 words and a few more, line 7 of 5, a one-word predelay, a
// 16-word reflection memory), its taps at the nearest and farthest words it
// takes (1 and length - 3, reflections at 0 and 4), and its memory full of
// noise: every group crosses some line's end.
struct EdgeNetwork {
    DelayNetwork network;
    EdgeNetwork()
    {
        // The memory is laid out for 48 kHz first and the lines are shortened afterwards, so the
        // lengths below stay within what was allocated.
        allocateDelayMemory(network, 48000.0f);
        const std::int32_t lengths[kNumNetworkLines] = {4, 5, 6, 7, 4, 9, 6, 5, 7, 4, 13, 8};
        for (int line = 0; line < kNumNetworkLines; ++line) {
            network.lines[line].length = lengths[line];
            network.lines[line].index = line % lengths[line];
        }
        network.lines[kPredelayLine].length = 1;
        network.lines[kPredelayLine].index = 0;
        network.lines[kEarlyReflectionLine].length = 16;
        network.lines[kEarlyReflectionLine].index = 5;
        for (int tap = 0; tap < kNumOutputTaps; ++tap) {
            std::int32_t left = network.lines[outTapsLeft[tap].line].length;
            std::int32_t right = network.lines[outTapsRight[tap].line].length;
            // Even taps sit at 1 and odd ones at length - 3, the two ends of the range.
            network.tapLeft[tap] = tap % 2 ? left - 3 : 1;
            // Stays within 1 to length - 3: on a line of 7 words tap 5 gives 1 + 5 % 4 = 2, and
            // tap 3 gives 4. The lines must have at least 4 words here, as a length of 3 would
            // make this a remainder by zero.
            network.tapRight[tap] = tap % 3 ? 1 + tap % (right - 3) : right - 3;
        }
        // The offsets are 0 or at least 4, and 15 is the last word of the 16. The left side reads
        // the same table three places on, so its tap 0 gets 9 where the right one gets 0.
        const std::int32_t early[kNumEarlyRight] = {0, 4, 15, 9, 4, 12, 5, 0};
        for (int tap = 0; tap < kNumEarlyRight; ++tap) {
            if (tap < kNumEarlyLeft) {
                network.erTapLeft[tap] = early[(tap + 3) % kNumEarlyRight];
                network.erGainLeft[tap] = 0.1f * (tap + 1);
            }
            network.erTapRight[tap] = early[tap];
            network.erGainRight[tap] = 0.05f * (tap + 2);
        }
        // Has to follow all the changes above, since the answer depends on the final lengths and
        // taps.
        network.fitsFrameGroups = frameGroupsFit(network);
        // Each frame supplies two words, and the extra frame covers an odd count: 7 words need 4
        // frames. The fixed seed gives both networks of a test the same contents, without which
        // they would differ from the start.
        Stereo fill = noise(network.memoryWords / 2 + 1, 23);
        for (std::int32_t word = 0; word < network.memoryWords; ++word)
            network.memory[word] = word % 2 ? fill.left[word / 2] : fill.right[word / 2];
    }
    // Runs also when a fatal assertion leaves the test early, so the delay memory is released then
    // too.
    ~EdgeNetwork() { freeDelayMemory(network); }
};

// Sets the coefficients directly, with no parameters behind them. A stage that is switched off
// gets a coefficient or gain of exactly zero.
Coefficients edgeCoefficients(bool lowCut, bool early)
{
    Coefficients c;
    c.inputGain = 1.1f;
    c.lowCutCoef = lowCut ? -0.97f : 0.0f;
    c.highCutCoef = 0.71f;
    c.inDiffCoef1 = 0.54f;
    c.inDiffCoef2 = 0.36f;
    c.tankDiffCoef1 = 0.46f;
    c.tankDiffCoef2 = 0.22f;
    c.decayGain = 0.83f;
    c.bassShelf = 0.28f;
    c.crossoverCoef = -0.75f;
    c.dampCoef = 0.69f;
    c.dryGain = 0.9f;
    c.earlyGain = early ? 0.35f : 0.0f;
    c.reverbGain = 0.3f;
    return c;
}

// Works below the plug-in, so no parameter handling comes between the test and the shortened
// lines.
TEST(VectorPath, HoldsAtTheEdgesOfTheGeometryItTakes)
{
    for (int choice = 0; choice < 8; ++choice) {
        const bool lowCut = choice & 1, early = choice & 2, accumulate = choice & 4;
        SCOPED_TRACE(choice);
        EdgeNetwork vector, scalar;
        // Without this the fast side could fall back to the scalar loop, and the test would
        // compare that loop with itself.
        ASSERT_TRUE(vector.network.fitsFrameGroups);
        const Coefficients c = edgeCoefficients(lowCut, early);
        const BlockConstants constants = blockConstants(c.decayGain, 1.3f);
        FilterStates vectorStates, scalarStates;
        Stereo input = noise(6000, 31, 0.8f);
        int done = 0;
        for (int run = 0; done < input.frames(); ++run) {
            // The length stays between 1 and kMaxRunFrames: run 0 takes a single frame, and run 1
            // takes 38 if the limit is above 37. The last run is cut to the frames left.
            int count = std::min(1 + (run * 37) % frame_loop::kMaxRunFrames, input.frames() - done);
            const float* in[2] = {input.left.data() + done, input.right.data() + done};
            Stereo outVector(count), outScalar(count);
            // Turns the runtime flag into a template argument. The value is carried by the
            // argument's type, so it can be read as a constant inside the lambda.
            auto runBoth = [&](auto accumulating) {
                constexpr bool kAccumulate = decltype(accumulating)::value;
                runNetwork<kAccumulate>(vector.network, vectorStates, c, constants,
                                        FramePath::kFastest, in, outVector.channels, count);
                runNetwork<kAccumulate>(scalar.network, scalarStates, c, constants,
                                        FramePath::kScalarReference, in, outScalar.channels, count);
            };
            if (accumulate)
                runBoth(std::true_type());
            else
                runBoth(std::false_type());
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(bitsOf(outVector.left[i]), bitsOf(outScalar.left[i])) << done + i;
                ASSERT_EQ(bitsOf(outVector.right[i]), bitsOf(outScalar.right[i])) << done + i;
            }
            done += count;
        }
        for (int line = 0; line < kNumLines; ++line)
            EXPECT_EQ(vector.network.lines[line].index, scalar.network.lines[line].index);
        EXPECT_EQ(0, std::memcmp(vector.network.memory, scalar.network.memory,
                                 sizeof(float) * vector.network.memoryWords));
        EXPECT_EQ(0, std::memcmp(&vectorStates, &scalarStates, sizeof(FilterStates)));
    }
}

// Each case starts from a fresh EdgeNetwork, which the test above shows to fit, so the refusal
// comes from the case's own change and changes do not add up.
TEST(VectorPath, LeavesGeometryBeyondItsEdgesToTheScalarLoop)
{
    struct Beyond {
        const char* what;
        // A lambda without captures converts to a plain function pointer, which is why the cases
        // can stand in a constant table.
        void (*change)(DelayNetwork&);
    };
    const Beyond cases[] = {
        {"a line of 3 words", [](DelayNetwork& n) { n.lines[kTankDiffuserB1].length = 3; }},
        {"an input line of 3", [](DelayNetwork& n) { n.lines[kInputDiffuser2].length = 3; }},
        {"line 7 of 4 words, its taps at 1",
         [](DelayNetwork& n) {
             n.lines[kTankDelayA2].length = 4;
             n.lines[kTankDelayA2].index = 0;
             n.tapLeft[6] = n.tapRight[3] = 1;
         }},
        {"a predelay of 2 words", [](DelayNetwork& n) { n.lines[kPredelayLine].length = 2; }},
        {"a predelay of 3 words", [](DelayNetwork& n) { n.lines[kPredelayLine].length = 3; }},
        {"a reflection at 1", [](DelayNetwork& n) { n.erTapLeft[4] = 1; }},
        {"a reflection at 3", [](DelayNetwork& n) { n.erTapRight[7] = 3; }},
        {"a tap at 0", [](DelayNetwork& n) { n.tapRight[5] = 0; }},
        {"a tap at length - 2",
         [](DelayNetwork& n) { n.tapLeft[2] = n.lines[outTapsLeft[2].line].length - 2; }},
    };
    for (const Beyond& beyond : cases) {
        EdgeNetwork edge;
        beyond.change(edge.network);
        EXPECT_FALSE(frameGroupsFit(edge.network)) << beyond.what;
    }
}

} // namespace
