// Watches the nothrow allocations with which the controls make their state
// records, and can make the next one fail. The test program replaces the
// global nothrow new and the deletes for this (allocation_probe.cpp).
#pragma once

namespace allocationProbe {

// The next nothrow allocation returns nullptr.
void failNextNothrowAllocation();
// The block of the latest nothrow allocation.
void* lastNothrowAllocation();
// Whether `block` has been freed since it was allocated.
bool wasFreed(const void* block);

} // namespace allocationProbe
