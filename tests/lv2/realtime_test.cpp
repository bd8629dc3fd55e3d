// The plug-in's run on a host's audio thread: no memory is allocated or
// freed and no mutex is taken, whatever the block and whatever changes.
// The test program stands in for the C library's allocator and mutex entry
// (tests/host/realtime_counting.cpp), so that every call the plug-in makes to
// them is counted.
#include "tests/lv2/lilv_host.h"

#include "tests/host/realtime_counting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <pthread.h>

namespace {

using realtime::countDuring;
using realtime::Counted;
using namespace lv2test;

TEST(Lv2Realtime, TheCountsSeeWhatIsCalled)
{
    Counted counted = realtime::countOneAllocationAndOneLock();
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
