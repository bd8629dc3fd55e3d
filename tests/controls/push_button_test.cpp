// The push button on a real panel: what it notifies for mouse and keyboard
// input, and what it draws in each of its looks.
#include "controls/control_classes.h"

#include "tests/controls/button_resources.h"
#include "tests/controls/recording_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The pixel positions expected below follow from this size. The inner rectangle, inset by 2,
// covers columns 2 to 47 and rows 2 to 18, a height of 17; another size means working out the
// frames and the arrow again.
constexpr int kLeft = 30, kTop = 20, kWidth = 50, kHeight = 21;
constexpr int kId = 20010;
// With the same value in each channel, the tint and fade results below can be worked out from the
// single number 200.
constexpr COLORREF kNormalFace = RGB(200, 200, 200);
constexpr COLORREF kPressedFace = RGB(100, 120, 140);
// The three inks are greys, so the blue-green-red byte order of a COLORREF makes no difference to
// them.
constexpr COLORREF kCaptionInk = 0x404040;
constexpr COLORREF kDisabledInk = 0x808080;
constexpr COLORREF kFocusInk = 0x909090;

// Four bytes a pixel in the order red, green, blue, transparency, with 0 for opaque: 50 x 21
// pixels make 4200 bytes.
std::vector<std::uint8_t> opaqueStrip(COLORREF colour)
{
    std::vector<std::uint8_t> strip;
    for (int i = 0; i < kWidth * kHeight; ++i)
        strip.insert(strip.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0});
    return strip;
}

// What the panel receives: a command notification of the button.
PanelMessage command(HWND button, WORD code)
{
    // The id is in the low word and the code in the high word. The handle is part of the
    // comparison, so a notification from another button with the same id would not match.
    return {WM_COMMAND, MAKEWPARAM(kId, code), reinterpret_cast<LPARAM>(button)};
}

// Googletest builds this fixture anew for each test, so the panel's record and the strips start
// afresh. Tests either send a message and check at once, or post it and pump the queue before they
// read panel.received.
class PushButtonTest : public ::testing::Test {
protected:
    // Each button gets the same place and id, so a test with two buttons must change one id to
    // tell them apart, and the loops destroy a button before making the next.
    HWND createButton(DWORD style = 0, const char* text = "")
    {
        HWND button = panel.create(kPushButtonClass, WS_TABSTOP | style, kLeft, kTop, kWidth,
                                   kHeight, text, kId);
        SendMessageA(button, PBM_SETSTRIPS, reinterpret_cast<WPARAM>(normalStrip.data()),
                     reinterpret_cast<LPARAM>(pressedStrip.data()));
        // Paints now, with the strips already set, so that a test's first picture shows the faces
        // and no update is left pending.
        UpdateWindow(button);
        return button;
    }

    // The window as drawn now.
    static Picture shot(HWND button) { return picture(button); }

    // Counts exact matches only; a pixel blended at the edge of a letter does not count. Caption
    // tests therefore ask for more than zero and not for a fixed number.
    static int countInk(const Picture& canvas, COLORREF ink)
    {
        int count = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                count += canvas.at(x, y) == ink;
        return count;
    }

    // Columns [first, last] holding the ink, or {-1, -1}.
    static std::pair<int, int> inkColumns(const Picture& canvas, COLORREF ink)
    {
        std::pair<int, int> span = {-1, -1};
        // Columns are scanned from left to right, so the first hit fixes the left end and each
        // later hit moves the right end along.
        for (int x = 0; x < canvas.width; ++x)
            for (int y = 0; y < canvas.height; ++y)
                if (canvas.at(x, y) == ink) {
                    if (span.first < 0)
                        span.first = x;
                    span.second = x;
                }
        return span;
    }

    RecordingPanel panel;
    std::vector<std::uint8_t> normalStrip = opaqueStrip(kNormalFace);
    std::vector<std::uint8_t> pressedStrip = opaqueStrip(kPressedFace);
};

// --- Notifications ------------------------------------------------------------

struct Input {
    UINT message;
    int x; // client position of mouse messages, key code of key messages
    // Not used for key messages, which are posted with an lParam of 1, a repeat count of one.
    int y;
};

