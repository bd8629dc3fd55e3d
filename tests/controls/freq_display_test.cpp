// The frequency display in a real window: the band drawn at known cuts, the
// cursor over the band, and drags and double-clicks with mouse messages.
//
// Positions below are for the editor's size, 154 x 44. Drawing maps 19 Hz to
// 22100 Hz onto x 3..151, the pointer onto x 2..152. At a low cut of 100 Hz
// and a high cut of 5000 Hz the band is drawn from x 37 to 119; for the
// pointer its edges lie at 37 and 120.
#include "resources/resource_ids.h"
#include "tests/controls/display_test_window.h"

#include <memory>
#include <string>

namespace {

// The expected positions and Hz values in every drag below follow from this width, so another
// width means working them all out again.
constexpr int kWidth = 154;
constexpr int kHeight = 44;
// A COLORREF holds blue in its high byte and red in its low one: 0xD6AB6A is red 0x6A, green 0xAB,
// blue 0xD6. That is also why 0x80FFFF is yellow.
constexpr COLORREF kBand = 0xD6AB6A;
constexpr COLORREF kOutline = 0xC19253;
constexpr COLORREF kLight = 0xDCB67C;
constexpr COLORREF kHandleRim = 0x606060;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 0x80FFFF;

class FreqDisplay : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so limits, shade and cuts never carry over
    // between tests. Within one test they persist, which is why the loops set the cuts again for
    // each case.
    DisplayWindow window{kFreqDisplayClass, kWidth, kHeight};

    // The cuts go in as two separate messages and nothing here orders them, so a low cut above the
    // high one can be set on purpose.
    void set(int lowCut, int highCut)
    {
        window.send(FDM_SETLOWCUT, lowCut, 0);
        window.send(FDM_SETHIGHCUT, highCut, 0);
    }
    // Taking the notices also removes them, so each call returns just what was posted since the
    // last one. The step-by-step checks in the drag test depend on this.
    std::vector<Notice> notices() { return window.takeNotices(FDN_CHANGED, FDN_DBLCLK); }
    // The caller owns the canvas. In calls such as expectPixels(*shown(), ...) the temporary
    // pointer lives until the whole expression ends, so the reference stays valid.
    std::unique_ptr<Canvas> shown()
    {
        auto canvas = std::make_unique<Canvas>(kWidth, kHeight);
        window.capture(*canvas);
        return canvas;
    }
};

// The third field tells which edge changed, 0 for low and 1 for high, and the last one carries the
// new cut in Hz.
Notice lowCut(int hertz)
{
    return {FDN_CHANGED, kTestControlId, 0, hertz};
}

Notice highCut(int hertz)
{
    return {FDN_CHANGED, kTestControlId, 1, hertz};
}

struct PixelCase {
    int x, y;
    COLORREF colour;
    const char* what;
};

void expectPixels(const Canvas& canvas, const std::vector<PixelCase>& cases)
{
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong pixel.
    for (const PixelCase& pixel : cases)
        EXPECT_EQ(canvas.at(pixel.x, pixel.y), pixel.colour)
            << pixel.what << " at " << pixel.x << ", " << pixel.y;
}

TEST_F(FreqDisplay, DrawsTheInitialBandOverTheWholePlotWidth)
{
    UpdateWindow(window.control);
    // A low handle spans x(low) - 1 to x(low) + 5, and a high one x(high) - 6 to x(high). With the
    // band over the full width these are 2..8 and 145..151, so the outer rims at 2 and 151 are
    // clipped and just the inner ones can be checked.
    expectPixels(*shown(), {
                               {2, 20, kTestSkinColour, "clipped left of x 3"},
                               {3, 20, kBand, "the band from x 3"},
                               {150, 20, kBand, "the band to x 150"},
                               {151, 20, kTestSkinColour, "clipped from x 151"},
                               {75, 3, kLight, "top edge, first row"},
                               {75, 4, kLight, "top edge, second row"},
                               {75, 5, kBand, "inside"},
                               {75, 39, kOutline, "bottom edge"},
                               {75, 40, kOutline, "outline at the bottom"},
                               {75, 41, kTestSkinColour, "clipped below"},
                               {5, 3, kHandleRim, "low handle's top rim"},
                               {5, 6, kWhite, "low handle"},
                               {8, 6, kHandleRim, "low handle's right rim"},
                               {145, 6, kHandleRim, "high handle's left rim"},
                               {148, 6, kWhite, "high handle"},
                           });
}

