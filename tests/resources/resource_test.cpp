// Loads every resource of the built plug-in DLL and checks its size and format:
// the controls and the editor depend on exact dimensions, pixel formats, strip
// byte counts and cursor hotspots.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/skin_bitmap.h"
#include "resources/resource_ids.h"

namespace {

// Set by the test environment before the first test and null again after the last. It is also null
// when loading failed, which the bitmap size test reports.
HMODULE pluginModule = nullptr;

HMODULE plugin()
{
    return pluginModule;
}

// Loads the plug-in once for all tests and frees it before the program ends,
// as a host does, rather than leaving it to the process exit.
class PluginModule : public ::testing::Environment {
public:
    void SetUp() override { pluginModule = LoadLibraryA(ZT_PLUGIN_FILE); }
    void TearDown() override
    {
        if (pluginModule)
            FreeLibrary(pluginModule);
        pluginModule = nullptr;
    }
};

// Static initialisation registers the environment before the tests run. Googletest takes ownership
// of the object, so nothing here may delete it.
const ::testing::Environment* const pluginEnvironment =
    ::testing::AddGlobalTestEnvironment(new PluginModule);

// The locked bytes of one resource, empty when it is missing.
std::vector<uint8_t> resourceBytes(int id, LPCSTR type)
{
    HRSRC found = FindResourceA(plugin(), MAKEINTRESOURCEA(id), type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(plugin(), found);
    const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    DWORD size = SizeofResource(plugin(), found);
    // Copied because the locked pointer refers to memory of the loaded module. Locked resources
    // need no unlocking or freeing.
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

// Copies the header out rather than casting, as a byte array promises no alignment. Too few bytes
// give an all-zero header.
BITMAPINFOHEADER headerOf(const std::vector<uint8_t>& bytes)
{
    BITMAPINFOHEADER header{};
    if (bytes.size() >= sizeof header)
        std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

// Size of the colour table between header and pixels, at four bytes an entry. A biClrUsed of 0
// stands for the full table: 1024 bytes at 8 bits, 64 at 4 bits. Above 8 bits no table is counted.
size_t paletteBytes(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8)
        return 0;
    return 4u * (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount);
}

// The pixels of a bitmap as 32-bit values, top row first.
std::vector<uint32_t> pixelsOf(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for rows from the top down, whatever the order of the
    // source.
    request.bmiHeader.biHeight = -height;
    request.bmiHeader.biPlanes = 1;
    // At 32 bits rows need no padding, so pixel (x, y) is at y * width + x, with blue in the
    // lowest byte.
    request.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // An incomplete copy becomes an empty vector, which the callers detect by its size.
    if (rows != height)
        pixels.clear();
    return pixels;
}

// Expands a BI_RLE8 stream as the skin loader does, failing on anything that
// would write outside the image or run past the data without an end marker.
bool expandRle8(const uint8_t* data, size_t size, int width, int height,
                std::vector<uint8_t>& pixels)
{
    // Rows are padded to a multiple of four bytes: a width of 150 would take 152, while 148 stays
    // as it is.
    int stride = (width + 3) & ~3;
    pixels.assign(static_cast<size_t>(stride) * height, 0);
    int x = 0, y = 0;
    size_t pos = 0;
    // Codes come in byte pairs. A count above 0 repeats the value; a count of 0 makes the second
    // byte an end of line (0), end of image (1), move (2) or the length of a literal run.
    while (pos + 1 < size) {
        uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // A run has to fit in the rest of its row; it never wraps into the next one.
            if (y >= height || x + count > width)
                return false;
            std::memset(&pixels[y * stride + x], value, count);
            x += count;
        } else if (value == 0) {
            // The row may become equal to the height, since an end of line can follow the last row
            // before the end marker. Any later write there is refused by the row checks.
            x = 0;
            if (++y > height)
                return false;
        } else if (value == 1) {
            // The end marker counts only on the last row or just after it, so an image that stops
            // early fails.
            return y == height - 1 || y == height;
        } else if (value == 2) {
            // A move carries two more bytes, the steps in x and y. The new position is not checked
            // here but by the next run, and skipped pixels keep the 0 they were filled with.
            if (pos + 1 >= size)
                return false;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else {
            if (y >= height || x + value > width || pos + value > size)
                return false;
            std::memcpy(&pixels[y * stride + x], data + pos, value);
            x += value;
            // Literal runs are padded to an even length: five pixels take six bytes.
            pos += value + (value & 1);
        }
    }
    return false;
}

// Expected values as stored in the resource; bits is the depth per pixel.
struct BitmapCase {
    int id;
    int width, height, bits;
    DWORD compression;
};

// Used both for the check of the stored headers and for the comparison of the two loaders, so a
// new entry is covered by both.
const BitmapCase kBitmaps[] = {
    {ZT_BITMAP_SKIN, 428, 451, 24, BI_RGB},         {ZT_BITMAP_CLIP_NEVER, 12, 9, 24, BI_RGB},
    {ZT_BITMAP_CLIP_HELD, 12, 9, 24, BI_RGB},       {ZT_BITMAP_CLIP_NOW, 12, 9, 24, BI_RGB},
    {ZT_BITMAP_REVTIME_SHADE, 148, 84, 8, BI_RLE8}, {ZT_BITMAP_FREQ_SHADE, 148, 38, 8, BI_RGB},
    {ZT_BITMAP_BUTTON_GLYPH, 7, 11, 4, BI_RGB},
};

TEST(ResourceTest, BitmapsHaveTheirSizeDepthAndCompression)
{
    // Stops here on a failed load, because a null module would make the resource functions search
    // the test program instead.
    ASSERT_NE(plugin(), nullptr) << "cannot load " << ZT_PLUGIN_FILE;
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.id);
        std::vector<uint8_t> bytes = resourceBytes(c.id, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header = headerOf(bytes);
        EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(header.biWidth, c.width);
        EXPECT_EQ(header.biHeight, c.height); // bottom-up, as every loader expects
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, c.bits);
        EXPECT_EQ(header.biCompression, c.compression);
        size_t bitsOffset = sizeof header + paletteBytes(header);
        // Only an uncompressed image has a size that follows from its dimensions. The glyph's row
        // of 7 pixels at 4 bits is 28 bits, rounded up to 32, so 4 bytes and 44 for its 11 rows.
        if (c.compression == BI_RGB) {
            size_t stride = ((static_cast<size_t>(c.width) * c.bits + 31) / 32) * 4;
            EXPECT_EQ(bytes.size(), bitsOffset + stride * c.height);
        }

        // Sizes of 0 keep the resource's own dimensions, and the DIB section flag keeps its pixel
        // format instead of converting it to the screen's.
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageA(plugin(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        DeleteObject(bitmap);
    }
}

// The 8-bit shadings multiply the display by their blue channel: full (255)
// in the middle, darker towards the edges. Through the palette, compressed or
// not.
TEST(ResourceTest, ShadingsAreWhiteInTheMiddleAndDarkerAtTheEdges)
{
    for (int id : {ZT_BITMAP_REVTIME_SHADE, ZT_BITMAP_FREQ_SHADE}) {
        SCOPED_TRACE(id);
        std::vector<uint8_t> bytes = resourceBytes(id, MAKEINTRESOURCEA(2));
        // 1024 bytes are 256 palette entries, so whatever index a pixel holds, its lookup in
        // blueAt stays inside the data.
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER) + 1024);
        BITMAPINFOHEADER header = headerOf(bytes);
        const uint8_t* palette = bytes.data() + sizeof header;
        const uint8_t* bits = palette + paletteBytes(header);
        size_t bitsSize = bytes.size() - (bits - bytes.data());
        int width = header.biWidth, height = header.biHeight;
        int stride = (width + 3) & ~3;
        std::vector<uint8_t> pixels;
        if (header.biCompression == BI_RLE8) {
            ASSERT_TRUE(expandRle8(bits, bitsSize, width, height, pixels));
            // The length of a compressed stream cannot be worked out from the dimensions, so the
            // header has to state it.
            EXPECT_EQ(header.biSizeImage, bitsSize);
        } else {
            pixels.assign(bits, bits + bitsSize);
        }
        auto blueAt = [&](int x, int y) {
            // Rows are stored bottom-up: with a height of 84, the top row y = 0 is stored row 83.
            uint8_t index = pixels[(height - 1 - y) * stride + x];
            return palette[4 * index]; // palette entries are blue, green, red, 0
        };
        EXPECT_EQ(blueAt(width / 2, height / 2), 255);
        int corner = blueAt(0, 0);
        EXPECT_LT(corner, 200);
        // Walks from the left edge to the centre along the middle row, then from the top to the
        // centre along the middle column. Equal neighbours are allowed, a drop is not.
        for (int x = 1; x < width / 2; ++x)
            EXPECT_GE(blueAt(x, height / 2), blueAt(x - 1, height / 2)) << x;
        for (int y = 1; y < height / 2; ++y)
            EXPECT_GE(blueAt(width / 2, y), blueAt(width / 2, y - 1)) << y;
        EXPECT_EQ(blueAt(width - 1, height - 1), corner);

        // The system's own decoder reads the same factors, so the stream is
        // valid for any loader, not only for ours.
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageA(plugin(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr);
        std::vector<uint32_t> decoded = pixelsOf(bitmap, width, height);
        // Has to come before the loop, as pixelsOf returns nothing on failure and the loop indexes
        // every pixel.
        ASSERT_EQ(decoded.size(), static_cast<size_t>(width) * height);
        DeleteObject(bitmap);
        // Differences are counted so that a wrong image gives one failure, not up to 12432 for the
        // 148 by 84 shading.
        int mismatches = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mismatches += (decoded[y * width + x] & 0xFF) != blueAt(x, y);
        EXPECT_EQ(mismatches, 0);
    }
}

// The editor loads its bitmaps with the control library's skin loader, which
// expands run-length images itself: every bitmap must come out of it as the
// system's own decoder sees it, with a palette exactly for the palettised ones.
TEST(ResourceTest, BitmapsLoadThroughTheSkinLoaderAsTheSystemDecodesThem)
{
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.id);
        // Starts as null so that the check below can tell whether the loader supplied a palette.
        HPALETTE palette = nullptr;
        HBITMAP skinLoaded = loadSkinBitmap(plugin(), c.id, &palette);
        ASSERT_NE(skinLoaded, nullptr);
        EXPECT_EQ(palette != nullptr, c.bits <= 8);
        HBITMAP systemLoaded = static_cast<HBITMAP>(
            LoadImageA(plugin(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(systemLoaded, nullptr);
        std::vector<uint32_t> expected = pixelsOf(systemLoaded, c.width, c.height);
        std::vector<uint32_t> actual = pixelsOf(skinLoaded, c.width, c.height);
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.width) * c.height);
        ASSERT_EQ(actual.size(), expected.size());
        int mismatches = 0;
        // The top byte of a 32-bit pixel carries no colour here, so only the lower three are
        // compared.
        for (size_t i = 0; i < expected.size(); ++i)
            mismatches += (expected[i] & 0xFFFFFF) != (actual[i] & 0xFFFFFF);
        EXPECT_EQ(mismatches, 0);
        // The test owns both bitmaps and the palette; 24-bit images are expected to have none,
        // hence the condition below.
        DeleteObject(systemLoaded);
        DeleteObject(skinLoaded);
        if (palette)
            DeleteObject(palette);
    }
}

// Red, green and blue of a 24-bit bitmap resource's pixel, counted from the top.
COLORREF pixel24(int id, int x, int y)
{
    std::vector<uint8_t> bytes = resourceBytes(id, MAKEINTRESOURCEA(2));
    BITMAPINFOHEADER header = headerOf(bytes);
    // A row of 12 pixels takes 36 bytes. In an image 9 high, y = 5 is stored row 3, so pixel (6,
    // 5) starts 3 * 36 + 18 = 126 bytes after the header. No palette is skipped, which holds only
    // for images without one.
    size_t stride = ((header.biWidth * 3 + 3) / 4) * 4;
    const uint8_t* p = bytes.data() + sizeof header + (header.biHeight - 1 - y) * stride + 3 * x;
    // Stored as blue, green, red, so the order is turned round for RGB.
    return RGB(p[2], p[1], p[0]);
}

TEST(ResourceTest, ClipIndicatorsAreDarkGreyDimRedAndBrightRed)
{
    COLORREF never = pixel24(ZT_BITMAP_CLIP_NEVER, 6, 5);
    COLORREF held = pixel24(ZT_BITMAP_CLIP_HELD, 6, 5);
    COLORREF now = pixel24(ZT_BITMAP_CLIP_NOW, 6, 5);
    // Grey is judged by red and blue lying less than 24 apart.
    EXPECT_LT(GetRValue(never), 128);
    EXPECT_LT(abs(GetRValue(never) - GetBValue(never)), 24);
    // Both reds must exceed twice their green and are told apart by brightness: a held red of 170
    // requires more than 230 for the bright one.
    EXPECT_GT(GetRValue(held), 2 * GetGValue(held));
    EXPECT_GT(GetRValue(now), 2 * GetGValue(now));
    EXPECT_GT(GetRValue(now), GetRValue(held) + 60);
    EXPECT_GE(GetRValue(now), 220);
}

TEST(ResourceTest, GlyphIsKeyedWithMagenta)
{
    std::vector<uint8_t> bytes = resourceBytes(ZT_BITMAP_BUTTON_GLYPH, MAKEINTRESOURCEA(2));
    // 64 bytes are the 16 palette entries of a 4-bit image.
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER) + 64);
    BITMAPINFOHEADER header = headerOf(bytes);
    const uint8_t* palette = bytes.data() + sizeof header;
    const uint8_t* bits = palette + paletteBytes(header);
    int keyPixels = 0, drawnPixels = 0;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Seven pixels at half a byte fill a padded row of 4 bytes. The left pixel of each
            // pair is in the high half: x = 3 is the low half of byte 1. Row order does not
            // matter, as pixels are only counted.
            uint8_t packed = bits[y * 4 + x / 2];
            int index = x % 2 ? packed & 15 : packed >> 4;
            const uint8_t* entry = palette + 4 * index;
            bool key = entry[0] == 0xFF && entry[1] == 0x00 && entry[2] == 0xFF;
            (key ? keyPixels : drawnPixels)++;
        }
    }
    // Both kinds must occur: without key pixels nothing is left out of the glyph's rectangle, and
    // without others there is nothing to draw.
    EXPECT_GT(keyPixels, 0);
    EXPECT_GT(drawnPixels, 0);
}

