// The artwork of the editor's larger sizes in the built DLL: each piece at
// its size, as the control library loads it, and the skin the same panel as
// at 100 %, scaled from its top-left corner.
#include "controls/control_scale.h"
#include "controls/scaled_artwork.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class ScaledArtwork : public ::testing::Test {
protected:
    // A failed load leaves module null without a failure here, since this runs once before the
    // first test of the suite. Each test therefore begins by asserting that module is not null.
    static void SetUpTestSuite() { module = LoadLibraryA(ZT_PLUGIN_FILE); }
    static void TearDownTestSuite()
    {
        // FreeLibrary is called only for a library that did load. Clearing the handle afterwards
        // keeps a stale one from being used.
        if (module)
            FreeLibrary(module);
        module = nullptr;
    }
    static HMODULE module;
};
HMODULE ScaledArtwork::module = nullptr;

// The size comes from the bitmap's own header. GetObjectA leaves info at zero if it fails, so a
// bad handle reads as 0 by 0 and fails the size checks.
SIZE sizeOf(HBITMAP bitmap)
{
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// The pixels of a bitmap, top row first, as 0x00RRGGBB.
std::vector<std::uint32_t> pixelsOf(HBITMAP bitmap, SIZE size)
{
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = size.cx;
    // A negative height asks GetDIBits for rows from the top down. With a positive one row 0 would
    // be the bottom row, and y * width + x would address the picture upside down.
    request.bmiHeader.biHeight = -size.cy;
    request.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the rows lie end to end in the vector with exactly
    // size.cx entries each.
    request.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx) * size.cy);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, size.cy, pixels.data(), &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

struct BitmapPiece {
    int id;
    int width, height; // at 100 %
};

// These pieces are loaded without asking for a palette. The two shadings, which come with one, are
// listed inside the test because their size follows another rule.
const BitmapPiece kBitmaps[] = {
    {ZT_BITMAP_SKIN, 428, 451},  {ZT_BITMAP_CLIP_NEVER, 12, 9},   {ZT_BITMAP_CLIP_HELD, 12, 9},
    {ZT_BITMAP_CLIP_NOW, 12, 9}, {ZT_BITMAP_BUTTON_GLYPH, 7, 11},
};

// Strips are as large as the control that draws them.
const BitmapPiece kStrips[] = {
    {ZT_STRIP_EDIT_FACE, 40, 21},    {ZT_STRIP_SLIDER_THUMB, 29, 16},
    {ZT_STRIP_COMPARE_MENU, 15, 21}, {ZT_STRIP_COMPARE_MENU_PRESSED, 15, 21},
    {ZT_STRIP_HELP, 24, 21},         {ZT_STRIP_HELP_PRESSED, 24, 21},
    {ZT_STRIP_MUTE, 36, 21},         {ZT_STRIP_MUTE_PRESSED, 36, 21},
    {ZT_STRIP_BYPASS, 50, 21},       {ZT_STRIP_BYPASS_PRESSED, 50, 21},
    {ZT_STRIP_COMPARE, 61, 21},      {ZT_STRIP_COMPARE_PRESSED, 61, 21},
    {ZT_STRIP_WIDE_BUTTON, 76, 21},  {ZT_STRIP_WIDE_BUTTON_PRESSED, 76, 21},
    {ZT_STRIP_METER_UNLIT, 12, 144}, {ZT_STRIP_METER_LIT, 12, 144},
};

