/*
 * Feeds one repeatable input through two hosted plug-in builds in matching blocks and counts the
 * samples where their outputs differ. Both render paths take the same setting and splits, but the
 * VST path cuts a block at each split and sets parameters between the pieces, while the CLAP path
 * keeps the block whole and sends timed events. A VST render loads its own instance on each call;
 * a CLAP render uses the caller's, which must already be activated.
 */
#include "tests/clap/clap_test_support.h"

#include "core/value_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace claptest {

Stereo testSignal(std::uint32_t rate, std::size_t frames)
{
    Stereo audio(frames);
    const std::size_t burst = std::min<std::size_t>(frames, rate / 10);
    // The fixed seed gives each call the same noise, so separate renders can be compared. Both
    // channels draw from this one state in turn, which makes their noise differ.
    std::uint32_t state = 0x2545F491u;
    for (std::size_t i = 0; i < burst; ++i) {
        double t = static_cast<double>(i) / rate;
        for (std::vector<float>* channel : {&audio.left, &audio.right}) {
            state = state * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so dividing by 2^24 and subtracting 0.5 gives noise from
            // -0.5 up to just under 0.5.
            double noise = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
            double tone =
                std::sin(6.283185307179586 * (channel == &audio.left ? 220.0 : 330.0) * t);
            (*channel)[i] = static_cast<float>(0.3 * noise + 0.2 * tone);
        }
    }
    return audio;
}

double plainOf(int param, std::int32_t value)
{
    DisplayKind kind = paramRow(param).display;
    bool tenths = kind == DisplayKind::Decibels || kind == DisplayKind::Tenths;
    return tenths ? value / 10.0 : static_cast<double>(value);
}

std::unique_ptr<claphost::HostedClap> loadClap()
{
    std::string error;
    auto plugin = claphost::HostedClap::load(ZT_CLAP_FILE, &error);
    // A failed load is recorded here, yet the null pointer is still returned, so callers test it
    // before use.
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

std::unique_ptr<host::HostedPlugin> loadVst(float rate, int blockSize)
{
    std::string error;
    auto plugin = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error);
    EXPECT_TRUE(plugin) << error;
    if (plugin) {
        plugin->setSampleRate(rate);
        plugin->setBlockSize(blockSize);
        plugin->resume();
    }
    return plugin;
}

Stereo renderVst(const Stereo& input, std::uint32_t rate, std::size_t block, const Setting& setting,
                 const std::vector<Split>& splits)
{
    Stereo output(input.frames());
    auto plugin = loadVst(static_cast<float>(rate), static_cast<int>(block));
    // Without a plug-in the result is silence of the input's length.
    if (!plugin)
        return output;
    auto send = [&](const Setting& changes) {
        for (const Change& change : changes)
            plugin->setParameter(change.param, intToNormalized(change.param, change.value));
    };
    send(setting);
    auto run = [&](std::size_t from, std::size_t to) {
        float* in[2] = {const_cast<float*>(input.left.data()) + from,
                        const_cast<float*>(input.right.data()) + from};
        float* out[2] = {output.left.data() + from, output.right.data() + from};
        plugin->processReplacing(in, out, static_cast<int>(to - from));
    };
    for (std::size_t start = 0; start < input.frames(); start += block) {
        std::size_t end = std::min(input.frames(), start + block);
        // A split on a block's first frame lands before that block.
        for (const Split& split : splits)
            if (split.frame == start && start > 0)
                send(split.changes);
        // `at` marks how far the block is rendered. With blocks of 1031 and splits at 400 and 777,
        // the runs are 0-400, 400-777 and 777-1031. Splits inside a block must be listed in
        // ascending order at distinct frames, since one at or before `at` is passed over.
        std::size_t at = start;
        for (const Split& split : splits) {
            if (split.frame <= at || split.frame >= end)
                continue;
            run(at, split.frame);
            send(split.changes);
            at = split.frame;
        }
        run(at, end);
    }
    return output;
}

Stereo renderClap(claphost::HostedClap& plugin, const Stereo& input, std::size_t block,
                  const Setting& setting, const std::vector<Split>& splits)
{
    Stereo output(input.frames());
    claphost::EventList events;
    for (std::size_t start = 0; start < input.frames(); start += block) {
        std::size_t end = std::min(input.frames(), start + block);
        // Emptied for each block so that earlier changes are not sent again.
        events.clear();
        if (start == 0)
            for (const Change& change : setting)
                events.addValue(0, change.param, plainOf(change.param, change.value));
        // Event times count from the block's start: with blocks of 1031, a split at 2063 falls in
        // the block starting at 2062 and gets time 1. A split at frame 0 is ignored, as in the VST
        // render.
        for (const Split& split : splits)
            if (split.frame >= start && split.frame < end && split.frame > 0)
                for (const Change& change : split.changes)
                    events.addValue(static_cast<std::uint32_t>(split.frame - start), change.param,
                                    plainOf(change.param, change.value));
        float* in[2] = {const_cast<float*>(input.left.data()) + start,
                        const_cast<float*>(input.right.data()) + start};
        float* out[2] = {output.left.data() + start, output.right.data() + start};
        EXPECT_EQ(plugin.process(in, out, static_cast<std::uint32_t>(end - start), events),
                  CLAP_PROCESS_CONTINUE);
    }
    return output;
}

std::size_t differingSamples(const Stereo& a, const Stereo& b)
{
    // Unequal lengths count as a difference in both channels of every frame of the longer one: 100
    // against 90 frames gives 200.
    if (a.frames() != b.frames())
        return std::max(a.frames(), b.frames()) * 2;
    std::size_t differing = 0;
    // Comparing bytes tells 0.0 from -0.0 and treats identical NaNs as equal, which == would not.
    // Each frame adds up to 2.
    for (std::size_t i = 0; i < a.frames(); ++i)
        differing += (std::memcmp(&a.left[i], &b.left[i], sizeof(float)) != 0) +
                     (std::memcmp(&a.right[i], &b.right[i], sizeof(float)) != 0);
    return differing;
}

} // namespace claptest
