// The reverb-time display in a real window: its drawing at known values, the
// cursor over each part, and drags and double-clicks with mouse messages.
//
// Positions below are for the editor's size, 154 x 90. Drawing maps onto the
// client inset by 4 (x 4..150, y 86..4), the pointer onto the client inset
// by 2 (x 2..152, y 88..2). At the initial values (multiplier 10, decay
// 1500 ms, crossover 500 Hz, damping 4000 Hz) the drawn corners are at
// x 71 and 114, both tops at y 45; for the pointer at x 71 and 115, y 45.
#include "resources/resource_ids.h"
#include "tests/controls/display_test_window.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

// The pixel positions in the tests hold for this size alone: another width or height moves the
// corners, and the tables must then be worked out again.
constexpr int kWidth = 154;
constexpr int kHeight = 90;
// A COLORREF is 0x00BBGGRR, blue in the high byte: 0xD6AB6A is red 0x6A, green 0xAB, blue 0xD6,
// and kYellow has full red and green over blue 0x80.
constexpr COLORREF kBass = 0xD6AB6A;
constexpr COLORREF kMain = 0xEAD6B2;
constexpr COLORREF kOutline = 0xC19253;
constexpr COLORREF kLight = 0xDCB67C;
constexpr COLORREF kMainLight = 0xEDDCBF;
constexpr COLORREF kHandleRim = 0x606060;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 0x80FFFF;

// The defaults are the display's initial values, so set({}) puts it back to its starting state.
// The multiplier counts tenths of the decay: 5 with a decay of 1500 ms is a bass time of 750 ms.
// The tests fill the struct by position, so the order of the members matters: multiplier,
// crossover, decay, damping.
struct Values {
    int multiplier = 10;
    int crossover = 500;
    int decay = 1500;
    int damping = 4000;
};

// googletest builds a new fixture for each test, so each one starts with a new window at the
// initial values; tests that don't call set rely on that. Within a test, loops over cases have to
// reset the values themselves.
class RevTimeDisplay : public ::testing::Test {
protected:
    DisplayWindow window{kRevTimeClass, kWidth, kHeight};

    // Sends one message per item, the item in wParam and its value in lParam. Setting a value
    // posts no change notice: the drag test calls this, presses, and still expects an empty list.
    void set(const Values& values)
    {
        window.send(RTM_SETITEM, kRevTimeMultiplier, values.multiplier);
        window.send(RTM_SETITEM, kRevTimeCrossover, values.crossover);
        window.send(RTM_SETITEM, kRevTimeDecay, values.decay);
        window.send(RTM_SETITEM, kRevTimeDamping, values.damping);
    }
    // Hands over what was posted since the last call and leaves the list empty, so a test that
    // calls this after each move sees that move's notices alone.
    std::vector<Notice> notices() { return window.takeNotices(RTN_CHANGED, RTN_DBLCLK); }
    // Captures the control anew on each call. Keep the result for several reads of one state, and
    // call again after a message that may change the drawing.
    std::unique_ptr<Canvas> shown()
    {
        auto canvas = std::make_unique<Canvas>(kWidth, kHeight);
        window.capture(*canvas);
        return canvas;
    }
};

// The third member, which the sweep test reads back as code, carries the item that changed, and
// the fourth its new value.
Notice changed(int item, int value)
{
    return {RTN_CHANGED, kTestControlId, item, value};
}

// Here the third member stays 0 and the corner goes where a change has its value: 0 for the bass
// corner, 1 for the main one, -1 for neither.
Notice doubleClicked(int corner)
{
    return {RTN_DBLCLK, kTestControlId, 0, corner};
}

struct PixelCase {
    int x, y;
    COLORREF colour;
    const char* what;
};