// Size in pixels. The strip data has no header, so the resource can confirm these numbers only
// through its byte count.
struct StripCase {
    int id, width, height;
};

// Each pressed strip has the size of its unpressed partner, and the lit meter that of the unlit
// one.
const StripCase kStrips[] = {
    {ZT_STRIP_EDIT_FACE, 40, 21},    {ZT_STRIP_SLIDER_THUMB, 29, 16},
    {ZT_STRIP_COMPARE_MENU, 15, 21}, {ZT_STRIP_COMPARE_MENU_PRESSED, 15, 21},
    {ZT_STRIP_HELP, 24, 21},         {ZT_STRIP_HELP_PRESSED, 24, 21},
    {ZT_STRIP_MUTE, 36, 21},         {ZT_STRIP_MUTE_PRESSED, 36, 21},
    {ZT_STRIP_BYPASS, 50, 21},       {ZT_STRIP_BYPASS_PRESSED, 50, 21},
    {ZT_STRIP_COMPARE, 61, 21},      {ZT_STRIP_COMPARE_PRESSED, 61, 21},
    {ZT_STRIP_WIDE_BUTTON, 76, 21},  {ZT_STRIP_WIDE_BUTTON_PRESSED, 76, 21},
    {ZT_STRIP_METER_UNLIT, 12, 144}, {ZT_STRIP_METER_LIT, 12, 144},
};

