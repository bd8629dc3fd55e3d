// The .clap as a host meets it, loaded through clap_entry: what the factory
// and the extensions tell, the value texts, the state, the tail, the flush,
// and requests out of order or out of range.
#include "tests/clap/clap_test_support.h"

#include "core/value_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace claptest;

namespace {

TEST(ClapPlugin, TheDescriptorNamesTheProduct)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    const clap_plugin_descriptor_t* descriptor = plugin->descriptor();
    EXPECT_STREQ(descriptor->id, "com.lorimettecorvane.ztreverb");
    EXPECT_STREQ(descriptor->name, "zt:Reverb");
    EXPECT_STREQ(descriptor->vendor, "Lorimette Corvane");
    EXPECT_STREQ(descriptor->version, ZT_VERSION_TEXT); // installer/VERSION
    std::vector<std::string> features;
    // The feature list has no count; a null pointer ends it. The comparison below also fixes the
    // order of the entries.
    for (const char* const* feature = descriptor->features; *feature; ++feature)
        features.push_back(*feature);
    EXPECT_EQ(features, (std::vector<std::string>{"audio-effect", "reverb", "stereo"}));
}

TEST(ClapPlugin, EachParameterHasItsRangeAndDefaultInShownUnits)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    auto* params = plugin->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    ASSERT_TRUE(params);
    ASSERT_EQ(params->count(plugin->plugin()), static_cast<std::uint32_t>(kNumParams));
    // CLAP asks for parameters by index and identifies them by id. The test requires the two to be
    // equal, so the table's order is also what hosts store in their projects as parameter ids.
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& row = paramRow(id);
        SCOPED_TRACE(row.name);
        clap_param_info_t info{};
        ASSERT_TRUE(params->get_info(plugin->plugin(), static_cast<std::uint32_t>(id), &info));
        EXPECT_EQ(info.id, static_cast<clap_id>(id));
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(info.min_value, plainOf(id, row.minValue));
        EXPECT_EQ(info.max_value, plainOf(id, row.maxValue));
        EXPECT_EQ(info.default_value, plainOf(id, row.factoryValue));
        // Nothing has been set yet, so the current value must be the default the host was told.
        EXPECT_EQ(plugin->value(info.id), info.default_value);
        // Only whole numbers and switches are flagged as stepped. Decibels and tenths have plain
        // values with a fraction, such as -3.5, and CLAP's stepped flag stands for integer values.
        bool whole = row.display == DisplayKind::Whole || row.display == DisplayKind::OnOff;
        EXPECT_EQ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, whole);
        EXPECT_NE(info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
        // No parameter may claim to be the bypass: the bypass switch is a flag in the saved state
        // and not a parameter.
        EXPECT_EQ(info.flags & (CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_READONLY), 0u);
    }
    // Valid indices end at kNumParams - 1, so kNumParams is the first that must be refused.
    clap_param_info_t info{};
    EXPECT_FALSE(params->get_info(plugin->plugin(), kNumParams, &info));
    // Decay in seconds, as the editor shows it.
    ASSERT_TRUE(params->get_info(plugin->plugin(), kDecay, &info));
    // The loop above takes both sides from the table and plainOf, so a wrong scale could agree
    // with itself. These literals tie it down: steps 1 and 200 of Decay must come out as 0.1 and
    // 20.0 seconds.
    EXPECT_EQ(info.min_value, 0.1);
    EXPECT_EQ(info.max_value, 20.0);
}

