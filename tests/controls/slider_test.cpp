// The slider on a real panel: what it draws, what it tells its parent when
// it is dragged, keyed and wheeled, and its private messages.
#include "controls/control_classes.h"
#include "controls/edit_field.h"

#include "tests/controls/notifying_panel.h"
#include "tests/controls/test_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Used as a strip colour and as the expected pixel. Its channels differ, so a slip between RGB and
// BGR order would show up as blue.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey200 = RGB(200, 200, 200);

// Sets up sliders on the real panel and plays the user's part. A mouse helper first places the
// real pointer, then sends the matching message with SendMessageA, which returns only once the
// slider has handled it, so a test can look at the value straight away. What the slider reported
// meanwhile collects in the panel's inbox, and traffic() turns it into one short string to
// compare.
class SliderTest : public NotifyingPanel {
protected:
    // The editor's slider: 154 x 20 at (20, 30) of the panel.
    static constexpr int kX = 20, kY = 30, kWidth = 154, kHeight = 20;

    // The position is fixed, so tests that loop over cases destroy one slider before creating the
    // next. A vertical slider is made by passing kHeight as width and kWidth as height.
    HWND createSlider(DWORD style = 0, int width = kWidth, int height = kHeight)
    {
        return createControl(kSliderClass, style, kX, kY, width, height);
    }

    // A slider whose value is its thumb's pixel offset (travel 125).
    HWND createPixelSlider(int value)
    {
        // The default thumb is 29 pixels long, which leaves 154 - 29 = 125 pixels of travel. With
        // the range 0..125 a drag of one pixel is therefore a change of one value.
        HWND slider = createSlider();
        SendMessageA(slider, SLM_SETRANGE, 0, 125);
        SendMessageA(slider, SLM_SETPOS, value, 1);
        // Handle what the setup left in the queue before clearing the inbox, so that a test starts
        // with an empty record and sees only what it causes itself.
        pumpMessages();
        panelInbox().clear();
        return slider;
    }

    // SetCursorPos and GetCursorPos work in screen coordinates, mouse messages in client
    // coordinates; the helpers below need both for the same point.
    static POINT screenPoint(HWND window, int x, int y)
    {
        POINT at = {x, y};
        ClientToScreen(window, &at);
        return at;
    }

