// The VST 3 plug-in's process on a host's audio thread: no memory is
// allocated or freed and no mutex is taken, whatever the block and whatever
// changes arrive in it. This program stands in for the C library's allocator
// and mutex entry, so that every call the plug-in makes to them is counted
// while process runs (the host's own blocks and changes are made first).
#include "model/parameter_table.h"
#include "tools/host/vst3_host.h"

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

using namespace vst3host;

TEST(Vst3Realtime, ProcessAllocatesNothingAndLocksNothing)
{
    std::string error;
    auto module = Module::load(ZT_VST3_BUNDLE, &error);
    ASSERT_NE(module, nullptr) << error;
    auto instance = Instance::create(*module, &error);
    ASSERT_NE(instance, nullptr) << error;
    ASSERT_TRUE(instance->start(48000.0, 9000));

    std::vector<float> left(9000, 0.25f), right(9000, -0.25f), outLeft(9000), outRight(9000);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    // Every parameter moved (the room too, which clears the tank), at
    // offsets inside the block, and the bypass fading out and back in.
    std::vector<std::vector<Change>> blocks;
    for (int round = 0; round < 4; ++round) {
        std::vector<Change> changes;
        for (vst3::ParamID id = 0; id <= kNumParams; ++id)
            changes.push_back({id, static_cast<vst3::int32>(id * 17), (round % 2) ? 0.9 : 0.1});
        blocks.push_back(changes);
    }
    const vst3::int32 sizes[] = {512, 0, 1, 9000, 333};

    allocatorCalls = 0;
    mutexLocks = 0;
    int calls = 0;
    for (vst3::int32 frames : sizes)
        for (const auto& changes : blocks) {
            // The host's queues are made before counting starts.
            ParameterChanges parameterChanges(changes);
            vst3::AudioBusBuffers input{}, output{};
            input.numChannels = output.numChannels = 2;
            input.channelBuffers32 = in;
            output.channelBuffers32 = out;
            vst3::ProcessData data{};
            data.symbolicSampleSize = vst3::kSample32;
            data.numSamples = frames;
            data.numInputs = data.numOutputs = 1;
            data.inputs = &input;
            data.outputs = &output;
            data.inputParameterChanges = &parameterChanges;
            counting = true;
            const vst3::tresult result = instance->processor->process(data);
            counting = false;
            ASSERT_EQ(result, vst3::kResultOk);
            ++calls;
        }
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(allocatorCalls.load(), 0);
    EXPECT_EQ(mutexLocks.load(), 0);
}

} // namespace
