// The editor's window-free logic: bindings and limits, gestures, texts, typed
// entries, compare and undo, clip indicators.
#include "core/edit_host.h"
#include "core/plugin_core.h"
#include "core/value_conversion.h"
#include "core/value_text.h"
#include "editor/clip_indicator.h"
#include "editor/compare_undo.h"
#include "editor/control_binding.h"
#include "editor/control_ids.h"
#include "editor/edit_gestures.h"
#include "editor/value_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// A host that writes down every edit: "b4" begins parameter 4, "v4" is a
// value of it, "e4" ends it.
class RecordingHost : public EditHost {
public:
    // One list for all parameters, so a test can check the order of calls across them.
    std::vector<std::string> calls;
    std::vector<int> reportedIndexes;
    std::vector<float> reportedValues;

    void beginEdit(int param) override { calls.push_back("b" + std::to_string(param)); }
    void performEdit(int param, float normalized) override
    {
        calls.push_back("v" + std::to_string(param));
        reportedIndexes.push_back(param);
        reportedValues.push_back(normalized);
    }
    void endEdit(int param) override { calls.push_back("e" + std::to_string(param)); }
    bool canResizeEditor() override { return false; }
    bool resizeEditor(int, int) override { return false; }
    float contentScale() const override { return 0.0f; }
};

// Each test gets a new plug-in at its starting values. The tests below count on Decay 15, Width
// 100 and Room Size 50.
class EditorModelTest : public ::testing::Test {
protected:
    PluginCore plugin;
    RecordingHost host;
    // Built from the two members above, so it must stay declared after them.
    EditGestures gestures{plugin, host};
    std::vector<int>& reportedIndexes = host.reportedIndexes;
};

std::string tenths(int value, int floor)
{
    char text[32];
    formatTenths(value, floor, text, sizeof text);
    return text;
}