    // The pointer must be in place before the message goes out, because the slider may put it back
    // there at the release, and tests compare that place with cursor().
    static void press(HWND slider, int x, int y)
    {
        POINT at = screenPoint(slider, x, y);
        SetCursorPos(at.x, at.y);
        SendMessageA(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }

    // A pointer movement as the system reports it: the pointer is there and
    // the message carries its client position.
    static void moveTo(HWND slider, int x, int y)
    {
        POINT at = screenPoint(slider, x, y);
        SetCursorPos(at.x, at.y);
        SendMessageA(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }

    // Unlike press() and moveTo() this leaves the real pointer alone, so a test can put it
    // elsewhere first and see whether the release brings it back.
    static void release(HWND slider, int x, int y)
    {
        SendMessageA(slider, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    static POINT cursor()
    {
        POINT at;
        GetCursorPos(&at);
        return at;
    }

    // The values of the SLN_CHANGED notifications, 'E' for SLN_ENDCHANGE.
    std::string traffic(HWND slider)
    {
        // Taking the notifications also empties the inbox, so each call covers only what came
        // since the last one. A drag to 15 and then 13 gives "15 13", and the release after it
        // gives "E" alone.
        std::string seen;
        for (const Notification& n : takeNotifications()) {
            if (!seen.empty())
                seen += " ";
            // The value travels in an unsigned WPARAM; the cast to int brings a negative position
            // back as a negative number.
            if (n.message == SLN_CHANGED)
                seen += std::to_string(static_cast<int>(n.wParam));
            else if (n.message == SLN_ENDCHANGE)
                seen += n.wParam == 0 ? "E" : "E?";
            else
                seen += "?" + std::to_string(n.message);
            // Checked for each notification, whatever its kind: the sender's window handle must be
            // in lParam.
            EXPECT_EQ(reinterpret_cast<HWND>(n.lParam), slider);
        }
        return seen;
    }
};

// Each row of the table names a style, a size, the messages that set the slider up and a few
// pixels to look at. The loop at the end creates the slider, runs the setup, forces a painting,
// reads the window back and compares those pixels.
TEST_F(SliderTest, DrawsGrooveTicksAndThumb)
{
    // The inner lambda copies the three numbers, since it runs in the loop at the end, long after
    // this call and its parameters are gone.
    auto range = [](int minimum, int maximum, int value) {
        return [=](HWND s) {
            SendMessageA(s, SLM_SETRANGE, static_cast<WPARAM>(minimum), maximum);
            SendMessageA(s, SLM_SETPOS, static_cast<WPARAM>(value), 1);
        };
    };
    // The slider is handed only a pointer to the strip's bytes, so these vectors live outside the
    // loop and outlast the sliders painted from them. The last argument 0 gives a strip that
    // covers what is behind it; 255, used in the next test, lets everything through.
    std::vector<std::uint8_t> red = plainStrip(29, 16, kRed, 0);
    std::vector<std::uint8_t> grey = plainStrip(29, 16, kGrey200, 0);
    std::vector<std::uint8_t> upright = plainStrip(16, 29, kRed, 0);
    std::vector<std::uint8_t> short20 = plainStrip(20, 16, kRed, 0);
    // Takes the strip by reference and keeps a reference, so data() points into the vectors above.
    // A copy made for the call would be destroyed before the setup step runs.
    auto thumb = [](const std::vector<std::uint8_t>& strip) {
        return [&strip](HWND s) {
            SendMessageA(s, SLM_SETTHUMB, reinterpret_cast<WPARAM>(strip.data()), 0);
        };
    };
    // Both markers have a non-zero top byte, which RGB() never produces, so they cannot be
    // mistaken for a real expected colour. The loop replaces them with a value worked out from the
    // skin at that pixel.
    constexpr COLORREF kSkin = 0xFFFFFFFF;  // stands for the skin under the pixel
    constexpr COLORREF kFaded = 0xFFFFFFFE; // grey 200 let through by the 192 limit
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    // The setup steps run in the order listed, after the slider has been created with the given
    // style and size.
    struct PaintCase {
        const char* name;
        DWORD style;
        int width, height;
        std::vector<std::function<void(HWND)>> setup;
        std::vector<Pixel> pixels;
    };
    const COLORREF groove = 0x202020, longTick = 0x505050, shortTick = 0x888888;
    // Ticks start at column 12 and follow the thumb's travel: 12 + (value - minimum) x 125 /
    // range, rounded down. For -361..60, a range of 421, -340 gives 12 + 6 = 18, zero 12 + 107 =
    // 119 and the maximum 137. The minimum, zero and the maximum get long ticks from row 10, the
    // others short ones from row 12. In the vertical row the value 60 puts the thumb on rows 154 -
    // 29 - 60 = 65 to 93, and the tick for 20 lies 20 rows above the one at 141.
    const std::vector<PaintCase> cases = {
        // Range -361..60, step 20, offset 1: ticks at -361, -340, -320, ..., 40, 60; the
        // groove at rows 6 and 7 from column 4 to 149.
        {"groove and ticks",
         0,
         kWidth,
         kHeight,
         {range(-361, 60, 0), [](HWND s) { SendMessageA(s, SLM_SETTICKOFFSET, 1, 0); }},
         {{4, 6, groove},
          {149, 7, groove},
          {150, 6, kSkin},
          {3, 7, kSkin},
          {100, 5, kSkin},
          {100, 8, kSkin},
          {12, 10, longTick},
          {12, 15, longTick},
          {12, 16, kSkin},
          {119, 10, longTick},
          {18, 10, kSkin},
          {18, 12, shortTick},
          {18, 15, shortTick},
          {24, 12, shortTick},
          {131, 12, shortTick},
          {131, 11, kSkin},
          {137, 10, longTick},
          {138, 12, kSkin}}},
        {"disabled groove",
         WS_DISABLED,
         kWidth,
         kHeight,
         {range(0, 100, 0)},
         {{40, 6, 0xA0A0A0}, {12, 10, longTick}}},
        {"tick step 0 draws no ticks",
         0,
         kWidth,
         kHeight,
         {range(0, 100, 0), [](HWND s) { SendMessageA(s, SLM_SETTICKSTEP, 0, 0); }},
         {{4, 6, groove}, {12, 10, kSkin}, {12, 15, kSkin}, {137, 12, kSkin}}},
        {"no groove, no ticks",
         0,
         kWidth,
         kHeight,
         {range(0, 100, 0), [](HWND s) { SendMessageA(s, SLM_SETGROOVE, 0, 0); }},
         {{4, 6, kSkin}, {12, 10, kSkin}, {137, 12, kSkin}}},
        // Travel 154 - 29 = 125; the value 0 of -361..60 lies at offset 107.
        {"thumb at its offset",
         0,
         kWidth,
         kHeight,
         {range(-361, 60, 0), thumb(red)},
         {{106, 2, kSkin}, {107, 2, kRed}, {135, 15, kRed}, {136, 2, kSkin}, {120, 16, kSkin}}},
        {"a position below the range puts the thumb at the minimum",
         0,
         kWidth,
         kHeight,
         {range(0, 1000, -100), thumb(red)},
         {{0, 2, kRed}, {28, 2, kRed}, {29, 2, kSkin}}},
        // A 20-pixel thumb travels 134 pixels.
        {"thumb length",
         0,
         kWidth,
         kHeight,
         {range(0, 134, 134), thumb(short20),
          [](HWND s) { SendMessageA(s, SLM_SETTHUMBLENGTH, 20, 0); }},
         {{133, 2, kSkin}, {134, 2, kRed}, {153, 15, kRed}}},
        {"thumb without a strip is not drawn",
         0,
         kWidth,
         kHeight,
         {range(0, 125, 50)},
         {{55, 2, kSkin}, {55, 15, kSkin}}},
        {"focused thumb tinted",
         0,
         kWidth,
         kHeight,
         {range(0, 125, 50), thumb(grey), [](HWND s) { SetFocus(s); }},
         {{50, 2, RGB(217, 211, 102)}, {78, 15, RGB(217, 211, 102)}, {49, 2, kSkin}}},
        {"unfocused thumb untinted",
         0,
         kWidth,
         kHeight,
         {range(0, 125, 50), thumb(grey)},
         {{50, 2, kGrey200}, {78, 15, kGrey200}}},
        {"disabled thumb faded",
         WS_DISABLED,
         kWidth,
         kHeight,
         {range(0, 125, 50), thumb(grey)},
         {{50, 2, kFaded}, {60, 12, kFaded}}},
        // Vertical: groove at columns 8 and 9, thumb at (2, 154 - 29 - f), ticks
        // counted up from the bottom.
        {"vertical",
         kSliderVertical,
         kHeight,
         kWidth,
         {range(0, 125, 60), thumb(upright)},
         {{8, 20, groove},
          {9, 148, groove},
          {10, 20, kSkin},
          {2, 65, kRed},
          {17, 93, kRed},
          {2, 64, kSkin},
          {2, 94, kSkin},
          {18, 80, kSkin},
          {12, 141, longTick},
          {14, 121, shortTick},
          {13, 121, kSkin}}},
        {"solid face with its bitmap",
         kSliderSolidFace,
         kWidth,
         kHeight,
         {range(0, 100, 0), [](HWND s) { SendMessageA(s, SLM_SETBITMAP, kRgb24Bitmap, 0); }},
         {{0, 0, RGB(30, 20, 10)},
          {2, 1, RGB(9, 8, 7)},
          {3, 0, 0x989898},
          {4, 6, 0x989898},
          {12, 12, 0x989898}}},
    };
    for (const PaintCase& c : cases) {
        HWND slider = createSlider(c.style, c.width, c.height);
        for (const auto& step : c.setup)
            step(slider);
        // Asks for a whole painting whatever the setup messages did by themselves; UpdateWindow
        // then delivers it before the pixels are read.
        InvalidateRect(slider, nullptr, FALSE);
        UpdateWindow(slider);
        Canvas drawn(c.width, c.height);
        readWindow(slider, drawn);
        for (const Pixel& p : c.pixels) {
            COLORREF expected = p.colour;
            // Taken for this very pixel, since the skin need not have one colour under the whole
            // slider.
            COLORREF under = skinUnder(slider, p.x, p.y);
            if (p.colour == kSkin)
                expected = under;
            if (p.colour == kFaded) {
                // Moves 193/256 of the way from the strip's colour to the one behind it. With 100
                // behind 200 this is -100 x 193 = -19300, shifted down to -76, so 124; the shift
                // rounds towards the lower number, not towards zero.
                auto faded = [](int strip, int behind) {
                    return strip + (((behind - strip) * 193) >> 8);
                };
                expected = RGB(faded(200, GetRValue(under)), faded(200, GetGValue(under)),
                               faded(200, GetBValue(under)));
            }
            // The row's name and the pixel go into the message, because one failing line of code
            // stands for the whole table.
            EXPECT_EQ(drawn.at(p.x, p.y), expected) << c.name << " at " << p.x << "," << p.y;
        }
        DestroyWindow(slider);
        // One row gives the slider the focus, which tints its thumb. The focus goes back to the
        // panel so that the rows after it start without it.
        SetFocus(panel);
    }
}

// A disabled slider puts the skin back where its thumb stood at the previous
// painting, so that the groove does not show through the faded thumb; the
// first paint message paints twice, so that this already holds at once.
TEST_F(SliderTest, FirstPaintMessagePaintsTwice)
{
    // A strip that lets everything through: the thumb itself leaves no mark, so the only gap in
    // the groove is where the skin was put back.
    std::vector<std::uint8_t> clear = plainStrip(29, 16, kGrey200, 255);
    // Hidden while it is set up: the range would paint it at once.
    HWND slider = CreateWindowExA(0, kSliderClass, "", WS_CHILD | WS_DISABLED, kX, kY, kWidth,
                                  kHeight, panel, nullptr, instance(), skin);
    ASSERT_NE(slider, nullptr);
    SendMessageA(slider, SLM_SETTHUMB, reinterpret_cast<WPARAM>(clear.data()), 0);
    SendMessageA(slider, SLM_SETRANGE, 0, 125);
    SendMessageA(slider, SLM_SETPOS, 50, 0);
    ShowWindow(slider, SW_SHOWNA);
    UpdateWindow(slider);
    // Row 6 lies on the groove, which is drawn in 0xA0A0A0 on a disabled slider. A different
    // colour there means that the skin was put back over it.
    auto grooveAt = [&](int column) {
        Canvas drawn(kWidth, kHeight);
        readWindow(slider, drawn);
        return drawn.at(column, 6) == 0xA0A0A0;
    };
    // Columns 50 to 75 show the skin, 76 on the groove.
    EXPECT_TRUE(grooveAt(49));
    // The gap is 26 columns wide, 50 to 75, which is narrower than the 29-pixel thumb; both of its
    // ends are checked from either side.
    EXPECT_FALSE(grooveAt(50));
    EXPECT_FALSE(grooveAt(75));
    EXPECT_TRUE(grooveAt(76));
    EXPECT_TRUE(grooveAt(10)) << "only the first of the two paintings uncovered columns 0 to 25";

    // Later paint messages paint once: the skin goes back where the thumb was.
    SendMessageA(slider, SLM_SETPOS, 80, 0);
    UpdateWindow(slider);
    // The thumb is now at 80, but this painting cleared its previous place, 50 to 75, so column 60
    // shows skin and column 90 still shows the groove.
    EXPECT_FALSE(grooveAt(60));
    EXPECT_TRUE(grooveAt(90));
    // Nothing has changed since, yet the second message moves the gap: the previous painting had
    // the thumb at 80, so now 80 to 105 is cleared and the groove is back at 60.
    InvalidateRect(slider, nullptr, FALSE);
    UpdateWindow(slider);
    EXPECT_TRUE(grooveAt(60));
    EXPECT_FALSE(grooveAt(90));
}

// Two checks together prove that nothing was repainted: the marks of paintOver() are still there,
// so no painting has happened, and the update region is empty, so none is waiting either.
TEST_F(SliderTest, SetPositionAndRangeRepaintOnlyOnChange)
{
    HWND slider = createSlider();
    SendMessageA(slider, SLM_SETRANGE, 0, 100);
    SendMessageA(slider, SLM_SETPOS, 40, 1);
    UpdateWindow(slider);

    // Covers the slider's picture with something it would not draw itself; a repaint wipes it out
    // and stillPaintedOver() then returns false.
    paintOver(slider);
    EXPECT_EQ(SendMessageA(slider, SLM_SETPOS, 40, 1), 0);
    EXPECT_TRUE(stillPaintedOver(slider)) << "unchanged value";
    EXPECT_EQ(GetUpdateRect(slider, nullptr, FALSE), FALSE) << "unchanged value invalidates";
    SendMessageA(slider, SLM_SETPOS, 41, 1);
    EXPECT_FALSE(stillPaintedOver(slider)) << "changed value repaints at once";
    EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), 41);

    paintOver(slider);
    SendMessageA(slider, SLM_SETRANGE, 0, 100);
    EXPECT_TRUE(stillPaintedOver(slider)) << "unchanged range";
    EXPECT_EQ(GetUpdateRect(slider, nullptr, FALSE), FALSE) << "unchanged range invalidates";
    SendMessageA(slider, SLM_SETRANGE, 0, 200);
    EXPECT_FALSE(stillPaintedOver(slider)) << "changed range updates at once";
    // An empty update region after a visible change means that the painting is already done and
    // not merely asked for.
    EXPECT_EQ(GetUpdateRect(slider, nullptr, FALSE), FALSE);
    EXPECT_TRUE(takeNotifications().empty()) << "the parent's own changes are not reported";
}

// The page step, when none was set: range x 15 / (length - 4), at least 1.
TEST_F(SliderTest, RangeSetsThePageWhenNoneWasSet)
{
    // One page key from position 0 makes the page step readable as the new position, so no message
    // for asking the page is needed.
    struct PageCase {
        DWORD style;
        int width, height;
        int presetPage; // 0: none
        int maximum;
        int expectedPage;
    };
    // For 154 x 20 and a range of 1000 the page is 1000 x 15 / 150 = 100, and for a length of 64
    // it is 15000 / 60 = 250. The length is the width of a horizontal slider but the height of a
    // vertical one: the last row divides by 20 - 4 = 16 and gives 937.
    const PageCase cases[] = {
        {0, 154, 20, 0, 1000, 100},
        {0, 154, 20, 0, 5, 1}, // 75 / 150 is 0
        {0, 154, 20, 7, 1000, 7},
        {0, 64, 20, 0, 1000, 250},
        {kSliderVertical, 20, 64, 0, 1000, 250},
        {kSliderVertical, 64, 20, 0, 1000, 937},
    };
    for (const PageCase& c : cases) {
        HWND slider = createSlider(c.style, c.width, c.height);
        if (c.presetPage)
            SendMessageA(slider, SLM_SETPAGE, c.presetPage, 0);
        SendMessageA(slider, SLM_SETRANGE, 0, c.maximum);
        // A later range keeps the page.
        SendMessageA(slider, SLM_SETRANGE, 0, 10 * c.maximum);
        // Page Up raises the value. The tenfold range set just before would give a tenfold page if
        // it were worked out again, and it also leaves room for the step.
        SendMessageA(slider, WM_KEYDOWN, VK_PRIOR, 0);
        EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), c.expectedPage)
            << c.width << "x" << c.height << " range " << c.maximum;
        // Empties the inbox before the window goes, so that reports of this slider are not left
        // over for the next one.
        takeNotifications();
        DestroyWindow(slider);
    }
    // Too short to subtract the ends: range x 15.
    HWND tiny = createSlider(0, 4, 20);
    SendMessageA(tiny, SLM_SETRANGE, 0, 10);
    SendMessageA(tiny, SLM_SETRANGE, 0, 1000);
    SendMessageA(tiny, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(SendMessageA(tiny, SLM_GETPOS, 0, 0), 150);
}

// Page Up, Right and Up raise the value, Page Down, Left and Down lower it. At the limits the keys
// differ: End at the maximum and Home at the minimum report nothing, while an arrow key reports
// the unchanged value and an end. A key the slider does not use reports nothing.
TEST_F(SliderTest, Keys)
{
    struct KeyCase {
        WPARAM key;
        int start;
        std::string expected; // values sent with SLN_CHANGED, E for SLN_ENDCHANGE
    };
    // Range 0..1000, page 100.
    const KeyCase cases[] = {
        {VK_PRIOR, 10, "110 E"},    {VK_NEXT, 50, "0 E"},       {VK_END, 10, "1000 E"},
        {VK_END, 1000, ""},         {VK_HOME, 10, "0 E"},       {VK_HOME, 0, ""},
        {VK_RIGHT, 1000, "1000 E"}, {VK_UP, 10, "11 E"},        {VK_LEFT, 10, "9 E"},
        {VK_DOWN, 0, "0 E"},        {VK_RIGHT, 5000, "1000 E"}, {VK_F5, 10, ""},
    };
    HWND slider = createSlider();
    SendMessageA(slider, SLM_SETPAGE, 100, 0);
    SendMessageA(slider, SLM_SETRANGE, 0, 1000);
    for (const KeyCase& c : cases) {
        // The start may lie outside the range: 5000 is set as it stands, and the Right key then
        // reports 1000, the maximum.
        SendMessageA(slider, SLM_SETPOS, static_cast<WPARAM>(c.start), 1);
        takeNotifications();
        SendMessageA(slider, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(traffic(slider), c.expected) << "key " << c.key << " from " << c.start;
    }
    // Page keys do nothing while the page is 0 (a range of 0 gives page 1).
    HWND unpaged = createControl(kSliderClass, 0, 20, 60, kWidth, kHeight, kControlId + 1);
    SendMessageA(unpaged, SLM_SETPOS, 5, 0);
    SendMessageA(unpaged, WM_KEYDOWN, VK_PRIOR, 0);
    SendMessageA(unpaged, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(traffic(unpaged), "");
}

// A press on the groove, away from the thumb, starts a drag that counts distances only. From the
// value 10 the movements +5, -2, +7 and 0 along the axis give 15, 13, 20 and 20.
TEST_F(SliderTest, DragFromTheGrooveMovesByTheDragAndReturnsThePointer)
{
    HWND slider = createPixelSlider(10);
    // A shape that is easy to tell from the usual arrow, so the check after the release shows that
    // this very cursor was restored.
    HCURSOR before = LoadCursorA(nullptr, IDC_CROSS);
    SetCursor(before);
    press(slider, 100, 8);
    POINT pressedAt = cursor();
    EXPECT_EQ(GetCapture(), slider);
    EXPECT_EQ(GetFocus(), slider);
    EXPECT_EQ(GetCursor(), nullptr) << "the pointer is hidden while dragging";
    EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), 10) << "a press never jumps";
    moveTo(slider, 105, 8);
    moveTo(slider, 103, 12); // across the axis counts nothing
    moveTo(slider, 110, 3);
    moveTo(slider, 110, 3); // no movement along the axis still reports
    EXPECT_EQ(traffic(slider), "15 13 20 20");
    // Moves the pointer far from the press; without this, finding it near there afterwards would
    // prove little.
    SetCursorPos(400, 400);
    release(slider, 110, 3);
    // Checked before pumping: the system then sets the cursor over the window.
    EXPECT_EQ(GetCursor(), before) << "the pointer shows again as it was";
    EXPECT_EQ(traffic(slider), "E");
    EXPECT_EQ(cursor().x, pressedAt.x);
    EXPECT_EQ(cursor().y, pressedAt.y);
    EXPECT_EQ(GetCapture(), nullptr);
    // The message still has the button flag set, but the release has ended the drag, so the value
    // stays at 20.
    moveTo(slider, 130, 3);
    EXPECT_EQ(traffic(slider), "") << "no drag after the release";
    EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), 20);
}

