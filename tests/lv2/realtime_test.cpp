// The plug-in's run on a host's audio thread: no memory is allocated or
// freed and no mutex is taken, whatever the block and whatever changes.
// This program stands in for the C library's allocator and mutex entry, so
// that every call the plug-in makes to them is counted while run runs.
#include "tests/lv2/lilv_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocatorCalls{0};
std::atomic<int> mutexLocks{0};

// The C library's own mutex entry, looked up at the first lock.
using MutexLock = int (*)(pthread_mutex_t*);
std::atomic<MutexLock> libraryMutexLock{nullptr};

void noteAllocatorCall()
{
    if (counting.load(std::memory_order_relaxed))
        allocatorCalls.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    noteAllocatorCall();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    noteAllocatorCall();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    noteAllocatorCall();
    return __libc_realloc(block, size);
}

void free(void* block)
{
    if (block)
        noteAllocatorCall();
    __libc_free(block);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    noteAllocatorCall();
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    noteAllocatorCall();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    noteAllocatorCall();
    *block = __libc_memalign(alignment, size);
    return *block ? 0 : ENOMEM;
}

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    if (counting.load(std::memory_order_relaxed))
        mutexLocks.fetch_add(1, std::memory_order_relaxed);
    MutexLock lock = libraryMutexLock.load();
    if (!lock) {
        lock = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        libraryMutexLock.store(lock);
    }
    return lock(mutex);
}

} // extern "C"

namespace {

using namespace lv2test;

struct Counted {
    int allocatorCalls;
    int mutexLocks;
};

template <typename Work> Counted countDuring(Work work)
{
    allocatorCalls = 0;
    mutexLocks = 0;
    counting = true;
    work();
    counting = false;
    return {allocatorCalls.load(), mutexLocks.load()};
}

TEST(Lv2Realtime, TheCountsSeeWhatIsCalled)
{
    void* (*volatile allocate)(std::size_t) = std::malloc;
    void* block = nullptr;
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    Counted counted = countDuring([&] {
        block = allocate(16);
        pthread_mutex_lock(&mutex);
        pthread_mutex_unlock(&mutex);
    });
    std::free(block);
    EXPECT_EQ(counted.allocatorCalls, 1);
    EXPECT_EQ(counted.mutexLocks, 1);
}

TEST(Lv2Realtime, RunAllocatesNothingAndLocksNothing)
{
    World world(ZT_LV2_BUNDLE);
    auto instance = Instance::create(world, 48000.0);
    ASSERT_NE(instance, nullptr);
    std::vector<float> left(9000, 0.25f), right(9000, -0.25f), outLeft(9000), outRight(9000);
    instance->connectAudio(kInLeft, left.data());
    instance->connectAudio(kInRight, right.data());
    instance->connectAudio(kOutLeft, outLeft.data());
    instance->connectAudio(kOutRight, outRight.data());
    instance->activate();

    Counted counted = countDuring([&] {
        for (std::uint32_t frames : {512u, 0u, 1u, 9000u, 333u}) {
            instance->run(frames);
            // Every parameter moved, the room too (which clears the tank),
            // and the enabled port fading out and back in.
            for (std::uint32_t port = kFirstParameter; port < kEnabled; ++port)
                instance->control(port) += 1.0f;
            instance->control(kEnabled) = instance->control(kEnabled) > 0 ? 0.0f : 1.0f;
        }
    });
    EXPECT_EQ(counted.allocatorCalls, 0);
    EXPECT_EQ(counted.mutexLocks, 0);
    instance->deactivate();
}

} // namespace
