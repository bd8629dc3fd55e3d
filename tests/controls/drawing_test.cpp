/*
 * Checks the drawing helpers pixel by pixel: a small canvas is filled with a known colour, one
 * helper draws into it, and the test reads back both the pixels that must change and their
 * neighbours that must not. Source bitmaps are computed from the position, so a wrong offset shows
 * as a wrong colour. The font test compares handles and font records instead, and frees the fonts
 * kept between calls when it ends.
 */
#include "controls/control_font.h"
#include "controls/control_scale.h"
#include "controls/drawing.h"
#include "controls/shading.h"

#include "tests/controls/canvas.h"

#include <gtest/gtest.h>

namespace {

TEST(ShadeArea, MultipliesByTheShadingBlueByte)
{
    // Shading pixels by column: blue 255, 0, 128; red and green must not count.
    const int blues[] = {255, 0, 128};
    HBITMAP shading = makeScreenBitmap(3, 1, [&](int x, int) { return RGB(7, 250, blues[x]); });
    Canvas canvas(5, 3);
    canvas.fill(RGB(255, 100, 1));
    // The area starts at (1, 1), so canvas column x takes its shading from bitmap column x - 1.
    shadeArea(canvas.dc(), 1, 1, 3, 1, shading);
    // Without the + 1 the blue byte would turn from 1 into 255 >> 8 = 0; with it the result is 256
    // >> 8 = 1.
    EXPECT_EQ(canvas.at(1, 1), RGB(254, 99, 1)) << "blue 255: (c * 255 + 1) >> 8";
    EXPECT_EQ(canvas.at(2, 1), RGB(0, 0, 0)) << "blue 0";
    // For 255 this is (255 * 128 + 1) >> 8 = 127, for 100 it is 50, and for 1 it is 129 >> 8 = 0.
    EXPECT_EQ(canvas.at(3, 1), RGB(127, 50, 0)) << "blue 128";
    EXPECT_EQ(canvas.at(0, 1), RGB(255, 100, 1)) << "outside the area";
    EXPECT_EQ(canvas.at(4, 1), RGB(255, 100, 1)) << "outside the area";
    EXPECT_EQ(canvas.at(2, 0), RGB(255, 100, 1)) << "outside the area";

    // Covers the whole canvas, yet without a shading bitmap nothing may change.
    shadeArea(canvas.dc(), 0, 0, 5, 3, nullptr);
    EXPECT_EQ(canvas.at(0, 0), RGB(255, 100, 1)) << "no shading bitmap";
    DeleteObject(shading);
}

TEST(DrawKeyedBitmap, LeavesKeyPixelsUntouched)
{
    const COLORREF key = RGB(255, 0, 255);
    // 4 x 2 source, keyed at its even columns of row 0.
    HBITMAP bitmap = makeScreenBitmap(
        4, 2, [&](int x, int y) { return y == 0 && x % 2 == 0 ? key : RGB(10 * x, 20 * y, 99); });
    Canvas canvas(6, 4);
    canvas.fill(RGB(1, 2, 3));
    // The part from (1, 0), 3 x 2, lands at (2, 1).
    drawKeyedBitmap(canvas.dc(), 2, 1, bitmap, 1, 0, 3, 2, key);
    // Canvas (x, y) takes source (x - 1, y - 1), so this pixel is source (1, 0): RGB(10 * 1, 20 *
    // 0, 99).
    EXPECT_EQ(canvas.at(2, 1), RGB(10, 0, 99));
    EXPECT_EQ(canvas.at(3, 1), RGB(1, 2, 3)) << "source (2, 0) is the key";
    EXPECT_EQ(canvas.at(4, 1), RGB(30, 0, 99));
    EXPECT_EQ(canvas.at(2, 2), RGB(10, 20, 99));
    EXPECT_EQ(canvas.at(3, 2), RGB(20, 20, 99));
    EXPECT_EQ(canvas.at(4, 2), RGB(30, 20, 99));
    EXPECT_EQ(canvas.at(1, 1), RGB(1, 2, 3)) << "outside the part";
    EXPECT_EQ(canvas.at(5, 2), RGB(1, 2, 3)) << "outside the part";
    EXPECT_EQ(canvas.at(2, 3), RGB(1, 2, 3)) << "outside the part";

    drawKeyedBitmap(canvas.dc(), 0, 0, nullptr, 0, 0, 3, 2, key);
    EXPECT_EQ(canvas.at(0, 0), RGB(1, 2, 3)) << "no bitmap";
    DeleteObject(bitmap);
}

TEST(DrawLine, StopsBeforeTheEndPoint)
{
    Canvas canvas(8, 4);
    canvas.fill(RGB(0, 0, 0));
    // From x 1 to 5 this sets 1, 2, 3 and 4. A caller that wants the end pixel too has to pass one
    // more.
    drawLine(canvas.dc(), 1, 1, 5, 1, RGB(9, 8, 7));
    drawLine(canvas.dc(), 6, 0, 6, 3, RGB(9, 8, 7));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(canvas.at(x, 1), (x >= 1 && x <= 4) || x == 6 ? RGB(9, 8, 7) : RGB(0, 0, 0)) << x;
    EXPECT_EQ(canvas.at(6, 2), RGB(9, 8, 7));
    EXPECT_EQ(canvas.at(6, 3), RGB(0, 0, 0));
}

TEST(DrawFrame, DrawsTheRectanglesEdgesInside)
{
    const COLORREF light = RGB(200, 0, 0), dark = RGB(0, 0, 100), none = RGB(0, 0, 0);
    // Right and bottom lie just outside, as usual for a RECT: the frame covers columns 1 to 5 and
    // rows 1 to 4.
    const RECT frame = {1, 1, 6, 5};
    Canvas canvas(8, 7);
    canvas.fill(none);
    drawBevelFrame(canvas.dc(), frame, light, dark);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
            bool onFrame = x >= 1 && x <= 5 && y >= 1 && y <= 4;
            // The dark edges win the shared corners: (5, 1) and (1, 4) are dark, although they
            // also lie on the top and left edges.
            bool bottomOrRight = onFrame && (x == 5 || y == 4);
            bool topOrLeft = onFrame && !bottomOrRight && (x == 1 || y == 1);
            COLORREF expected = bottomOrRight ? dark : topOrLeft ? light : none;
            EXPECT_EQ(canvas.at(x, y), expected) << x << "," << y;
        }