TEST(ClapPlugin, PortsLatencyTailAndRenderModes)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    auto* ports = plugin->extension<clap_plugin_audio_ports_t>(CLAP_EXT_AUDIO_PORTS);
    ASSERT_TRUE(ports);
    // Both directions must look alike: one main stereo port at index 0 and nothing at index 1.
    for (bool isInput : {true, false}) {
        ASSERT_EQ(ports->count(plugin->plugin(), isInput), 1u);
        clap_audio_port_info_t info{};
        ASSERT_TRUE(ports->get(plugin->plugin(), 0, isInput, &info));
        EXPECT_EQ(info.channel_count, 2u);
        EXPECT_STREQ(info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ(info.flags, static_cast<std::uint32_t>(CLAP_AUDIO_PORT_IS_MAIN));
        // in_place_pair names a port of the opposite direction. Equality with the port's own id
        // therefore relies on input and output using the same id, and it tells the host that it
        // may pass one buffer for both.
        EXPECT_EQ(info.in_place_pair, info.id);
        EXPECT_FALSE(ports->get(plugin->plugin(), 1, isInput, &info));
    }
    auto* latency = plugin->extension<clap_plugin_latency_t>(CLAP_EXT_LATENCY);
    ASSERT_TRUE(latency);
    EXPECT_EQ(latency->get(plugin->plugin()), 0u);
    auto* render = plugin->extension<clap_plugin_render_t>(CLAP_EXT_RENDER);
    ASSERT_TRUE(render);
    // Both render modes must be accepted, so a host can switch to offline and back.
    EXPECT_TRUE(render->set(plugin->plugin(), CLAP_RENDER_OFFLINE));
    EXPECT_TRUE(render->set(plugin->plugin(), CLAP_RENDER_REALTIME));
    EXPECT_FALSE(render->has_hard_realtime_requirement(plugin->plugin()));
    EXPECT_TRUE(plugin->extension<clap_plugin_tail_t>(CLAP_EXT_TAIL));
    // An extension id the plug-in does not know must give null, which is how a host finds out what
    // is supported.
    EXPECT_EQ(plugin->extension<void>("com.example.unknown"), nullptr);
#if defined(_WIN32)
    EXPECT_TRUE(plugin->extension<clap_plugin_gui_t>(CLAP_EXT_GUI));
#else
    EXPECT_EQ(plugin->extension<clap_plugin_gui_t>(CLAP_EXT_GUI), nullptr);
#endif
}

// Every value of every parameter: its text reads back as the same value, and
// is the VST 2.x display with the unit after a number.
TEST(ClapPlugin, EveryValueTextReadsBackAsItsValue)
{
    auto plugin = loadClap();
    auto vst = loadVst(44100.0f, 512);
    ASSERT_TRUE(plugin && vst);
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& row = paramRow(id);
        // The loop walks the integer steps, not the plain values, so no step is skipped or hit
        // twice through rounding of a fraction.
        for (std::int32_t value = row.minValue; value <= row.maxValue; ++value) {
            const double plain = plainOf(id, value);
            const std::string text = plugin->valueText(id, plain);
            // The start value lies far outside the ranges, so a conversion that reports success
            // without writing a result fails the comparison.
            double back = -1e9;
            ASSERT_TRUE(plugin->textValue(id, text, &back)) << row.name << " " << text;
            // Exact equality is intended: the text has to lead back to the very double that
            // plainOf gives for this step, not to one close by.
            ASSERT_EQ(back, plain) << row.name << " " << text;
            // The VST instance gets the same step as a normalized value. A step lost on the way to
            // 0..1 and back would show up as a different display text.
            vst->setParameter(id, intToNormalized(id, value));
            std::string shown = vst->parameterDisplay(id);
            // A minus sign alone does not make a number: "-3.5" gets its unit, while "-Inf", "OFF"
            // and "On" stay bare.
            bool number = (shown[0] >= '0' && shown[0] <= '9') ||
                          (shown[0] == '-' && shown[1] >= '0' && shown[1] <= '9');
            // A parameter with an empty label gets no trailing space either, so Room Size at 50
            // reads "50".
            if (number && *row.label)
                shown += std::string(" ") + row.label;
            ASSERT_EQ(text, shown) << row.name << " " << value;
        }
    }
}

TEST(ClapPlugin, TextsOfTheRangesEnds)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    struct Example {
        int param;
        double value;
        const char* text;
    };
    // The first three are the off steps at the ends of their ranges, which print a word without a
    // unit. The others cover each kind of display, with and without a unit.
    for (const Example& example :
         {Example{kLowCut, 19.0, "OFF"}, Example{kHighCut, 22.1, "OFF"},
          Example{kInput, -36.1, "-Inf"}, Example{kER, -3.5, "-3.5 dB"},
          Example{kDecay, 20.0, "20.0 s"}, Example{kMuteDry, 1.0, "On"},
          Example{kMuteDry, 0.0, "Off"}, Example{kRoomSize, 50.0, "50"},
          Example{kPredelay, 250.0, "250 ms"}, Example{kHighDamping, 4.0, "4.0 kHz"}})
        EXPECT_EQ(plugin->valueText(example.param, example.value), example.text);
    double value = 0.0;
    // A number beyond the range is no error when typed in: 99 is limited to 20.0, the longest
    // decay.
    EXPECT_TRUE(plugin->textValue(kDecay, "99 s", &value));
    EXPECT_EQ(value, 20.0) << "limited to the range";
    // The word is read regardless of this difference in case: the display writes "-Inf", the input
    // here is "-inf".
    EXPECT_TRUE(plugin->textValue(kDry, "-inf", &value));
    EXPECT_EQ(value, -36.1);
    // An unknown parameter and a value that is no number have no text; both must be refused
    // instead of producing one.
    EXPECT_FALSE(plugin->textValue(kNumParams, "1", &value));
    EXPECT_EQ(plugin->valueText(kNumParams, 1.0), "(refused)");
    EXPECT_EQ(plugin->valueText(kDecay, std::nan("")), "(refused)");
}

