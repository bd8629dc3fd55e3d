// The allocator and mutex entries of the test program: each call is counted
// while counting is on, and then handed to the C library's own.
#include "tests/host/realtime_counting.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

extern "C" {
// Defines the C library's allocator and mutex lock names in the test program itself, so calls from
// the code under test arrive here without changes to it. Each entry adds to an atomic counter
// while counting is on and then passes the call on. startCounting clears the counters before it
// raises the flag, and stopCounting lowers the flag before it reads them.
// countOneAllocationAndOneLock makes one known call of each kind, which shows whether the
// interception works.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Constant initialisation matters here: malloc can be called before constructors run, and the flag
// must already read false.
std::atomic<bool> counting{false};
std::atomic<int> allocatorCalls{0};
std::atomic<int> mutexLocks{0};

// The C library's own mutex entry, looked up at the first lock.
using MutexLock = int (*)(pthread_mutex_t*);
std::atomic<MutexLock> libraryMutexLock{nullptr};

// Runs inside malloc, so it must not allocate. Relaxed order is enough because only the totals
// matter.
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
    // Freeing null does nothing and is not counted.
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
    // posix_memalign reports failure through its return value.
    return *block ? 0 : ENOMEM;
}

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    if (counting.load(std::memory_order_relaxed))
        mutexLocks.fetch_add(1, std::memory_order_relaxed);
    MutexLock lock = libraryMutexLock.load();
    if (!lock) {
        // RTLD_NEXT finds the definition after this one; calling by name would recurse. Threads
        // that race here store the same pointer.
        lock = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        libraryMutexLock.store(lock);
    }
    return lock(mutex);
}

} // extern "C"

namespace realtime {

void startCounting()
{
    allocatorCalls = 0;
    mutexLocks = 0;
    counting = true;
}

Counted stopCounting()
{
    counting = false;
    return {allocatorCalls.load(), mutexLocks.load()};
}

Counted countOneAllocationAndOneLock()
{
    // The volatile pointer keeps the compiler from removing an allocation whose memory is not
    // used.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    void* block = nullptr;
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    Counted counted = countDuring([&] {
        block = allocate(16);
        pthread_mutex_lock(&mutex);
        pthread_mutex_unlock(&mutex);
    });
    // Freed after counting stops, since free counts as an allocator call too.
    std::free(block);
    return counted;
}

} // namespace realtime
