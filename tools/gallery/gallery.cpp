// The controls gallery: every control class on the plug-in's skin, each in
// its normal, pressed or latched, focused and disabled look, in one window.
//
//   gallery.exe                 shows the window until it is closed
//   gallery.exe --save x.bmp    also writes the picture of it and exits
//
// Each control is created four times, one per look, on a background made of
// the part of the real skin that lies under it in the editor. The picture is
// taken by printing every control into the background where it stands, just
// after bringing it into its look, so that each focused one shows its focus
// look although only one window at a time can hold the focus.
#include "controls/control_classes.h"
#include "controls/skin_bitmap.h"
#include "resources/resource_ids.h"
#include "tools/gallery/gallery_entries.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The order is the column order from left to right, and the values index both kLookNames and
// Row::cells. A new look goes before kLookCount and needs its name at the same position below.
enum Look { kNormal, kActive, kFocused, kDisabled, kLookCount };
const char* const kLookNames[kLookCount] = {"normal", "pressed / latched", "focused", "disabled"};

constexpr int kMargin = 12;
constexpr int kLabelWidth = 150;
// The widest control is 154 pixels; with 6 pixels of skin on both sides it takes 166, which leaves
// 10 between neighbouring patches.
constexpr int kCellWidth = 176;
constexpr int kHeadingHeight = 28;
// Shared between top and bottom, so 8 pixels each. It must stay above twice kSkinMargin, or the
// skin patches of neighbouring rows would touch.
constexpr int kRowPadding = 16;
constexpr int kSkinMargin = 6; // skin shown around each control

struct Cell {
    // Stays null when the entry has no such look or the window could not be created; the later
    // steps test it before use.
    HWND control = nullptr;
    RECT place = {}; // in the gallery window
};

// The entry pointer refers into the static table of galleryEntries(), so rows can be copied and
// moved freely.
struct Row {
    const GalleryEntry* entry;
    int top;
    int height;
    Cell cells[kLookCount];
};

int rowHeight(const GalleryEntry& entry)
{
    // A 21 pixel button gives 21 + 16 = 37 and is raised to 40, which leaves room for the two-line
    // label; the 90 pixel reverb-time display gives 106.
    int height = entry.placeInSkin.bottom - entry.placeInSkin.top + kRowPadding;
    return height < 40 ? 40 : height;
}

// Stacks one row per entry below the heading and returns the size of the whole picture in `total`.
// The places count from the client area's corner, which is also the corner of the background
// bitmap, so one rectangle serves the window, the background and the saved picture.
std::vector<Row> layOut(SIZE& total)
{
    std::vector<Row> rows;
    int top = kMargin + kHeadingHeight;
    for (const GalleryEntry& entry : galleryEntries()) {
        Row row{&entry, top, rowHeight(entry), {}};
        int width = entry.placeInSkin.right - entry.placeInSkin.left;
        int height = entry.placeInSkin.bottom - entry.placeInSkin.top;
        for (int look = 0; look < kLookCount; ++look) {
            // Centres the control in its column. The 154 pixel slider starts at 12 + 150 + (176 -
            // 154) / 2 = 173 in the first column and at 349 in the second.
            int left = kMargin + kLabelWidth + look * kCellWidth + (kCellWidth - width) / 2;
            int cellTop = top + (row.height - height) / 2;
            // Filled in for a look the entry lacks as well; whether a control stands there is
            // decided later, by the entry's activate function.
            row.cells[look].place = {left, cellTop, left + width, cellTop + height};
        }
        rows.push_back(row);
        top += row.height;
    }
    // The width is 24 + 150 + 4 * 176 = 878. After the last row `top` is already the lower edge of
    // the rows, so only the bottom margin is added.
    total = {kMargin * 2 + kLabelWidth + kLookCount * kCellWidth, top + kMargin};
    return rows;
}

// --- The background -------------------------------------------------------------