TEST_F(ScaledArtwork, EverySizeHasEveryPieceAtItsSize)
{
    ASSERT_NE(module, nullptr);
    for (int percent : ControlScales::kOffered) {
        // Expected sizes go through scaledLength, so they are rounded exactly as that function
        // rounds and no second rounding rule is kept here.
        auto px = [percent](int length) { return scaledLength(length, percent); };
        for (const BitmapPiece& piece : kBitmaps) {
            HBITMAP bitmap = loadScaledBitmap(module, piece.id, percent, nullptr);
            ASSERT_NE(bitmap, nullptr) << piece.id << " at " << percent;
            SIZE size = sizeOf(bitmap);
            EXPECT_EQ(size.cx, px(piece.width)) << piece.id << " at " << percent;
            EXPECT_EQ(size.cy, px(piece.height)) << piece.id << " at " << percent;
            // The bitmap belongs to the caller, so it is deleted before the next piece is loaded.
            DeleteObject(bitmap);
        }
        // A shading covers its display less a rim of 3 (scaled) on every side.
        const BitmapPiece shadings[] = {{ZT_BITMAP_REVTIME_SHADE, 154, 90},
                                        {ZT_BITMAP_FREQ_SHADE, 154, 44}};
        for (const BitmapPiece& piece : shadings) {
            HPALETTE palette = nullptr;
            HBITMAP bitmap = loadScaledBitmap(module, piece.id, percent, &palette);
            ASSERT_NE(bitmap, nullptr) << piece.id << " at " << percent;
            EXPECT_NE(palette, nullptr);
            SIZE size = sizeOf(bitmap);
            // The rim is scaled first and then doubled, which can differ by a pixel from scaling 6
            // at once. At 100 % the reverb time shade is 154 - 6 = 148 wide and 90 - 6 = 84 high.
            EXPECT_EQ(size.cx, px(piece.width) - 2 * px(3)) << piece.id << " at " << percent;
            EXPECT_EQ(size.cy, px(piece.height) - 2 * px(3)) << piece.id << " at " << percent;
            DeleteObject(bitmap);
            // The palette is a GDI object of its own and does not go away with the bitmap.
            if (palette)
                DeleteObject(palette);
        }
        for (const BitmapPiece& piece : kStrips) {
            // Strips are raw data resources, found by an id that depends on both the piece and the
            // percentage. The numeric type is spelled with the A macro to match FindResourceA.
            HRSRC found =
                FindResourceA(module, MAKEINTRESOURCEA(scaledResourceId(piece.id, percent)),
                              MAKEINTRESOURCEA(10) /* RT_RCDATA */);
            ASSERT_NE(found, nullptr) << piece.id << " at " << percent;
            // Four bytes a pixel with no header or row padding: the edit face at 100 % is 40 * 21
            // * 4 = 3360 bytes.
            EXPECT_EQ(SizeofResource(module, found),
                      static_cast<DWORD>(px(piece.width) * px(piece.height) * 4))
                << piece.id << " at " << percent;
            EXPECT_NE(loadScaledStrip(module, piece.id, percent), nullptr);
        }
        for (int id : {ZT_CURSOR_FREQ_BAND, ZT_CURSOR_FREQ_BAND_MOVING, ZT_CURSOR_REVTIME_EDGE,
                       ZT_CURSOR_REVTIME_TOP}) {
            HCURSOR cursor = loadScaledCursor(module, id, percent);
            ASSERT_NE(cursor, nullptr) << id << " at " << percent;
            ICONINFO info = {};
            // GetIconInfo hands out new copies of the cursor's bitmaps, which the caller has to
            // delete.
            ASSERT_TRUE(GetIconInfo(cursor, &info));
            // Only the width is compared, because a monochrome cursor stacks two masks in hbmMask
            // and makes it twice as high as the cursor.
            EXPECT_EQ(sizeOf(info.hbmMask).cx, px(32)) << id << " at " << percent;
            DeleteObject(info.hbmMask);
            // A monochrome cursor has no colour bitmap, so this handle may be null.
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
        }
    }
}

// Each pixel of the 100 % skin against the pixel of a larger skin under its
// centre: flat panel agrees exactly, labels and scales only at their
// antialiased edges, so the two are one picture placed alike.
TEST_F(ScaledArtwork, LargerSkinsAreThePanelScaledFromItsCorner)
{
    ASSERT_NE(module, nullptr);
    HBITMAP design = loadScaledBitmap(module, ZT_BITMAP_SKIN, 100, nullptr);
    ASSERT_NE(design, nullptr);
    SIZE designSize = sizeOf(design);
    std::vector<std::uint32_t> designPixels = pixelsOf(design, designSize);
    DeleteObject(design);
    // 100 % is left out, as it would only compare the design with itself.
    for (int percent : {125, 150, 175, 200}) {
        HBITMAP skin = loadScaledBitmap(module, ZT_BITMAP_SKIN, percent, nullptr);
        ASSERT_NE(skin, nullptr) << percent;
        SIZE size = sizeOf(skin);
        std::vector<std::uint32_t> pixels = pixelsOf(skin, size);
        DeleteObject(skin);
        long long difference = 0;
        int equal = 0;
        for (int y = 0; y < designSize.cy; ++y) {
            for (int x = 0; x < designSize.cx; ++x) {
                // The centre x + 0.5 times percent / 100, in whole numbers and rounded down. At
                // 150 %, x = 10 gives 21 * 150 / 200 = 15; at 200 % the last column 427 gives 855.
                int sx = (2 * x + 1) * percent / 200;
                int sy = (2 * y + 1) * percent / 200;
                std::uint32_t a = designPixels[y * designSize.cx + x];
                std::uint32_t b = pixels[sy * size.cx + sx];
                int channels = 0;
                for (int shift : {0, 8, 16})
                    channels += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                // The sum over the three channels runs from 0 for equal pixels to 765 for black
                // against white; the top byte is not compared.
                difference += channels;
                // A pixel still counts as alike with a summed difference of 6, for instance 2 in
                // each channel.
                equal += channels <= 6;
            }
        }
        double count = double(designSize.cx) * designSize.cy;
        // Measured: 2.5 to 6 with 90 % or more alike; the picture one pixel
        // off gives 14 or more.
        EXPECT_LT(difference / count, 8.0) << percent << " %: mean difference per pixel";
        EXPECT_GT(equal / count, 0.88) << percent << " %: share of pixels alike";
    }
}

} // namespace
