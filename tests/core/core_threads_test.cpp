// Every thread a host and the editor bring, at once: processing, host
// parameter changes from two threads, the editor's calls (meters read, the
// refresh request, values set inside gestures) and the editor's idle time
// taking the refresh. Under ThreadSanitizer (the CI's linux-tsan build) any
// word that crosses threads without being atomic is reported; in the other
// builds the test checks that the values end where the last writer left them.
#include "core/edit_host.h"
#include "core/plugin_core.h"
#include "core/value_conversion.h"
#include "editor/edit_gestures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class CountingHost : public EditHost {
public:
    std::atomic<int> begins{0}, values{0}, ends{0};
    void beginEdit(int) override { ++begins; }
    void performEdit(int, float) override { ++values; }
    void endEdit(int) override { ++ends; }
    bool canResizeEditor() override { return false; }
    bool resizeEditor(int, int) override { return false; }
    float contentScale() const override { return 0.0f; }
};

TEST(CoreThreads, ProcessingHostEditorAndIdleAllAtOnce)
{
    PluginCore core;
    CountingHost host;
    core.resume();
    constexpr int kRounds = 2000;
    std::atomic<bool> stop{false};

    std::thread audio([&] {
        std::vector<float> left(64, 0.25f), right(64, -0.25f), outLeft(64), outRight(64);
        float* in[2] = {left.data(), right.data()};
        float* out[2] = {outLeft.data(), outRight.data()};
        while (!stop.load())
            core.processReplacing(in, out, 64);
    });
    auto hostThread = [&](int param) {
        for (int round = 0; round < kRounds; ++round)
            core.setNormalized(param, static_cast<float>(round % 100) / 100.0f);
        core.setNormalized(param, 0.5f);
    };
    std::thread hostA(hostThread, kRoomSize);
    std::thread hostB(hostThread, kDecay);
    std::atomic<int> refreshesTaken{0};
    std::thread editor([&] {
        EditGestures gestures(core, host);
        float peaks = 0.0f;
        for (int round = 0; round < kRounds; ++round) {
            for (auto& peak : core.meters.peakLevels)
                peaks += peak.load(std::memory_order_relaxed);
            core.meters.metersRead.store(1, std::memory_order_relaxed);
            core.requestRefresh();
            gestures.hold(kWidth);
            gestures.set(kWidth, round % 200);
            gestures.release(kWidth);
            gestures.set(kPredelay, round % 250);
            core.setBypassed(round % 7 == 0);
            if (core.takeRefresh())
                ++refreshesTaken;
        }
        core.setBypassed(false);
        EXPECT_GE(peaks, 0.0f);
    });
    hostA.join();
    hostB.join();
    editor.join();
    stop.store(true);
    audio.join();

    EXPECT_EQ(core.value(kRoomSize), normalizedToInt(kRoomSize, 0.5f));
    EXPECT_EQ(core.value(kDecay), normalizedToInt(kDecay, 0.5f));
    EXPECT_EQ(core.value(kWidth), (kRounds - 1) % 200);
    EXPECT_EQ(host.begins.load(), 2 * kRounds);
    EXPECT_EQ(host.ends.load(), 2 * kRounds);
    EXPECT_GT(refreshesTaken.load(), 0);
}

} // namespace
