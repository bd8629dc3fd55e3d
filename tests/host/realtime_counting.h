// Counts the calls made to the C library's allocator and mutex entry while a
// piece of work runs: a real-time test links realtime_counting.cpp, which
// stands in for those entries in the whole test program, the plug-in it
// loads included.
#pragma once

namespace realtime {

struct Counted {
    int allocatorCalls;
    int mutexLocks;
};

void startCounting();
Counted stopCounting();

// One allocation and one mutex lock, counted: what a test checks first, so
// that a count of nothing later means nothing was called.
Counted countOneAllocationAndOneLock();

template <typename Work> Counted countDuring(Work work)
{
    startCounting();
    work();
    return stopCounting();
}

} // namespace realtime
