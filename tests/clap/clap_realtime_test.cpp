// The .clap's process on a host's audio thread: no memory is allocated or
// freed and no mutex is taken, whatever the block and whatever the events.
// The test program stands in for the C library's allocator and mutex entry
// (tests/host/realtime_counting.cpp), so that every call the plug-in makes to
// them is counted.
#include "tests/clap/clap_test_support.h"

#include "tests/host/realtime_counting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <pthread.h>

namespace {

using realtime::countDuring;
using realtime::Counted;
using namespace claptest;

TEST(ClapRealtime, TheCountsSeeWhatIsCalled)
{
    Counted counted = realtime::countOneAllocationAndOneLock();
    EXPECT_EQ(counted.allocatorCalls, 1);
    EXPECT_EQ(counted.mutexLocks, 1);
}

TEST(ClapRealtime, ProcessAllocatesNothingAndLocksNothing)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin && plugin->activate(48000, 9000));
    Stereo input = testSignal(48000, 9000), output(9000);
    float* in[2] = {input.left.data(), input.right.data()};
    float* out[2] = {output.left.data(), output.right.data()};
    // Every parameter moved inside each block, the room too (which clears
    // the tank), and the tail's change asked for.
    std::vector<claphost::EventList> lists(5);
    const std::uint32_t frames[] = {512, 0, 1, 9000, 333};
    for (std::size_t b = 0; b < lists.size(); ++b)
        for (int id = 0; id < kNumParams; ++id) {
            const ParamRow& row = paramRow(id);
            std::int32_t value = b % 2 ? row.maxValue : row.minValue;
            std::uint32_t at = frames[b] ? (id * 37u) % frames[b] : 0;
            lists[b].addValue(at, id, plainOf(id, value));
        }
    claphost::EventList none;
    plugin->process(in, out, 512, none); // the first block's own work, not counted

    Counted counted = countDuring([&] {
        for (std::size_t b = 0; b < lists.size(); ++b)
            plugin->process(in, out, frames[b], lists[b]);
        plugin->plugin()->reset(plugin->plugin());
        plugin->flush(lists[0]);
        plugin->process(in, out, 4000, none);
    });
    EXPECT_EQ(counted.allocatorCalls, 0);
    EXPECT_EQ(counted.mutexLocks, 0);
    EXPECT_GT(plugin->callbackRequests, 0) << "the tail is looked at again";
}

} // namespace
