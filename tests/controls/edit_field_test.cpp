// The numeric edit field on a real panel: what it draws, the steps it posts
// for drags, keys, the wheel and focus changes, its text rules, and the
// in-place entry.
#include "controls/control_classes.h"
#include "controls/control_scale.h"
#include "controls/drawing.h"
#include "controls/edit_field.h"

#include "tests/controls/notifying_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test creates fields on the notifying panel, drives them with messages and reads back the
// pixels and the notifications that reached the panel.
class EditFieldTest : public NotifyingPanel {
protected:
    // The editor's field: 40 x 21.
    static constexpr int kX = 20, kY = 30, kWidth = 40, kHeight = 21;

    // The base class comes first. The face is an opaque white strip of the field's size, which
    // makes the expected background easy to compute.
    void SetUp() override
    {
        NotifyingPanel::SetUp();
        face = plainStrip(kWidth, kHeight, RGB(255, 255, 255), 0);
    }

    void TearDown() override
    {
        // The open entry is shared by all fields, so one left by a failed test has to be closed
        // before the panel and its fields go.
        closeEntry();
        NotifyingPanel::TearDown();
    }

    HWND createField(DWORD style = 0, int x = kX, int id = kControlId)
    {
        HWND field = createControl(kEditClass, style, x, kY, kWidth, kHeight, id);
        // Only the address of the bytes is passed, so face must not be resized or freed while a
        // field lives.
        SendMessageA(field, EFM_SETSTRIP, reinterpret_cast<WPARAM>(face.data()), 0);
        return field;
    }

    // The steps of the EFN_STEP notifications so far.
    std::vector<int> steps(HWND field, std::vector<LONG>* wheelTimes = nullptr)
    {
        std::vector<int> seen;
        for (const Notification& n : takeNotifications(wheelTimes)) {
            // Takes the waiting notifications, so each call reports what came since the last one.
            // They must all be steps from this field with the default identifier; a field with
            // another identifier cannot be read this way.
            EXPECT_EQ(n.message, EFN_STEP);
            EXPECT_EQ(LOWORD(n.wParam), kControlId);
            EXPECT_EQ(reinterpret_cast<HWND>(n.lParam), field);
            // The step travels as the high 16 bits of the parameter: -4 arrives as 65532, and the
            // cast to short makes it -4 again.
            seen.push_back(static_cast<short>(HIWORD(n.wParam)));
        }
        return seen;
    }

    // The entry is a child window of its field, found by its identifier; null when this field has
    // none open.
    static HWND entryOf(HWND field) { return GetDlgItem(field, 4321); }

    static std::string textOf(HWND window)
    {
        char text[256] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    std::vector<std::uint8_t> face;
};

using Steps = std::vector<int>;

// The style and identifier an edit window was created with.
struct EntryCreation {
    DWORD style = 0;
    INT_PTR id = 0;
};

// A hook procedure gets no pointer of the caller's, so what it sees is left in this static record
// for the test.
EntryCreation& entryCreation()
{
    static EntryCreation creation;
    return creation;
}

// Called by Windows for window events of the thread. It notes the style and identifier requested
// for an edit window before the edit class can alter them.
LRESULT CALLBACK watchEntryCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* creation = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        const char* name = creation->lpszClass;
        // A class can be named by a small number instead of a string; the high word is then 0, and
        // the value must not be read as text.
        if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && lstrcmpiA(name, "EDIT") == 0)
            entryCreation() = {static_cast<DWORD>(creation->style),
                               reinterpret_cast<INT_PTR>(creation->hMenu)};
    }
    // Passes the event on and hands back the answer, because a nonzero result would stop the
    // window from being created.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Rebuilds the expected picture in the field's own order, background, frame, shadow, text, and
