// Draws the two graphic displays at several settings over the real skin and
// writes each picture as a 32-bit BMP, with a list of captions, for
// render.sh to assemble into docs/displays.png.
//   display_pictures.exe OUTPUT_FOLDER
#include "controls/skin_bitmap.h"
#include "resources/resource_ids.h"
#include "tools/display_pictures/display_picture.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A 32-bit top-down section to draw a picture into and save.
class Picture {
public:
    Picture(int width, int height) : width(width), height(height)
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory. save writes this same header, so the
        // file keeps that order.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        memory = CreateCompatibleDC(nullptr);
        // The pixels behind bits belong to the section and go when it is deleted.
        section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = SelectObject(memory, section);
    }
    ~Picture()
    {
        // The section must leave the context before it can be deleted, so the bitmap the context
        // began with goes back in first.
        SelectObject(memory, previous);
        DeleteObject(section);
        DeleteDC(memory);
    }
    // A copy would delete the same handles a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return memory; }

    bool save(const std::string& path) const
    {
        // GDI may still hold batched drawing calls; the pixels are complete in memory only after
        // the flush.
        GdiFlush();
        // Rows of 32-bit pixels need no padding: 154 x 44 takes 27104 bytes.
        DWORD pixelBytes = DWORD(width) * DWORD(height) * 4;
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42; // "BM"
        // Pixels follow the two headers directly, at byte 14 + 40 = 54.
        file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + pixelBytes;
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            return false;
        bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                       std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                       std::fwrite(bits, pixelBytes, 1, out) == 1;
        // fclose stands first so that the file is closed even after a failed write. Its result
        // counts too, because buffered data may reach the disk only here.
        return std::fclose(out) == 0 && written;
    }

private:
    int width, height;
    BITMAPINFO info = {};
    HDC memory = nullptr;
    HBITMAP section = nullptr;
    HGDIOBJ previous = nullptr;
    void* bits = nullptr;
};

struct RevTimeShot {
    const char* caption;
    RevTimeSettings settings;
    PictureState state;
};

struct FreqShot {
    const char* caption;
    FreqSettings settings;
    PictureState state;
};

// The point is in the control's client coordinates, not the editor's.
PictureState pressedAt(int x, int y)
{
    PictureState state;
    state.pressed = true;
    state.press = {x, y};
    return state;
}

PictureState disabled()
{
    PictureState state;
    state.enabled = false;
    return state;
}

} // namespace

int main(int argc, char** argv)
{
    // A missing argument returns 2; failures while loading the skin or writing return 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: display_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    HINSTANCE module = GetModuleHandleA(nullptr);
    HPALETTE palette = nullptr;
    HBITMAP skin = loadSkinBitmap(module, ZT_BITMAP_SKIN, &palette);
    HPALETTE unused = nullptr;
    HBITMAP revTimeShade = loadSkinBitmap(module, ZT_BITMAP_REVTIME_SHADE, &unused);
    if (unused)
        DeleteObject(unused);
    HBITMAP freqShade = loadSkinBitmap(module, ZT_BITMAP_FREQ_SHADE, &unused);
    if (unused)
        DeleteObject(unused);
    // Only the skin is required. A shade that failed to load is passed on as a null handle, which
    // the drawing functions accept.
    if (!skin) {
        std::fprintf(stderr, "display_pictures: no skin bitmap\n");
        return 1;
    }

    // Settings are low cut, then high cut, in hertz. The crossed shot has them the wrong way round
    // on purpose, to show that state.
    const FreqShot freqShots[] = {
        {"factory: 75 Hz to 4000 Hz", {75, 4000}, {}},
        {"open: 19 Hz to 22100 Hz", {19, 22100}, {}},
        {"narrow: 500 Hz to 1200 Hz", {500, 1200}, {}},
        {"crossed: low 2000 Hz above high 800 Hz", {2000, 800}, {}},
        // The pointer's high edge of 4000 Hz lies at x 113.
        {"high edge dragged", {75, 4000}, pressedAt(110, 20)},
        {"disabled", {75, 4000}, disabled()},
    };
    // Settings are multiplier in tenths, crossover, decay in milliseconds and damping: {15, 300,
    // 6000, 2500} is x1.5, 300 Hz, 6 s and 2500 Hz.
    const RevTimeShot revTimeShots[] = {
        {"factory: x1.0, 500 Hz, 1.5 s, 4000 Hz", {10, 500, 1500, 4000}, {}},
        {"dark hall: x1.5, 300 Hz, 6 s, 2500 Hz", {15, 300, 6000, 2500}, {}},
        {"bright room: x0.5, 1000 Hz, 0.4 s, 12000 Hz", {5, 1000, 400, 12000}, {}},
        {"damping below crossover: 2000 Hz, 700 Hz", {10, 2000, 1500, 700}, {}},
        {"longest: x3.0, 25 Hz, 20 s, 22100 Hz", {30, 25, 20000, 22100}, {}},
        {"shortest: x0.2, 2000 Hz, 0.1 s, 500 Hz", {2, 2000, 100, 500}, {}},
        // The pointer's main corner at the factory values is at (115, 45).
        {"main corner dragged", {10, 500, 1500, 4000}, pressedAt(112, 48)},
        {"disabled", {10, 500, 1500, 4000}, disabled()},
    };

    std::string captions;
    int index = 0;
    // Both loops share one running number, so the files go from freq_00.bmp to freq_05.bmp and on
    // from revtime_06.bmp to revtime_13.bmp. Each call uses up a number, so a shot calls it once
    // and keeps the result for both the file and its caption.
    auto name = [&](const char* kind) {
        char file[64];
        std::snprintf(file, sizeof file, "%s_%02d.bmp", kind, index++);
        return std::string(file);
    };
    bool saved = true;
    for (const FreqShot& shot : freqShots) {
        Picture picture(154, 44);
        drawFreqPicture(picture.dc(), 0, 0, module, skin, freqShade, shot.settings, shot.state);
        std::string file = name("freq");
        // save comes before the flag in the condition, so one failed picture doesn't stop the
        // later ones from being written.
        saved = picture.save(folder + "/" + file) && saved;
        // One line per picture: file name, tab, caption.
        captions += file + "\t" + shot.caption + "\n";
    }
    for (const RevTimeShot& shot : revTimeShots) {
        Picture picture(154, 90);
        drawRevTimePicture(picture.dc(), 0, 0, module, skin, revTimeShade, shot.settings,
                           shot.state);
        std::string file = name("revtime");
        saved = picture.save(folder + "/" + file) && saved;
        captions += file + "\t" + shot.caption + "\n";
    }
    // Binary mode keeps the line ends as a bare \n on Windows. The list is written even when a
    // picture failed.
    FILE* list = std::fopen((folder + "/captions.txt").c_str(), "wb");
    if (list) {
        std::fputs(captions.c_str(), list);
        std::fclose(list);
    }
    // Every shot draws from the same skin and shades, so they are released only after both loops.
    DeleteObject(skin);
    if (palette)
        DeleteObject(palette);
    if (revTimeShade)
        DeleteObject(revTimeShade);
    if (freqShade)
        DeleteObject(freqShade);
    // The list is closed by now; its pointer only tells whether it could be opened.
    return saved && list ? 0 : 1;
}