    canvas.fill(none);
    drawFrame(canvas.dc(), frame, light);
    EXPECT_EQ(canvas.at(1, 1), light);
    EXPECT_EQ(canvas.at(5, 4), light);
    EXPECT_EQ(canvas.at(3, 3), none);
    EXPECT_EQ(canvas.at(6, 5), none);
}

TEST(ControlFont, IsTheStockGuiFontAt96DpiAndItsFaceScaledAtLargerSizes)
{
    Canvas canvas(1, 1);
    // The stock font is expected only at this resolution, so on another display the test stops
    // here.
    ASSERT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
    HGDIOBJ before = GetCurrentObject(canvas.dc(), OBJ_FONT);
    EXPECT_EQ(controlFont(canvas.dc(), 100), GetStockObject(DEFAULT_GUI_FONT));
    {
        // Selects the font for as long as the object lives; the end of the block must put the
        // previous font back.
        ControlFont font(canvas.dc(), 100);
        EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), GetStockObject(DEFAULT_GUI_FONT));
    }
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), before);

    LOGFONTA stock = {};
    ASSERT_TRUE(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock));
    for (int percent : {125, 150, 175, 200}) {
        HFONT font = controlFont(canvas.dc(), percent);
        // The font is kept for each size, so asking again gives the same handle and no new font.
        EXPECT_EQ(controlFont(canvas.dc(), percent), font) << "made once";
        LOGFONTA scaled = {};
        ASSERT_TRUE(GetObjectA(font, sizeof scaled, &scaled));
        EXPECT_STREQ(scaled.lfFaceName, stock.lfFaceName);
        EXPECT_EQ(scaled.lfHeight, scaledLength(stock.lfHeight, percent)) << percent;
    }
    // Frees the kept fonts; the handles from the loop must not be used after this.
    releaseControlFonts();
}

} // namespace