// One run of inputs on a fresh button, with the complete list of codes it must give in order; an
// extra notification fails the case as much as a lacking one.
struct NotificationCase {
    const char* name;
    bool doubleClickCode;
    std::vector<Input> inputs;
    std::vector<WORD> codes;
};

// The client area is columns 0 to 49 and rows 0 to 20, so kWidth is the first column outside and
// (kWidth - 1, kHeight - 1) the last pixel inside. Leaving and entering are notified only while a
// mouse press is held, and a release clicks only when it happens inside.
const NotificationCase notificationCases[] = {
    {"press, leave, return, release",
     false,
     {{WM_LBUTTONDOWN, 10, 10},
      {WM_MOUSEMOVE, -5, 10},
      {WM_MOUSEMOVE, 10, 10},
      {WM_LBUTTONUP, 10, 10}},
     {PBN_PRESSED, PBN_LEAVE, PBN_ENTER, PBN_CLICKED}},
    {"release outside gives no click",
     false,
     {{WM_LBUTTONDOWN, 10, 10}, {WM_MOUSEMOVE, kWidth, 10}, {WM_LBUTTONUP, kWidth, 10}},
     {PBN_PRESSED, PBN_LEAVE}},
    {"above the top is outside",
     false,
     {{WM_LBUTTONDOWN, 10, 10}, {WM_MOUSEMOVE, 10, -1}, {WM_LBUTTONUP, 10, -1}},
     {PBN_PRESSED, PBN_LEAVE}},
    {"moves inside notify nothing",
     false,
     {{WM_LBUTTONDOWN, 10, 10},
      {WM_MOUSEMOVE, 0, 0},
      {WM_MOUSEMOVE, kWidth - 1, kHeight - 1},
      {WM_LBUTTONUP, 3, 3}},
     {PBN_PRESSED, PBN_CLICKED}},
    {"moves without a press notify nothing",
     false,
     {{WM_MOUSEMOVE, 10, 10}, {WM_MOUSEMOVE, -5, 10}, {WM_LBUTTONUP, 10, 10}},
     {}},
    {"double-click without the code is a press",
     false,
     {{WM_LBUTTONDOWN, 10, 10},
      {WM_LBUTTONUP, 10, 10},
      {WM_LBUTTONDBLCLK, 10, 10},
      {WM_LBUTTONUP, 10, 10}},
     {PBN_PRESSED, PBN_CLICKED, PBN_PRESSED, PBN_CLICKED}},
    {"double-click with the code",
     true,
     {{WM_LBUTTONDOWN, 10, 10},
      {WM_LBUTTONUP, 10, 10},
      {WM_LBUTTONDBLCLK, 10, 10},
      {WM_LBUTTONUP, 10, 10}},
     {PBN_PRESSED, PBN_CLICKED, PBN_DBLPRESSED, PBN_CLICKED}},
    {"Space repeats press each time and click once",
     false,
     {{WM_KEYDOWN, VK_SPACE, 0},
      {WM_KEYDOWN, VK_SPACE, 0},
      {WM_KEYDOWN, VK_SPACE, 0},
      {WM_KEYUP, VK_SPACE, 0}},
     {PBN_PRESSED, PBN_PRESSED, PBN_PRESSED, PBN_CLICKED}},
    {"releasing another key cancels the click",
     false,
     {{WM_KEYDOWN, VK_SPACE, 0}, {WM_KEYUP, 'A', 0}, {WM_KEYUP, VK_SPACE, 0}},
     {PBN_PRESSED}},
    {"other keys do not press", false, {{WM_KEYDOWN, VK_RETURN, 0}, {WM_KEYUP, VK_RETURN, 0}}, {}},
    {"the mouse does not leave a Space press",
     false,
     {{WM_KEYDOWN, VK_SPACE, 0}, {WM_MOUSEMOVE, -5, -5}, {WM_KEYUP, VK_SPACE, 0}},
     {PBN_PRESSED, PBN_CLICKED}},
};