TEST(ParseFixed, ReadsTypedNumbersInTenths)
{
    struct Case {
        const char* text;
        int expected;
    };
    // The second argument of parseFixed is the number of decimals kept. Further digits are cut,
    // not rounded: "0.25" gives 2. Reading stops at the first character that does not fit, so
    // "12x" is 12.0 and "+5" is 0. "-0.5" must keep its sign although its whole part is zero, and
    // a number too large stops at the highest 32-bit value.
    const Case cases[] = {{"3.5", 35},
                          {"-12", -120},
                          {"0.25", 2},
                          {"7.", 70},
                          {"abc", 0},
                          {"+5", 0},
                          {"  -0.5", -5},
                          {"12x", 120},
                          {"", 0},
                          {"1.x", 10},
                          {"99999999999999", 0x7FFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(parseFixed(c.text, 1), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(parseFixed("2.25", 2), 225);
    EXPECT_EQ(parseFixed("4", 0), 4);
}

TEST(ValueText, FormatTenths)
{
    // The second argument is the value shown as "-Inf."; here -361 is text at its own floor, while
    // -35 is plain -3.5. At -5 the whole part is 0, so the sign has to be written separately.
    EXPECT_EQ(tenths(-35, -361), "-3.5");
    EXPECT_EQ(tenths(40, -9999), "4.0");
    EXPECT_EQ(tenths(-5, -361), "-0.5");
    EXPECT_EQ(tenths(-361, -361), "-Inf.");
    EXPECT_EQ(tenths(0, -361), "0.0");
}

TEST(ValueText, MeterConversion)
{
    // Levels are tenths of a decibel: a peak of 0.5 is 20 log10(0.5), about -6.02 dB, so -60.
    // Silence has no logarithm and gets the fixed value -9999.
    EXPECT_EQ(peakToTenths(0.0f), -9999);
    EXPECT_EQ(peakToTenths(1.0f), 0);
    EXPECT_EQ(peakToTenths(0.5f), -60);
    EXPECT_EQ(peakToTenths(2.0f), 60);
    // An infinite input sample: the loudest level there is, not an overflow.
    EXPECT_EQ(peakToTenths(std::numeric_limits<float>::infinity()),
              peakToTenths(std::numeric_limits<float>::max()));
    // The largest float is about 770 dB, or 7700 tenths, so the infinite case must land there too.
    EXPECT_GT(peakToTenths(std::numeric_limits<float>::max()), 7000);

    char text[16];
    // Readouts turn to "-Inf" at -1000, without the full stop the edit fields have; -999 is the
    // last value written as a number.
    formatReadoutValue(-1000, text, sizeof text);
    EXPECT_STREQ(text, "-Inf");
    formatReadoutValue(-999, text, sizeof text);
    EXPECT_STREQ(text, "-99.9");
    formatReadoutValue(-60, text, sizeof text);
    EXPECT_STREQ(text, "-6.0");
}

TEST_F(EditorModelTest, TypedEntriesFollowTheFieldKindAndTheLimits)
{
    struct Case {
        int controlId;
        const char* text;
        int param;
        int expected;
    };
    // Each text is parsed in its field's own unit and then limited by setControlValue. "7" becomes
    // 70 tenths and stops at 60, and "-40" becomes -400 and stops at -361, the same value that
    // "-inf." gives in either case. Letters read as 0, which Predelay accepts and Room Size raises
    // to 1. "750 Hz" stays 750 because Crossover takes whole numbers, while High Cut's "12.5" is
    // 125 tenths.
    const Case cases[] = {
        {ControlId::InputEdit, "-inf.", kInput, -361},
        {ControlId::InputEdit, "-INF.", kInput, -361},
        {ControlId::InputEdit, "7", kInput, 60},
        {ControlId::InputEdit, "-40", kInput, -361},
        {ControlId::InputEdit, "-3.5", kInput, -35},
        {ControlId::DecayEdit, "2.25", kDecay, 22},
        {ControlId::DecayEdit, "0", kDecay, 1},
        {ControlId::PredelayEdit, "letters", kPredelay, 0},
        {ControlId::RoomSizeEdit, "letters", kRoomSize, 1},
        {ControlId::CrossoverEdit, "750 Hz", kCrossover, 750},
        {ControlId::HighCutEdit, "12.5", kHighCut, 125},
        {ControlId::WidthEdit, "99999999999", kWidth, 200},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        ASSERT_TRUE(parseEntryText(c.controlId, c.text, &value));
        setControlValue(gestures, c.controlId, value);
        EXPECT_EQ(plugin.value(c.param), c.expected) << c.text;
    }
    std::int32_t value = 0;
    // A slider has no text to type, so the parser refuses its id.
    EXPECT_FALSE(parseEntryText(ControlId::InputSlider, "1", &value));
}

TEST_F(EditorModelTest, ControlValuesAreLimitedAndReportedToTheHost)
{
    // 5 is under the lowest Low Cut value, 19. The limited value is the one stored, and the one
    // reported to the host in normalized form below.
    setControlValue(gestures, ControlId::LowCutEdit, 5);
    EXPECT_EQ(getControlValue(plugin, ControlId::LowCutEdit), 19);
    setControlValue(gestures, ControlId::MuteErButton, 7);
    EXPECT_EQ(plugin.value(kMuteER), 1);
    // Slider and edit field are bound to one parameter, so a value set through one is read through
    // the other.
    setControlValue(gestures, ControlId::ErSlider, -35);
    EXPECT_EQ(getControlValue(plugin, ControlId::ErEdit), -35);
    EXPECT_EQ(reportedIndexes, (std::vector<int>{kLowCut, kMuteER, kER}));
    EXPECT_EQ(host.reportedValues[0], intToNormalized(kLowCut, 19));

    setControlValue(gestures, ControlId::FreqDisplay, 100);
    setControlValue(gestures, 12345, 100);
    EXPECT_EQ(getControlValue(plugin, ControlId::HelpButton), 0);
    EXPECT_EQ(reportedIndexes.size(), 3u) << "unbound ids change nothing";
}

TEST_F(EditorModelTest, EveryChangeIsInsideAGesture)
{
    // A change on its own is a whole gesture.
    gestures.set(kDecay, 30);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"b8", "v8", "e8"}));

    // A drag: one begin at the first hold, values, one end at the release.
    host.calls.clear();
    gestures.hold(kWidth);
    gestures.set(kWidth, 120);
    // Holds are not counted: the second hold begins nothing, the first release ends the gesture,
    // and the second release does nothing. That is why b13 and e13 appear once each.
    gestures.hold(kWidth);
    gestures.set(kWidth, 130);
    gestures.set(kDecay, 40); // another parameter meanwhile: a gesture of its own
    gestures.release(kWidth);
    gestures.release(kWidth);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"b13", "v13", "v13", "b8", "v8", "e8", "e13"}));

    // What is still held ends however the editor lets go.
    host.calls.clear();
    gestures.hold(kLowCut);
    gestures.hold(kHighCut);
    gestures.releaseAll();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"b1", "b2", "e1", "e2"}));
    EXPECT_FALSE(gestures.isHeld(kLowCut));

    host.calls.clear();
    // -1 and kNumParams lie just outside the valid range on either side.
    gestures.hold(-1);
    gestures.release(kNumParams);
    gestures.set(-1, 3);
    EXPECT_TRUE(host.calls.empty()) << "no parameter, no gesture";
}

