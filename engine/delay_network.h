// The delay memory of the reverb and the geometry laid over it: one block of
// floats holding fourteen delay lines, the tap offsets into them and the
// early-reflection gains. Lengths and positions are computed product first
// with truncating division, in 64-bit integers so that rates up to 384 kHz and
// beyond cannot overflow (the results equal 32-bit arithmetic wherever that
// does not overflow).
#pragma once

#include "engine/tap_tables.h"

#include <cstdint>

// A delay line inside the delay memory. `index` counts down: reading the word
// at `index` and then writing the same word gives a delay of `length` samples.
struct DelayLine {
    float* start = nullptr;  // first word of the line's slot
    std::int32_t slot = 0;   // words reserved: the full-scale length
    std::int32_t length = 0; // words in use, 1..slot
    std::int32_t index = 0;  // current position, 0..length-1
};

struct DelayNetwork {
    float* memory = nullptr;
    std::int32_t memoryWords = 0;
    DelayLine lines[kNumLines];

    // Scaled geometry, rewritten by every coefficient update.
    std::int32_t tapLeft[kNumOutputTaps] = {};
    std::int32_t tapRight[kNumOutputTaps] = {};
    std::int32_t erTapLeft[kNumEarlyLeft] = {};
    std::int32_t erTapRight[kNumEarlyRight] = {};
    float erGainLeft[kNumEarlyLeft] = {};
    float erGainRight[kNumEarlyRight] = {};
    float erRef = 0.0f;            // the earliest reflection, in samples
    std::int32_t lastRoomSize = 0; // RoomSize of the last tank clearing; 0: none yet

    // frameGroupsFit of this geometry, noted with every change of it.
    bool fitsFrameGroups = false;
};

// Whether groups of four frames may be computed step by step with the results
// of frame by frame (what the vector frame path does): every word a group
// reads was written before the group, or by an earlier step of the same
// frame. So every line is at least 4 words long (line 7, which half B reads
// one word behind half A's write, at least 5; the predelay 1 word or at least
// 4), every early-reflection position lies inside its memory and is not 1, 2
// or 3, and every output tap lies 1 to length - 3 words ahead (the vector
// path finds a group's words with one wrap at most). Only rates of a few
// kilohertz miss it.
bool frameGroupsFit(const DelayNetwork& network);

// The slot sizes for a rate, in line order, and their sum. Returns false when
// the rate is beyond what 32-bit word counts can describe.
struct DelayLayout {
    std::int32_t slots[kNumLines];
    std::int32_t totalWords;
};
bool computeDelayLayout(std::int32_t srInt, DelayLayout* layout);

// The integer sample rate of a host rate: truncated toward zero.
std::int32_t truncatedRate(float sampleRate);

// The highest rate the delay memory serves: eight times 192 kHz, about 12 MB
// of delay memory. Beyond it a request describes no real host, and honouring
// it could ask the system for gigabytes.
constexpr float kMaxSampleRate = 1536000.0f;

// Sizes, allocates, lays out and fills the memory for a rate, with the
// geometry of the new layout at full scale and no early reflections until the
// next scaleGeometry. On failure (allocation refused, a rate that is not
// above 0 and at most 1 536 000 Hz) the network is left as it was and false
// is returned.
bool allocateDelayMemory(DelayNetwork& network, float sampleRate);
void freeDelayMemory(DelayNetwork& network);
void fillDelayMemory(DelayNetwork& network);

// The lengths and positions of the room-size scaling, each for a rate and a
// RoomSize (1..100): the predelay line for Predelay in ms, network line
// 0..11 before the limits of its slot, an early reflection from its position
// at 29 400 Hz.
std::int32_t predelayLength(std::int32_t srInt, std::int32_t predelayMs);
std::int32_t roomLineLength(int line, std::int32_t srInt, std::int32_t roomSize);
std::int32_t earlyReflectionPosition(std::int32_t reference, std::int32_t srInt,
                                     std::int32_t roomSize);

// The room-size scaling: predelay length, tank lengths, output taps,
// early-reflection positions and gains, and the clearing of the tank when
// RoomSize has changed. RoomSize 1..100, Predelay 0..250 ms.
void scaleGeometry(DelayNetwork& network, std::int32_t srInt, std::int32_t roomSize,
                   std::int32_t predelayMs);
