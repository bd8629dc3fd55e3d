// The clip indicators follow the clip counters that processing sets to 6 on a
// clipped sample: bright for the ticks while the counter runs down, dim once it
// holds at 1, dark when cleared.
#pragma once

#include <atomic>
#include <cstdint>

enum class ClipLook { NotClipped, HasClipped, Clipping };

inline ClipLook clipLookFor(std::int32_t counter)
{
    if (counter == 0)
        return ClipLook::NotClipped;
    return counter == 1 ? ClipLook::HasClipped : ClipLook::Clipping;
}

// One timer tick for one indicator: returns true and sets look when the
// counter differs from what was shown last, and counts a running counter
// down. The audio thread may set the counter again at any moment; the
// decrement only replaces the value it read, so a new clip is never lost.
inline bool tickClipIndicator(std::atomic<std::int32_t>& counter, std::atomic<std::int32_t>& shown,
                              ClipLook& look)
{
    std::int32_t value = counter.load(std::memory_order_relaxed);
    bool changed = value != shown.load(std::memory_order_relaxed);
    if (changed) {
        look = clipLookFor(value);
        shown.store(value, std::memory_order_relaxed);
    }
    if (value > 1)
        counter.compare_exchange_strong(value, value - 1, std::memory_order_relaxed);
    return changed;
}