// Rows come in neighbouring pairs, so an edge that shifts by one pixel fails on one side or the
// other. The bass top, for example, is skin at y 44, light at 45 and 46, and fill at 47. A handle
// is 7 pixels wide and ends at its corner: 71 - 6 = 65 is the left rim of the bass one, 114 - 6 =
// 108 that of the main one.
TEST_F(RevTimeDisplay, DrawsTheInitialBlocksAtTheirKnees)
{
    const PixelCase cases[] = {
        {69, 65, kBass, "bass block inside"},
        {70, 65, kOutline, "bass block's dark right edge"},
        {71, 65, kMainLight, "crossover edge at x(500) = 71: the main block's light left edge"},
        {72, 65, kMainLight, "second column of the main block's left edge"},
        {73, 65, kMain, "main block inside"},
        {30, 44, kTestSkinColour, "above the bass block"},
        {30, 45, kLight, "bass top at y(1500) = 45"},
        {30, 46, kLight, "second row of the bass top's light edge"},
        {30, 47, kBass, "below the bass top's edge"},
        {90, 44, kTestSkinColour, "above the main block"},
        {90, 45, kMainLight, "main top at y(1500) = 45"},
        {90, 47, kMain, "below the main top's edge"},
        {65, 48, kHandleRim, "bass handle's left rim at xc - 6"},
        {68, 48, kWhite, "bass handle not dragged"},
        {71, 48, kHandleRim, "bass handle's right rim at xc"},
        {108, 48, kHandleRim, "main handle's left rim"},
        {111, 48, kWhite, "main handle not dragged"},
        {114, 48, kHandleRim, "damping edge at x(4000) = 114: main handle's right rim"},
        {111, 45, kHandleRim, "main handle's top rim on the main top"},
        {114, 60, kMain, "under the slope's start"},
        {125, 60, kTestSkinColour, "beyond the slope"},
        {30, 85, kOutline, "bass block's bottom edge"},
        {30, 86, kOutline, "bass block's outline at the plot's bottom"},
        {30, 87, kTestSkinColour, "clipped: the client inset by 3"},
        {90, 85, kLight, "main block's bottom edge"},
        {2, 65, kTestSkinColour, "clipped at the left"},
        {3, 65, kLight, "bass block's light left edge"},
        {4, 65, kLight, "second column of the left edge"},
        {5, 65, kBass, "inside, right of the left edge"},
    };
    window.send(RTM_SETITEM, -1, 0); // no item: recomputes and repaints at once
    auto canvas = shown();
    for (const PixelCase& pixel : cases)
        EXPECT_EQ(canvas->at(pixel.x, pixel.y), pixel.colour)
            << pixel.what << " at " << pixel.x << ", " << pixel.y;
}

// With the damping below the crossover the main block has no flat part left, and only the slope
// that starts at the damping frequency is drawn.
TEST_F(RevTimeDisplay, DampingBelowCrossoverDrawsOnlyTheFallAndStaysDraggable)
{
    // Crossover at x 100, damping at x 71, bass top at y(750) = 54, main
    // top at 45 (drawing and pointer alike at these values).
    set({5, 2000, 1500, 500});
    auto canvas = shown();
    // The points at y 45 to 52 lie above the bass top at 54, so the bass block can't hide or
    // imitate what they show.
    EXPECT_EQ(canvas->at(90, 45), kTestSkinColour) << "no flat top between the two";
    EXPECT_EQ(canvas->at(95, 48), kTestSkinColour) << "no block from damping to crossover";
    EXPECT_EQ(canvas->at(72, 52), kMain) << "the falling triangle, without a light edge";
    EXPECT_EQ(canvas->at(71, 52), kOutline) << "the triangle's outline at the damping frequency";
    EXPECT_EQ(canvas->at(85, 60), kBass) << "the bass block reaches to the crossover";

    EXPECT_EQ(window.hover(71, 60), window.moduleCursor(ZT_CURSOR_REVTIME_EDGE));
    window.press(71, 60);
    // Column 71 stands for 488 Hz, as the crossover case of the drag test shows, but the damping's
    // lower limit raises it to 500. The second move, to column 90, is past that limit and gives
    // 1194.
    window.move(71, 60);
    window.move(90, 60);
    window.release(90, 60);
    EXPECT_EQ(notices(),
              (std::vector<Notice>{changed(kRevTimeDamping, 500), changed(kRevTimeDamping, 1194)}));
}

TEST_F(RevTimeDisplay, DrawsDisabledColours)
{
    EnableWindow(window.control, FALSE);
    // Paints at once whatever disabling the control has invalidated, so that the capture reads the
    // disabled colours.
    UpdateWindow(window.control);
    auto canvas = shown();
    EXPECT_EQ(canvas->at(30, 65), COLORREF(0x989898));
    EXPECT_EQ(canvas->at(90, 65), COLORREF(0xC0C0C0));
}

