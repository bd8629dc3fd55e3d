// The 32-bit DLL called as a 32-bit Windows host may call it: the x86 ABI
// promises only 4-byte stack alignment, while the vector path keeps its
// buffers and spills in 16-byte aligned stack slots. Both processing entries
// must run, and give the same samples, whatever the stack's offset from a
// 16-byte boundary at the call.
#include "tools/host/vst_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct EntryCall {
    vst::ProcessProc entry;
    vst::AEffect* effect;
    float** inputs;
    float** outputs;
    vst::VstInt32 frames;
    std::int32_t offset; // bytes below a 16-byte boundary at the call
};

// Calls a __cdecl processing entry with the stack pointer `offset` bytes
// below a 16-byte boundary at the call instruction.
__attribute__((noinline)) void callAtStackOffset(const EntryCall& call)
{
    asm volatile("movl %%esp, %%esi\n\t"
                 "andl $-16, %%esp\n\t"
                 "subl 20(%%edi), %%esp\n\t"
                 "subl $16, %%esp\n\t"
                 "movl 4(%%edi), %%eax\n\t"
                 "movl %%eax, 0(%%esp)\n\t"
                 "movl 8(%%edi), %%eax\n\t"
                 "movl %%eax, 4(%%esp)\n\t"
                 "movl 12(%%edi), %%eax\n\t"
                 "movl %%eax, 8(%%esp)\n\t"
                 "movl 16(%%edi), %%eax\n\t"
                 "movl %%eax, 12(%%esp)\n\t"
                 "call *0(%%edi)\n\t"
                 "movl %%esi, %%esp\n\t"
                 :
                 : "D"(&call)
                 : "eax", "ecx", "edx", "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3",
                   "xmm4", "xmm5", "xmm6", "xmm7");
}

std::unique_ptr<host::HostedPlugin> startPlugin()
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_TRUE(plugin) << error;
    if (plugin) {
        plugin->setSampleRate(48000.0f);
        plugin->setBlockSize(512);
        plugin->resume();
    }
    return plugin;
}

TEST(HostStack, BothEntriesRunAtEveryStackOffset)
{
    const int kFrames = 4096, kBlock = 333;
    std::vector<float> left(kFrames), right(kFrames);
    std::uint32_t seed = 5;
    for (int i = 0; i < kFrames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        left[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        seed = seed * 1664525u + 1013904223u;
        right[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    std::vector<float> expected[2];
    for (std::int32_t offset : {0, 4, 8, 12}) {
        SCOPED_TRACE(offset);
        auto plugin = startPlugin();
        ASSERT_TRUE(plugin);
        std::vector<float> outLeft(kFrames), outRight(kFrames);
        for (int done = 0, block = 0; done < kFrames; done += kBlock, ++block) {
            float* in[2] = {left.data() + done, right.data() + done};
            float* out[2] = {outLeft.data() + done, outRight.data() + done};
            vst::AEffect* effect = plugin->effect();
            EntryCall call{block % 2 ? effect->process : effect->processReplacing,
                           effect,
                           in,
                           out,
                           std::min(kBlock, kFrames - done),
                           offset};
            callAtStackOffset(call);
        }
        if (offset == 0) {
            expected[0] = outLeft;
            expected[1] = outRight;
            EXPECT_NE(outLeft[kFrames - 1], 0.0f);
        }
        EXPECT_EQ(0, std::memcmp(outLeft.data(), expected[0].data(), sizeof(float) * kFrames));
        EXPECT_EQ(0, std::memcmp(outRight.data(), expected[1].data(), sizeof(float) * kFrames));
    }
}

} // namespace
