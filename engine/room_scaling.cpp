// The room-size scaling, run as the first steps of every coefficient update.
// The tank shrinks inside its fixed slots from full size (RoomSize 100) to
// 16/115 of it (RoomSize 1); the early reflections from full size to 4/103.
// And whether the geometry lets frames be computed in groups of four.
#include "engine/delay_network.h"

#include <algorithm>
#include <cstdint>

namespace {

// The single-precision reciprocal of the early-reflection reference rate.
constexpr float kInvEarlyReferenceRate = 1.0f / 29400.0f;

std::int32_t scaled(std::int32_t reference, std::int64_t scale, std::int32_t referenceRate)
{
    return static_cast<std::int32_t>(reference * scale / referenceRate);
}

// A new length keeps the line's position: the index is reduced, not reset.
void setLength(DelayLine& line, std::int32_t length)
{
    line.length = std::min(std::max(length, 1), line.slot);
    line.index %= line.length;
}

std::int32_t earlyPosition(std::int32_t reference, std::int64_t erScale)
{
    float product = static_cast<float>(reference * erScale);
    return static_cast<std::int32_t>(product * kInvEarlyReferenceRate);
}

// Each reflection is attenuated in inverse proportion to its delay. Below
// about 1 kHz the earliest positions truncate to 0, and with them erRef: the
// ratio is then taken as 1 instead of 0/0.
float earlyGain(float erRef, double scale, std::int32_t position)
{
    if (position == 0)
        return static_cast<float>(scale);
    return static_cast<float>(erRef * scale / position);
}

// first <= value <= last.
bool within(std::int32_t value, std::int32_t first, std::int32_t last)
{
    return value >= first && value <= last;
}

void clearTank(DelayNetwork& network)
{
    for (int line = 0; line < kNumNetworkLines; ++line)
        std::fill_n(network.lines[line].start, network.lines[line].length, 0.0f);
    DelayLine& early = network.lines[kEarlyReflectionLine];
    std::fill_n(early.start, early.length, 0.0f);
}

std::int64_t roomScale(std::int32_t srInt, std::int32_t roomSize)
{
    return std::int64_t{srInt} * (roomSize + 15) / 115;
}

std::int64_t earlyScale(std::int32_t srInt, std::int32_t roomSize)
{
    return std::int64_t{srInt} * (roomSize + 3) / 103;
}

} // namespace

std::int32_t predelayLength(std::int32_t srInt, std::int32_t predelayMs)
{
    return static_cast<std::int32_t>(std::int64_t{srInt} * predelayMs / 1000);
}

std::int32_t roomLineLength(int line, std::int32_t srInt, std::int32_t roomSize)
{
    return scaled(lineLengths20k[line], roomScale(srInt, roomSize), kLineReferenceRate);
}

std::int32_t earlyReflectionPosition(std::int32_t reference, std::int32_t srInt,
                                     std::int32_t roomSize)
{
    return earlyPosition(reference, earlyScale(srInt, roomSize));
}

void scaleGeometry(DelayNetwork& network, std::int32_t srInt, std::int32_t roomSize,
                   std::int32_t predelayMs)
{
    if (!network.memory)
        return;
    setLength(network.lines[kPredelayLine], predelayLength(srInt, predelayMs));

    for (int line = 0; line < kNumNetworkLines; ++line)
        setLength(network.lines[line], roomLineLength(line, srInt, roomSize));
    std::int64_t tapScale = roomScale(srInt, roomSize);
    for (int tap = 0; tap < kNumOutputTaps; ++tap) {
        network.tapLeft[tap] = scaled(outTapsLeft[tap].offset, tapScale, kLineReferenceRate);
        network.tapRight[tap] = scaled(outTapsRight[tap].offset, tapScale, kLineReferenceRate);
    }

    for (int tap = 0; tap < kNumEarlyRight; ++tap) {
        if (tap < kNumEarlyLeft)
            network.erTapLeft[tap] = earlyReflectionPosition(erTapsLeft[tap], srInt, roomSize);
        network.erTapRight[tap] = earlyReflectionPosition(erTapsRight[tap], srInt, roomSize);
    }
    network.erRef = static_cast<float>(std::min(network.erTapLeft[0], network.erTapRight[0]));

    for (int tap = 0; tap < kNumEarlyLeft; ++tap)
        network.erGainLeft[tap] = earlyGain(network.erRef, 0.5, network.erTapLeft[tap]);
    for (int tap = 0; tap < kNumEarlyRight; ++tap)
        network.erGainRight[tap] = earlyGain(network.erRef, 0.36, network.erTapRight[tap]);

    if (roomSize != network.lastRoomSize) {
        network.lastRoomSize = roomSize;
        clearTank(network);
    }
    network.fitsFrameGroups = frameGroupsFit(network);
}

bool frameGroupsFit(const DelayNetwork& network)
{
    bool fits = true;
    for (int line = 0; line < kNumNetworkLines; ++line)
        fits &= network.lines[line].length >= (line == kTankDelayA2 ? 5 : 4);
    const std::int32_t predelay = network.lines[kPredelayLine].length;
    fits &= predelay == 1 || predelay >= 4;
    const std::int32_t early = network.lines[kEarlyReflectionLine].length;
    fits &= early >= 4;
    auto reflectionFits = [early](std::int32_t position) {
        return within(position, 0, early - 1) && !within(position, 1, 3);
    };
    for (int tap = 0; tap < kNumEarlyLeft; ++tap)
        fits &= reflectionFits(network.erTapLeft[tap]);
    for (int tap = 0; tap < kNumEarlyRight; ++tap)
        fits &= reflectionFits(network.erTapRight[tap]);
    for (int tap = 0; tap < kNumOutputTaps; ++tap) {
        fits &= within(network.tapLeft[tap], 1, network.lines[outTapsLeft[tap].line].length - 3);
        fits &= within(network.tapRight[tap], 1, network.lines[outTapsRight[tap].line].length - 3);
    }
    return fits;
}