TEST_F(RevTimeDisplay, ShadesTheInsetAreaWithTheShadingBitmap)
{
    HBITMAP shade =
        LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ZT_BITMAP_REVTIME_SHADE));
    ASSERT_NE(shade, nullptr);
    // The shading covers the client inset by 3 on each side, 148 x 84 here, so the factor for
    // client pixel (x, y) is at (x - 3, y - 3).
    Canvas factors(kWidth - 6, kHeight - 6);
    factors.drawBitmap(shade);
    window.send(RTM_SETSHADE, reinterpret_cast<WPARAM>(shade), 0);
    // The repaint is asked for here, so the test doesn't depend on whether the message causes one.
    InvalidateRect(window.control, nullptr, FALSE);
    UpdateWindow(window.control);
    auto canvas = shown();
    auto shaded = [&](COLORREF colour, int x, int y) {
        // One channel serves as the factor for all three colours. A factor of 128 turns the bass
        // blue of 214 into (214 * 128 + 1) >> 8 = 107, and even 255 darkens slightly: 255 becomes
        // 254.
        int s = GetBValue(factors.at(x - 3, y - 3));
        auto channel = [s](int value) { return (value * s + 1) >> 8; };
        return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)),
                   channel(GetBValue(colour)));
    };
    // Two points are near opposite corners of the inset area, which catches a bitmap placed with
    // an offset. Only the point at y 65 lies in a block; the other three show the skin.
    for (POINT at : {POINT{4, 4}, POINT{30, 65}, POINT{77, 44}, POINT{149, 85}}) {
        COLORREF plain = at.y == 65 ? kBass : kTestSkinColour;
        EXPECT_EQ(canvas->at(at.x, at.y), shaded(plain, at.x, at.y)) << at.x << ", " << at.y;
    }
    EXPECT_EQ(canvas->at(2, 45), kTestSkinColour) << "the rim outside the inset stays unshaded";
    // Takes the bitmap away from the control before it is deleted, so no later paint can use a
    // dead handle.
    window.send(RTM_SETSHADE, 0, 0);
    DeleteObject(shade);
}

struct CursorCase {
    int x, y;
    int cursor; // resource id, 0 for the system arrow
    const char* what;
};

// The rows mark how far each part reaches. A line is caught up to 2 pixels away: the top at 45
// still at 47 but not at 48, the crossover at 71 still at 73 but not at 74. A handle shows the
// arrow and wins over the lines that meet in it, with one more column on its left (64) and one
// more row below (52).
TEST_F(RevTimeDisplay, ShowsTheCursorOfThePartUnderThePointer)
{
    const CursorCase cases[] = {
        {30, 45, ZT_CURSOR_REVTIME_TOP, "bass top"},
        {30, 47, ZT_CURSOR_REVTIME_TOP, "bass top, 2 below"},
        {30, 48, 0, "bass top, 3 below"},
        {63, 45, ZT_CURSOR_REVTIME_TOP, "bass top, last column before the handle"},
        {64, 45, 0, "bass handle's reach"},
        {90, 46, ZT_CURSOR_REVTIME_TOP, "main top"},
        {72, 46, ZT_CURSOR_REVTIME_TOP, "main top, first column right of the crossover"},
        {108, 46, 0, "main handle's reach"},
        {71, 70, ZT_CURSOR_REVTIME_EDGE, "crossover edge"},
        {73, 70, ZT_CURSOR_REVTIME_EDGE, "crossover edge, 2 right"},
        {74, 70, 0, "crossover edge, 3 right"},
        {71, 52, 0, "crossover edge, not below the handle"},
        {71, 53, ZT_CURSOR_REVTIME_EDGE, "crossover edge below the handle"},
        {115, 70, ZT_CURSOR_REVTIME_EDGE, "damping edge"},
        {118, 70, 0, "damping edge, 3 right"},
        {68, 47, 0, "bass handle"},
        {30, 20, 0, "above the blocks"},
    };
    // System cursors are shared, so loading the arrow again gives the handle the control shows,
    // and it must not be destroyed.
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    for (const CursorCase& where : cases) {
        HCURSOR expected = where.cursor ? window.moduleCursor(where.cursor) : arrow;
        // A cursor missing from the resources would give null, which could match a control that
        // sets no cursor.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(window.hover(where.x, where.y), expected) << where.what;
    }
}

