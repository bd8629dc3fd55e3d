/*
 * Checks the strip blending by drawing small uniform or numbered strips onto a memory canvas and
 * comparing single pixels with values worked out by hand. A strip is a run of four-byte pixels in
 * the order red, green, blue, transparency, where transparency 0 covers the destination and 255
 * leaves it alone. The blendStrip tests cover the mix, the opacity limit, the tint and the rim
 * that some modes leave untinted. The blendStripPart tests cover how a source position and a row
 * length pick pixels out of a longer strip.
 */
#include "controls/strip_blend.h"

#include "tests/controls/canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct StripPixel {
    int red, green, blue, transparency;
};

// Builds a strip of width * height equal pixels without padding between rows, so the result holds
// 4 * width * height bytes.
std::vector<std::uint8_t> uniformStrip(int width, int height, StripPixel pixel)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(pixel.red), static_cast<std::uint8_t>(pixel.green),
                      static_cast<std::uint8_t>(pixel.blue),
                      static_cast<std::uint8_t>(pixel.transparency)});
    return bytes;
}

// One pixel mixed by the formula below. For "half over darker", u is 129: red gives 200 + (-200 *
// 129 >> 8) = 200 - 101 = 99, since the arithmetic shift rounds -100.8 down, not towards zero. For
// "limit 192 on transparency 100", the expected 216 is 255 * 217 >> 8, so the limit has raised T'
// from 100 to 216.
struct BlendCase {
    const char* what;
    StripPixel strip;
    COLORREF destination;
    int opacityLimit;
    COLORREF expected;
};

// The mix is strip + ((destination - strip) * u >> 8), u = T' + 1 (0 for T'
// 0), with an arithmetic shift where the destination is darker.
const BlendCase blendCases[] = {
    {"transparency 0 replaces", {12, 34, 56, 0}, RGB(200, 100, 50), 255, RGB(12, 34, 56)},
    {"transparency 255 keeps", {12, 34, 56, 255}, RGB(200, 100, 50), 255, RGB(200, 100, 50)},
    {"half over lighter", {0, 0, 0, 128}, RGB(200, 255, 1), 255, RGB(100, 128, 0)},
    {"half over darker shifts down", {200, 255, 1, 128}, RGB(0, 0, 0), 255, RGB(99, 126, 0)},
    {"transparency 1 counts twice", {0, 0, 0, 1}, RGB(255, 128, 255), 255, RGB(1, 1, 1)},
    {"limit 160 lets 161/256 through", {0, 0, 0, 0}, RGB(255, 200, 100), 160, RGB(160, 125, 62)},
    {"limit 160 keeps transparent pixels",
     {9, 9, 9, 255},
     RGB(255, 200, 100),
     160,
     RGB(255, 200, 100)},
    {"limit 192 on transparency 100", {0, 0, 0, 100}, RGB(255, 0, 128), 192, RGB(216, 0, 108)},
};

TEST(StripBlend, MixesEachPixelExactly)
{
    for (const BlendCase& c : blendCases) {
        // The blended pixel is the middle one of nine, so a write beyond the 1 x 1 area towards
        // either tested corner shows up.
        Canvas canvas(3, 3);
        canvas.fill(c.destination);
        auto strip = uniformStrip(1, 1, c.strip);
        blendStrip(canvas.dc(), 1, 1, 1, 1, strip.data(), c.opacityLimit, 0, kTintAll);
        EXPECT_EQ(canvas.at(1, 1), c.expected) << c.what;
        EXPECT_EQ(canvas.at(0, 0), c.destination) << c.what << ": outside the area";
        EXPECT_EQ(canvas.at(2, 2), c.destination) << c.what << ": outside the area";
    }
}

TEST(StripBlend, LatchedTintTurnsGrey200Yellow)
{
    Canvas canvas(1, 1);
    canvas.fill(RGB(0, 0, 0));
    auto strip = uniformStrip(1, 1, {200, 200, 200, 0});
    blendStrip(canvas.dc(), 0, 0, 1, 1, strip.data(), 255, kLatchedTint, kTintAll);
    EXPECT_EQ(canvas.at(0, 0), RGB(217, 211, 102));
}

TEST(StripBlend, TintIsLimitedTo255AndZeroMeansNone)
{
    Canvas canvas(2, 1);
    auto strip = uniformStrip(2, 1, {250, 100, 10, 0});
    // The tint's low three bytes multiply red, green and blue, and the top byte divides them. Here
    // that is 20, 2 and 1 over 10, so red 250 would become 500 and is held at 255, while green 100
    // becomes 20.
    blendStrip(canvas.dc(), 0, 0, 1, 1, strip.data(), 255, 0x0A010214, kTintAll);
    EXPECT_EQ(canvas.at(0, 0), RGB(255, 20, 1)) << "x 20/10, x 2/10, x 1/10";
    blendStrip(canvas.dc(), 1, 0, 1, 1, strip.data(), 255, 0, kTintAll);
    EXPECT_EQ(canvas.at(1, 0), RGB(250, 100, 10));
}

