/*
 * Loads bitmaps and a byte strip from the test program's own resources and compares them with
 * values written out here. Bitmaps are drawn onto a canvas and read back as a list of colours, top
 * row first, so the expected lists use that order whatever the order in the resource. The tests
 * delete the bitmaps and palettes they receive, while a strip points into the loaded module and is
 * not freed.
 */
#include "controls/skin_bitmap.h"

#include "tests/controls/canvas.h"
#include "tests/controls/test_resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HMODULE testModule()
{
    return GetModuleHandleA(nullptr);
}

// The size must be the bitmap's own, since the result has width * height entries and is compared
// whole: pixel (x, y) is entry y * width + x.
std::vector<COLORREF> pixelsOf(HBITMAP bitmap, int width, int height)
{
    Canvas canvas(width, height);
    canvas.drawBitmap(bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(canvas.at(x, y));
    return pixels;
}

// The fixtures' colour table: 0 black, 1 red, 2 green, 3 blue.
const COLORREF tableColours[] = {RGB(0, 0, 0), RGB(200, 10, 20), RGB(30, 180, 40),
                                 RGB(50, 60, 220)};

// The 6 x 4 palette image of the fixtures, top row first.
std::vector<COLORREF> expectedPaletteImage()
{
    // Each number picks an entry of tableColours: the second row is red, green, blue and three
    // black pixels.
    const int indices[4][6] = {
        {0, 0, 0, 0, 0, 2}, {1, 2, 3, 0, 0, 0}, {2, 2, 0, 0, 3, 3}, {1, 1, 1, 2, 3, 1}};
    std::vector<COLORREF> pixels;
    for (const auto& row : indices)
        for (int index : row)
            pixels.push_back(tableColours[index]);
    return pixels;
}

// Both resources hold the same picture, so the one expected list checks the run-length decoder and
// the plain path alike.
TEST(LoadSkinBitmap, ExpandsRunLengthPixelsToTheUncompressedImage)
{
    HPALETTE rlePalette = nullptr, plainPalette = nullptr;
    HBITMAP rle = loadSkinBitmap(testModule(), kRle8Bitmap, &rlePalette);
    HBITMAP plain = loadSkinBitmap(testModule(), kPlain8Bitmap, &plainPalette);
    ASSERT_NE(rle, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(pixelsOf(rle, 6, 4), expectedPaletteImage());
    EXPECT_EQ(pixelsOf(plain, 6, 4), expectedPaletteImage());

    BITMAP info;
    ASSERT_TRUE(GetObjectA(rle, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(info.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL)) << "compatible with the screen";
    ReleaseDC(nullptr, screen);

    for (HPALETTE palette : {rlePalette, plainPalette}) {
        ASSERT_NE(palette, nullptr);
        // For a palette GetObject gives just the number of entries, as a WORD.
        WORD entries = 0;
        GetObjectA(palette, sizeof entries, &entries);
        EXPECT_EQ(entries, 256);
        PALETTEENTRY colour;
        ASSERT_EQ(GetPaletteEntries(palette, 3, 1, &colour), 1u);
        EXPECT_EQ(RGB(colour.peRed, colour.peGreen, colour.peBlue), tableColours[3]);
        // Entry 200 is used by no pixel of the picture, so this checks that the palette takes over
        // the whole colour table, not only the colours in use.
        ASSERT_EQ(GetPaletteEntries(palette, 200, 1, &colour), 1u);
        EXPECT_EQ(RGB(colour.peRed, colour.peGreen, colour.peBlue), RGB(200, 200, 200));
        DeleteObject(palette);
    }
    DeleteObject(rle);
    DeleteObject(plain);
}

// Passing null for the palette is allowed when the caller doesn't want one.
TEST(LoadSkinBitmap, DamagedRunLengthCodesStayInsideTheirRows)
{
    // The overlong run fills its own row only; what lies past the last row is
    // dropped; the missing end code ends the image with the data.
    HBITMAP bitmap = loadSkinBitmap(testModule(), kDamagedRle8Bitmap, nullptr);
    ASSERT_NE(bitmap, nullptr);
    // Run-length rows are stored from the bottom up, so the first row of the data, filled by the
    // long run, is the lower one, and the upper row stays black.
    std::vector<COLORREF> expected(6, RGB(0, 0, 0));
    expected.insert(expected.end(), 6, tableColours[1]);
    EXPECT_EQ(pixelsOf(bitmap, 6, 2), expected);
    DeleteObject(bitmap);
}

TEST(LoadSkinBitmap, FindsThePixelsAfterAShortColourTable)
{
    // Four stored colours: the pixels start after them, and the palette still
    // has 256 entries, those not stored black.
    HPALETTE palette = nullptr;
    HBITMAP bitmap = loadSkinBitmap(testModule(), kShortTable8Bitmap, &palette);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(pixelsOf(bitmap, 6, 4), expectedPaletteImage());
    ASSERT_NE(palette, nullptr);
    WORD entries = 0;
    GetObjectA(palette, sizeof entries, &entries);
    EXPECT_EQ(entries, 256);
    // Five entries reach one past the four stored: entry 4 is the first that must be filled with
    // black.
    PALETTEENTRY colours[5];
    ASSERT_EQ(GetPaletteEntries(palette, 0, 5, colours), 5u);
    EXPECT_EQ(RGB(colours[2].peRed, colours[2].peGreen, colours[2].peBlue), tableColours[2]);
    EXPECT_EQ(RGB(colours[4].peRed, colours[4].peGreen, colours[4].peBlue), RGB(0, 0, 0));
    DeleteObject(palette);
    DeleteObject(bitmap);
}

TEST(LoadSkinBitmap, TrueColourImagesHaveNoPalette)
{
    // Starts as a non-null marker, which is not a real palette, so that null afterwards proves the
    // function wrote it.
    HPALETTE palette = reinterpret_cast<HPALETTE>(1);
    HBITMAP bitmap = loadSkinBitmap(testModule(), kRgb24Bitmap, &palette);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(palette, nullptr);
    // Bottom row first in the file, as blue, green, red.
    std::vector<COLORREF> expected = {RGB(30, 20, 10), RGB(60, 50, 40), RGB(90, 80, 70),
                                      RGB(3, 2, 1),    RGB(6, 5, 4),    RGB(9, 8, 7)};
    EXPECT_EQ(pixelsOf(bitmap, 3, 2), expected);
    DeleteObject(bitmap);
}

// The palette must be set to null on failure too, so a caller can test it without looking at the
// bitmap first. The second call names a resource that exists under another type, which must fail
// like a missing one.
TEST(LoadSkinBitmap, MissingResourceGivesNothing)
{
    HPALETTE palette = reinterpret_cast<HPALETTE>(1);
    EXPECT_EQ(loadSkinBitmap(testModule(), 999, &palette), nullptr);
    EXPECT_EQ(palette, nullptr);
    EXPECT_EQ(loadSkinBitmap(testModule(), kTestStrip, nullptr), nullptr) << "not a bitmap";
}

TEST(LoadStrip, PointsAtTheResourceBytesInPlace)
{
    Strip strip = loadStrip(testModule(), kTestStrip);
    ASSERT_NE(strip, nullptr);
    const std::uint8_t expected[] = {10, 20, 30, 0, 40, 50, 60, 128};
    // Compares the eight bytes in their stored order, with no conversion on the way.
    EXPECT_TRUE(std::equal(expected, expected + 8, strip));
    // An equal pointer shows that no copy is made, so there is nothing to free and the strip is
    // good as long as the module stays loaded.
    EXPECT_EQ(loadStrip(testModule(), kTestStrip), strip) << "the same place every time";
    EXPECT_EQ(loadStrip(testModule(), 999), nullptr);
    EXPECT_EQ(loadStrip(testModule(), kRgb24Bitmap), nullptr) << "not binary data";
}

} // namespace
