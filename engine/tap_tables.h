// The fixed tables of the plate network. Every line length and tap in use is
// scaled from them: line lengths and output taps are in samples at 20 000 Hz,
// early-reflection positions in samples at 29 400 Hz.
#pragma once

#include <cstdint>

// The fourteen delay lines, in the order they sit in the delay memory.
enum LineId : int {
    kInputDiffuser1,
    kInputDiffuser2,
    kInputDiffuser3,
    kInputDiffuser4,
    kTankDiffuserA1,
    kTankDelayA1,
    kTankDiffuserA2,
    kTankDelayA2,
    kTankDiffuserB1,
    kTankDelayB1,
    kTankDiffuserB2,
    kTankDelayB2,
    kPredelayLine,
    kEarlyReflectionLine,
    kNumLines
};

constexpr int kNumNetworkLines = 12; // lines 0..11, scaled with the room
constexpr std::int32_t kLineReferenceRate = 20000;
constexpr std::int32_t kEarlyReferenceRate = 29400;

constexpr std::int32_t lineLengths20k[kNumNetworkLines] = {
    142, 107,  379,  277,  // input diffusers
    672, 4453, 1800, 3720, // tank half A: diffuser, delay, diffuser, delay
    908, 4217, 2656, 3163, // tank half B
};

// Output taps of the tank: the two channel sums, term by term in the order
// they are added. Each tap reads one tank line `offset` words ahead of its
// stepped index (every offset is below the reference length of its line),
// enters with its sign, and is weighted by decayGain + blend x (1 - decayGain):
// a blend of 1 lets the tap in unweighted, smaller blends weight it toward
// one pass of the decay gain.
struct OutputTap {
    std::int32_t offset; // samples at 20 000 Hz
    LineId line;
    bool negative;
    double blend; // 1: unweighted
};

constexpr int kNumOutputTaps = 7;
constexpr OutputTap outTapsLeft[kNumOutputTaps] = {
    {266, kTankDelayB1, false, 1.0},    {2974, kTankDelayB1, true, 0.25},
    {1913, kTankDiffuserB2, true, 0.7}, {2496, kTankDelayB2, true, 0.2},
    {1690, kTankDelayA1, false, 0.6},   {187, kTankDiffuserA2, false, 1.0},
    {1566, kTankDelayA2, false, 0.5},
};
constexpr OutputTap outTapsRight[kNumOutputTaps] = {
    {353, kTankDelayA1, false, 1.0},    {3627, kTankDelayA1, false, 0.25},
    {1728, kTankDiffuserA2, true, 0.7}, {3173, kTankDelayA2, true, 0.2},
    {1811, kTankDelayB1, true, 0.6},    {335, kTankDiffuserB2, false, 1.0},
    {621, kTankDelayB2, false, 0.5},
};

// Early reflections, all read from the early-reflection memory: seven on the
// left and eight on the right, each entering its channel's sum with its sign,
// in table order.
constexpr int kNumEarlyLeft = 7;
constexpr int kNumEarlyRight = 8;
constexpr std::int32_t erTapsLeft[kNumEarlyLeft] = {1102, 2904, 3784, 4873, 5878, 7470, 9062};
constexpr std::int32_t erTapsRight[kNumEarlyRight] = {837,  1423, 2865, 3938,
                                                      5278, 5978, 7532, 9263};
constexpr bool erNegativeLeft[kNumEarlyLeft] = {false, false, true, false, false, false, false};
constexpr bool erNegativeRight[kNumEarlyRight] = {false, true,  false, false,
                                                  true,  false, false, true};

// Written into every word of the delay memory by suspend, and the offset on
// the mono input: keeps the recursive paths clear of denormal numbers during
// silence. Bit pattern 0x0DA24260.
constexpr float kFillValue = 1.0e-30f;
// Offset on the tank input, for the same reason.
constexpr float kTankOffset = 1.0e-20f;