TEST_F(PushButtonTest, NotifiesPressesAndReleasesInOrder)
{
    for (const NotificationCase& c : notificationCases) {
        // A new button for each case, so that a press or a cancelled click cannot carry over to
        // the next.
        HWND button = createButton();
        SendMessageA(button, PBM_SETDBLCLKCODE, c.doubleClickCode, 0);
        // Drops whatever creation and setup made the panel record, leaving just the answers to the
        // inputs.
        panel.received.clear();
        for (const Input& input : c.inputs) {
            bool key = input.message == WM_KEYDOWN || input.message == WM_KEYUP;
            // MAKELPARAM keeps 16 bits of each coordinate, so -5 travels as 0xFFFB and is outside
            // only if the button reads it as signed.
            LPARAM lParam = key ? 1 : MAKELPARAM(input.x, input.y);
            // Moves carry MK_LBUTTON even in the case without a press. The button must go by the
            // press it has seen itself and not by this flag.
            WPARAM wParam = key ? input.x : (input.message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
            if (input.message == WM_MOUSEMOVE)
                wParam |= RecordingPanel::kTestMove;
            PostMessageA(button, input.message, wParam, lParam);
            // Pumping after each input has one handled completely before the next is posted, which
            // keeps the notifications in input order.
            RecordingPanel::pump();
        }
        // Built before the button is destroyed, because each expected message holds its handle.
        std::vector<PanelMessage> expected;
        for (WORD code : c.codes)
            expected.push_back(command(button, code));
        EXPECT_EQ(panel.received, expected) << c.name;
        DestroyWindow(button);
    }
}

TEST_F(PushButtonTest, PressCapturesAndTakesTheFocusUntilTheRelease)
{
    HWND button = createButton();
    // Sent and not posted, so the press has been handled when the call returns and capture and
    // focus can be read at once.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), button);
}

TEST_F(PushButtonTest, RightPressIsSentAndAnsweredByTheParent)
{
    HWND button = createButton();
    // An arbitrary number that the panel gives as its answer; getting it back from SendMessageA
    // shows that the button passes on the parent's result.
    panel.privateAnswer = 1234;
    EXPECT_EQ(SendMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 9)), 1234);
    // The right press arrives as a message of its own and not as a WM_COMMAND, with the id in
    // wParam and the position unchanged. It is there without pumping.
    std::vector<PanelMessage> expected = {{PBN_RBUTTONDOWN, kId, MAKELPARAM(7, 9)}};
    EXPECT_EQ(panel.received, expected);
}