TEST_F(SliderTest, DragOfTheThumbPutsThePointerOnTheThumb)
{
    // When the press was on the thumb, the release leaves the pointer on the thumb at its new
    // place instead of returning it to where the press was.
    struct ThumbCase {
        DWORD style;
        int width, height;
        POINT pressAt, moveTo; // client coordinates
        int expectedValue;
        POINT expectedCursor; // relative to the window's top-left corner on the screen
    };
    // In the first row the drag from column 15 to 40 adds 25 to the value 10, so the thumb ends at
    // 35 and the pointer 12 columns further on. On a vertical slider moving up raises the value:
    // from row 130 to 120 gives 20, and the pointer lands at row 134 - 16 = 118.
    const ThumbCase cases[] = {
        // Value 10: thumb at columns 10..38, hit over 10..35.
        {0, kWidth, kHeight, {15, 8}, {40, 8}, 35, {35 + 12, 10 - 2}},
        {0, kWidth, kHeight, {35, 8}, {36, 8}, 11, {11 + 12, 10 - 2}},
        // Vertical, 20 x 154, value 10: bottom edge at 144, hit over rows 115..138.
        {kSliderVertical, kHeight, kWidth, {8, 130}, {8, 120}, 20, {10 - 2, 134 - 16}},
        {kSliderVertical, kHeight, kWidth, {8, 115}, {8, 116}, 9, {8, 145 - 16}},
    };
    for (const ThumbCase& c : cases) {
        HWND slider = createSlider(c.style, c.width, c.height);
        SendMessageA(slider, SLM_SETRANGE, 0, 125);
        SendMessageA(slider, SLM_SETPOS, 10, 1);
        press(slider, c.pressAt.x, c.pressAt.y);
        moveTo(slider, c.moveTo.x, c.moveTo.y);
        release(slider, c.moveTo.x, c.moveTo.y);
        EXPECT_EQ(traffic(slider), std::to_string(c.expectedValue) + " E");
        RECT placed;
        GetWindowRect(slider, &placed);
        EXPECT_EQ(cursor().x, placed.left + c.expectedCursor.x) << c.pressAt.y;
        EXPECT_EQ(cursor().y, placed.top + c.expectedCursor.y) << c.pressAt.y;
        DestroyWindow(slider);
    }
    // Just off the thumb: back to where the press was.
    HWND slider = createPixelSlider(10);
    // The thumb is drawn up to column 38, but its hit area ends at 35, so column 36 counts as the
    // groove.
    press(slider, 36, 8);
    POINT pressedAt = cursor();
    moveTo(slider, 50, 8);
    release(slider, 50, 8);
    EXPECT_EQ(cursor().x, pressedAt.x);
    EXPECT_EQ(cursor().y, pressedAt.y);
}