// One mouse move and the complete list of notices it must post, in order; a corner posts two.
struct Step {
    POINT to;
    std::vector<Notice> posted;
};

// The start is where the pointer hovers and presses. The path must hold at least one step, because
// the release happens at its last point.
struct DragCase {
    const char* name;
    POINT start;
    std::vector<Step> path;
};

// Each path starts with a movement onto the press point itself: the grab
// offsets keep the value under the pointer (within the one pixel the
// truncated mapping allows), so nothing jumps.
TEST_F(RevTimeDisplay, DragsEachPartAlongAPathWithItsLimits)
{
    // The offset between press and part is kept through the drag: the main corner is at (115, 45)
    // for the pointer, so a grab at (112, 48) adds 3 to x and takes 3 from y, and (140, 20) counts
    // as (143, 17). The paths run past both ends of the ranges: crossover 25 to 2000, multiplier 2
    // to 30, damping 500 to 22100, decay 100 to 20000. Values come from the pointer's position,
    // not from summed steps, so a drag comes straight back from a limit.
    const DragCase cases[] = {
        {"crossover edge",
         {72, 70},
         {{{72, 70}, {changed(kRevTimeCrossover, 488)}},
          {{52, 70}, {changed(kRevTimeCrossover, 190)}},
          {{20, 70}, {changed(kRevTimeCrossover, 42)}},
          {{-40, 70}, {changed(kRevTimeCrossover, 25)}},
          {{200, 30}, {changed(kRevTimeCrossover, 2000)}}}},
        {"bass top",
         {30, 45},
         {{{30, 45}, {changed(kRevTimeMultiplier, 10)}},
          {{30, 40}, {changed(kRevTimeMultiplier, 15)}},
          {{30, 30}, {changed(kRevTimeMultiplier, 30)}},
          {{30, -50}, {changed(kRevTimeMultiplier, 30)}},
          {{30, 89}, {changed(kRevTimeMultiplier, 2)}}}},
        {"damping edge",
         {114, 70},
         {{{114, 70}, {changed(kRevTimeDamping, 3874)}},
          {{130, 70}, {changed(kRevTimeDamping, 8226)}},
          {{180, 70}, {changed(kRevTimeDamping, 22100)}},
          {{60, 70}, {changed(kRevTimeDamping, 500)}}}},
        {"main top",
         {90, 46},
         {{{90, 46}, {changed(kRevTimeDecay, 1549)}},
          {{90, 45}, {changed(kRevTimeDecay, 1670)}},
          {{90, 20}, {changed(kRevTimeDecay, 11062)}},
          {{90, -30}, {changed(kRevTimeDecay, 20000)}},
          {{90, 100}, {changed(kRevTimeDecay, 100)}}}},
        {"bass corner: crossover, then multiplier",
         {68, 47},
         {{{68, 47}, {changed(kRevTimeCrossover, 488), changed(kRevTimeMultiplier, 10)}},
          {{50, 60}, {changed(kRevTimeCrossover, 209), changed(kRevTimeMultiplier, 3)}},
          {{10, 95}, {changed(kRevTimeCrossover, 31), changed(kRevTimeMultiplier, 2)}}}},
        {"main corner: damping, then decay",
         {112, 48},
         {{{112, 48}, {changed(kRevTimeDamping, 3874), changed(kRevTimeDecay, 1549)}},
          {{140, 20}, {changed(kRevTimeDamping, 14469), changed(kRevTimeDecay, 12868)}},
          {{200, -100}, {changed(kRevTimeDamping, 22100), changed(kRevTimeDecay, 20000)}}}},
    };
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.name);
        set({});
        window.hover(drag.start.x, drag.start.y);
        window.press(drag.start.x, drag.start.y);
        // The paths leave the 154 x 90 client, and only a window that holds the capture gets the
        // real mouse's moves out there.
        EXPECT_EQ(GetCapture(), window.control);
        EXPECT_TRUE(notices().empty()) << "a press alone posts nothing";
        for (const Step& step : drag.path) {
            window.move(step.to.x, step.to.y);
            EXPECT_EQ(notices(), step.posted) << "moved to " << step.to.x << ", " << step.to.y;
        }
        window.release(drag.path.back().to.x, drag.path.back().to.y);
        EXPECT_EQ(GetCapture(), nullptr);
        // Repeats a move without the button: a drag left active would post a change here.
        window.move(10, 10);
        EXPECT_TRUE(notices().empty()) << "after the release nothing is dragged";
    }
}

