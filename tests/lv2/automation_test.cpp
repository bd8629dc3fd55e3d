// Parameters that move while the audio runs: the same changes at the same
// blocks, sent to the LV2 bundle as port values and to the native VST build
// as normalized values, give the same sound sample for sample.
#include "core/value_conversion.h"
#include "core/value_text.h"
#include "tests/lv2/expected_ports.h"
#include "tests/lv2/lilv_host.h"
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace lv2test;

namespace {

constexpr std::uint32_t kBlock = 512;
constexpr float kRate = 48000.0f;

struct Change {
    int block;
    int id;             // ParamId
    std::int32_t value; // the integer value
};

TEST(Lv2Automation, ChangesBetweenBlocksSoundAsInTheVstBuild)
{
    // Levels, filters and decay move; the room grows (which clears the tank)
    // and returns; a value comes back to what it was before.
    const std::vector<Change> changes = {
        {6, kDecay, 60},      {6, kER, -60},     {12, kRoomSize, 90},  {12, kHighCut, 221},
        {18, kDecay, 15},     {18, kWidth, 37},  {24, kRoomSize, 50},  {24, kMuteReverb, 1},
        {30, kMuteReverb, 0}, {30, kLowCut, 19}, {36, kPredelay, 120}, {36, kBassMultiplier, 27},
        {42, kInput, -361},   {48, kInput, 0},   {48, kDiffusion, 0},
    };
    const int blocks = 60;

    std::vector<float> left(blocks * kBlock), right(blocks * kBlock);
    std::uint32_t state = 99;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (i % 12000 > 3000)
            continue; // bursts and silences
        state = state * 1664525u + 1013904223u;
        left[i] = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        right[i] = 0.5f * left[i] + 0.1f;
    }

    std::string error;
    auto vst = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    ASSERT_TRUE(vst) << error;
    vst->setSampleRate(kRate);
    vst->setBlockSize(kBlock);
    vst->resume();

    World world(ZT_LV2_BUNDLE);
    auto lv2 = Instance::create(world, kRate);
    ASSERT_TRUE(lv2);
    lv2->activate();

    std::vector<float> vstLeft(left.size()), vstRight(left.size());
    std::vector<float> lv2Left(left.size()), lv2Right(left.size());
    for (int block = 0; block < blocks; ++block) {
        for (const Change& change : changes) {
            if (change.block != block)
                continue;
            vst->setParameter(change.id, intToNormalized(change.id, change.value));
            lv2->control(kFirstParameter + change.id) =
                static_cast<float>(change.value) / kParameterPorts[change.id].stepsPerUnit;
        }
        std::size_t at = static_cast<std::size_t>(block) * kBlock;
        float* in[2] = {left.data() + at, right.data() + at};
        float* vstOut[2] = {vstLeft.data() + at, vstRight.data() + at};
        vst->processReplacing(in, vstOut, kBlock);
        lv2->connectAudio(kInLeft, in[0]);
        lv2->connectAudio(kInRight, in[1]);
        lv2->connectAudio(kOutLeft, lv2Left.data() + at);
        lv2->connectAudio(kOutRight, lv2Right.data() + at);
        lv2->run(kBlock);
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        ASSERT_EQ(lv2Left[i], vstLeft[i]) << "frame " << i << ", block " << i / kBlock;
        ASSERT_EQ(lv2Right[i], vstRight[i]) << "frame " << i << ", block " << i / kBlock;
    }
}

} // namespace