// A stereo block of the test signal with events, from a fresh activation.
Stereo renderFresh(claphost::HostedClap& plugin, const Setting& setting, std::uint32_t rate = 48000)
{
    // The callers activate the instance beforehand, at the rate given here. A block size of 997
    // does not divide 20000 (20 * 997 = 19940), so 60 frames are left over and the render does not
    // depend on even blocks.
    const Stereo input = testSignal(rate, 20000);
    return renderClap(plugin, input, 997, setting);
}

const Setting kSomeSetting = {{kDecay, 57},    {kRoomSize, 73}, {kPredelay, 31}, {kER, -80},
                              {kHighCut, 120}, {kWidth, 160},   {kMuteDry, 1}};

TEST(ClapState, ASavedStateSoundsTheSameInAFreshInstance)
{
    auto first = loadClap();
    ASSERT_TRUE(first && first->activate(48000));
    // The render comes before the save because the setting reaches the instance through it; a
    // state saved earlier would hold the defaults.
    Stereo expected = renderFresh(*first, kSomeSetting);
    std::vector<std::uint8_t> state;
    ASSERT_TRUE(first->save(&state));

    auto second = loadClap();
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->load(state));
    // The host must be told once, and only once, to read the values again.
    EXPECT_EQ(second->valueRescans, 1);
    for (const Change& change : kSomeSetting)
        EXPECT_EQ(second->value(change.param), plainOf(change.param, change.value));
    ASSERT_TRUE(second->activate(48000));
    // The empty setting sends no values, so whatever is heard comes from the loaded state. Not a
    // single sample may differ.
    EXPECT_EQ(differingSamples(renderFresh(*second, {}), expected), 0u);
    std::vector<std::uint8_t> again;
    // Saving again must give the same bytes, so a project that is loaded and saved without a
    // change stays identical.
    ASSERT_TRUE(second->save(&again));
    EXPECT_EQ(again, state);
}

// The record's bypass flag (byte 80, bit 0): the editor's switch comes back
// and the reverb passes its input through.
TEST(ClapState, TheBypassSwitchComesBack)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    std::vector<std::uint8_t> state;
    ASSERT_TRUE(plugin->save(&state));
    ASSERT_EQ(state.size(), 108u);
    // The flags are a little-endian word at byte 80, so its lowest bit sits in this first byte.
    // Or-ing it in leaves the rest of the record valid.
    state[80] |= 1;
    ASSERT_TRUE(plugin->load(state));
    ASSERT_TRUE(plugin->activate(48000));
    const Stereo input = testSignal(48000, 5000);
    // Bypassed means unchanged to the last bit, not merely a dry signal at a similar level.
    EXPECT_EQ(differingSamples(renderClap(*plugin, input, 500, {}), input), 0u);
}

TEST(ClapState, AStateReadInSmallPiecesLoads)
{
    auto source = loadClap();
    ASSERT_TRUE(source && source->activate(48000));
    renderFresh(*source, kSomeSetting);
    std::vector<std::uint8_t> state;
    ASSERT_TRUE(source->save(&state));
    auto target = loadClap();
    // The second argument limits the size of each read, here to one byte. A stream may deliver
    // less than was asked for, so the loader has to go on reading until it has the whole record.
    ASSERT_TRUE(target && target->load(state, 1));
    std::vector<std::uint8_t> loaded;
    ASSERT_TRUE(target->save(&loaded));
    EXPECT_EQ(loaded, state);
}

void putWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t word)
{
    // Writes the lowest byte first on any machine, as the record stores its words: 201 becomes C9
    // 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Each damaged shape is refused and leaves the instance as it was: its
// values, and so its saved state, unchanged.
TEST(ClapState, EveryDamagedStateIsRefused)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin && plugin->activate(48000));
    // Values other than the defaults are set first, so a refused load that reset the instance
    // would be noticed as well as one that took over part of the damaged state.
    renderFresh(*plugin, kSomeSetting);
    plugin->deactivate();
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(plugin->save(&good));
    ASSERT_EQ(good.size(), 108u);

    struct Damage {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // How many bytes the stream delivers before it fails; -1 for a stream that does not fail.
        long failAfter;
    };
    // Each change works on its own copy of the good record, so a case holds one kind of damage and
    // nothing from the case before.
    auto altered = [&](auto change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // The record has its magic at byte 0, the version at 4, one word per parameter from 8, the
    // flags at 80 and a 24-byte name at 84, 108 bytes in all. The bad values lie just past what is
    // allowed: 201 is one step above Decay's 200, -362 one below Input's -361, and flag 2 is the
    // bit next to the bypass. A stream that stops after 50 bytes breaks off among the parameter
    // words.
    const std::vector<Damage> damages = {
        {"empty", {}, -1},
        {"one byte", {good.begin(), good.begin() + 1}, -1},
        {"the header alone", {good.begin(), good.begin() + 8}, -1},
        {"one byte short", {good.begin(), good.end() - 1}, -1},
        {"one byte more", altered([](auto& b) { b.push_back(0); }), -1},
        {"twice over", altered([&](auto& b) { b.insert(b.end(), good.begin(), good.end()); }), -1},
        {"foreign magic", altered([](auto& b) { b[0] = 'V'; }), -1},
        {"version 0", altered([](auto& b) { putWord(b, 4, 0); }), -1},
        {"a later version", altered([](auto& b) { putWord(b, 4, 2); }), -1},
        {"version in the wrong byte order", altered([](auto& b) { putWord(b, 4, 0x01000000); }),
         -1},
        {"Decay above its range", altered([](auto& b) { putWord(b, 8 + 4 * kDecay, 201); }), -1},
        {"Input below its range",
         altered([](auto& b) { putWord(b, 8 + 4 * kInput, static_cast<std::uint32_t>(-362)); }),
         -1},
        {"a mute of 2", altered([](auto& b) { putWord(b, 8 + 4 * kMuteER, 2); }), -1},
        {"an unknown flag", altered([](auto& b) { putWord(b, 80, 2); }), -1},
        {"a name without its end", altered([](auto& b) { std::memset(&b[84], 'x', 24); }), -1},
        {"a stream that fails", good, 50},
        {"a stream that fails at once", good, 0},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The piece size is far larger than the longest record here, so the cases differ only in
        // their bytes and in where the stream fails.
        EXPECT_FALSE(plugin->load(damage.bytes, 1 << 20, damage.failAfter));
        std::vector<std::uint8_t> after;
        ASSERT_TRUE(plugin->save(&after));
        // The check comes after each case, so the trace names the damage that got through.
        EXPECT_EQ(after, good);
    }
    // A refused load must not make the host read the values again either.
    EXPECT_EQ(plugin->valueRescans, 0);
}

// Loading into an active instance is allowed by CLAP (main thread): the
// values land at the next block, as any change does.
TEST(ClapState, AStateLoadsIntoARunningInstance)
{
    auto source = loadClap();
    ASSERT_TRUE(source && source->activate(48000));
    // The source gets its values as events while it renders, the other instance from the state
    // after its activation. Equal output shows that both ways lead to the same sound.
    Stereo expected = renderFresh(*source, kSomeSetting);
    std::vector<std::uint8_t> state;
    ASSERT_TRUE(source->save(&state));

    auto running = loadClap();
    ASSERT_TRUE(running && running->activate(48000));
    ASSERT_TRUE(running->load(state));
    EXPECT_EQ(differingSamples(renderFresh(*running, {}), expected), 0u);
}