TEST(ResourceTest, StripsHoldFourBytesPerPixelOfTheirControl)
{
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.id);
        std::vector<uint8_t> bytes = resourceBytes(c.id, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
        EXPECT_EQ(bytes.size(), static_cast<size_t>(c.width) * c.height * 4);
        // The loader must hand out the resource's bytes unchanged.
        Strip strip = loadStrip(plugin(), c.id);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(std::memcmp(strip, bytes.data(), bytes.size()), 0);
        // A face is opaque in its middle: only rims and corners let the skin through.
        size_t middle = (static_cast<size_t>(c.height / 2) * c.width + c.width / 2) * 4;
        // For the 40 by 21 face the middle pixel starts at (10 * 40 + 20) * 4 = 1680, within 3360
        // bytes. A missing resource stops here instead of being read.
        ASSERT_LT(middle + 3, bytes.size());
        // The fourth byte is 0 for opaque, the reverse of the usual alpha.
        EXPECT_EQ(bytes[middle + 3], 0);
    }
}

// The meter draws its strips into its own buffer without the skin, so they
// must be opaque everywhere; their borders are the same greys, and the lit
// bar runs from red at the top to green at the bottom.
TEST(ResourceTest, MeterStripsAreOpaqueWithOneBorder)
{
    std::vector<uint8_t> unlit = resourceBytes(ZT_STRIP_METER_UNLIT, MAKEINTRESOURCEA(10));
    std::vector<uint8_t> lit = resourceBytes(ZT_STRIP_METER_LIT, MAKEINTRESOURCEA(10));
    // 6912 bytes; together with the next check this keeps every index below within both strips.
    ASSERT_EQ(unlit.size(), 12u * 144 * 4);
    ASSERT_EQ(lit.size(), unlit.size());
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 12; ++x) {
            size_t at = (y * 12 + x) * 4;
            ASSERT_EQ(unlit[at + 3], 0) << x << "," << y;
            ASSERT_EQ(lit[at + 3], 0) << x << "," << y;
            // The border is two pixels wide: columns 0, 1, 10 and 11, and rows 0, 1, 142 and 143.
            bool border = x < 2 || x >= 10 || y < 2 || y >= 142;
            if (border) {
                EXPECT_EQ(std::memcmp(&unlit[at], &lit[at], 3), 0) << x << "," << y;
            }
        }
    }
    // Column 6 lies inside the border. Strips store red first, unlike the bitmaps, which begin
    // with blue.
    auto red = [&](int y) { return lit[(y * 12 + 6) * 4]; };
    auto green = [&](int y) { return lit[(y * 12 + 6) * 4 + 1]; };
    // Rows 3 and 140 are close to the two ends of the bar but clear of the border.
    EXPECT_GT(red(3), 2 * green(3));
    EXPECT_GT(green(140), red(140));
    EXPECT_LT(unlit[(70 * 12 + 6) * 4], 90); // unlit: dark grey
}