// The step depends on the length of each single movement, so the value follows the path and not
// just the place. The pointer at 63 gives 508 when it comes from 64 but 505 when it comes from 60.
// Equal movements there and back cancel out: +4 and -4 are 9 and -9.
TEST_F(SliderTest, AcceleratedDrag)
{
    HWND slider = createSlider();
    SendMessageA(slider, SLM_SETRANGE, 0, 1000);
    SendMessageA(slider, SLM_SETPOS, 500, 1);
    SendMessageA(slider, SLM_SETACCEL, 1, 0);
    press(slider, 60, 8);
    // Movements of +4, -1, +1, -4, +3 give steps 9, -1, 1, -9, 5.
    for (int x : {64, 63, 64, 60, 63})
        moveTo(slider, x, 8);
    EXPECT_EQ(traffic(slider), "509 508 509 500 505");
    release(slider, 63, 8);
}

// A pointer at the edge of the screen cannot go further, so the slider moves it to the centre and
// goes on counting from there, which lets a drag run on without end.
TEST_F(SliderTest, DragAtTheScreenEdgeContinuesFromTheCentre)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Halves of the desktop window's rectangle, rounded as integer division does; the slider's own
    // centre must come out as the same pixel.
    POINT centre = {(desktop.left + desktop.right) / 2, (desktop.top + desktop.bottom) / 2};
    struct EdgeCase {
        POINT pointer;
        bool atEdge;
    };
    // The right and bottom of a rectangle lie just outside it, so the last column is right - 1.
    // One pixel further in, the movement must count as an ordinary one.
    const EdgeCase edges[] = {
        {{desktop.left, 300}, true},
        {{desktop.right - 1, 300}, true},
        {{300, desktop.top}, true},
        {{300, desktop.bottom - 1}, true},
        {{desktop.left + 1, desktop.top + 1}, false},
        {{desktop.right - 2, desktop.bottom - 2}, false},
    };
    for (const EdgeCase& c : edges) {
        HWND slider = createPixelSlider(10);
        press(slider, 100, 8);
        SetCursorPos(c.pointer.x, c.pointer.y);
        POINT client = c.pointer;
        ScreenToClient(slider, &client);
        // The client position can be negative, because the slider lies inside the panel and the
        // pointer may be left of it or above it; MAKELPARAM keeps the low 16 bits, which still
        // hold the sign.
        SendMessageA(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        if (!c.atEdge) {
            // The press was at column 100 with the value 10, so the new value is 10 plus the
            // distance from 100, held to the range 0..125.
            int expected = std::clamp(10 + static_cast<int>(client.x) - 100, 0, 125);
            EXPECT_EQ(traffic(slider), std::to_string(expected)) << c.pointer.x;
            release(slider, client.x, client.y);
            takeNotifications();
            DestroyWindow(slider);
            continue;
        }
        // The movement that reaches the edge is not reported; it only sends the pointer to the
        // centre.
        EXPECT_EQ(traffic(slider), "") << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(cursor().x, centre.x);
        EXPECT_EQ(cursor().y, centre.y);
        // The jump to the centre is not counted; the movements after it are.
        POINT atCentre = centre;
        ScreenToClient(slider, &atCentre);
        SendMessageA(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(atCentre.x, atCentre.y));
        EXPECT_EQ(traffic(slider), "");
        // From the centre +5 and then -3 turn the value 10 into 15 and 12, so counting went on
        // from the value before the jump.
        moveTo(slider, atCentre.x + 5, atCentre.y);
        moveTo(slider, atCentre.x + 2, atCentre.y);
        EXPECT_EQ(traffic(slider), "15 12");
        release(slider, atCentre.x + 2, atCentre.y);
        EXPECT_EQ(traffic(slider), "E");
        DestroyWindow(slider);
    }
}