TEST_F(FreqDisplay, DrawsTheBandAndHandlesAtTheCuts)
{
    set(100, 5000);
    expectPixels(*shown(), {
                               {30, 3, kTestSkinColour, "left of the band's top"},
                               {36, 6, kHandleRim, "low handle's left rim at x(100) - 1"},
                               {39, 6, kWhite, "low handle"},
                               {42, 6, kHandleRim, "low handle's right rim"},
                               {43, 3, kLight, "top edge"},
                               {112, 4, kLight, "top edge, second row"},
                               {113, 6, kHandleRim, "high handle's left rim"},
                               {116, 6, kWhite, "high handle"},
                               {119, 6, kHandleRim, "high handle's right rim at x(5000)"},
                               {125, 3, kTestSkinColour, "right of the band's top"},
                               {75, 20, kBand, "inside"},
                               {10, 20, kTestSkinColour, "outside the left skirt"},
                               {145, 20, kTestSkinColour, "outside the right skirt"},
                           });
}

TEST_F(FreqDisplay, LowCutAboveHighCutDrawsACrossedBandAndStaysDraggable)
{
    // Drawn and for the pointer: low edge at x 86, high edge at 78; the
    // sides cross half-way down.
    set(1000, 700);
    // x 82 is midway between the edges at 78 and 86, so it lies inside both triangles, above and
    // below the crossing.
    expectPixels(*shown(), {
                               {82, 5, kBand, "upper triangle"},
                               {82, 35, kBand, "lower triangle"},
                               {65, 10, kTestSkinColour, "outside"},
                               {100, 10, kTestSkinColour, "outside"},
                           });
    window.press(86, 20);
    window.move(86, 20);
    window.move(96, 20);
    window.move(110, 20);
    window.release(110, 20);
    // The press is on the edge's own pixel, so x converts directly. x 96 is 94/150 of the log
    // axis, or 1584 Hz; x 110 would give about 3060 Hz and stops at the low cut's maximum, 3000.
    EXPECT_EQ(notices(), (std::vector<Notice>{lowCut(989), lowCut(1584), lowCut(3000)}));

    set(1000, 700);
    // x 75 is 3 left of the high edge at 78, and the drag keeps that offset. Moving to 65 puts the
    // edge at 68, about 424 Hz, which is raised to the high cut's minimum of 500.
    window.press(75, 20);
    window.move(75, 20);
    window.move(65, 20);
    window.release(65, 20);
    EXPECT_EQ(notices(), (std::vector<Notice>{highCut(679), highCut(500)}));
}

TEST_F(FreqDisplay, DrawsTheDisabledColour)
{
    EnableWindow(window.control, FALSE);
    set(100, 5000);
    // The same pixel at the same cuts is kBand while the control is enabled.
    EXPECT_EQ(shown()->at(75, 20), COLORREF(0x989898));
}

TEST_F(FreqDisplay, ShadesTheInsetAreaWithTheShadingBitmap)
{
    HBITMAP shade = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ZT_BITMAP_FREQ_SHADE));
    ASSERT_NE(shade, nullptr);
    // The shaded area leaves a rim of 3 pixels on each side, so the factors cover 148 x 38 and
    // factor (0, 0) belongs to pixel (3, 3).
    Canvas factors(kWidth - 6, kHeight - 6);
    factors.drawBitmap(shade);
    window.send(FDM_SETSHADE, reinterpret_cast<WPARAM>(shade), 0);
    set(100, 5000);
    auto canvas = shown();
    struct Shaded {
        int x, y;
        COLORREF plain;
    };
    // The first and third points are opposite corners of the inset, factors (0, 0) and (147, 37),
    // so a shift or a wrong size of the shaded area shows up there.
    for (Shaded at : {Shaded{3, 3, kTestSkinColour}, Shaded{75, 20, kBand},
                      Shaded{150, 40, kTestSkinColour}, Shaded{60, 38, kBand}}) {
        int s = GetBValue(factors.at(at.x - 3, at.y - 3));
        // The product is divided by 256, not 255, so even a factor of 255 darkens slightly: 214
        // becomes (214 * 255 + 1) >> 8 = 213.
        auto channel = [s](int value) { return (value * s + 1) >> 8; };
        COLORREF expected = RGB(channel(GetRValue(at.plain)), channel(GetGValue(at.plain)),
                                channel(GetBValue(at.plain)));
        EXPECT_EQ(canvas->at(at.x, at.y), expected) << at.x << ", " << at.y;
    }
    EXPECT_EQ(canvas->at(75, 42), kTestSkinColour) << "the rim outside the inset stays unshaded";
    // The control gives up the bitmap before it is deleted, so it can't paint with a dead handle.
    window.send(FDM_SETSHADE, 0, 0);
    DeleteObject(shade);
}