// Grabs the bass handle at 21 points. At x 65 the offset to the corner is 6, at 71 it is 0, and
// both come out at column 71, so at 488 Hz. The values are reset after each grab, since otherwise
// the next would start from the posted 488 instead of 500.
TEST_F(RevTimeDisplay, AnywhereInAHandleTheValueStartsWhereItWas)
{
    for (int x = 65; x <= 71; ++x) {
        for (int y : {45, 48, 51}) {
            window.hover(x, y);
            window.press(x, y);
            window.move(x, y);
            window.release(x, y);
            EXPECT_EQ(notices(), (std::vector<Notice>{changed(kRevTimeCrossover, 488),
                                                      changed(kRevTimeMultiplier, 10)}))
                << "grabbed at " << x << ", " << y;
            set({});
        }
    }
}

// Sweeps the pointer from below the plot to above it, through both limits of the multiplier.
TEST_F(RevTimeDisplay, BassTopMovesOnlyTheMultiplierInTenthsOfTheDecay)
{
    window.hover(30, 45);
    window.press(30, 45);
    // A set sorts and drops repeats, so its first and last elements are the smallest and largest
    // multiplier posted.
    std::set<int> multipliers;
    for (int y = 100; y >= -30; --y) {
        window.move(30, y);
        for (const Notice& notice : notices()) {
            // The other items must stay out of it: a bass time that changed the decay or the
            // crossover would show up here.
            ASSERT_EQ(notice.code, kRevTimeMultiplier);
            multipliers.insert(notice.value);
        }
    }
    window.release(30, -30);
    // Bass times from 300 to 4500 ms, every one a multiple of 150 ms.
    EXPECT_EQ(*multipliers.begin(), 2);
    EXPECT_EQ(*multipliers.rbegin(), 30);
    // Not each of the 29 values from 2 to 30 turns up. One pixel changes the time by about 8
    // percent, some 24 ms at 300 ms but over 300 ms at 4000, while a tenth of the decay is 150 ms:
    // low values repeat and high ones are skipped.
    EXPECT_GT(multipliers.size(), 15u);
}

// The bass time is stored as a share of the decay, so one notice for the decay is enough to move
// both blocks.
TEST_F(RevTimeDisplay, RaisingTheMainTopRaisesTheBassBlockWithIt)
{
    window.hover(90, 46);
    window.press(90, 46);
    window.move(90, 45);
    window.release(90, 45);
    EXPECT_EQ(notices(), (std::vector<Notice>{changed(kRevTimeDecay, 1670)}));
    // 1670 ms is drawn at y 44, and the bass time, still ten tenths of it, too.
    auto canvas = shown();
    EXPECT_EQ(canvas->at(90, 44), kMainLight);
    EXPECT_EQ(canvas->at(30, 44), kLight);
    EXPECT_EQ(canvas->at(30, 43), kTestSkinColour);
}

// The press alone must recolour the handle. No move is sent, so the values and with them the
// handles' places stay the same, and the same two pixels can be read throughout.
TEST_F(RevTimeDisplay, TheDraggedHandleIsYellowUntilTheRelease)
{
    window.hover(68, 47);
    window.press(68, 47);
    EXPECT_EQ(shown()->at(68, 48), kYellow);
    EXPECT_EQ(shown()->at(111, 48), kWhite);
    window.release(68, 47);
    EXPECT_EQ(shown()->at(68, 48), kWhite);
    window.hover(112, 48);
    window.press(112, 48);
    EXPECT_EQ(shown()->at(111, 48), kYellow);
    window.release(112, 48);
    EXPECT_EQ(shown()->at(111, 48), kWhite);
}

// The corner is the one the notice must name: 0 bass, 1 main, -1 when the click hits no part.
struct DoubleClickCase {
    Values values;
    POINT at;
    int corner;
    const char* what;
};