// Without a movement no change was reported, so no end is reported either, and the release leaves
// the pointer alone even though it has moved since the press.
TEST_F(SliderTest, PressWithoutMovementEndsQuietly)
{
    HWND slider = createPixelSlider(10);
    press(slider, 100, 8);
    SetCursorPos(333, 444);
    release(slider, 100, 8);
    EXPECT_EQ(traffic(slider), "");
    EXPECT_EQ(cursor().x, 333) << "the pointer stays where it is";
    EXPECT_EQ(cursor().y, 444);
}

TEST_F(SliderTest, LosingTheCaptureEndsTheDrag)
{
    HWND slider = createPixelSlider(10);
    press(slider, 100, 8);
    moveTo(slider, 104, 8);
    EXPECT_EQ(traffic(slider), "14");
    // Windows tells the old owner of the capture before SetCapture returns, so the end of the drag
    // is reported here without a button release.
    SetCapture(panel);
    EXPECT_EQ(traffic(slider), "E");
    ReleaseCapture();
    // moveTo() still sends the button flag, so that flag alone must not take the drag up again.
    moveTo(slider, 120, 8);
    EXPECT_EQ(traffic(slider), "") << "a pointer without the button held changes nothing";
    EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), 14);
}

// At the maximum a movement of +3 is reported as 125 once more. It is not saved up: the following
// -3 starts from 125 and gives 122, not 125 again.
TEST_F(SliderTest, ChangeIsReportedAtTheLimitToo)
{
    HWND slider = createPixelSlider(125);
    press(slider, 60, 8);
    moveTo(slider, 63, 8);
    moveTo(slider, 60, 8);
    release(slider, 60, 8);
    EXPECT_EQ(traffic(slider), "125 122 E");
}

