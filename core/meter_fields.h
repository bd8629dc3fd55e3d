// Metering, shared by processing and the editor; each field one lock-free
// word, indexed by ReverbEngine::MeterSlot. Processing writes the peaks and
// sets a counter to kClipHold on a clipped sample; the editor reads the
// peaks, raises metersRead to start a new peak period, counts the counters
// down and keeps their last shown states.
#pragma once

#include "engine/reverb_engine.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

struct MeterFields {
    static constexpr std::int32_t kClipHold = 6;

    std::atomic<float> peakLevels[ReverbEngine::kNumMeters] = {};
    std::atomic<std::int32_t> metersRead{0};
    std::atomic<std::int32_t> clipCounters[ReverbEngine::kNumMeters] = {};
    std::atomic<std::int32_t> shownClipStates[ReverbEngine::kNumMeters] = {};

    void clearPeaks()
    {
        for (auto& peak : peakLevels)
            peak.store(0.0f, std::memory_order_relaxed);
    }

    void clearClips()
    {
        for (auto& counter : clipCounters)
            counter.store(0, std::memory_order_relaxed);
    }

    // Folds one block's readings in; on the audio thread.
    void publish(const ReverbEngine::BlockMeters& block)
    {
        if (block.passedThrough) {
            clearPeaks();
            return;
        }
        // The editor raises metersRead after it has read the peaks: a new
        // peak period starts with this block. Taking the flag keeps a raise
        // that lands now for the next block.
        bool startNewPeriod = metersRead.exchange(0, std::memory_order_acq_rel) != 0;
        for (int slot = 0; slot < ReverbEngine::kNumMeters; ++slot) {
            float peak = block.peaks[slot];
            if (!startNewPeriod)
                peak = std::max(peak, peakLevels[slot].load(std::memory_order_relaxed));
            peakLevels[slot].store(peak, std::memory_order_relaxed);
            // |sample| > 1.0 for some frame: above 1.0 or below -1.0.
            if (block.peaks[slot] > 1.0f)
                clipCounters[slot].store(kClipHold, std::memory_order_relaxed);
        }
    }
};

static_assert(std::atomic<float>::is_always_lock_free, "meter words must be lock-free");
