/*
 * Replaces the nothrow new and the plain deletes to remember one block, the latest, and whether it
 * was freed.
 */
#include "tests/controls/allocation_probe.h"

#include <cstdlib>
#include <new>

namespace {
bool failNext = false;
void* lastBlock = nullptr;
bool lastBlockFreed = false;

void release(void* block) noexcept
{
    if (block && block == lastBlock)
        lastBlockFreed = true;
    std::free(block);
}
} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (failNext) {
        // Fails one request only; lastBlock still names the earlier block.
        failNext = false;
        return nullptr;
    }
    // malloc(0) may return null, which would look like a failed allocation.
    void* block = std::malloc(size ? size : 1);
    lastBlock = block;
    // malloc can hand out a just-freed address again, so the mark starts afresh.
    lastBlockFreed = false;
    return block;
}

void operator delete(void* block) noexcept
{
    release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}

namespace allocationProbe {

void failNextNothrowAllocation()
{
    failNext = true;
}

void* lastNothrowAllocation()
{
    return lastBlock;
}

bool wasFreed(const void* block)
{
    return block == lastBlock && lastBlockFreed;
}

} // namespace allocationProbe