TEST(ClapRequests, ProcessBeforeActivateAndActivateTwiceAreRefused)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    Stereo input = testSignal(48000, 256), output(256);
    float* in[2] = {input.left.data(), input.right.data()};
    float* out[2] = {output.left.data(), output.right.data()};
    claphost::EventList none;
    // Without an activation there is neither a sample rate nor a block size to work with, so
    // processing has to report an error and must not be started.
    EXPECT_EQ(plugin->process(in, out, 256, none), CLAP_PROCESS_ERROR);
    EXPECT_FALSE(plugin->plugin()->start_processing(plugin->plugin()));
    ASSERT_TRUE(plugin->activate(48000));
    // The second activation asks for another rate on purpose; the instance has to refuse it and go
    // on processing.
    EXPECT_FALSE(plugin->plugin()->activate(plugin->plugin(), 44100, 1, 512));
    EXPECT_EQ(plugin->process(in, out, 256, none), CLAP_PROCESS_CONTINUE);
    // A block of no frames is valid and no error.
    EXPECT_EQ(plugin->process(in, out, 0, none), CLAP_PROCESS_CONTINUE);
    // Still at 48 kHz: the refused activation changed nothing.
    plugin->deactivate();
    // A second deactivate finds nothing to undo and must do no harm. Being inactive matters for
    // the next two checks: an active instance refuses every activation, so they would pass
    // whatever the rate.
    plugin->deactivate();
    EXPECT_FALSE(plugin->plugin()->activate(plugin->plugin(), 0.0, 1, 512));
    EXPECT_FALSE(plugin->plugin()->activate(plugin->plugin(), std::nan(""), 1, 512));
}

// Values for no parameter, values that are no number, and every other kind
// of event change nothing: the render equals the one without them.
TEST(ClapRequests, EventsOtherThanValuesOfOurParametersAreIgnored)
{
    const Stereo input = testSignal(48000, 9000);
    auto reference = loadClap();
    ASSERT_TRUE(reference && reference->activate(48000));
    Stereo expected = renderClap(*reference, input, 1000, {{kDecay, 33}});

    claphost::EventList events;
    // The one event that counts. It makes the render differ from the defaults, which shows that
    // the list is read at all. The times rise from event to event, as CLAP requires of a list.
    events.addValue(0, kDecay, 3.3);
    events.addValue(10, kNumParams, 1.0);
    events.addValue(20, 0xFFFFFFFFu, 1.0);
    // NaN passes a plain range check made of comparisons, and infinity could be limited to the end
    // of the range; both have to be dropped, not turned into a value.
    events.addValue(30, kRoomSize, std::nan(""));
    events.addValue(40, kWidth, HUGE_VAL);
    clap_event_param_value_t otherSpace{};
    // Space 7 is not the core space, so the same type number means something else there. If only
    // the type were checked, Decay would jump from 3.3 to 20 seconds and the render would differ.
    otherSpace.header = {sizeof otherSpace, 50, 7, CLAP_EVENT_PARAM_VALUE, 0};
    otherSpace.param_id = kDecay;
    otherSpace.value = 20.0;
    events.add(otherSpace.header);
    clap_event_param_mod_t modulation{};
    modulation.header = {sizeof modulation, 60, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_MOD, 0};
    // Modulation aims at the same parameter as the valid event, so adding it to the value would be
    // heard.
    modulation.param_id = kDecay;
    modulation.amount = 5.0;
    events.add(modulation.header);
    clap_event_note_t note{};
    note.header = {sizeof note, 70, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_NOTE_ON, 0};
    note.key = 60;
    note.velocity = 1.0;
    events.add(note.header);
    clap_event_midi_t midi{};
    midi.header = {sizeof midi, 80, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
    midi.data[0] = 0xB0;
    events.add(midi.header);
    clap_event_param_gesture_t gesture{};
    gesture.header = {sizeof gesture, 90, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_GESTURE_BEGIN,
                      0};
    gesture.param_id = kDecay;
    events.add(gesture.header);
    // A value event too short to hold a value.
    clap_event_header_t truncated = {sizeof(clap_event_header_t), 95, CLAP_CORE_EVENT_SPACE_ID,
                                     CLAP_EVENT_PARAM_VALUE, 0};
    // Its type and space are right, but its size covers the header alone. Reading a parameter id
    // or a value would run past the event, so the size has to be checked first.
    events.add(truncated);

    auto plugin = loadClap();
    ASSERT_TRUE(plugin && plugin->activate(48000));
    Stereo output(input.frames());
    claphost::EventList none;
    // The blocks have the reference's size, and 9000 frames make exactly nine of them, so the last
    // one stays within the buffers. The events go with the first block only.
    for (std::size_t start = 0; start < input.frames(); start += 1000) {
        float* in[2] = {const_cast<float*>(input.left.data()) + start,
                        const_cast<float*>(input.right.data()) + start};
        float* out[2] = {output.left.data() + start, output.right.data() + start};
        plugin->process(in, out, 1000, start == 0 ? events : none);
    }
    EXPECT_EQ(differingSamples(output, expected), 0u);
    // Ignored events must not be echoed to the host, nor may the host's own value come back to it.
    EXPECT_TRUE(plugin->sent.empty());
}

// A flush outside processing sets the values; an active instance sounds
// them from its next block.
TEST(ClapRequests, AFlushSetsValuesWhileNotProcessing)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    claphost::EventList events;
    events.addValue(0, kDecay, 7.7);
    events.addValue(0, kMuteER, 1.0);
    // The unknown id must be skipped without spoiling the values before it.
    events.addValue(0, kNumParams + 3, 1.0);
    plugin->flush(events);
    // The values can be read right after the flush, although the instance has not been activated
    // yet.
    EXPECT_EQ(plugin->value(kDecay), 7.7);
    EXPECT_EQ(plugin->value(kMuteER), 1.0);
    EXPECT_TRUE(plugin->sent.empty());

    ASSERT_TRUE(plugin->activate(48000));
    auto reference = loadClap();
    ASSERT_TRUE(reference && reference->activate(48000));
    // The flushed values were set before the activation, so this also shows that activating does
    // not reset them. The reference gets the same values as steps: 77 is 7.7 s.
    EXPECT_EQ(differingSamples(renderFresh(*plugin, {}),
                               renderFresh(*reference, {{kDecay, 77}, {kMuteER, 1}})),
              0u);
}

