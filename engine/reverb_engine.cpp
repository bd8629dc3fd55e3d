// Placeholder processing: passes the audio through until the reverb network
// is in place.
#include "engine/reverb_engine.h"

#include <new>

bool ReverbEngine::allocateDelayMemory(float sampleRate)
{
    std::int32_t words = static_cast<std::int32_t>(sampleRate);
    float* block = new (std::nothrow) float[static_cast<std::size_t>(words)];
    if (!block)
        return false;
    delete[] delayMemory;
    delayMemory = block;
    memoryWords = words;
    return true;
}

void ReverbEngine::freeDelayMemory()
{
    delete[] delayMemory;
    delayMemory = nullptr;
    memoryWords = 0;
}

void ReverbEngine::suspend()
{
    for (auto& peak : peakLevels)
        peak = 0.0f;
}

void ReverbEngine::resume()
{
    for (auto& counter : clipCounters)
        counter = 0;
}

void ReverbEngine::process(ParameterState& params, bool, float, float** inputs, float** outputs,
                           std::int32_t frames)
{
    params.takeDirty();
    for (int channel = 0; channel < 2; ++channel)
        for (std::int32_t i = 0; i < frames; ++i)
            outputs[channel][i] += inputs[channel][i];
}

void ReverbEngine::processReplacing(ParameterState& params, bool, float, float** inputs,
                                    float** outputs, std::int32_t frames)
{
    params.takeDirty();
    for (int channel = 0; channel < 2; ++channel)
        for (std::int32_t i = 0; i < frames; ++i)
            outputs[channel][i] = inputs[channel][i];
}