TEST_F(EditorModelTest, UndoTwiceReturnsToTheStateBeforeTheFirst)
{
    // saveUndo comes before the changes, and one swap takes back both of them. The swap keeps the
    // replaced values, so a second one brings back 80 and 20.
    saveUndo(plugin);
    plugin.setValue(kDecay, 80);
    plugin.setValue(kWidth, 20);
    swapWithUndo(plugin);
    reapply(plugin);
    EXPECT_EQ(plugin.value(kDecay), 15);
    EXPECT_EQ(plugin.value(kWidth), 100);
    // The normalized value is checked too, because after reapply it must agree with the integer
    // one.
    EXPECT_EQ(plugin.normalized(kDecay), intToNormalized(kDecay, 15));
    swapWithUndo(plugin);
    reapply(plugin);
    EXPECT_EQ(plugin.value(kDecay), 80);
    EXPECT_EQ(plugin.value(kWidth), 20);
    EXPECT_TRUE(reportedIndexes.empty()) << "undo reports nothing to the host";
}

TEST_F(EditorModelTest, CompareSwapsAndCopies)
{
    // The other setting now holds Room Size 50 and the current one goes to 90. Each swap trades
    // them: 50, then 90 again.
    copyToOther(plugin);
    plugin.setValue(kRoomSize, 90);
    swapWithOther(plugin);
    reapply(plugin);
    EXPECT_EQ(plugin.value(kRoomSize), 50);
    swapWithOther(plugin);
    reapply(plugin);
    EXPECT_EQ(plugin.value(kRoomSize), 90);
    copyToOther(plugin);
    swapWithOther(plugin);
    EXPECT_EQ(plugin.value(kRoomSize), 90) << "both settings equal after a copy";
    // Written straight into the other setting, so that 12 can only come from takeOther.
    plugin.editorMemory.otherValues[kRoomSize] = 12;
    takeOther(plugin);
    reapply(plugin);
    EXPECT_EQ(plugin.value(kRoomSize), 12);
    EXPECT_EQ(plugin.normalized(kRoomSize), intToNormalized(kRoomSize, 12));
}

TEST(ClipIndicator, LightsForFiveTicksThenHolds)
{
    // The counter drives the lamp: from 6, five ticks show Clipping, then it rests at 1 and shows
    // HasClipped until something sets it to 0. The same three variables go through all the ticks,
    // since they carry the state between calls.
    std::atomic<std::int32_t> counter{6};
    std::atomic<std::int32_t> shown{0};
    ClipLook look = ClipLook::NotClipped;
    std::vector<ClipLook> looks;
    for (int tick = 0; tick < 8; ++tick) {
        tickClipIndicator(counter, shown, look);
        looks.push_back(look);
    }
    std::vector<ClipLook> expected(5, ClipLook::Clipping);
    // resize fills only the added places, giving five Clipping and then three HasClipped.
    expected.resize(8, ClipLook::HasClipped);
    EXPECT_EQ(looks, expected);
    EXPECT_EQ(counter.load(), 1);
    EXPECT_FALSE(tickClipIndicator(counter, shown, look)) << "nothing changes while it holds";
    counter = 0;
    // The return value tells whether the look changed, so the reset to 0 gives true once.
    EXPECT_TRUE(tickClipIndicator(counter, shown, look));
    EXPECT_EQ(look, ClipLook::NotClipped);
}

} // namespace
