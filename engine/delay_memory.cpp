// Sizing, layout and filling of the one block of delay memory.
#include "engine/delay_network.h"
#include "model/parameter_table.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// Room for the longest predelay.
constexpr std::int64_t kPredelayMaxMs = paramRow(kPredelay).maxValue;

// The early-reflection memory: twice the power of two above the latest
// reflection's reach (9300/29400 of a second), so that positions wrap with
// a mask.
std::int64_t earlyMemorySize(std::int32_t srInt)
{
    auto reach = static_cast<std::int64_t>(static_cast<double>(srInt) * 0.3163265306122449);
    int digits = 0;
    for (; reach > 0; reach >>= 1)
        ++digits;
    return std::int64_t{1} << (digits + 1);
}

// A slot of at least one word: below a few hundred hertz a full-scale length
// truncates to zero, and a line is never shorter than one word.
std::int64_t atLeastOne(std::int64_t words)
{
    return words < 1 ? 1 : words;
}

} // namespace

std::int32_t truncatedRate(float sampleRate)
{
    return static_cast<std::int32_t>(sampleRate);
}

bool computeDelayLayout(std::int32_t srInt, DelayLayout* layout)
{
    if (srInt < 0)
        return false;
    std::int64_t slots[kNumLines];
    for (int line = 0; line < kNumNetworkLines; ++line)
        slots[line] = atLeastOne(std::int64_t{lineLengths20k[line]} * srInt / kLineReferenceRate);
    slots[kPredelayLine] = atLeastOne(std::int64_t{srInt} * kPredelayMaxMs / 1000);
    slots[kEarlyReflectionLine] = earlyMemorySize(srInt);

    std::int64_t total = 0;
    for (std::int64_t words : slots)
        total += words;
    if (total > std::numeric_limits<std::int32_t>::max())
        return false;
    for (int line = 0; line < kNumLines; ++line)
        layout->slots[line] = static_cast<std::int32_t>(slots[line]);
    layout->totalWords = static_cast<std::int32_t>(total);
    return true;
}

bool allocateDelayMemory(DelayNetwork& network, float sampleRate)
{
    if (!(sampleRate > 0.0f) || !(sampleRate <= kMaxSampleRate))
        return false;
    std::int32_t srInt = truncatedRate(sampleRate);
    DelayLayout layout;
    if (!computeDelayLayout(srInt, &layout))
        return false;
    float* block = new (std::nothrow) float[static_cast<std::size_t>(layout.totalWords)];
    if (!block)
        return false;

    delete[] network.memory;
    network.memory = block;
    network.memoryWords = layout.totalWords;
    float* next = block;
    for (int line = 0; line < kNumLines; ++line) {
        DelayLine& delay = network.lines[line];
        delay.start = next;
        delay.slot = layout.slots[line];
        delay.length = layout.slots[line];
        delay.index = 0;
        next += layout.slots[line];
    }
    for (int tap = 0; tap < kNumOutputTaps; ++tap) {
        network.tapLeft[tap] = static_cast<std::int32_t>(std::int64_t{outTapsLeft[tap].offset} *
                                                         srInt / kLineReferenceRate);
        network.tapRight[tap] = static_cast<std::int32_t>(std::int64_t{outTapsRight[tap].offset} *
                                                          srInt / kLineReferenceRate);
    }
    // The reflections of the old layout may lie beyond the new memory: none
    // sound until the next room-size scaling places them.
    for (int tap = 0; tap < kNumEarlyRight; ++tap) {
        if (tap < kNumEarlyLeft) {
            network.erTapLeft[tap] = 0;
            network.erGainLeft[tap] = 0.0f;
        }
        network.erTapRight[tap] = 0;
        network.erGainRight[tap] = 0.0f;
    }
    network.erRef = 0.0f;
    fillDelayMemory(network);
    network.fitsFrameGroups = frameGroupsFit(network);
    return true;
}

void freeDelayMemory(DelayNetwork& network)
{
    delete[] network.memory;
    network.memory = nullptr;
    network.memoryWords = 0;
    for (DelayLine& line : network.lines)
        line = DelayLine{};
}

void fillDelayMemory(DelayNetwork& network)
{
    for (std::int32_t word = 0; word < network.memoryWords; ++word)
        network.memory[word] = kFillValue;
}