TEST_F(SliderTest, DoubleClickIsSentWithTheIdentifier)
{
    HWND slider = createPixelSlider(10);
    EXPECT_EQ(SendMessageA(slider, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 8)), 0);
    std::vector<Notification> seen = takeNotifications();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, SLN_DBLCLK);
    // The other notifications use wParam for the value or leave it 0; this one carries the
    // control's identifier.
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(kControlId));
    EXPECT_EQ(reinterpret_cast<HWND>(seen[0].lParam), slider);
    EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), 10);
}

// The step is the number of notches times its own size, keeping the sign: 240 is two notches and
// gives 4, -360 gives -9. A turn of less than a notch counts as a whole one, so 30 gives 1, and a
// delta of 0 counts as one notch down.
TEST_F(SliderTest, WheelNotches)
{
    struct WheelCase {
        short delta;
        int expectedStep;
    };
    // Each the first turn of a fresh slider: a slow one.
    const WheelCase cases[] = {{120, 1}, {240, 4}, {-360, -9}, {30, 1}, {-30, -1}, {0, -1}};
    for (const WheelCase& c : cases) {
        HWND slider = createSlider();
        SendMessageA(slider, SLM_SETRANGE, 0, 1000);
        SendMessageA(slider, SLM_SETPOS, 500, 1);
        // Posted and not sent, since the step depends on the message's time, which a message gets
        // when it goes through the queue. traffic() handles the queue before it looks at the
        // reports.
        PostMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(traffic(slider), std::to_string(500 + c.expectedStep) + " E") << c.delta;
        DestroyWindow(slider);
    }
}