TEST_F(FreqDisplay, ShowsTheBandCursorBetweenTheEdgeHandles)
{
    set(100, 5000);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR band = window.moduleCursor(ZT_CURSOR_FREQ_BAND);
    // Without this check a missing resource could compare equal to a null cursor and hide the
    // failure.
    ASSERT_NE(band, nullptr);
    // With edges at 37 and 120, the low handle takes the pointer at 37..43, the high one at
    // 113..120, and the band what lies between, 44..112. The cases sit on both sides of each inner
    // border.
    const struct {
        int x;
        HCURSOR cursor;
    } cases[] = {{20, arrow}, {37, arrow},  {43, arrow},  {44, band},  {80, band},
                 {112, band}, {113, arrow}, {120, arrow}, {140, arrow}};
    for (const auto& where : cases)
        EXPECT_EQ(window.hover(where.x, 30), where.cursor) << "at x " << where.x;

    window.press(80, 30);
    // The cursor changes on the press itself, before any movement.
    EXPECT_EQ(GetCursor(), window.moduleCursor(ZT_CURSOR_FREQ_BAND_MOVING)) << "moving the band";
    window.release(80, 30);
}

struct Step {
    int x;
    std::vector<Notice> posted;
};

struct DragCase {
    const char* name;
    int start;
    std::vector<Step> path;
};

// Each path starts with a movement onto the press point itself: the grab
// offsets keep the value under the pointer (within the one pixel the
// truncated mapping allows), so nothing jumps.
TEST_F(FreqDisplay, DragsEachPartAlongAPathWithItsLimits)
{
    // Pressing at 117 with the high edge at 120 gives an offset of 3, so moving to 130 puts the
    // edge at 133, or 9038 Hz. A band drag keeps one offset per edge: from 60 to 20 the low edge
    // would be at -3 and stops at 19 Hz, while the high edge goes on to 80, 746 Hz.
    const DragCase cases[] = {
        {"low edge, pressed on its pixel",
         37,
         {{37, {lowCut(98)}},
          {50, {lowCut(181)}},
          {100, {lowCut(1912)}},
          {200, {lowCut(3000)}},
          {-30, {lowCut(19)}}}},
        {"low edge, pressed inside its handle", 42, {{42, {lowCut(98)}}, {55, {lowCut(181)}}}},
        {"high edge",
         117,
         {{117, {highCut(4902)}},
          {130, {highCut(9038)}},
          {250, {highCut(22100)}},
          {60, {highCut(500)}}}},
        {"band: low, then high; each edge stops at its own limit",
         60,
         {{60, {lowCut(98), highCut(4902)}},
          {70, {lowCut(157), highCut(7848)}},
          {20, {lowCut(19), highCut(746)}},
          {-20, {lowCut(19), highCut(500)}},
          {300, {lowCut(3000), highCut(22100)}}}},
    };
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.name);
        set(100, 5000);
        window.press(drag.start, 20);
        // The capture is what lets a real mouse keep dragging outside the window, as the steps to
        // x -30 and 250 do.
        EXPECT_EQ(GetCapture(), window.control);
        EXPECT_TRUE(notices().empty()) << "a press alone posts nothing";
        for (const Step& step : drag.path) {
            window.move(step.x, 20);
            EXPECT_EQ(notices(), step.posted) << "moved to x " << step.x;
        }
        window.release(drag.path.back().x, 20);
        EXPECT_EQ(GetCapture(), nullptr);
        window.move(10, 20);
        // This covers the release as well as the later move, since neither may post.
        EXPECT_TRUE(notices().empty()) << "after the release nothing is dragged";
    }
}

TEST_F(FreqDisplay, SetLimitMovesTheLimitOfADragWithoutARepaint)
{
    set(100, 5000);
    HDC dc = GetDC(window.control);
    RECT all = {0, 0, kWidth, kHeight};
    // Drawing through a window DC leaves nothing marked for repainting, so the black stays until
    // the control redraws itself.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window.control, dc);
    window.send(FDM_SETLIMIT, kLowCutMinimum, 19);
    EXPECT_EQ(shown()->at(75, 20), COLORREF(0)) << "a limit alone repaints nothing";
    window.send(FDM_SETLIMIT, kLowCutMaximum, 1000);
    window.send(FDM_SETLIMIT, kHighCutMinimum, 2000);
    window.press(37, 20);
    window.move(300, 20);
    window.release(300, 20);
    set(100, 5000);
    window.press(117, 20);
    window.move(-50, 20);
    window.release(-50, 20);
    window.send(FDM_SETLIMIT, kLowCutMinimum, 50);
    window.send(FDM_SETLIMIT, kHighCutMaximum, 10000);
    set(100, 5000);
    window.press(60, 20);
    window.move(-100, 20);
    window.move(400, 20);
    window.release(400, 20);
    // The last four notices come from the band drag: far left puts both edges on their minimums,
    // 50 and 2000, and far right on their maximums, 1000 and 10000.
    EXPECT_EQ(notices(), (std::vector<Notice>{lowCut(1000), highCut(2000), lowCut(50),
                                              highCut(2000), lowCut(1000), highCut(10000)}));
}

