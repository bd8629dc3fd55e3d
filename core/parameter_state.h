// The current parameters as the threads share them: the host's normalized
// values, the integer values the engine computes from, and the dirty flag.
//
// Setters run on the host's and the editor's threads, the engine reads on the
// audio thread, and nothing takes a lock. Each value is one aligned 32-bit
// word. A setter stores its values and then raises `dirty` with release
// order; the engine takes and clears `dirty` with acquire order before it
// reads the values, so a change that lands during an update raises the flag
// again and is seen by the next block.
#pragma once

#include "model/parameter_table.h"

#include <atomic>
#include <cstdint>

struct ParameterState {
    std::atomic<float> paramValues[kNumParams];
    std::atomic<std::int32_t> intValues[kNumParams];
    std::atomic<bool> dirty{true};

    ParameterState()
    {
        for (int id = 0; id < kNumParams; ++id) {
            paramValues[id].store(0.0f, std::memory_order_relaxed);
            intValues[id].store(0, std::memory_order_relaxed);
        }
    }

    void markDirty() { dirty.store(true, std::memory_order_release); }

    // True when some parameter changed since the last call; clears the flag.
    bool takeDirty() { return dirty.exchange(false, std::memory_order_acq_rel); }

    std::int32_t intValue(int id) const { return intValues[id].load(std::memory_order_relaxed); }
    float normalizedValue(int id) const { return paramValues[id].load(std::memory_order_relaxed); }

    // A consistent-enough copy of all integer values for one coefficient update.
    void snapshotIntValues(std::int32_t* out) const
    {
        for (int id = 0; id < kNumParams; ++id)
            out[id] = intValue(id);
    }
};

static_assert(std::atomic<float>::is_always_lock_free, "parameter words must be lock-free");
static_assert(std::atomic<std::int32_t>::is_always_lock_free, "parameter words must be lock-free");