// The step grows with the speed of the turn: notches x |notches| x
// max(500 / dt, 1), dt the milliseconds between the wheel messages' times.
TEST_F(SliderTest, QuickWheelTurnsGoFurther)
{
    HWND slider = createSlider();
    // The range is wide enough that even the fastest turns, 4 x 500 = 2000 each, stay far from the
    // limits.
    SendMessageA(slider, SLM_SETRANGE, 0, 1000000);
    SendMessageA(slider, SLM_SETPOS, 500000, 1);
    std::vector<LONG> times;
    PostMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    pumpMessages(&times);
    // The next two notches 90 ms later: a step of 2 x 2 x 5 = 20.
    DWORD first = GetTickCount();
    // Keeps the queue moving while it waits, so the first turn is long finished when the next one
    // is posted.
    while (GetTickCount() - first < 90)
        pumpMessages(&times);
    PostMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    pumpMessages(&times);
    // And two more at once after it.
    PostMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    PostMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    std::vector<Notification> seen = takeNotifications(&times);
    // The loop below reads times and values by the same index, so there must be exactly one of
    // each per turn before it starts.
    ASSERT_EQ(times.size(), 4u);
    std::vector<int> values;
    for (const Notification& n : seen)
        if (n.message == SLN_CHANGED)
            values.push_back(static_cast<int>(n.wParam));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 500004) << "a first turn is slow";
    int previous = values[0];
    for (std::size_t i = 1; i < 4; ++i) {
        LONG dt = times[i] - times[i - 1];
        // Two messages posted at once can carry the same time; a difference of 0 is taken as 1 ms,
        // which avoids a division by zero and gives the top speed, 500.
        int speed = 500 / (dt < 1 ? 1 : dt);
        int expected = 4 * (speed < 1 ? 1 : speed);
        EXPECT_EQ(values[i] - previous, expected) << "turn " << i << ", " << dt << " ms";
        // From 84 to 100 ms the division 500 / dt gives 5, so the step is a fixed 4 x 5 = 20. On a
        // busy machine the gap may be longer, and then only the general check above applies.
        if (i == 1 && dt >= 84 && dt <= 100) {
            EXPECT_EQ(values[i] - previous, 20);
        }
        previous = values[i];
    }
}

// The same wheel message is sent twice, with the entry open and after it is closed; only the
// second one changes the value, from 10 to 11.
TEST_F(SliderTest, WheelDoesNothingWhileAnEntryIsOpen)
{
    HWND slider = createPixelSlider(10);
    HWND field = createControl(kEditClass, 0, 20, 80, 40, 21, kControlId + 1);
    openEntry(field);
    ASSERT_TRUE(isEntryOpen());
    // Drops whatever opening the entry reported, so that the empty string below speaks for the
    // slider alone.
    takeNotifications();
    EXPECT_EQ(SendMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    EXPECT_EQ(traffic(slider), "");
    closeEntry();
    SendMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(traffic(slider), "11 E");
}

} // namespace