COLORREF panelColour(HDC skinDc)
{
    // A plain stretch of the panel between the labels and the displays.
    return GetPixel(skinDc, 160, 200);
}

void drawText(HDC dc, const std::string& text, RECT area, UINT format, COLORREF colour)
{
    SetTextColor(dc, colour);
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter. The
    // background mode is the caller's business.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
}

// The panel colour, the labels, and under each control the part of the
// skin around its place in the editor.
HBITMAP makeBackground(HBITMAP skin, const std::vector<Row>& rows, SIZE total)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would yield a monochrome one.
    HBITMAP background = CreateCompatibleBitmap(screen, total.cx, total.cy);
    HDC dc = CreateCompatibleDC(screen);
    HDC skinDc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBackground = SelectObject(dc, background);
    HGDIOBJ oldSkin = SelectObject(skinDc, skin);

    // The colour is read from the skin through skinDc, so the skin has to be selected before this.
    HBRUSH panel = CreateSolidBrush(panelColour(skinDc));
    RECT all = {0, 0, total.cx, total.cy};
    FillRect(dc, &all, panel);
    DeleteObject(panel);

    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (int look = 0; look < kLookCount; ++look) {
        RECT heading = {kMargin + kLabelWidth + look * kCellWidth, kMargin,
                        kMargin + kLabelWidth + (look + 1) * kCellWidth, kMargin + kHeadingHeight};
        drawText(dc, kLookNames[look], heading, DT_CENTER | DT_TOP | DT_SINGLELINE, 0x303030);
    }
    for (const Row& row : rows) {
        RECT label = {kMargin, row.top, kMargin + kLabelWidth, row.top + row.height};
        std::string text = std::string(row.entry->title) + "\n" + row.entry->className;
        // DT_CALCRECT draws nothing but changes the rectangle to fit the text, hence the copy.
        // DT_VCENTER works for single lines only, so the two-line label is centred by hand from
        // the measured height.
        RECT measured = label;
        DrawTextA(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_NOPREFIX);
        label.top += (row.height - (measured.bottom - measured.top)) / 2;
        drawText(dc, text, label, DT_LEFT | DT_TOP, 0x303030);
        const RECT& source = row.entry->placeInSkin;
        for (int look = 0; look < kLookCount; ++look) {
            const Cell& cell = row.cells[look];
            // The same test as in createControls: where no control will be created, a note across
            // the full column takes the place of the skin patch.
            if (look == kActive && !row.entry->activate) {
                RECT none = {kMargin + kLabelWidth + look * kCellWidth, row.top,
                             kMargin + kLabelWidth + (look + 1) * kCellWidth, row.top + row.height};
                drawText(dc, "(no such state)", none, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                         0x808080);
                continue;
            }
            // Source and target are both moved out by the margin, so the skin pixel under the
            // control's corner lands exactly on the cell's corner. For the slider in the first
            // column, the skin from (172, 42), 166 x 32 pixels, goes to (167, 244).
            BitBlt(dc, cell.place.left - kSkinMargin, cell.place.top - kSkinMargin,
                   source.right - source.left + 2 * kSkinMargin,
                   source.bottom - source.top + 2 * kSkinMargin, skinDc, source.left - kSkinMargin,
                   source.top - kSkinMargin, SRCCOPY);
        }
    }
    // The old objects go back before the contexts are deleted. The background must be free of any
    // context when it is returned, since a bitmap can be selected into only one at a time. The
    // caller owns it.
    SelectObject(dc, oldFont);
    SelectObject(skinDc, oldSkin);
    SelectObject(dc, oldBackground);
    DeleteDC(skinDc);
    DeleteDC(dc);
    return background;
}

// --- The window -------------------------------------------------------------------

HBITMAP windowBackground = nullptr;

