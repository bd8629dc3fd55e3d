#include "controls/skin_bitmap.h"

#include "controls/inflate.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr DWORD kRle8 = 1;
constexpr DWORD kBitFields = 3;

// Entries actually stored in the resource's colour table. A header that
// counts its used colours stores only those; reading 2^bits entries past a
// short table would take pixels for colours and misplace the image.
int storedColourCount(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8)
        return 0;
    int full = 1 << header.biBitCount;
    if (header.biClrUsed > 0 && header.biClrUsed < static_cast<DWORD>(full))
        return static_cast<int>(header.biClrUsed);
    return full;
}

// A palette of 2^bits entries from the colour table; entries the table does
// not store stay black. Selected into the screen's context and realized, so
// that the bitmap made next maps onto it on palette screens.
HPALETTE createImagePalette(HDC screen, const BITMAPINFOHEADER& header, const RGBQUAD* table)
{
    int entries = 1 << header.biBitCount;
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY), 0);
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries);
    int stored = storedColourCount(header);
    for (int i = 0; i < stored; ++i) {
        logical->palPalEntry[i].peRed = table[i].rgbRed;
        logical->palPalEntry[i].peGreen = table[i].rgbGreen;
        logical->palPalEntry[i].peBlue = table[i].rgbBlue;
        logical->palPalEntry[i].peFlags = 0;
    }
    HPALETTE palette = CreatePalette(logical);
    if (palette) {
        SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    return palette;
}

// Expands 8-bit run-length pixels into rows of `stride` bytes. Writes past a
// row's end or the last row are dropped and reading stops at the end of the
// data, so a damaged resource cannot write or read out of bounds.
void expandRle8(const std::uint8_t* data, std::size_t size, int stride, int height,
                std::vector<std::uint8_t>& pixels)
{
    pixels.assign(static_cast<std::size_t>(stride) * height, 0);
    int row = 0;
    int column = 0;
    auto put = [&](std::uint8_t value) {
        if (row < height && column < stride)
            pixels[static_cast<std::size_t>(row) * stride + column] = value;
        ++column;
    };
    std::size_t at = 0;
    while (at + 1 < size && row < height) {
        std::uint8_t count = data[at];
        std::uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(value);
        } else if (value == 0) {
            ++row;
            column = 0;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 1 >= size)
                break;
            column += data[at];
            row += data[at + 1];
            at += 2;
        } else {
            for (int i = 0; i < value && at < size; ++i)
                put(data[at++]);
            if (value & 1)
                ++at;
        }
    }
}

HBITMAP createFromExpandedRle(HDC screen, const BITMAPINFOHEADER& header, const RGBQUAD* table,
                              const std::uint8_t* bits, std::size_t bitsSize)
{
    int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    int stride = (header.biWidth + 3) & ~3;
    std::vector<std::uint8_t> pixels;
    expandRle8(bits, bitsSize, stride, height, pixels);

    int colours = storedColourCount(header);
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    BITMAPINFOHEADER copy = header;
    copy.biSize = sizeof(BITMAPINFOHEADER);
    copy.biCompression = BI_RGB;
    copy.biSizeImage = 0;
    std::memcpy(info.data(), &copy, sizeof copy);
    std::memcpy(info.data() + sizeof copy, table, colours * sizeof(RGBQUAD));
    return CreateDIBitmap(screen, &copy, CBM_INIT, pixels.data(),
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
}

// The locked bytes of a resource, or nullptr.
const std::uint8_t* resourceBytes(HMODULE module, int id, LPCSTR type, DWORD* size)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found)
        return nullptr;
    *size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    return static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
}

// The bitmap of a bitmap resource's bytes: the information header, the
// colour table and the pixels.
HBITMAP bitmapFromBytes(const std::uint8_t* bytes, std::size_t size, HPALETTE* palette)
{
    if (!bytes || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(bytes);

    std::size_t tableOffset = header.biSize;
    if (header.biCompression == kBitFields && header.biSize == sizeof(BITMAPINFOHEADER))
        tableOffset += 3 * sizeof(DWORD);
    std::size_t bitsOffset = tableOffset + storedColourCount(header) * sizeof(RGBQUAD);
    if (bitsOffset > size)
        return nullptr;
    auto* table = reinterpret_cast<const RGBQUAD*>(bytes + tableOffset);
    const std::uint8_t* bits = bytes + bitsOffset;

    HDC screen = GetDC(nullptr);
    if (header.biBitCount <= 8) {
        HPALETTE made = createImagePalette(screen, header, table);
        if (palette)
            *palette = made;
        else if (made)
            DeleteObject(made);
    }
    HBITMAP bitmap;
    if (header.biCompression == kRle8 && header.biBitCount == 8)
        bitmap = createFromExpandedRle(screen, header, table, bits, size - bitsOffset);
    else
        bitmap = CreateDIBitmap(screen, &header, CBM_INIT, bits,
                                reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

} // namespace

HBITMAP loadSkinBitmap(HMODULE module, int id, HPALETTE* palette)
{
    if (palette)
        *palette = nullptr;
    DWORD size = 0;
    const std::uint8_t* bytes = resourceBytes(module, id, RT_BITMAP, &size);
    return bitmapFromBytes(bytes, size, palette);
}

HBITMAP loadCompressedBitmap(HMODULE module, int id, HPALETTE* palette)
{
    if (palette)
        *palette = nullptr;
    DWORD size = 0;
    const std::uint8_t* bytes = resourceBytes(module, id, RT_RCDATA, &size);
    if (!bytes || size < 4)
        return nullptr;
    std::uint32_t expanded = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                             (static_cast<std::uint32_t>(bytes[3]) << 24);
    std::vector<std::uint8_t> image;
    if (!inflateZlib(bytes + 4, size - 4, expanded, image))
        return nullptr;
    return bitmapFromBytes(image.data(), image.size(), palette);
}

Strip loadStrip(HMODULE module, int id)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    return static_cast<Strip>(loaded ? LockResource(loaded) : nullptr);
}