TEST(StripBlend, BorderModesLeaveTheRimUntinted)
{
    struct {
        int mode;
        // Inclusive bounds of the tinted area on the 50 x 21 strip. The rims are lopsided: the
        // wide one leaves two columns on the left but one on the right, the thin one leaves one on
        // the left and two on the right, and the rows follow the same pattern.
        int firstColumn, lastColumn, firstRow, lastRow;
    } const modes[] = {
        {kTintAll, 0, 49, 0, 20},
        {kTintInsideWideRim, 2, 48, 2, 19},
        {kTintInsideThinRim, 1, 47, 1, 18},
    };
    const int width = 50, height = 21;
    auto strip = uniformStrip(width, height, {200, 200, 200, 0});
    for (const auto& m : modes) {
        // The canvas needs no fill, because a strip with transparency 0 replaces whatever was
        // there.
        Canvas canvas(width, height);
        blendStrip(canvas.dc(), 0, 0, width, height, strip.data(), 255, kLatchedTint, m.mode);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inside =
                    x >= m.firstColumn && x <= m.lastColumn && y >= m.firstRow && y <= m.lastRow;
                ASSERT_EQ(canvas.at(x, y), inside ? RGB(217, 211, 102) : RGB(200, 200, 200))
                    << "mode " << m.mode << " at " << x << "," << y;
            }
    }
}

TEST(StripBlend, EmptyAreasAndMissingStripsDrawNothing)
{
    Canvas canvas(4, 4);
    canvas.fill(RGB(1, 2, 3));
    // An opaque black strip, so that any pixel drawn by mistake would differ from the background.
    auto strip = uniformStrip(4, 4, {0, 0, 0, 0});
    blendStrip(canvas.dc(), 0, 0, 0, 4, strip.data(), 255, 0, kTintAll);
    blendStrip(canvas.dc(), 0, 0, 4, -1, strip.data(), 255, 0, kTintAll);
    blendStrip(canvas.dc(), 0, 0, 4, 4, nullptr, 255, 0, kTintAll);
    blendStripPart(canvas.dc(), 0, 0, 0, 4, strip.data(), 0, 0, 4, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.at(x, y), RGB(1, 2, 3));
}

TEST(StripBlendPart, TakesTheNamedPartOfALongerStrip)
{
    // A 4 x 3 strip whose pixel (x, y) has red 10x + y.
    std::vector<std::uint8_t> strip;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            strip.insert(strip.end(), {static_cast<std::uint8_t>(10 * x + y), 7, 9, 0});
    Canvas canvas(6, 6);
    canvas.fill(RGB(255, 255, 255));
    // Takes the 2 x 2 part at strip position (1, 1) with rows of 4 pixels, so its first pixel is x
    // 1, y 1 with red 11. The white checks at (5, 3) and (3, 4) lie just right of and below the
    // part.
    blendStripPart(canvas.dc(), 3, 2, 2, 2, strip.data(), 1, 1, 4, 255);
    EXPECT_EQ(canvas.at(3, 2), RGB(11, 7, 9));
    EXPECT_EQ(canvas.at(4, 2), RGB(21, 7, 9));
    EXPECT_EQ(canvas.at(3, 3), RGB(12, 7, 9));
    EXPECT_EQ(canvas.at(4, 3), RGB(22, 7, 9));
    EXPECT_EQ(canvas.at(5, 3), RGB(255, 255, 255));
    EXPECT_EQ(canvas.at(3, 4), RGB(255, 255, 255));

    // Row length 0 means the part's own width: rows of 2 pixels.
    canvas.fill(RGB(255, 255, 255));
    // The source index is row * 2 + column: the part starts at row 1, so its first pixel is number
    // 2 of the strip, and its last is 2 * 2 + 1 = 5, which was written as x 1, y 1.
    blendStripPart(canvas.dc(), 0, 0, 2, 2, strip.data(), 0, 1, 0, 255);
    EXPECT_EQ(canvas.at(0, 0), RGB(20, 7, 9)) << "strip pixel 2, row 0 of a 2-wide strip";
    EXPECT_EQ(canvas.at(1, 1), RGB(11, 7, 9)) << "strip pixel 5";
}

TEST(StripBlendPart, AppliesTheOpacityLimit)
{
    auto strip = uniformStrip(1, 1, {0, 0, 0, 0});
    Canvas canvas(1, 1);
    canvas.fill(RGB(255, 255, 255));
    // The limit lifts transparency 0 to 160, so white shows through black as 255 * 161 >> 8 = 160.
    blendStripPart(canvas.dc(), 0, 0, 1, 1, strip.data(), 0, 0, 1, 160);
    EXPECT_EQ(canvas.at(0, 0), RGB(160, 160, 160));
}

} // namespace