// The popup menu that a press opened has taken the mouse; the click that
// closed it may still be queued for the button.
TEST_F(PushButtonTest, ReleaseAfterAMenuDropsOneQueuedClick)
{
    HWND button = createButton();
    HWND other = createButton();
    // createButton gave both the same id; the next one tells their notifications apart.
    SetWindowLongPtrA(other, GWLP_ID, kId + 1);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Three presses wait in the queue when the release comes. The one for the other button must
    // survive, which shows that the search is limited to the button's own messages, and of the
    // button's two only one may go.
    PostMessageA(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, PBM_RELEASE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    // Delivers the two presses that are left, first the other button's and then the button's own.
    RecordingPanel::pump();
    std::vector<PanelMessage> expected = {
        command(button, PBN_PRESSED),
        command(button, PBN_CLICKED), // the release
        {WM_COMMAND, MAKEWPARAM(kId + 1, PBN_PRESSED), reinterpret_cast<LPARAM>(other)},
        command(button, PBN_PRESSED), // the second of the two queued presses
    };
    EXPECT_EQ(panel.received, expected);

    // Without a press nothing is clicked, and one queued release is dropped.
    SendMessageA(button, WM_LBUTTONUP, 0, 0);
    // The pumped press was still held, so the release just sent ended it with a click; that click
    // is cleared from the record to start the second half without a press.
    panel.received.clear();
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(button, PBM_RELEASE, 0, 0);
    MSG left;
    // The range from WM_LBUTTONDOWN to WM_LBUTTONDBLCLK includes WM_LBUTTONUP, so finding nothing
    // shows that the posted release was taken out of the queue.
    EXPECT_FALSE(PeekMessageA(&left, button, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE));
    EXPECT_TRUE(panel.received.empty());
}

// --- Private messages ---------------------------------------------------------------

TEST_F(PushButtonTest, SetCheckStoresInvalidatesAndRepaintsWhenAsked)
{
    HWND button = createButton();
    struct Step {
        WPARAM latched;
        LPARAM repaintNow;
        // Whether an update region is there after the call. It is expected even when the button
        // has painted at once, so that drawing must not validate the window.
        bool invalidates;
        bool paints;
    };
    // The steps share one button and build on each other: it starts unlatched, the third step
    // latches it and the last one unlatches it. Reordering them changes which steps count as a
    // change.
    const Step steps[] = {
        {0, 0, false, false}, // unchanged, no repaint asked: ignored
        {0, 1, true, true},   // unchanged but asked: repaints all the same
        {1, 0, true, false},  // changed: invalidated, painted later
        {1, 0, false, false}, {1, 1, true, true}, {0, 1, true, true},
    };
    for (const Step& step : steps) {
        // Also clears the update region that the step before may have left; without that the
        // fourth step would find the one from the third.
        coverWindow(button, RGB(255, 0, 0));
        EXPECT_EQ(SendMessageA(button, PBM_SETCHECK, step.latched, step.repaintNow), 0);
        EXPECT_EQ(SendMessageA(button, PBM_GETCHECK, 0, 0), static_cast<LRESULT>(step.latched));
        EXPECT_EQ(hasUpdateRegion(button), step.invalidates)
            << step.latched << " " << step.repaintNow;
        // Red is in none of the button's looks, so a pixel that is still red means nothing was
        // painted.
        EXPECT_EQ(shot(button).at(10, 10) != RGB(255, 0, 0), step.paints)
            << step.latched << " " << step.repaintNow;
    }
}

TEST_F(PushButtonTest, RedrawInvalidatesAndRepaintsWhenAsked)
{
    HWND button = createButton();
    coverWindow(button, RGB(255, 0, 0));
    SendMessageA(button, PBM_REDRAW, 0, 0);
    EXPECT_TRUE(hasUpdateRegion(button));
    EXPECT_EQ(shot(button).at(10, 10), RGB(255, 0, 0));
    // Covered again, so that the face found below can only come from the second call.
    coverWindow(button, RGB(255, 0, 0));
    SendMessageA(button, PBM_REDRAW, 0, 1);
    EXPECT_EQ(shot(button).at(10, 10), kNormalFace);
}

TEST_F(PushButtonTest, CaptionChangesOnlyForADifferentText)
{
    HWND button = createButton(0, "Bypass");
    coverWindow(button, RGB(255, 0, 0));
    // The same text is answered with 0, and the cover stays whole on all 1050 pixels; a different
    // text is answered with a nonzero value and painted before the call returns.
    EXPECT_EQ(SendMessageA(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Bypass")), 0);
    EXPECT_FALSE(hasUpdateRegion(button));
    EXPECT_EQ(countInk(shot(button), RGB(255, 0, 0)), kWidth * kHeight);

    EXPECT_TRUE(SendMessageA(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Undo")));
    Picture drawn = shot(button);
    EXPECT_EQ(countInk(drawn, RGB(255, 0, 0)), 0) << "painted at once";
    EXPECT_GT(countInk(drawn, kCaptionInk), 0);
    char text[16] = {};
    // Reads the caption back as any other program part would, to show that the new text was stored
    // and not just drawn.
    GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(text, "Undo");

    // An empty caption is drawn as nothing.
    SetWindowTextA(button, "");
    EXPECT_EQ(countInk(shot(button), kCaptionInk), 0);
}

// --- Looks -----------------------------------------------------------------------

TEST_F(PushButtonTest, NormalAndPressedFaces)
{
    HWND button = createButton();
    // Without caption or focus the face fills the whole client area, so all 1050 pixels must
    // match.
    EXPECT_EQ(countInk(shot(button), kNormalFace), kWidth * kHeight);

    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Picture pressed = shot(button);
    // Only corners are compared here, because the press also takes the focus and its frame is
    // drawn further in.
    EXPECT_EQ(pressed.at(0, 0), kPressedFace);
    EXPECT_EQ(pressed.at(kWidth - 1, kHeight - 1), kPressedFace);

    // Held outside: the normal face again.
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3, 5));
    EXPECT_EQ(shot(button).at(0, 0), kNormalFace);
    // Ends the press outside, so that the press after the change of strips starts from the
    // released state.
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(-3, 5));

    // Without a pressed strip the normal one stands for it.
    SendMessageA(button, PBM_SETSTRIPS, reinterpret_cast<WPARAM>(normalStrip.data()), 0);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(shot(button).at(0, 0), kNormalFace);
}

TEST_F(PushButtonTest, WithoutStripsAPlainRectangle)
{
    // Created directly on the panel, because createButton would set the strips.
    HWND button = panel.create(kPushButtonClass, 0, kLeft, kTop, kWidth, kHeight, "", kId);
    UpdateWindow(button);
    Picture drawn = shot(button);
    // The four corners and one point of the top edge stand for a black border one pixel wide; (1,
    // 1) is then the first white pixel inside it.
    for (POINT edge : {POINT{0, 0}, POINT{kWidth - 1, 0}, POINT{0, kHeight - 1},
                       POINT{kWidth - 1, kHeight - 1}, POINT{20, 0}})
        EXPECT_EQ(drawn.at(edge.x, edge.y), RGB(0, 0, 0)) << edge.x << "," << edge.y;
    EXPECT_EQ(drawn.at(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(drawn.at(25, 10), RGB(255, 255, 255));
}

// Latched: tinted 200 grey is (217, 211, 102); the rim keeps the face.
TEST_F(PushButtonTest, LatchedLookTintsInsideTheRim)
{
    const COLORREF tinted = RGB(217, 211, 102);
    struct RimCase {
        LPARAM thinBorder;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // Both ends are inclusive. The usual rim is two pixels at the left and top and one at the
    // right and bottom, tinting columns 2 to 48; the thin border turns this round and tints
    // columns 1 to 47.
    const RimCase cases[] = {{0, 2, kWidth - 2, 2, kHeight - 2},
                             {1, 1, kWidth - 3, 1, kHeight - 3}};
    for (const RimCase& c : cases) {
        HWND button = createButton();
        // The null wParam gives no focus offsets; only the thin border in lParam matters here.
        SendMessageA(button, PBM_SETFOCUSINSET, 0, c.thinBorder);
        SendMessageA(button, PBM_SETCHECK, 1, 1);
        Picture drawn = shot(button);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool inside =
                    x >= c.firstColumn && x <= c.lastColumn && y >= c.firstRow && y <= c.lastRow;
                // Stops at the first wrong pixel, where a plain expectation could report up to
                // 1050.
                ASSERT_EQ(drawn.at(x, y), inside ? tinted : kNormalFace)
                    << "thin " << c.thinBorder << " at " << x << "," << y;
            }
        DestroyWindow(button);
    }
}

TEST_F(PushButtonTest, TintCanBeChanged)
{
    HWND button = createButton();
    // Each channel of the face becomes 200 x 50 / 100 = 100. The latching that follows asks for
    // the repaint that shows it.
    SendMessageA(button, PBM_SETTINT, 0x64323232, 0); // red, green, blue x 50 / 100
    SendMessageA(button, PBM_SETCHECK, 1, 1);
    EXPECT_EQ(shot(button).at(10, 10), RGB(100, 100, 100));
}

// A disabled face lets 161/256 of the skin through; the caption turns grey.
TEST_F(PushButtonTest, DisabledLook)
{
    HWND button = createButton(0, "Mute");
    EXPECT_GT(countInk(shot(button), kCaptionInk), 0);
    EnableWindow(button, FALSE);
    // Has the pending painting done now, so the picture shows the disabled look.
    UpdateWindow(button);
    Picture drawn = shot(button);
    EXPECT_GT(countInk(drawn, kDisabledInk), 0);
    EXPECT_EQ(countInk(drawn, kCaptionInk), 0);
    // The shift rounds down for negative differences too: a skin value of 0 gives 200 + (-32200 >>
    // 8) = 200 - 126 = 74, where a division by 256 would give 75. A skin value of 255 gives 234.
    auto faded = [](int face, int skin) { return face + (((skin - face) * 161) >> 8); };
    for (POINT at : {POINT{0, 0}, POINT{1, 19}, POINT{48, 3}}) {
        // The skin is addressed in panel coordinates, so the button's position is added: client
        // pixel (1, 19) lies over skin pixel (31, 39).
        COLORREF skin = RecordingPanel::skinColour(kLeft + at.x, kTop + at.y);
        EXPECT_EQ(drawn.at(at.x, at.y),
                  RGB(faded(200, GetRValue(skin)), faded(200, GetGValue(skin)),
                      faded(200, GetBValue(skin))))
            << at.x << "," << at.y;
    }
}

// The frame of the inner rectangle (client inset by 2) inset by 1, with the
// offsets added, moved with the pressed look.
TEST_F(PushButtonTest, FocusFrameWithOffsets)
{
    struct FocusCase {
        RECT offsets;
        bool pressed;
        RECT frame; // its outer columns and rows, inclusive
    };
    // Without offsets the frame runs from 2 + 1 = 3 to column 46 and row 17. An offset is added to
    // its own edge, so 1 on the right gives 47 and -2 on the left gives 1; the pressed look adds 1
    // to all four.
    const FocusCase cases[] = {
        {{0, 0, 0, 0}, false, {3, 3, 46, 17}},
        {{0, 0, 1, 0}, false, {3, 3, 47, 17}},
        {{-2, 0, 0, 0}, false, {1, 3, 46, 17}},
        {{0, 0, 0, 0}, true, {4, 4, 47, 18}},
    };
    for (const FocusCase& c : cases) {
        HWND button = createButton();
        SendMessageA(button, PBM_SETFOCUSINSET, reinterpret_cast<WPARAM>(&c.offsets), 0);
        // The press takes the focus by itself, so SetFocus is needed only for the unpressed cases.
        if (c.pressed)
            SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        else
            SetFocus(button);
        Picture drawn = shot(button);
        const RECT& f = c.frame;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The frame is a solid line one pixel wide, and the comparison below also fails on
                // focus ink anywhere off it.
                bool onFrame = ((x == f.left || x == f.right) && y >= f.top && y <= f.bottom) ||
                               ((y == f.top || y == f.bottom) && x >= f.left && x <= f.right);
                ASSERT_EQ(drawn.at(x, y) == kFocusInk, onFrame)
                    << f.left << "," << f.top << " at " << x << "," << y;
            }
        SetFocus(panel.window);
        EXPECT_EQ(countInk(shot(button), kFocusInk), 0) << "repainted on losing the focus";
        // Ends the press of the pressed case before the window is destroyed; for the others there
        // is no press to end.
        SendMessageA(button, WM_LBUTTONUP, 0, 0);
        DestroyWindow(button);
    }
}

// 7, 5, 3 and 1 pixels, centred 7 columns left of the caption rectangle's
// right edge, the tip 8 rows below its top (the inner rectangle's top
// moved down by 2, its height of 17 being odd).
TEST_F(PushButtonTest, MenuArrow)
{
    HWND button = createButton(kPushButtonMenuArrow, "");
    Picture drawn = shot(button);
    // The centre is column 41 and the tip row 12. The rows above widen by one pixel on each side,
    // up to columns 38 to 44 in row 9.
    const int centre = kWidth - 2 - 7, tip = 2 + 2 + 8;
    int arrow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int half = tip - y;
            bool inArrow = half >= 0 && half <= 3 && x >= centre - half && x <= centre + half;
            arrow += inArrow;
            ASSERT_EQ(drawn.at(x, y), inArrow ? kCaptionInk : kNormalFace) << x << "," << y;
        }
    // 7 + 5 + 3 + 1 = 16 confirms that the whole expected arrow lay within the compared pixels.
    EXPECT_EQ(arrow, 16);

    // Pressed, the whole arrow moves one pixel right and down.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Picture pressed = shot(button);
    EXPECT_EQ(pressed.at(centre + 1, tip + 1), kCaptionInk);
    EXPECT_EQ(pressed.at(centre + 1 - 3, tip + 1 - 3), kCaptionInk);
    // The old top left pixel at (38, 9) shows the pressed face, so the arrow has moved and was not
    // drawn twice.
    EXPECT_EQ(pressed.at(centre - 3, tip - 3), kPressedFace);
}

// Glyph 7500 (the test's: a black bar in column 3, rows 2 to 8, a red corner
// pixel, magenta elsewhere) 10 left of the rectangle's right edge, 1 below
// its top.
TEST_F(PushButtonTest, GlyphWithMagentaKey)
{
    HWND button = createButton(kPushButtonGlyph);
    Picture drawn = shot(button);
    // The glyph's 7 x 11 pixels start at column 38 and row 5, which puts the black bar in column
    // 41, rows 7 to 13.
    const int left = kWidth - 2 - 10, top = 2 + 2 + 1;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 7; ++x) {
            // Magenta pixels must let the face through, so the face is expected wherever the glyph
            // has neither bar nor corner pixel.
            COLORREF expected = kNormalFace;
            if (x == 3 && y >= 2 && y <= 8)
                expected = RGB(0, 0, 0);
            if (x == 0 && y == 0)
                expected = RGB(255, 0, 0);
            ASSERT_EQ(drawn.at(left + x, top + y), expected) << x << "," << y;
        }
}

// The test's icon: 6 x 5 blue with a green top-left pixel, green as key;
// right-aligned and vertically centred in the inner rectangle.
TEST_F(PushButtonTest, IconWithItsKey)
{
    HWND button = createButton();
    SendMessageA(button, PBM_SETICONKEY, RGB(0, 255, 0), 0);
    SendMessageA(button, PBM_SETICON, kTestIcon, 1);
    Picture drawn = shot(button);
    // The icon starts at column 42 and row 2 + (17 - 5) / 2 = 8, so its last column, 47, is the
    // last one of the inner rectangle.
    const int left = kWidth - 2 - 6, top = 2 + (kHeight - 4 - 5) / 2;
    EXPECT_EQ(drawn.at(left, top), kNormalFace) << "key pixel";
    EXPECT_EQ(drawn.at(left + 1, top), RGB(0, 0, 255));
    EXPECT_EQ(drawn.at(left + 5, top + 4), RGB(0, 0, 255));
    EXPECT_EQ(drawn.at(left - 1, top), kNormalFace);
    EXPECT_EQ(drawn.at(left + 1, top - 1), kNormalFace);
    // All 30 pixels but the green one, which also shows that no part of the icon is cut off.
    EXPECT_EQ(countInk(drawn, RGB(0, 0, 255)), 6 * 5 - 1);

    // The same id again changes nothing; 0 removes the icon.
    coverWindow(button, RGB(255, 0, 0));
    // Nothing is painted although lParam asks for it; PBM_SETCHECK, in contrast, repaints on
    // request even when the state stays the same.
    SendMessageA(button, PBM_SETICON, kTestIcon, 1);
    EXPECT_EQ(shot(button).at(10, 10), RGB(255, 0, 0));
    SendMessageA(button, PBM_SETICON, 0, 1);
    EXPECT_EQ(countInk(shot(button), RGB(0, 0, 255)), 0);
}

TEST_F(PushButtonTest, CaptionPlacement)
{
    // Centred without arrow or glyph.
    HWND centred = createButton(0, "On");
    std::pair<int, int> span = inkColumns(shot(centred), kCaptionInk);
    // inkColumns gives -1 when there is no ink, so this fails if the caption was not drawn at all.
    ASSERT_GE(span.first, 0);
    int middle = span.first + span.second; // twice the ink's centre
    // Twice the centre of columns 0 to 49 is 49. Comparing doubled values avoids halves, and the
    // tolerance of 3 allows the ink to be 1.5 pixels off.
    EXPECT_NEAR(middle, kWidth - 1, 3);
    DestroyWindow(centred);

    // Aligned left, 3 pixels in, with the menu arrow.
    HWND left = createButton(kPushButtonMenuArrow, "Presets");
    span = inkColumns(shot(left), kCaptionInk);
    // The rectangle starts at column 2, so the text starts at 5; two more columns allow for the
    // space a letter has at its own left side. The arrow shares this ink but begins at column 38,
    // so it cannot affect the first column.
    EXPECT_GE(span.first, 5);
    EXPECT_LE(span.first, 7);
    DestroyWindow(left);

    // A caption too long for the button ends in an ellipsis inside it.
    HWND narrow = createButton(0, "A caption much too long for the button");
    span = inkColumns(shot(narrow), kCaptionInk);
    // The ink must stay within the inner rectangle, columns 2 to 47; the lower bound also rejects
    // the -1 of a caption that was not drawn.
    EXPECT_GE(span.first, 2);
    EXPECT_LE(span.second, kWidth - 3);
}

} // namespace