TEST(ClapRequests, AValueBetweenStepsTakesTheNearerStep)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin);
    struct Rounding {
        int param;
        double given, taken;
    };
    // Halfway cases go up: 2.35 becomes 2.4 and 74.5 becomes 75. Values outside the range end at
    // its limit, as 400 ms does at 250, and a switch turns on from the nearer side, so 0.7 is on
    // and 0.2 is off.
    for (const Rounding& rounding :
         {Rounding{kDecay, 2.34, 2.3}, Rounding{kDecay, 2.35, 2.4}, Rounding{kER, -3.46, -3.5},
          Rounding{kLowCut, 74.5, 75.0}, Rounding{kPredelay, 400.0, 250.0},
          Rounding{kDecay, -5.0, 0.1}, Rounding{kMuteER, 0.7, 1.0}, Rounding{kMuteER, 0.2, 0.0}}) {
        claphost::EventList events;
        events.addValue(0, rounding.param, rounding.given);
        plugin->flush(events);
        EXPECT_EQ(plugin->value(rounding.param), rounding.taken) << rounding.given;
    }
}

// A change that lengthens the tail is told to the host from the main
// thread: the plug-in asks for a callback and calls tail->changed there.
TEST(ClapTail, ALongerDecayIsToldToTheHost)
{
    auto plugin = loadClap();
    ASSERT_TRUE(plugin && plugin->activate(48000));
    auto* tail = plugin->extension<clap_plugin_tail_t>(CLAP_EXT_TAIL);
    // Callbacks still pending from the activation are run first, so the count taken next holds
    // only what came before the changes under test.
    plugin->runCallbacks();
    const int changesBefore = plugin->tailChanges;
    const std::uint32_t before = tail->get(plugin->plugin());
    // More than 48000 frames at 48 kHz means that the default setting rings for over a second.
    EXPECT_GT(before, 48000u);

    renderFresh(*plugin, {{kWidth, 10}});
    plugin->runCallbacks();
    EXPECT_EQ(plugin->tailChanges, changesBefore) << "the width leaves the tail as it is";

    // Step 200 is 20.0 s, the longest decay, so the tail is sure to grow.
    renderFresh(*plugin, {{kDecay, 200}});
    // The render alone must leave the count as it is: CLAP allows the tail notice only on the
    // thread it names, so the plug-in waits until runCallbacks.
    EXPECT_EQ(plugin->tailChanges, changesBefore) << "not from the audio thread";
    plugin->runCallbacks();
    EXPECT_EQ(plugin->tailChanges, changesBefore + 1);
    EXPECT_GT(tail->get(plugin->plugin()), before);
}

} // namespace