// An edge or a top counts as the corner it belongs to: the crossover edge gives 0, the main top 1.
// In the last case crossover and damping are both 1000 Hz, so the handles coincide and the order
// in which they are tested decides.
TEST_F(RevTimeDisplay, DoubleClickPostsTheCornerAndDragsNothing)
{
    const DoubleClickCase cases[] = {
        {{}, {68, 47}, 0, "bass handle"},
        {{}, {112, 48}, 1, "main handle"},
        {{}, {72, 70}, 0, "crossover edge"},
        {{}, {90, 46}, 1, "main top"},
        {{}, {30, 20}, -1, "above the blocks"},
        {{10, 1000, 1500, 1000}, {84, 47}, 1, "both handles in one place: the main wins"},
    };
    for (const DoubleClickCase& click : cases) {
        SCOPED_TRACE(click.what);
        set(click.values);
        // With no focus anywhere, finding it on the control afterwards proves that the clicks
        // brought it there.
        SetFocus(nullptr);
        window.hover(click.at.x, click.at.y);
        // As the system sends it: press, release, double-click, release.
        window.press(click.at.x, click.at.y);
        window.release(click.at.x, click.at.y);
        window.doubleClick(click.at.x, click.at.y);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), window.control);
        // A drag begun by the double-click would post a change for this move, and the list below
        // would hold more than one notice.
        window.move(click.at.x + 5, click.at.y + 5);
        window.release(click.at.x + 5, click.at.y + 5);
        EXPECT_EQ(notices(), (std::vector<Notice>{doubleClicked(click.corner)}));
    }
}

// Windows tells a window that loses the capture with WM_CAPTURECHANGED, and no button release need
// follow, so the drag has to end there.
TEST_F(RevTimeDisplay, LosingTheCaptureEndsTheDrag)
{
    window.hover(68, 47);
    window.press(68, 47);
    SetCapture(window.parent); // as a host's dialog or another window would
    EXPECT_EQ(shown()->at(68, 48), kWhite) << "the handle no longer looks dragged";
    window.move(50, 60);
    EXPECT_TRUE(notices().empty());
    // The parent holds the capture by now, so the test gives it back itself.
    ReleaseCapture();
}

// The point lies above both blocks, where there is nothing to drag. Taking the capture there would
// keep the mouse from other windows for no purpose.
TEST_F(RevTimeDisplay, PressOutsideThePartsTakesTheFocusButNotTheMouse)
{
    SetFocus(nullptr);
    window.hover(30, 20);
    window.press(30, 20);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), window.control);
    window.move(40, 30);
    window.release(40, 30);
    EXPECT_TRUE(notices().empty());
}

// Limits apply to drags, not to RTM_SETITEM, so a value from the program can lie outside the range
// until the user drags it.
TEST_F(RevTimeDisplay, SetItemDrawsValuesAsGivenAndTheNextDragLimitsThem)
{
    window.send(RTM_SETITEM, kRevTimeDecay, 30000);
    // 30000 ms is drawn at y 7, beyond the 20000 ms limit.
    EXPECT_EQ(shown()->at(90, 7), kMainLight);
    // The pointer's area is inset by 2 and the drawing's by 4, so the top drawn at y 7 is grabbed
    // near y 5.
    window.hover(90, 5);
    window.press(90, 5);
    window.move(90, 5);
    window.release(90, 5);
    EXPECT_EQ(notices(), (std::vector<Notice>{changed(kRevTimeDecay, 20000)}));
}

// The bass time is -10 tenths of -1500 ms, which is 1500 ms again, hence the grab at y 45. At y 40
// the pointer stands for about 15 tenths of 1500 ms, so about -15 tenths of -1500, and the lower
// limit makes that 2.
TEST_F(RevTimeDisplay, ValuesThatCannotBeDrawnOnALogAxisDoNotBreakIt)
{
    // Negative values are not in the display's ranges, but are stored as
    // given: the main block lies nowhere (the log of a negative time), the
    // bass time (the product of two negatives) at y 45, and a drag of the
    // bass top limits the multiplier again.
    set({-10, 500, -1500, -5});
    // No pixel is checked here: the drawing only has to get through with these values.
    shown();
    window.hover(30, 45);
    window.press(30, 45);
    window.move(30, 40);
    window.release(30, 40);
    EXPECT_EQ(notices(), (std::vector<Notice>{changed(kRevTimeMultiplier, 2)}));
}

} // namespace
