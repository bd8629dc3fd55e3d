// The level meter on a real panel: the ballistics of its level updates, what
// it reports, and which rows or columns of its lit strip it shows.
#include "controls/control_classes.h"

#include "tests/controls/recording_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kSilence = -9999;
constexpr int kLeft = 20, kTop = 10;

// Every pixel of the two strips tells which strip and which place it comes
// from, so that a read-back shows which part was lit.
COLORREF unlitColour(int x, int y)
{
    return RGB(40, 40 + x, y);
}
COLORREF litColour(int x, int y)
{
    return RGB(220, 100 + x, y);
}

template <class ColourAt> std::vector<std::uint8_t> makeStrip(int width, int height, ColourAt at)
{
    std::vector<std::uint8_t> strip;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF colour = at(x, y);
            strip.insert(strip.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0});
        }
    return strip;
}

class MeterTest : public ::testing::Test {
protected:
    HWND createMeter(DWORD style, int width = 12, int height = 144)
    {
        unlit = makeStrip(width, height, unlitColour);
        lit = makeStrip(width, height, litColour);
        HWND meter = panel.create(kMeterClass, style, kLeft, kTop, width, height);
        SendMessageA(meter, MTM_SETSTRIPS, reinterpret_cast<WPARAM>(unlit.data()),
                     reinterpret_cast<LPARAM>(lit.data()));
        UpdateWindow(meter);
        return meter;
    }

    static void setRange(HWND meter, int bottom, int top)
    {
        SendMessageA(meter, MTM_SETRANGE, static_cast<WPARAM>(bottom), top);
    }
    static void setLevel(HWND meter, int level, int second = 0)
    {
        SendMessageA(meter, MTM_SETLEVEL, static_cast<WPARAM>(level), second);
    }

    // Where the pixels that litLines judges come from: the meter's own
    // painting of its present state, printed into a canvas of the test's, or
    // the window on the screen, which every test process on the display
    // shares. The tables of levels and styles read the painting; the screen
    // is read where the point is what reached it.
    enum class Source { Painting, Screen };

    // Which rows (vertical) or columns (horizontal) show the lit strip, as a
    // text of '#' (lit, every pixel of the line from the lit strip's same
    // place), '.' (unlit) and '?' (anything else).
    static std::string litLines(HWND meter, bool vertical, Source source = Source::Painting)
    {
        RECT client;
        GetClientRect(meter, &client);
        Canvas drawn(client.right, client.bottom);
        if (source == Source::Screen)
            readWindow(meter, drawn);
        else
            EXPECT_TRUE(PrintWindow(meter, drawn.dc(), PW_CLIENTONLY));
        int lines = vertical ? client.bottom : client.right;
        int across = vertical ? client.right : client.bottom;
        std::string result;
        for (int line = 0; line < lines; ++line) {
            bool allLit = true, allUnlit = true;
            for (int i = 0; i < across; ++i) {
                int x = vertical ? i : line, y = vertical ? line : i;
                allLit = allLit && drawn.at(x, y) == litColour(x, y);
                allUnlit = allUnlit && drawn.at(x, y) == unlitColour(x, y);
            }
            result += allLit ? '#' : allUnlit ? '.' : '?';
        }
        return result;
    }

    // `count` lines of '.', with [first, last] lit.
    static std::string expectLit(int count, int first, int last)
    {
        std::string result(count, '.');
        for (int line = first; line <= last && line < count; ++line)
            if (line >= 0)
                result[line] = '#';
        return result;
    }

    static std::pair<int, int> hold(HWND meter)
    {
        std::pair<int, int> held = {1, 1};
        EXPECT_EQ(SendMessageA(meter, MTM_GETHOLD, reinterpret_cast<WPARAM>(&held.first),
                               reinterpret_cast<LPARAM>(&held.second)),
                  0);
        return held;
    }
    static std::pair<int, int> maximum(HWND meter)
    {
        std::pair<int, int> highest = {1, 1};
        EXPECT_EQ(SendMessageA(meter, MTM_GETMAX, reinterpret_cast<WPARAM>(&highest.first),
                               reinterpret_cast<LPARAM>(&highest.second)),
                  0);
        return highest;
    }

    RecordingPanel panel;
    std::vector<std::uint8_t> unlit;
    std::vector<std::uint8_t> lit;
};

// --- Ballistics -----------------------------------------------------------------

// On a scale of -440 to -300, each level is one row of the 140-row bar, so
// the lit rows read back from the bottom up give the shown level exactly.
int shownLevel(const std::string& rows)
{
    int lit = 0;
    for (int row = static_cast<int>(rows.size()) - 3; row >= 0 && rows[row] == '#'; --row)
        ++lit;
    return -440 + lit;
}