// compares all 40 x 21 pixels.
TEST_F(EditFieldTest, DrawsFaceFocusAndText)
{
    struct PaintCase {
        const char* text;
        DWORD style;
        bool focused;
        bool withFace;
    };
    const PaintCase cases[] = {
        {"12.5", 0, false, true},
        {"12.5", kEditAlignRight, false, true},
        {"-12.5", WS_DISABLED, false, true},
        {"7", 0, true, true},
        {"7", kEditAlignRight | WS_DISABLED, false, false},
        {"123456789.123456", 0, false, true}, // ends in an ellipsis
        {"a&b", 0, false, true},              // shown as it is, no mnemonic
    };
    for (const PaintCase& c : cases) {
        HWND field = createField(c.style);
        // Removes the strip that createField() has set, so the skin shows through.
        if (!c.withFace)
            SendMessageA(field, EFM_SETSTRIP, 0, 0);
        SetWindowTextA(field, c.text);
        if (c.focused)
            SetFocus(field);
        UpdateWindow(field);
        Canvas drawn(kWidth, kHeight);
        readWindow(field, drawn);

        // What the field should show, drawn here step by step.
        bool enabled = (c.style & WS_DISABLED) == 0;
        Canvas expected(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                COLORREF skinColour = skinUnder(field, x, y);
                // A white face, opaque, or at least 161/256 see-through disabled.
                auto faded = [](int behind) { return 255 + (((behind - 255) * 161) >> 8); };
                // Without a face the skin stays, and an enabled face is plain white. A disabled
                // one mixes the skin in: a skin byte of 60 gives 255 + ((-195 * 161) >> 8) = 255 -
                // 123 = 132, as the shift rounds down.
                COLORREF colour = skinColour;
                if (c.withFace && enabled)
                    colour = RGB(255, 255, 255);
                else if (c.withFace)
                    colour = RGB(faded(GetRValue(skinColour)), faded(GetGValue(skinColour)),
                                 faded(GetBValue(skinColour)));
                expected.set(x, y, colour);
            }
        // The frame takes columns 2 to 37 and rows 2 to 18. The colours are written blue, green,
        // red from the left, so both are reds, the brighter one at the top and left.
        if (c.focused)
            drawBevelFrame(expected.dc(), RECT{2, 2, kWidth - 2, kHeight - 2}, 0x0000E1, 0x0000C8);
        // The client less 3, its odd height's top one lower, the right 2 in.
        RECT area = {3, 4, kWidth - 5, kHeight - 3};
        UINT format = (c.style & kEditAlignRight ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE |
                      DT_END_ELLIPSIS | DT_NOPREFIX;
        HGDIOBJ previous = SelectObject(expected.dc(), GetStockObject(DEFAULT_GUI_FONT));
        // Only the letters are drawn; otherwise the text's background would cover the face and the
        // shadow.
        SetBkMode(expected.dc(), TRANSPARENT);
        // The shadow is the same text one pixel to the right and below. It is drawn first, so the
        // text lies on top of it.
        RECT shadow = area;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(expected.dc(), 0xCBC7C5);
        DrawTextA(expected.dc(), c.text, -1, &shadow, format);
        SetTextColor(expected.dc(), enabled ? 0x454140 : 0x909090);
        DrawTextA(expected.dc(), c.text, -1, &area, format);
        SelectObject(expected.dc(), previous);

        // Counted rather than checked one by one, so a wrong picture gives one failure with its
        // size instead of hundreds.
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += drawn.at(x, y) != expected.at(x, y);
        EXPECT_EQ(differing, 0) << c.text << " style " << c.style;
        DestroyWindow(field);
        // A focused field is gone now; the panel takes the focus so that the next field is not
        // drawn as focused.
        SetFocus(panel);
    }
}

TEST_F(EditFieldTest, LongTextEndsInAnEllipsis)
{
    // The same long text drawn without the ellipsis would be cut off instead;
    // the field's pixels match the ellipsis, so they differ from the cut.
    HWND field = createField();
    const char* text = "123456789.123456";
    SetWindowTextA(field, text);
    UpdateWindow(field);
    Canvas drawn(kWidth, kHeight);
    readWindow(field, drawn);
    Canvas cut(kWidth, kHeight);
    // Stands in for the opaque white face of an enabled field.
    cut.fill(RGB(255, 255, 255));
    RECT area = {3, 4, kWidth - 5, kHeight - 3};
    HGDIOBJ previous = SelectObject(cut.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(cut.dc(), TRANSPARENT);
    RECT shadow = area;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(cut.dc(), 0xCBC7C5);
    // Same place, font and colours as the field, but without the ellipsis flag, so a difference
    // can come only from how the long text ends.
    DrawTextA(cut.dc(), text, -1, &shadow, DT_SINGLELINE);
    SetTextColor(cut.dc(), 0x454140);
    DrawTextA(cut.dc(), text, -1, &area, DT_SINGLELINE);
    SelectObject(cut.dc(), previous);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += drawn.at(x, y) != cut.at(x, y);
    EXPECT_GT(differing, 0);
}

// Each mouse move posts one step: the movement since the last position along the axis in use, with
// right and up positive. Acceleration squares the size and keeps the sign, so 3 becomes 9 and -2
// becomes -4.
TEST_F(EditFieldTest, DragSteps)
{
    struct DragCase {
        const char* name;
        int accelerate; // -1: as the style gives it
        DWORD style;
        bool invert;
        std::vector<POINT> path; // client positions after the press at (20, 10)
        Steps expected;
    };
    // In the hysteresis row the second move is 2 right and 1 up; 2 is not more than twice 1, so
    // the step is the vertical 1. The third is 5 right and 1 up, and the horizontal 5 wins. In the
    // 16-bit row 200 squared is 40000, which is held to 32767, and -32767 on the way back.
    const DragCase cases[] = {
        {"3 right, 1 up", 0, 0, false, {{23, 9}}, {3}},
        {"1 right, 3 up: vertical", 0, 0, false, {{21, 7}}, {3}},
        {"3 right, 1 up, accelerated", 1, 0, false, {{23, 9}}, {9}},
        {"1 right, 3 up, accelerated", 1, 0, false, {{21, 7}}, {9}},
        {"accelerated by default", -1, 0, false, {{18, 10}}, {-4}},
        {"style turns acceleration off", -1, kEditNoAcceleration, false, {{18, 10}}, {-2}},
        {"inverted", 0, 0, true, {{23, 10}, {23, 13}}, {-3, 3}},
        // Vertical after the first move; the horizontal axis wins it back
        // only when it is more than twice as large.
        {"hysteresis", 0, 0, false, {{21, 7}, {23, 6}, {28, 5}, {28, 4}}, {3, 1, 5, 1}},
        {"up by less than twice the width stays horizontal", 0, 0, false, {{22, 7}}, {2}},
        {"no movement still posts", 0, 0, false, {{20, 10}}, {0}},
        {"held to 16 bits", 1, 0, false, {{220, 10}, {20, 10}}, {32767, -32767}},
    };
    for (const DragCase& c : cases) {
        HWND field = createField(c.style);
        // With -1 no message is sent, so the setting that came from the style is what gets tested.
        if (c.accelerate >= 0) {
            EXPECT_EQ(SendMessageA(field, EFM_SETACCEL, static_cast<WPARAM>(c.accelerate), 0), 0);
        }
        SendMessageA(field, EFM_SETFLAGS, c.invert ? kEditInvert : 0, 0);
        SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
        // The press captures the mouse, so the drag goes on when the pointer leaves the small
        // field.
        EXPECT_EQ(GetCapture(), field) << c.name;
        EXPECT_EQ(GetFocus(), field) << c.name;
        for (POINT p : c.path)
            SendMessageA(field, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        EXPECT_EQ(steps(field), c.expected) << c.name;
        SendMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        // After the release the pointer only passes over the field, which must post nothing.
        SendMessageA(field, WM_MOUSEMOVE, 0, MAKELPARAM(30, 0));
        EXPECT_EQ(steps(field), Steps{}) << c.name << ": after the release";
        // Losing the focus posts a step of 0; it is taken from the queue here, or the next case
        // would find it.
        SetFocus(panel);
        takeNotifications();
        DestroyWindow(field);
    }
}

// At 200 % two pixels of drag make one step, as one pixel does at 100 %; an
// odd pixel is carried to the next movement.
TEST_F(EditFieldTest, AtALargerSizeADragStepsByPixelsOfTheDesign)
{
    // Without acceleration the steps are the plain scaled distances; with it the first one would
    // be 9 instead of 3.
    HWND field = createField(kEditNoAcceleration);
    EXPECT_EQ(SendMessageA(field, EFM_SETSCALE, 200, 0), 1);
    SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    for (POINT p : {POINT{26, 10}, POINT{27, 10}, POINT{28, 10}, POINT{28, 4}})
        SendMessageA(field, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    // 6 pixels make 3 steps. The next single pixel makes none and is carried, the one after
    // completes a step, and 6 pixels up make 3 on the other axis.
    EXPECT_EQ(steps(field), (Steps{3, 0, 1, 3}));
    SendMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(28, 4));
    SetFocus(panel);
    takeNotifications();
    DestroyWindow(field);
}

// A field that loses the focus posts a step of 0 whether or not a drag was going on, and lets go
// of the mouse if it was.
TEST_F(EditFieldTest, FocusLossEndsTheDragWithStepZero)
{
    HWND field = createField();
    SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    SendMessageA(field, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(21, 10));
    // A right press in the middle of the drag is answered with 0 and neither posts a step nor ends
    // the drag.
    EXPECT_EQ(SendMessageA(field, WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, 0), 0);
    EXPECT_EQ(steps(field), Steps{1});
    SetFocus(panel);
    EXPECT_EQ(steps(field), Steps{0});
    EXPECT_NE(GetCapture(), field);
    // The left button still counts as down in this message, but the drag is over, so no step may
    // follow.
    SendMessageA(field, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 10));
    EXPECT_EQ(steps(field), Steps{});

    // Without a drag, too; and gaining the focus posts nothing.
    SetFocus(field);
    EXPECT_EQ(steps(field), Steps{});
    SetFocus(panel);
    EXPECT_EQ(steps(field), Steps{0});
}

TEST_F(EditFieldTest, FocusLookFollowsTheFocus)
{
    HWND field = createField();
    UpdateWindow(field);
    // Looks at two opposite corners of the focus frame. It does not ask for a repaint, so the
    // field must have painted by the time SetFocus() returns.
    auto framed = [&] {
        Canvas drawn(kWidth, kHeight);
        readWindow(field, drawn);
        return drawn.at(2, 2) == 0x0000E1 && drawn.at(kWidth - 3, kHeight - 3) == 0x0000C8;
    };
    EXPECT_FALSE(framed());
    SetFocus(field);
    EXPECT_TRUE(framed());
    SetFocus(panel);
    EXPECT_FALSE(framed());
}

// Keys post fixed steps and ignore the invert flag: the same table holds for both settings. Keys
// the field has no use for post nothing.
TEST_F(EditFieldTest, Keys)
{
    struct KeyCase {
        WPARAM key;
        Steps expected;
    };
    const KeyCase cases[] = {
        {VK_PRIOR, {10}}, {VK_NEXT, {-10}}, {VK_END, {17504}}, {VK_HOME, {-17504}}, {VK_UP, {1}},
        {VK_RIGHT, {1}},  {VK_LEFT, {-1}},  {VK_DOWN, {-1}},   {VK_F5, {}},         {'A', {}},
    };
    for (bool invert : {false, true}) {
        HWND field = createField();
        SendMessageA(field, EFM_SETFLAGS, invert ? kEditInvert : 0, 0);
        for (const KeyCase& c : cases) {
            SendMessageA(field, WM_KEYDOWN, c.key, 0);
            EXPECT_EQ(steps(field), c.expected) << "key " << c.key << " invert " << invert;
        }
        DestroyWindow(field);
    }
}

// The notches are squared and the sign is kept: 240 is two notches and gives 4, -360 gives -9. A
// turn of less than a notch, such as 30, counts as one, and a delta of 0 counts as one down.
// Unlike the keys, the wheel obeys the invert flag.
TEST_F(EditFieldTest, WheelNotches)
{
    struct WheelCase {
        short delta;
        bool invert;
        int expected;
    };
    // Each the first turn of a fresh field: a slow one.
    const WheelCase cases[] = {
        {120, false, 1},  {240, false, 4}, {-120, false, -1}, {-360, false, -9}, {30, false, 1},
        {-30, false, -1}, {0, false, -1},  {120, true, -1},   {-240, true, 4},   {30, true, -1},
    };
    for (const WheelCase& c : cases) {
        // A new field for each turn, because a second turn soon after the first would be
        // multiplied.
        HWND field = createField();
        SendMessageA(field, EFM_SETFLAGS, c.invert ? kEditInvert : 0, 0);
        // Posted rather than sent, so the message passes through the queue and carries its own
        // time; steps() then lets it be handled.
        PostMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(steps(field), Steps{c.expected}) << c.delta << " invert " << c.invert;
        DestroyWindow(field);
    }
}

TEST_F(EditFieldTest, QuickWheelTurnsGoFurther)
{
    HWND field = createField();
    std::vector<LONG> times;
    PostMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    Steps seen = steps(field, &times);
    // Two notches about 100 ms later: 2 x 2 x 5 = 20.
    DWORD first = GetTickCount();
    // Waits until about 95 ms have passed, handling messages meanwhile so the window stays
    // responsive.
    while (GetTickCount() - first < 95)
        pumpMessages(&times);
    PostMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    Steps later = steps(field, &times);
    seen.insert(seen.end(), later.begin(), later.end());
    ASSERT_EQ(times.size(), 2u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 4);
    // The two messages' own times count, not the planned pause, because a busy machine may stretch
    // it.
    LONG dt = times[1] - times[0];
    // The square of the notches is multiplied by 500 / dt in whole numbers, at least 1: after 95
    // ms it is 4 * 5 = 20, after 600 ms it stays 4.
    EXPECT_EQ(seen[1], 4 * (500 / dt < 1 ? 1 : 500 / dt)) << dt << " ms";
    // From 84 to 100 ms the division gives 5, so the plain number can be checked as well,
    // independent of the formula above.
    if (dt >= 84 && dt <= 100) {
        EXPECT_EQ(seen[1], 20);
    }
}

// The field counts the new texts it is given. Each EFM_CHECKTEXT takes one off the count, and one
// that finds it at 0 posts EFN_TEXTREQUEST to the parent.
TEST_F(EditFieldTest, SameTextIsNotCountedNorRepainted)
{
    HWND field = createField();
    UpdateWindow(field);
    SendMessageA(field, EFM_CHECKTEXT, 0, 0);
    std::vector<Notification> seen = takeNotifications();
    ASSERT_EQ(seen.size(), 1u) << "nothing counted yet: the field asks";
    EXPECT_EQ(seen[0].message, EFN_TEXTREQUEST);
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(kControlId));
    EXPECT_EQ(reinterpret_cast<HWND>(seen[0].lParam), field);

    SetWindowTextA(field, "1.0");
    EXPECT_NE(GetUpdateRect(field, nullptr, FALSE), FALSE) << "a new text invalidates";
    UpdateWindow(field);
    // Covers the field with a marker that any repaint would remove, so a painting without a
    // pending update is noticed too.
    paintOver(field);
    SetWindowTextA(field, "1.0");
    EXPECT_EQ(GetUpdateRect(field, nullptr, FALSE), FALSE) << "the same text does nothing";
    EXPECT_TRUE(stillPaintedOver(field));
    EXPECT_EQ(textOf(field), "1.0");

    // Counted once: one check counts down, the next asks.
    SendMessageA(field, EFM_CHECKTEXT, 0, 0);
    EXPECT_TRUE(takeNotifications().empty());
    // The second "1.0" was not counted, so the first check has used up the count and this one asks
    // for a text.
    SendMessageA(field, EFM_CHECKTEXT, 0, 0);
    EXPECT_EQ(takeNotifications().size(), 1u);
    SetWindowTextA(field, "1.1");
    // "1.1" and "1.10" are the same number but different texts, so both count: two checks pass in
    // silence and the third one asks.
    SetWindowTextA(field, "1.10");
    EXPECT_EQ(textOf(field), "1.10");
    SendMessageA(field, EFM_CHECKTEXT, 0, 0);
    SendMessageA(field, EFM_CHECKTEXT, 0, 0);
    EXPECT_TRUE(takeNotifications().empty());
    SendMessageA(field, EFM_CHECKTEXT, 0, 0);
    EXPECT_EQ(takeNotifications().size(), 1u);
}

TEST_F(EditFieldTest, SpaceOpensTheEntryOverTheField)
{
    HWND field = createField();
    SetWindowTextA(field, "-12.5");
    SetFocus(field);
    // Drops what came before, so that the single step found below is the one from opening the
    // entry.
    takeNotifications();
    // Watches this thread only, and is removed as soon as the entry is there, so that other
    // windows do not overwrite the record.
    HHOOK hook = SetWindowsHookExA(WH_CBT, watchEntryCreation, nullptr, GetCurrentThreadId());
    // Posted and translated as a real key press is: the space character it
    // makes goes to the field, not into the entry's text.
    PostMessageA(field, WM_KEYDOWN, VK_SPACE, 0);
    pumpMessages();
    UnhookWindowsHookEx(hook);
    HWND entry = entryOf(field);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(isEntryOpen());
    EXPECT_EQ(steps(field), Steps{0}) << "the field lost the focus to the entry";

    char className[16] = "";
    GetClassNameA(entry, className, sizeof className);
    EXPECT_STRCASEEQ(className, "Edit");
    RECT placed;
    GetWindowRect(entry, &placed);
    // Converts both corners of the rectangle at once, from the screen to the field's client.
    MapWindowPoints(nullptr, field, reinterpret_cast<POINT*>(&placed), 2);
    // The entry fills the field less 2 pixels on each side, the same rectangle as the focus frame.
    EXPECT_EQ(placed.left, 2);
    EXPECT_EQ(placed.top, 2);
    EXPECT_EQ(placed.right, kWidth - 2);
    EXPECT_EQ(placed.bottom, kHeight - 2);
    // The edit class drops some style bits it is created with (the border
    // becomes an extended edge), so the creation is what tells.
    DWORD wanted = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_RIGHT | ES_AUTOHSCROLL;
    EXPECT_EQ(entryCreation().style & wanted, wanted);
    EXPECT_EQ(entryCreation().id, 4321);
    EXPECT_EQ(textOf(entry), "-12.5");
    DWORD start = 0, end = 0;
    SendMessageA(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // All five characters of "-12.5" are selected, so the first key typed replaces the old value.
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(GetFocus(), entry);
    // 96 dpi: the stock GUI font.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(entry, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
}

// Only Enter takes the typed text over into the field. The other endings close the entry, leave
// the field's text alone and post nothing.
TEST_F(EditFieldTest, EntryCommitsOnEnterAndDiscardsOtherwise)
{
    struct EntryCase {
        const char* name;
        const char* typed; // nullptr: left as it was
        int ending;        // VK_RETURN, VK_ESCAPE, 0: focus elsewhere, 1: closeEntry()
        bool commits;
    };
    const EntryCase cases[] = {
        {"Enter", "3.5", VK_RETURN, true},
        {"Enter on the unchanged text", nullptr, VK_RETURN, true},
        {"Escape", "3.5", VK_ESCAPE, false},
        {"focus elsewhere", "3.5", 0, false},
        {"closed by the editor", "3.5", 1, false},
    };
    for (const EntryCase& c : cases) {
        HWND field = createField();
        SetWindowTextA(field, "1.0");
        // Setting "1.0" raised the count to 1; this check brings it down again, so the last check
        // of the case shows what the entry added.
        SendMessageA(field, EFM_CHECKTEXT, 0, 0); // the counter back at 0
        SendMessageA(field, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
        HWND entry = entryOf(field);
        ASSERT_NE(entry, nullptr) << c.name;
        // Opening the entry took the focus from the field, which posted a step of 0; it does not
        // belong to the ending under test.
        takeNotifications();
        if (c.typed)
            SetWindowTextA(entry, c.typed);
        if (c.ending == 0)
            SetFocus(panel);
        else if (c.ending == 1)
            closeEntry();
        else
            PostMessageA(entry, WM_KEYDOWN, static_cast<WPARAM>(c.ending), 0);
        pumpMessages();
        // The entry window itself must be gone, not just hidden, and the shared state must say so
        // too.
        EXPECT_FALSE(IsWindow(entry)) << c.name;
        EXPECT_FALSE(isEntryOpen()) << c.name;

        std::vector<Notification> seen = takeNotifications();
        if (c.commits) {
            EXPECT_EQ(textOf(field), c.typed ? c.typed : "1.0") << c.name;
            // Two notifications in this order: a WM_COMMAND with 0x300, the code EN_CHANGE of the
            // standard edit control, then a step of 0. An unchanged text is reported in the same
            // way.
            ASSERT_EQ(seen.size(), 2u) << c.name;
            EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_COMMAND));
            EXPECT_EQ(seen[0].wParam, MAKEWPARAM(kControlId, 0x300));
            EXPECT_EQ(reinterpret_cast<HWND>(seen[0].lParam), field);
            EXPECT_EQ(seen[1].message, EFN_STEP);
            EXPECT_EQ(seen[1].wParam, MAKEWPARAM(kControlId, 0));
            EXPECT_EQ(reinterpret_cast<HWND>(seen[1].lParam), field);
        } else {
            EXPECT_EQ(textOf(field), "1.0") << c.name;
            EXPECT_TRUE(seen.empty()) << c.name;
        }
        // A changed text was counted; an unchanged one was not.
        SendMessageA(field, EFM_CHECKTEXT, 0, 0);
        // After typing "3.5" and Enter the count is 1, so the check above stays silent. After
        // Enter on the old text, or after a discard, it is 0 and the field asks once.
        bool counted = c.commits && c.typed;
        EXPECT_EQ(takeNotifications().size(), counted ? 0u : 1u) << c.name;
        SetFocus(panel);
        DestroyWindow(field);
        takeNotifications();
    }
}

TEST_F(EditFieldTest, OneEntryAtATime)
{
    HWND first = createField(0, 20, kControlId);
    // Starts at x 80, clear of the first field, which ends at 60, and has its own identifier.
    HWND second = createField(0, 80, kControlId + 1);
    openEntry(first);
    HWND firstEntry = entryOf(first);
    ASSERT_NE(firstEntry, nullptr);
    // Opening the second field's entry must destroy the first one, although the first field did
    // nothing itself.
    SendMessageA(second, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_FALSE(IsWindow(firstEntry));
    EXPECT_NE(entryOf(second), nullptr);
    EXPECT_TRUE(isEntryOpen());
    // The entry is a child of the field and is destroyed with it; isEntryOpen() must not go on
    // reporting a window that no longer exists.
    DestroyWindow(second);
    EXPECT_FALSE(isEntryOpen()) << "the entry goes with its field";
}

TEST_F(EditFieldTest, WheelDoesNothingWhileAnEntryIsOpen)
{
    HWND field = createField();
    HWND other = createField(0, 80, kControlId + 1);
    // The entry belongs to the other field, yet it stops the wheel for this one as well: the check
    // is for any open entry, not for the field's own.
    openEntry(other);
    takeNotifications();
    EXPECT_EQ(SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    EXPECT_EQ(steps(field), Steps{});
    closeEntry();
    // The same turn works again once the entry is closed, so the earlier one was ignored, not
    // stored: just one step arrives.
    EXPECT_EQ(SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    EXPECT_EQ(steps(field), Steps{1});
}

} // namespace