LRESULT CALLBACK galleryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the erasing as done: WM_PAINT covers the whole client area, and erasing first
        // would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HDC source = CreateCompatibleDC(dc);
        // Selected for the length of one painting only, because savePicture selects the same
        // bitmap into a context of its own.
        HGDIOBJ old = SelectObject(source, windowBackground);
        BITMAP size;
        GetObjectA(windowBackground, sizeof size, &size);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        // Ends the message loop in main. When a picture is saved there is no such loop, and the
        // last pump() takes the quit message off the queue.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The window is created visible and paints from windowBackground, so that bitmap has to exist
// before this is called.
HWND createGalleryWindow(HINSTANCE instance, SIZE total)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = galleryProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "ztControlsGallery";
    RegisterClassA(&windowClass);
    RECT frame = {0, 0, total.cx, total.cy};
    // WS_CLIPCHILDREN keeps the background from being painted over the controls. Without a sizing
    // frame or maximize box the client area keeps the size of the picture.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // Grows the wanted client area to the outer frame. Left and top become negative, so the
    // window's size is the difference of the edges, not right and bottom alone.
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowExA(0, "ztControlsGallery", "zt:Reverb controls", style | WS_VISIBLE, 0, 0,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, nullptr);
}

void createControls(HWND gallery, std::vector<Row>& rows, const Artwork& artwork)
{
    int id = 100;
    for (Row& row : rows) {
        for (int look = 0; look < kLookCount; ++look) {
            if (look == kActive && !row.entry->activate)
                continue;
            Cell& cell = row.cells[look];
            // The last argument reaches the control as its creation parameter: the gallery's own
            // background, not the skin, since the control stands at its gallery place and not at
            // its editor place.
            cell.control = CreateWindowExA(
                0, row.entry->className, row.entry->text, WS_CHILD | WS_VISIBLE | row.entry->style,
                cell.place.left, cell.place.top, cell.place.right - cell.place.left,
                cell.place.bottom - cell.place.top, gallery,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), artwork.module,
                artwork.galleryBackground);
            if (cell.control)
                row.entry->setUp(cell.control, artwork);
        }
    }
}

// --- The picture -------------------------------------------------------------------

