// The VST 3 plug-in's process on a host's audio thread: no memory is
// allocated or freed and no mutex is taken, whatever the block and whatever
// changes arrive in it. The test program stands in for the C library's
// allocator and mutex entry (tests/host/realtime_counting.cpp), so that every
// call the plug-in makes to them is counted while process runs (the host's
// own blocks and changes are made first).
#include "model/parameter_table.h"
#include "tools/host/vst3_host.h"

#include "tests/host/realtime_counting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <vector>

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

    realtime::Counted counted = {0, 0};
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
            vst3::tresult result = vst3::kResultFalse;
            realtime::Counted block =
                realtime::countDuring([&] { result = instance->processor->process(data); });
            counted.allocatorCalls += block.allocatorCalls;
            counted.mutexLocks += block.mutexLocks;
            ASSERT_EQ(result, vst3::kResultOk);
            ++calls;
        }
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(counted.allocatorCalls, 0);
    EXPECT_EQ(counted.mutexLocks, 0);
}

} // namespace