TEST_F(MeterTest, ShownLevelFallsBackByTheFallPerUpdate)
{
    struct FallCase {
        int fall;
        std::vector<int> levels;
        std::vector<int> shown;
    };
    const FallCase cases[] = {
        {20, {-300, kSilence, kSilence, kSilence}, {-300, -320, -340, -360}},
        {20, {-300, -310, -380, -330}, {-300, -310, -330, -330}},
        {5, {-300, kSilence, -304, kSilence}, {-300, -305, -304, -309}},
    };
    for (const FallCase& c : cases) {
        HWND meter = createMeter(kMeterVertical | kMeterBallistics);
        setRange(meter, -440, -300);
        SendMessageA(meter, MTM_SETFALL, c.fall, 0);
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            setLevel(meter, c.levels[i]);
            std::string rows = litLines(meter, true);
            EXPECT_EQ(shownLevel(rows), c.shown[i]) << "fall " << c.fall << ", update " << i;
        }
        DestroyWindow(meter);
    }
}

TEST_F(MeterTest, PeakIsHeldThirtyUpdatesThenFalls)
{
    HWND meter = createMeter(kMeterVertical | kMeterBallistics);
    setRange(meter, -600, 0);
    EXPECT_EQ(hold(meter), std::make_pair(kSilence, kSilence));
    setLevel(meter, -100, -200);
    EXPECT_EQ(hold(meter), std::make_pair(-100, -200));
    EXPECT_EQ(maximum(meter), std::make_pair(-100, -200));
    for (int update = 1; update <= 30; ++update) {
        setLevel(meter, kSilence, kSilence);
        ASSERT_EQ(hold(meter), std::make_pair(-100, -200)) << "update " << update;
    }
    setLevel(meter, kSilence, kSilence);
    EXPECT_EQ(hold(meter), std::make_pair(-130, -230));
    setLevel(meter, kSilence, kSilence);
    EXPECT_EQ(hold(meter), std::make_pair(-160, -260));
    // A higher level takes over the hold and restarts its count.
    setLevel(meter, -50, -300);
    EXPECT_EQ(hold(meter), std::make_pair(-50, -290));
    EXPECT_EQ(maximum(meter), std::make_pair(-50, -200));
}

// The held peak keeps falling without a lower limit until a level rises
// above it, silence included.
TEST_F(MeterTest, HeldPeakFallsBelowSilence)
{
    HWND meter = createMeter(kMeterVertical | kMeterBallistics);
    setLevel(meter, -9990);
    for (int update = 0; update < 31; ++update)
        setLevel(meter, -20000);
    EXPECT_EQ(hold(meter).first, -10020);
}

TEST_F(MeterTest, MaximaAndTheirReset)
{
    HWND meter = createMeter(kMeterVertical | kMeterBallistics);
    EXPECT_EQ(maximum(meter), std::make_pair(kSilence, kSilence));
    setLevel(meter, -120, -80);
    setLevel(meter, -300, -20);
    EXPECT_EQ(maximum(meter), std::make_pair(-120, -20));
    SendMessageA(meter, MTM_RESETMAX, 0, 0);
    EXPECT_EQ(maximum(meter), std::make_pair(kSilence, kSilence));
    // Either address may be null.
    int first = 1;
    EXPECT_EQ(SendMessageA(meter, MTM_GETMAX, reinterpret_cast<WPARAM>(&first), 0), 0);
    EXPECT_EQ(first, kSilence);
    int second = 1;
    EXPECT_EQ(SendMessageA(meter, MTM_GETHOLD, 0, reinterpret_cast<LPARAM>(&second)), 0);
    EXPECT_EQ(second, -20);
    EXPECT_EQ(SendMessageA(meter, MTM_GETMAX, 0, 0), 0);
    EXPECT_EQ(SendMessageA(meter, MTM_GETHOLD, 0, 0), 0);
}

TEST_F(MeterTest, WithoutBallisticsTheLevelIsShownAsItComes)
{
    HWND meter = createMeter(kMeterVertical);
    setRange(meter, -440, -300);
    setLevel(meter, -300);
    setLevel(meter, -400);
    EXPECT_EQ(shownLevel(litLines(meter, true)), -400);
    EXPECT_EQ(maximum(meter), std::make_pair(kSilence, kSilence));
    EXPECT_EQ(hold(meter), std::make_pair(kSilence, kSilence));
}

// --- Painting ------------------------------------------------------------------

struct BarCase {
    const char* name;
    DWORD style;
    int width, height;
    int bottom, top;
    std::vector<int> levels;
    bool vertical;
    int firstLit, lastLit; // lit rows or columns; first > last: none
    int peakFirst = -1;    // rows of the peak line, when there is one
};