// Prints the control into `picture` where it stands.
void printControl(HDC picture, const Cell& cell)
{
    int width = cell.place.right - cell.place.left;
    int height = cell.place.bottom - cell.place.top;
    HDC memory = CreateCompatibleDC(picture);
    // Compatible with `picture`, which must have its colour bitmap selected by now; `memory`
    // itself would give a monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(picture, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The control draws with its own corner at 0, 0, so it gets a bitmap of its own size, which is
    // then copied to its place. This works even while other windows cover the gallery.
    SendMessageA(cell.control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    BitBlt(picture, cell.place.left, cell.place.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Handles what is in the queue and returns without waiting, so pending paint messages are done
// before the next step.
void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The looks that can stand side by side: latched and pressed buttons (the
// mouse is not kept), disabled controls. A look that holds on to the mouse
// (a slider's drag) is only taken for the picture.
void applyLooks(HWND gallery, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        // Entries with a deactivate function are left out here; takePicture activates them one at
        // a time.
        if (HWND control = row.cells[kActive].control)
            if (!row.entry->deactivate)
                row.entry->activate(control);
        if (HWND control = row.cells[kDisabled].control)
            EnableWindow(control, FALSE);
    }
    SetFocus(gallery);
}

// Only one window holds the focus: each control is printed just after it
// got it or lost it.
void takePicture(HWND gallery, const std::vector<Row>& rows, HDC picture)
{
    for (const Row& row : rows) {
        for (int look = 0; look < kLookCount; ++look) {
            const Cell& cell = row.cells[look];
            if (!cell.control)
                continue;
            // Looks without a deactivate function were already set by applyLooks and must not be
            // activated again: the meter would otherwise be driven twice.
            bool held = look == kActive && row.entry->deactivate;
            if (held)
                row.entry->activate(cell.control);
            // Comes after the activation, so that a pressed control is printed without the focus
            // even if the press took it.
            SetFocus(look == kFocused ? cell.control : gallery);
            pump();
            printControl(picture, cell);
            // Let go before the next cell, so that two controls never hold the mouse at once.
            if (held)
                row.entry->deactivate(cell.control);
        }
    }
    SetFocus(gallery);
    pump();
}

// Writes an uncompressed 32-bit bitmap file. The bitmap must not be selected into a context while
// GetDIBits reads it.
bool saveBitmap(HDC dc, HBITMAP bitmap, SIZE size, const char* path)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // With four bytes a pixel the rows need no padding. The cast comes first so that the product
    // is computed in size_t; 878 x 778 pixels take 2,732,336 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.cx) * size.cy * 4);
    if (!GetDIBits(dc, bitmap, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS))
        return false;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                   std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                   std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
    // Closing comes first in the expression, so the file is closed after a failed write too, and
    // an error in flushing the last data counts as a failure.
    return std::fclose(out) == 0 && written;
}

bool savePicture(HWND gallery, const std::vector<Row>& rows, HBITMAP background, SIZE total,
                 const char* path)
{
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, total.cx, total.cy);
    HDC pictureDc = CreateCompatibleDC(screen);
    HDC backgroundDc = CreateCompatibleDC(screen);
    HGDIOBJ oldPicture = SelectObject(pictureDc, picture);
    HGDIOBJ oldBackground = SelectObject(backgroundDc, background);
    // The controls are printed onto a copy, because the window goes on painting from the
    // background itself.
    BitBlt(pictureDc, 0, 0, total.cx, total.cy, backgroundDc, 0, 0, SRCCOPY);
    // Must happen before takePicture: it pumps messages, and a WM_PAINT handled there selects this
    // same bitmap.
    SelectObject(backgroundDc, oldBackground);
    DeleteDC(backgroundDc);
    takePicture(gallery, rows, pictureDc);
    // Takes the picture out of the context for GetDIBits; the context is still needed for the
    // call.
    SelectObject(pictureDc, oldPicture);
    bool saved = saveBitmap(pictureDc, picture, total, path);
    DeleteDC(pictureDc);
    DeleteObject(picture);
    ReleaseDC(nullptr, screen);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    // Anything but exactly these two arguments just shows the window.
    const char* savePath = argc == 3 && std::strcmp(argv[1], "--save") == 0 ? argv[2] : nullptr;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HBITMAP skin = loadSkinBitmap(instance, ZT_BITMAP_SKIN, nullptr);
    if (!skin) {
        std::fprintf(stderr, "gallery: the skin bitmap is missing from the resources\n");
        return 1;
    }
    if (!registerControlClasses(instance)) {
        std::fprintf(stderr, "gallery: the control classes could not be registered\n");
        return 1;
    }
    SIZE total;
    std::vector<Row> rows = layOut(total);
    // The order matters from here: the layout gives the background its size, and both the window
    // and the controls need the finished background.
    windowBackground = makeBackground(skin, rows, total);
    Artwork artwork{instance, windowBackground};
    HWND gallery = createGalleryWindow(instance, total);
    createControls(gallery, rows, artwork);
    applyLooks(gallery, rows);
    UpdateWindow(gallery);
    pump();

    int status = 0;
    if (savePath) {
        if (savePicture(gallery, rows, windowBackground, total, savePath)) {
            std::printf("gallery: %ld x %ld picture written to %s\n", total.cx, total.cy, savePath);
        } else {
            std::fprintf(stderr, "gallery: could not write %s\n", savePath);
            status = 1;
        }
        DestroyWindow(gallery);
    } else {
        MSG message;
        // Stops at the quit message, which gives 0, and at an error, which gives -1.
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The window is gone by now in both cases. The classes can be unregistered only when no window
    // uses them, and the background is deleted only when nothing paints from it.
    pump();
    unregisterControlClasses(instance);
    DeleteObject(windowBackground);
    DeleteObject(skin);
    return status;
}
