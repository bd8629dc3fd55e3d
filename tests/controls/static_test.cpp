// The static text (the meters' readouts) and the two image classes on a real
// panel: what they draw and which clicks they report.
#include "controls/control_classes.h"

#include "tests/controls/notifying_panel.h"
#include "tests/controls/test_resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compares whole windows and not single pixels: a test builds the expected picture on a Canvas,
// starting from the skin, and differences() counts the pixels where the real window departs from
// it. Clicks are checked through the panel's inbox instead.
class StaticTest : public NotifyingPanel {
protected:
    static constexpr int kX = 30, kY = 40, kWidth = 60, kHeight = 14;

    // Pixels of the window that differ from `expected`.
    static int differences(HWND window, const Canvas& expected)
    {
        // The drawn canvas takes its size from the expected one, so that size must be the
        // control's own.
        Canvas drawn(expected.width, expected.height);
        readWindow(window, drawn);
        int count = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                count += drawn.at(x, y) != expected.at(x, y);
        return count;
    }

    // The skin under the control, with `text` drawn on it as a readout shows
    // it; `format` 0 leaves the text out.
    static void expectedText(HWND control, Canvas& expected, const char* text, HFONT font,
                             UINT format)
    {
        // Starts from the panel's skin at the place of this control, because the text is drawn
        // straight onto it without a background of its own.
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                expected.set(x, y, skinUnder(control, x, y));
        if (format == 0)
            return;
        // The canvas gets its earlier font back at the end, so the caller's font is not left
        // selected in it and can be deleted.
        HGDIOBJ previous = SelectObject(expected.dc(), font);
        SetBkMode(expected.dc(), TRANSPARENT);
        SetTextColor(expected.dc(), RGB(0, 0, 0));
        RECT area = {0, 0, expected.width, expected.height};
        DrawTextA(expected.dc(), text, -1, &area, format);
        SelectObject(expected.dc(), previous);
    }
};

// DT_NOPREFIX keeps an ampersand as an ordinary character; DT_END_ELLIPSIS shortens a text that is
// too wide for the control.
constexpr UINT kReadoutFormat = DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

// The expected picture uses the same DrawTextA call a readout should amount to, so the comparison
// is exact, down to the smoothing of the letters. Without a font of its own the control must use
// the stock GUI font.
TEST_F(StaticTest, TextIsDrawnCentredInBlackWithAnEllipsis)
{
    HFONT large = CreateFontA(-16, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    struct TextCase {
        const char* text;
        HFONT font; // nullptr: none set
    };
    const TextCase cases[] = {
        {"-12.5", nullptr},
        {"-144.5 / -144.5 / -144.5", nullptr}, // longer than the control
        {"-3.0", large},
        {"", nullptr},
    };
    for (const TextCase& c : cases) {
        HWND text = createControl(kStaticTextClass, 0x100, kX, kY, kWidth, kHeight);
        if (c.font)
            SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), 0);
        SetWindowTextA(text, c.text);
        UpdateWindow(text);
        Canvas expected(kWidth, kHeight);
        expectedText(text, expected, c.text, c.font ? c.font : stock, kReadoutFormat);
        EXPECT_EQ(differences(text, expected), 0) << c.text;
        // Not the plain skin, nor the text cut off without its ellipsis.
        if (*c.text) {
            Canvas bare(kWidth, kHeight);
            expectedText(text, bare, c.text, stock, 0);
            EXPECT_GT(differences(text, bare), 0) << c.text;
        }
        Canvas cut(kWidth, kHeight);
        expectedText(text, cut, c.text, c.font ? c.font : stock, DT_CENTER | DT_SINGLELINE);
        // Compares the pointers, not the characters, to pick out the one text that is too long for
        // the control.
        if (c.text == cases[1].text) {
            EXPECT_GT(differences(text, cut), 0) << "ends in an ellipsis";
        }
        DestroyWindow(text);
    }
    // The font belongs to whoever set it: still usable after the control.
    LOGFONTA description;
    // GetObjectA returns the number of bytes it filled in, or 0 for a font that no longer exists,
    // so this would fail if destroying the controls had deleted the font.
    EXPECT_EQ(GetObjectA(large, sizeof description, &description),
              static_cast<int>(sizeof description));
    DeleteObject(large);
}

TEST_F(StaticTest, SettingTheTextRepaints)
{
    HWND text = createControl(kStaticTextClass, 0, kX, kY, kWidth, kHeight);
    SetWindowTextA(text, "-10.0");
    UpdateWindow(text);
    paintOver(text);
    // The picture was up to date before this, so the update region found below can only come from
    // setting the text again.
    SetWindowTextA(text, "-10.0");
    EXPECT_NE(GetUpdateRect(text, nullptr, FALSE), FALSE) << "also the same text";
    // The new text is shorter, and the comparison covers the whole control, so remains of "-10.0"
    // beside it would be counted.
    SetWindowTextA(text, "-9.5");
    UpdateWindow(text);
    Canvas expected(kWidth, kHeight);
    expectedText(text, expected, "-9.5", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                 kReadoutFormat);
    EXPECT_EQ(differences(text, expected), 0);
}