const BarCase barCases[] = {
    {"scale 0..100, level 50", kMeterVertical, 12, 144, 0, 100, {50}, true, 72, 141},
    {"editor scale, -300", kMeterVertical, 12, 144, -600, 0, {-300}, true, 72, 141},
    {"editor scale, silence", kMeterVertical, 12, 144, -600, 0, {kSilence}, true, 1, 0},
    {"editor scale, 0", kMeterVertical, 12, 144, -600, 0, {0}, true, 2, 141},
    {"above the top", kMeterVertical, 12, 144, -600, 0, {250}, true, 2, 141},
    {"at the bottom", kMeterVertical, 12, 144, -600, 0, {-600}, true, 1, 0},
    // n = floor(3 x 140 / 600 + 0.5) = 1: one row.
    {"rounding", kMeterVertical, 12, 144, -600, 0, {-597}, true, 141, 141},
    {"inverted, 25", kMeterVertical | kMeterInverted, 12, 144, 0, 100, {25}, true, 37, 141},
    {"inverted, silence",
     kMeterVertical | kMeterInverted,
     12,
     144,
     0,
     100,
     {kSilence},
     true,
     2,
     141},
    {"centre zero, -50",
     kMeterVertical | kMeterCentreZero,
     12,
     154,
     -100,
     100,
     {-50},
     true,
     77,
     113},
    {"centre zero, 50", kMeterVertical | kMeterCentreZero, 12, 154, -100, 100, {50}, true, 39, 76},
    {"centre zero, 0", kMeterVertical | kMeterCentreZero, 12, 154, -100, 100, {0}, true, 1, 0},
    {"centre zero, far below",
     kMeterVertical | kMeterCentreZero,
     12,
     154,
     -100,
     100,
     {kSilence},
     true,
     77,
     151},
    {"horizontal, 50", 0, 144, 12, 0, 100, {50}, false, 0, 71},
    {"horizontal, silence", 0, 144, 12, 0, 100, {kSilence}, false, 0, 1},
    {"horizontal, above the top", 0, 144, 12, 0, 100, {400}, false, 0, 141},
    {"marker, 50", kMeterMarker, 144, 12, 0, 100, {50}, false, 71, 73},
    {"marker, silence", kMeterMarker, 144, 12, 0, 100, {kSilence}, false, 1, 0},
    // Level 80, then one silent update: the bar at 60, the peak at 80; a peak
    // one step above the bottom lies on the rows 141 and 142.
    {"peak line",
     kMeterVertical | kMeterBallistics,
     12,
     144,
     0,
     100,
     {80, kSilence},
     true,
     58,
     141,
     30},
    {"peak line at the bottom",
     kMeterVertical | kMeterBallistics,
     12,
     144,
     0,
     100,
     {1, kSilence},
     true,
     1,
     0,
     141},
};

TEST_F(MeterTest, LightsTheStripUpToTheLevel)
{
    for (const BarCase& c : barCases) {
        HWND meter = createMeter(c.style, c.width, c.height);
        setRange(meter, c.bottom, c.top);
        for (int level : c.levels)
            setLevel(meter, level);
        std::string expected = expectLit(c.vertical ? c.height : c.width, c.firstLit, c.lastLit);
        if (c.peakFirst >= 0)
            expected[c.peakFirst] = expected[c.peakFirst + 1] = '#';
        EXPECT_EQ(litLines(meter, c.vertical), expected) << c.name;
        DestroyWindow(meter);
    }
}

// The back buffer is drawn afresh for every update and also serves a print.
TEST_F(MeterTest, FallingBarLeavesNothingLitBehind)
{
    HWND meter = createMeter(kMeterVertical);
    setRange(meter, 0, 100);
    setLevel(meter, 100);
    setLevel(meter, 50);
    EXPECT_EQ(litLines(meter, true, Source::Screen), expectLit(144, 72, 141));
    coverWindow(meter, RGB(255, 0, 0));
    Canvas printed(12, 144);
    ASSERT_TRUE(PrintWindow(meter, printed.dc(), 0));
    EXPECT_EQ(printed.at(5, 100), litColour(5, 100));
    EXPECT_EQ(printed.at(5, 10), unlitColour(5, 10));
}

TEST_F(MeterTest, UpdateRepaintsAtOnce)
{
    HWND meter = createMeter(kMeterVertical);
    coverWindow(meter, RGB(255, 0, 0));
    setLevel(meter, 50);
    EXPECT_FALSE(hasUpdateRegion(meter));
    EXPECT_EQ(litLines(meter, true, Source::Screen), expectLit(144, 72, 141));
}

} // namespace