// The hotspot is the pixel of the cursor image that marks the mouse position, counted from its top
// left corner.
struct CursorCase {
    int id;
    DWORD hotspotX, hotspotY;
};

const CursorCase kCursors[] = {
    {ZT_CURSOR_FREQ_BAND, 9, 10},
    {ZT_CURSOR_FREQ_BAND_MOVING, 9, 10},
    {ZT_CURSOR_REVTIME_EDGE, 15, 15},
    {ZT_CURSOR_REVTIME_TOP, 15, 15},
};

TEST(ResourceTest, CursorsLoadWithTheirHotspots)
{
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.id);
        // LoadCursorA returns a shared cursor, which must not be destroyed.
        HCURSOR cursor = LoadCursorA(plugin(), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        // False marks a cursor; for an icon the system reports the centre as hotspot, whatever the
        // resource says.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, c.hotspotX);
        EXPECT_EQ(info.yHotspot, c.hotspotY);
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        // Only the width is checked, because the mask of a monochrome cursor holds two images
        // stacked and is twice as high.
        EXPECT_EQ(mask.bmWidth, 32);
        // GetIconInfo makes new bitmaps that the caller has to delete. A monochrome cursor has no
        // colour bitmap.
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
}

TEST(ResourceTest, IconsCarrySmallAndLargeImages)
{
    for (int id : {ZT_ICON_PRESET_ROOT, ZT_ICON_PRESET, ZT_ICON_BANK_OPEN, ZT_ICON_BANK_CLOSED}) {
        SCOPED_TRACE(id);
        // The group directory: a 6-byte header, then 14-byte entries whose
        // first byte is the width.
        std::vector<uint8_t> group = resourceBytes(id, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
        ASSERT_GE(group.size(), 6u);
        // The number of images is a 16-bit value at offset 4, low byte first. Two images make a
        // directory of 6 + 28 = 34 bytes.
        int count = group[4] | group[5] << 8;
        ASSERT_EQ(group.size(), 6u + 14u * count);
        std::vector<int> widths;
        for (int i = 0; i < count; ++i)
            widths.push_back(group[6 + 14 * i]);
        // Checked in the directory because LoadImageA scales another image when a size is missing,
        // so the loads below would succeed anyway.
        EXPECT_NE(std::find(widths.begin(), widths.end(), 16), widths.end());
        EXPECT_NE(std::find(widths.begin(), widths.end(), 32), widths.end());

        for (int size : {16, 32}) {
            HICON icon = static_cast<HICON>(
                LoadImageA(plugin(), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << size;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            EXPECT_TRUE(info.fIcon);
            BITMAP colour{};
            GetObjectA(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size);
            EXPECT_EQ(colour.bmHeight, size);
            // Loaded without the shared flag, so the icon belongs to the test, as do the two
            // bitmaps from GetIconInfo.
            DeleteObject(info.hbmMask);
            DeleteObject(info.hbmColor);
            DestroyIcon(icon);
        }
        // This call returns a shared icon, so it is not destroyed.
        EXPECT_NE(LoadIconA(plugin(), MAKEINTRESOURCEA(id)), nullptr);
    }
}

} // namespace