TEST_F(FreqDisplay, TheDraggedHandleIsYellowUntilTheRelease)
{
    set(100, 5000);
    window.press(38, 20);
    // The press alone turns the handle yellow; no movement is needed.
    EXPECT_EQ(shown()->at(39, 6), kYellow);
    EXPECT_EQ(shown()->at(116, 6), kWhite);
    window.release(38, 20);
    EXPECT_EQ(shown()->at(39, 6), kWhite);
    window.press(118, 20);
    EXPECT_EQ(shown()->at(116, 6), kYellow);
    window.release(118, 20);
    window.press(80, 20);
    EXPECT_EQ(shown()->at(39, 6), kWhite) << "moving the band, both handles stay white";
    EXPECT_EQ(shown()->at(116, 6), kWhite);
    window.release(80, 20);
    EXPECT_EQ(shown()->at(116, 6), kWhite);
}

struct DoubleClickCase {
    int lowCut, highCut;
    int x;
    // -1 is no part, 0 the low edge, 1 the high edge and 2 the band between them.
    int part;
    const char* what;
};

TEST_F(FreqDisplay, DoubleClickPostsThePartAndDragsNothing)
{
    // In the last case the edges lie at 86 and 90. The low handle takes 86..92 and the high one
    // 83..90, so x 86 is in both and the order of the hit test decides.
    const DoubleClickCase cases[] = {
        {100, 5000, 37, 0, "low edge's pixel"},
        {100, 5000, 44, 2, "7 right of the low edge: the band"},
        {100, 5000, 119, 1, "high edge"},
        {100, 5000, 20, -1, "left of the band"},
        {100, 5000, 125, -1, "right of the band"},
        {1000, 1200, 86, 1, "edges 4 pixels apart: the high edge wins"},
    };
    for (const DoubleClickCase& click : cases) {
        SCOPED_TRACE(click.what);
        set(click.lowCut, click.highCut);
        // Clearing the focus first makes the later check prove that the clicks brought it to the
        // control.
        SetFocus(nullptr);
        // As the system sends it: press, release, double-click, release.
        window.press(click.x, 20);
        window.release(click.x, 20);
        window.doubleClick(click.x, 20);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), window.control);
        window.move(click.x + 5, 20);
        window.release(click.x + 5, 20);
        // Exactly one notice may arrive: the first press and release, and the move after the
        // double-click, must not post a change.
        EXPECT_EQ(notices(), (std::vector<Notice>{{FDN_DBLCLK, kTestControlId, 0, click.part}}));
    }
}

TEST_F(FreqDisplay, LosingTheCaptureEndsTheDrag)
{
    set(100, 5000);
    window.press(38, 20);
    // Windows sends WM_CAPTURECHANGED to the window that loses the capture, so the drag has to end
    // without a button release.
    SetCapture(window.parent); // as a host's dialog or another window would
    EXPECT_EQ(shown()->at(39, 6), kWhite) << "the handle no longer looks dragged";
    window.move(60, 20);
    EXPECT_TRUE(notices().empty());
    // The parent still holds the capture here and must let go of it.
    ReleaseCapture();
}

TEST_F(FreqDisplay, PressOutsideTheBandTakesTheFocusButNotTheMouse)
{
    set(100, 5000);
    SetFocus(nullptr);
    window.press(20, 20);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), window.control);
    // x 60 is over the band, but a drag can't begin by moving onto it with the button already
    // down.
    window.move(60, 20);
    window.release(60, 20);
    EXPECT_TRUE(notices().empty());
}

TEST_F(FreqDisplay, CutsOutsideTheAxisDoNotBreakDrawingOrDragging)
{
    // Stored as given: zero, negative and huge values map to nowhere sensible
    // on a log axis, yet a drag of the band must stay within the limits.
    set(0, 2000000000);
    // The picture itself is not compared; the call just has the control draw with these cuts.
    shown();
    window.press(80, 20);
    window.move(80, 20);
    window.release(80, 20);
    set(-5, 5000);
    window.press(60, 20);
    window.move(60, 20);
    window.release(60, 20);
    for (const Notice& notice : notices()) {
        // Exact values are left open here. The code tells the edge, and each value must stay
        // within that edge's default limits, 19..3000 or 500..22100.
        EXPECT_GE(notice.value, notice.code == 0 ? 19 : 500);
        EXPECT_LE(notice.value, notice.code == 0 ? 3000 : 22100);
    }
}

} // namespace