// A double click is reported just like a single one, so quick clicking loses none. The right
// button reports nothing, and neither does the image class without hits.
TEST_F(StaticTest, ClicksAreReported)
{
    struct ClickCase {
        const char* className;
        UINT message;
        UINT expectedMessage; // 0: nothing
    };
    const ClickCase cases[] = {
        {kStaticTextClass, WM_LBUTTONDOWN, WM_COMMAND},
        {kStaticTextClass, WM_LBUTTONDBLCLK, WM_COMMAND},
        {kStaticTextClass, WM_RBUTTONDOWN, 0},
        {kStaticImageClass, WM_LBUTTONDOWN, SIN_CLICKED},
        {kStaticImageClass, WM_LBUTTONDBLCLK, SIN_CLICKED},
        {kStaticImageClass, WM_RBUTTONDOWN, 0},
        {kStaticNoHitImageClass, WM_LBUTTONDOWN, 0},
        {kStaticNoHitImageClass, WM_LBUTTONDBLCLK, 0},
    };
    for (const ClickCase& c : cases) {
        HWND control = createControl(c.className, 0, kX, kY, kWidth, kHeight);
        SendMessageA(control, c.message, MK_LBUTTON, MAKELPARAM(7, 5));
        std::vector<Notification> seen = takeNotifications();
        if (c.expectedMessage == 0) {
            EXPECT_TRUE(seen.empty()) << c.className << " " << c.message;
        } else {
            ASSERT_EQ(seen.size(), 1u) << c.className << " " << c.message;
            EXPECT_EQ(seen[0].message, c.expectedMessage);
            if (c.expectedMessage == WM_COMMAND) {
                // The text reports in the form of a standard control: identifier in the low word,
                // code 0 in the high word and the window in lParam.
                EXPECT_EQ(seen[0].wParam, MAKEWPARAM(kControlId, 0));
                EXPECT_EQ(reinterpret_cast<HWND>(seen[0].lParam), control);
            } else {
                // An image reports its identifier and, in lParam, the client position of the click
                // instead of its window.
                EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(kControlId));
                EXPECT_EQ(seen[0].lParam, MAKELPARAM(7, 5));
            }
        }
        DestroyWindow(control);
    }
}

// An identifier without a bitmap behind it, 999 or -1, must leave the plain skin, the same as an
// image that was never given one.
TEST_F(StaticTest, ImagesShowTheirBitmapOverTheSkin)
{
    struct ImageCase {
        const char* className;
        bool setsBitmap;
        int id;
        bool showsBitmap;
    };
    const ImageCase cases[] = {
        {kStaticImageClass, true, kRgb24Bitmap, true},
        {kStaticNoHitImageClass, true, kRgb24Bitmap, true},
        {kStaticImageClass, true, 999, false}, // no such resource
        {kStaticImageClass, true, -1, false},
        {kStaticImageClass, false, 0, false},
    };
    for (const ImageCase& c : cases) {
        HWND image = createControl(c.className, 0, kX, kY, kWidth, kHeight);
        // Finishes the painting due since creation; otherwise the update region checked below
        // could stem from that and not from SIM_SETBITMAP.
        UpdateWindow(image);
        if (c.setsBitmap) {
            // The answer is 0 for a missing resource too, so a caller cannot tell from it whether
            // the bitmap was found.
            EXPECT_EQ(SendMessageA(image, SIM_SETBITMAP, static_cast<WPARAM>(c.id), 0), 0);
            EXPECT_NE(GetUpdateRect(image, nullptr, FALSE), FALSE) << "invalidates";
        }
        UpdateWindow(image);
        // The 3 x 2 bitmap in the top-left corner, the skin around it.
        Canvas expected(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                expected.set(x, y, skinUnder(image, x, y));
        if (c.showsBitmap) {
            // The first row as it appears on the screen, then the second; a bitmap shown upside
            // down would swap the two.
            const COLORREF top[] = {RGB(30, 20, 10), RGB(60, 50, 40), RGB(90, 80, 70)};
            const COLORREF bottom[] = {RGB(3, 2, 1), RGB(6, 5, 4), RGB(9, 8, 7)};
            for (int x = 0; x < 3; ++x) {
                expected.set(x, 0, top[x]);
                expected.set(x, 1, bottom[x]);
            }
        }
        EXPECT_EQ(differences(image, expected), 0) << c.className << " id " << c.id;
        DestroyWindow(image);
    }
}

} // namespace
