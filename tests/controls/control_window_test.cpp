// The protocol the nine classes share, on real windows: registration, the
// state record's lifecycle, the default answers and the painting pattern.
#include "controls/control_classes.h"

#include "tests/controls/allocation_probe.h"
#include "tests/controls/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives the module handle of the running program. Window classes belong to a module, so
// registering, looking up and creating all have to use this same handle.
HINSTANCE instance()
{
    return GetModuleHandleA(nullptr);
}

// What a class is expected to do right after createControl(): its answer to WM_GETDLGCODE, whether
// a focus message makes it paint, and whether its client then shows the skin. Tests that compare
// against the skin pass over the classes with paintsSkin false.
struct ClassCase {
    const char* name;
    LRESULT dialogCode;
    bool repaintsOnFocus;
    bool paintsSkin;
};

// registeredCount() looks up exactly these rows, so the 9 expected by the registration test is the
// length of this table. A class added here changes that number too.
const ClassCase classCases[] = {
    // Without strips a push button covers its client with a plain rectangle.
    {kPushButtonClass, DLGC_WANTARROWS | DLGC_UNDEFPUSHBUTTON, true, false},
    {kSliderClass, DLGC_WANTARROWS, true, true},
    {kEditClass, DLGC_WANTARROWS, true, true},
    {kStaticTextClass, 0, false, true},
    {kStaticImageClass, 0, false, true},
    {kStaticNoHitImageClass, 0, false, true},
    {kFreqDisplayClass, 0, true, true},
    {kRevTimeClass, 0, true, true},
    {kMeterClass, 0, false, false},
};

// Every private number of every class, with the class prefix it belongs to.
struct PrivateNumber {
    const char* prefix;
    UINT number;
};
// DefaultAnswers sends each of these to the classes of a different prefix and expects 0. A new
// private message is covered by that check once it has a row here.
const PrivateNumber privateNumbers[] = {
    {"PB", PBM_SETCHECK},       {"PB", PBM_GETCHECK},      {"PB", PBM_REDRAW},
    {"PB", PBM_SETDBLCLKCODE},  {"PB", PBM_SETICON},       {"PB", PBM_SETICONKEY},
    {"PB", PBN_RBUTTONDOWN},    {"PB", PBM_RELEASE},       {"PB", PBM_SETSTRIPS},
    {"PB", PBM_SETFOCUSINSET},  {"PB", PBM_SETTINT},       {"SL", SLM_GETPOS},
    {"SL", SLM_SETPOS},         {"SL", SLM_SETRANGE},      {"SL", SLN_CHANGED},
    {"SL", SLN_DBLCLK},         {"SL", SLM_SETACCEL},      {"SL", SLM_SETTICKSTEP},
    {"SL", SLM_SETPAGE},        {"SL", SLM_SETTICKOFFSET}, {"SL", SLM_SETBITMAP},
    {"SL", SLM_SETTHUMB},       {"SL", SLN_ENDCHANGE},     {"SL", SLM_SETGROOVE},
    {"SL", SLM_SETTHUMBLENGTH}, {"EF", EFN_STEP},          {"EF", EFM_SETACCEL},
    {"EF", EFM_SETFLAGS},       {"EF", EFM_CHECKTEXT},     {"EF", EFN_TEXTREQUEST},
    {"EF", EFM_SETSTRIP},       {"FD", FDN_CHANGED},       {"FD", FDM_SETLIMIT},
    {"FD", FDM_SETLOWCUT},      {"FD", FDM_SETHIGHCUT},    {"FD", FDN_DBLCLK},
    {"FD", FDM_SETSHADE},       {"RT", RTN_CHANGED},       {"RT", RTM_SETITEM},
    {"RT", RTN_DBLCLK},         {"RT", RTM_SETSHADE},      {"MT", MTM_SETRANGE},
    {"MT", MTM_SETLEVEL},       {"MT", MTM_GETHOLD},       {"MT", MTM_RESETMAX},
    {"MT", MTM_GETMAX},         {"MT", MTM_SETSTRIPS},     {"MT", MTM_SETFALL},
    {"SI", SIM_SETBITMAP},      {"SI", SIN_CLICKED},
};

// Maps a class to the prefix its messages carry in privateNumbers. The two image classes share
// "SI". The static text class gets "", which matches no row, so it is sent the whole table.
const char* prefixOf(const char* className)
{
    // As a std::string the name is compared by its characters; two plain pointers would be
    // compared by address.
    std::string name = className;
    if (name == kPushButtonClass)
        return "PB";
    if (name == kSliderClass)
        return "SL";
    if (name == kEditClass)
        return "EF";
    if (name == kFreqDisplayClass)
        return "FD";
    if (name == kRevTimeClass)
        return "RT";
    if (name == kMeterClass)
        return "MT";
    if (name == kStaticImageClass || name == kStaticNoHitImageClass)
        return "SI";
    return "";
}

// GetClassInfoA returns 0 for a class this module has not registered. The record it fills in is
// not looked at here.
bool isRegistered(const char* name)
{
    WNDCLASSA record;
    return GetClassInfoA(instance(), name, &record) != 0;
}

// Counts the registered classes of the table; a partial registration shows as a number between 0
// and 9.
int registeredCount()
{
    int count = 0;
    for (const ClassCase& c : classCases)
        count += isRegistered(c.name);
    return count;
}

// Registration is counted: the classes appear with the first open and go with the last close. In
// the first order the counts run 9, 9, 9, 0, because the close in the third step still leaves one
// open.
TEST(ControlRegistration, LastOfTwoEditorsRemovesAllNine)
{
    // Each step: editor 0 or 1 opens (+) or closes (-); then how many classes
    // must be registered.
    struct Step {
        int editor;
        bool opens;
        int expected;
    };
    // Each order ends with nothing registered, which is where the next one starts. In the last
    // order a close comes first; if it were counted as -1, the open after it would not bring the
    // classes in.
    const std::vector<std::vector<Step>> orders = {
        {{0, true, 9}, {1, true, 9}, {0, false, 9}, {1, false, 0}},
        {{0, true, 9}, {1, true, 9}, {1, false, 9}, {0, false, 0}},
        {{0, true, 9}, {0, false, 0}, {1, true, 9}, {1, false, 0}},
        // A close without an open changes nothing for later editors.
        {{1, false, 0}, {0, true, 9}, {0, false, 0}},
    };
    // Registration is state of the whole process, so a test that left classes behind is noticed
    // here, before it can confuse the counts below.
    ASSERT_EQ(registeredCount(), 0);
    for (std::size_t order = 0; order < orders.size(); ++order) {
        for (std::size_t step = 0; step < orders[order].size(); ++step) {
            const Step& s = orders[order][step];
            if (s.opens)
                EXPECT_TRUE(registerControlClasses(instance()));
            else
                unregisterControlClasses(instance());
            // Fatal on purpose: the steps build on each other, so after one wrong count the later
            // ones would tell nothing.
            ASSERT_EQ(registeredCount(), s.expected) << "order " << order << ", step " << step;
        }
    }
}

TEST(ControlRegistration, ClassRecordsAreAlike)
{
    ASSERT_TRUE(registerControlClasses(instance()));
    for (const ClassCase& c : classCases) {
        WNDCLASSA record;
        ASSERT_TRUE(GetClassInfoA(instance(), c.name, &record)) << c.name;
        // These are the bits CS_DBLCLKS (0x08) and CS_PARENTDC (0x80). Windows sends double-click
        // messages only to classes with the first of them.
        EXPECT_EQ(record.style, 0x88u) << c.name;
        EXPECT_EQ(record.cbClsExtra, 0) << c.name;
        // Room for one pointer in each window, at offset 0; the state record test reads the
        // record's address from there.
        EXPECT_EQ(record.cbWndExtra, static_cast<int>(sizeof(LONG_PTR))) << c.name;
        // The system's own cursors are shared, so loading the arrow again gives the same handle
        // and the handles can be compared.
        EXPECT_EQ(record.hCursor, LoadCursorA(nullptr, IDC_ARROW)) << c.name;
        // The Windows way to name a system colour as a class background: the colour's index plus
        // one, in place of a real brush.
        EXPECT_EQ(record.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)) << c.name;
        EXPECT_EQ(record.hIcon, nullptr) << c.name;
        EXPECT_EQ(record.lpszMenuName, nullptr) << c.name;
    }
    // Balances the registration above; without it LastOfTwoEditorsRemovesAllNine could not start
    // from zero.
    unregisterControlClasses(instance());
}

// Red and green alone tell the position, as long as 2 * x and 3 * y fit a byte. The 120 x 80 skin
// reaches 238 and 237. At the control's corner (30, 20) the colour is RGB(60, 60, 88), since 600 &
// 0xFF is 88. A skin wider than 128 would repeat its reds.
COLORREF skinColour(int x, int y)
{
    return RGB(2 * x, 3 * y, (x * y) & 0xFF);
}

// A panel window as the editor makes it, with the classes registered and a
// skin whose every pixel tells its position.
class ControlWindowTest : public ::testing::Test {
protected:
    // The control covers x 30 to 69 and y 20 to 40 of the 120 x 80 panel. Its offset is not zero,
    // and differs in x and y, so a control that takes the skin from the wrong place shows wrong
    // colours.
    static constexpr int kLeft = 30, kTop = 20, kWidth = 40, kHeight = 21;

    // Registers the classes, then makes the panel and the skin. If an assertion fails here,
    // googletest skips the test body but still runs TearDown, which is why the two handles start
    // as null.
    void SetUp() override
    {
        ASSERT_TRUE(registerControlClasses(instance()));
        WNDCLASSA panelClass = {};
        panelClass.lpfnWndProc = DefWindowProcA;
        panelClass.hInstance = instance();
        panelClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        panelClass.lpszClassName = "ztTestPanel";
        RegisterClassA(&panelClass);
        // A popup without caption or border, so its client is the whole 120 x 80 and a point in
        // the panel is the same point in the skin.
        panel = CreateWindowExA(0, "ztTestPanel", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr,
                                nullptr, instance(), nullptr);
        ASSERT_NE(panel, nullptr);
        UpdateWindow(panel);
        // The fixture owns the bitmap. Controls get its handle at creation, so it has to outlive
        // them.
        skin = makeScreenBitmap(120, 80, skinColour);
    }

    // The order matters: destroying the panel destroys the controls on it, and only then can the
    // skin they draw from go. Windows also refuses to unregister a class that still has windows.
    void TearDown() override
    {
        DestroyWindow(panel);
        DeleteObject(skin);
        UnregisterClassA("ztTestPanel", instance());
        unregisterControlClasses(instance());
    }

    // Makes a control at the fixed place on the panel, with the skin as its creation parameter.
    // Returns null when the control refuses its creation, which NoStateRecordRefusesCreation
    // relies on.
    HWND createControl(const char* className)
    {
        HWND control =
            CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, kLeft, kTop, kWidth, kHeight,
                            panel, reinterpret_cast<HMENU>(10000), instance(), skin);
        // Without its groove and thumb a slider shows only the skin.
        if (control && std::string(className) == kSliderClass)
            SendMessageA(control, SLM_SETGROOVE, 0, 0);
        return control;
    }

    // Copies the pixels the window shows at this moment. It does not make the window paint, so a
    // test can tell what was painted before the call.
    static void readWindow(HWND window, Canvas& canvas)
    {
        HDC dc = GetDC(window);
        BitBlt(canvas.dc(), 0, 0, canvas.width, canvas.height, dc, 0, 0, SRCCOPY);
        ReleaseDC(window, dc);
    }

    // Marks the whole client with a colour the control would not draw, so that any later painting
    // by the control is visible.
    static void paintRed(HWND window)
    {
        HDC dc = GetDC(window);
        RECT all = {0, 0, kWidth, kHeight};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        // FillRect does not leave the brush selected in the device context, so it can be deleted
        // at once.
        DeleteObject(red);
        ReleaseDC(window, dc);
        // Clears any pending paint request. Otherwise an old one could cover the red later and
        // look like a reaction to the message under test.
        ValidateRect(window, nullptr);
    }

    // Whether the canvas holds the skin under the control, pixel for pixel;
    // for the two graphic displays, which always draw their graph inside the
    // client inset by 3, on that rim.
    static bool showsSkin(const Canvas& canvas, const char* className)
    {
        std::string name = className;
        // For the 40 x 21 control an inset of 3 leaves out x 3 to 36 and y 3 to 17. With an inset
        // of 0 no pixel counts as inside, and the whole client is compared.
        int inset = name == kFreqDisplayClass || name == kRevTimeClass ? 3 : 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                bool inside = inset > 0 && x >= inset && x < canvas.width - inset && y >= inset &&
                              y < canvas.height - inset;
                // Canvas positions are relative to the control and skin positions to the panel, so
                // the control's corner is added: canvas (0, 0) is skin (30, 20).
                if (!inside && canvas.at(x, y) != skinColour(kLeft + x, kTop + y))
                    return false;
            }
        return true;
    }

    // Goes by the size of the first canvas; the second must be at least as large.
    static bool samePixels(const Canvas& a, const Canvas& b)
    {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (a.at(x, y) != b.at(x, y))
                    return false;
        return true;
    }

    // Paints red over the control, lets it repaint, and reads what it drew.
    static void repaintAndRead(HWND control, Canvas& onScreen)
    {
        // The red comes first so that pixels the repaint leaves out stay red and make a later
        // comparison fail.
        paintRed(control);
        InvalidateRect(control, nullptr, FALSE);
        // UpdateWindow sends the paint message directly, so the painting is finished when the
        // pixels are read.
        UpdateWindow(control);
        readWindow(control, onScreen);
    }

    // True only while nothing was painted since paintRed(); a single changed pixel makes it false.
    static bool allRed(const Canvas& canvas)
    {
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.at(x, y) != RGB(255, 0, 0))
                    return false;
        return true;
    }

    HWND panel = nullptr;
    HBITMAP skin = nullptr;
};

// The control allocates its record while it is created, keeps the address in its extra window
// bytes and frees it while it is destroyed.
TEST_F(ControlWindowTest, StateRecordLivesFromCreationToDestruction)
{
    for (const ClassCase& c : classCases) {
        HWND control = createControl(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        // Read while the window exists, because the extra bytes go with it. After the destruction
        // the address is only compared, not followed.
        void* record = reinterpret_cast<void*>(GetWindowLongPtrA(control, 0));
        EXPECT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record, allocationProbe::lastNothrowAllocation()) << c.name;
        DestroyWindow(control);
        EXPECT_TRUE(allocationProbe::wasFreed(record)) << c.name;
    }
}

// When the record cannot be allocated, CreateWindowExA has to return null instead of giving a
// window without state.
TEST_F(ControlWindowTest, NoStateRecordRefusesCreation)
{
    for (const ClassCase& c : classCases) {
        allocationProbe::failNextNothrowAllocation();
        EXPECT_EQ(createControl(c.name), nullptr) << c.name;
        // The probe fails one allocation, so this creation must succeed; a refused one leaves
        // nothing behind that blocks the next.
        HWND control = createControl(c.name);
        EXPECT_NE(control, nullptr) << c.name << ": the next creation works";
        DestroyWindow(control);
    }
}

TEST_F(ControlWindowTest, DefaultAnswers)
{
    for (const ClassCase& c : classCases) {
        HWND control = createControl(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        // A single pixel is enough: the erase message only needs a valid device context.
        Canvas scratch(1, 1);
        // The answer 1 tells Windows that the background is dealt with, so it does not treat the
        // client as still to be erased.
        EXPECT_EQ(SendMessageA(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(scratch.dc()), 0),
                  1)
            << c.name;
        EXPECT_EQ(SendMessageA(control, WM_GETDLGCODE, 0, 0), c.dialogCode) << c.name;
        for (const PrivateNumber& p : privateNumbers) {
            // A class gives its own messages their own answers, so those are left out.
            if (std::string(p.prefix) == prefixOf(c.name))
                continue;
            // This matters beyond tidiness: SettersOfTheHeldValueChangeNothing sends slider and
            // button messages to every class it tests and counts on the others to ignore them.
            EXPECT_EQ(SendMessageA(control, p.number, 1, 0), 0)
                << c.name << " answers another class's " << p.number;
        }
        EXPECT_EQ(SendMessageA(control, WM_USER + 77, 1, 2), 0) << c.name;
        DestroyWindow(control);
    }
}

// A control has two ways to draw, on screen for a paint message and into a given device context
// when printed; both must give the same skin.
TEST_F(ControlWindowTest, PaintsTheSkinBehindIt)
{
    for (const ClassCase& c : classCases) {
        if (!c.paintsSkin)
            continue;
        HWND control = createControl(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        Canvas onScreen(kWidth, kHeight);
        paintRed(control);
        // TRUE asks for an erase as well, so the erase message takes part in this painting and
        // must not leave a background colour behind.
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        readWindow(control, onScreen);
        EXPECT_TRUE(showsSkin(onScreen, c.name)) << c.name << " after a paint message";

        Canvas printed(kWidth, kHeight);
        // Starts red, so a pixel the printing leaves out cannot pass for the skin.
        printed.fill(RGB(255, 0, 0));
        ASSERT_TRUE(PrintWindow(control, printed.dc(), 0)) << c.name;
        EXPECT_TRUE(showsSkin(printed, c.name)) << c.name << " printed";
        DestroyWindow(control);
    }
}

TEST_F(ControlWindowTest, FocusChangesRepaintControlsWithAFocusLook)
{
    for (const ClassCase& c : classCases) {
        HWND control = createControl(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        UpdateWindow(control);
        // The messages are sent by hand, without moving the real focus, so that each one's effect
        // is seen on its own.
        for (UINT message : {WM_SETFOCUS, WM_KILLFOCUS}) {
            paintRed(control);
            SendMessageA(control, message, 0, 0);
            Canvas onScreen(kWidth, kHeight);
            // Read without UpdateWindow in between: a control with a focus look has to paint
            // before the message returns, not merely ask for a repaint.
            readWindow(control, onScreen);
            // Three outcomes: without a focus look the red stays, with a skin the exact picture is
            // known, and for the remaining class it is enough that something was painted.
            if (!c.repaintsOnFocus)
                EXPECT_TRUE(allRed(onScreen)) << c.name << " message " << message;
            else if (c.paintsSkin)
                EXPECT_TRUE(showsSkin(onScreen, c.name)) << c.name << " message " << message;
            else
                EXPECT_FALSE(allRed(onScreen)) << c.name << " message " << message;
        }
        DestroyWindow(control);
    }
}

// Paintings share their off-screen bitmaps; a control without a skin shows
// its client black where it draws nothing, never what another painted there.
TEST_F(ControlWindowTest, WithoutASkinNothingOfAnEarlierPaintingShows)
{
    for (const ClassCase& c : classCases) {
        if (!c.paintsSkin)
            continue;
        // Painted first, so that the shared off-screen bitmaps hold skin colours when the second
        // control draws.
        HWND withSkin = createControl(c.name);
        UpdateWindow(withSkin);
        // Placed 30 lower, at y 50 to 70, so it does not overlap the first control, and given no
        // skin as its creation parameter.
        HWND without = CreateWindowExA(0, c.name, "", WS_CHILD | WS_VISIBLE, kLeft, kTop + 30,
                                       kWidth, kHeight, panel, nullptr, instance(), nullptr);
        ASSERT_NE(without, nullptr) << c.name;
        Canvas printed(kWidth, kHeight);
        printed.fill(RGB(255, 0, 0));
        SendMessageA(without, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.dc()), 0);
        // Each wrong result has its own colour: red means nothing reached the canvas, and RGB(60,
        // 60, 88) would be the corner of the skin the first control left.
        EXPECT_EQ(printed.at(0, 0), RGB(0, 0, 0)) << c.name;
        EXPECT_EQ(printed.at(kWidth - 1, kHeight - 1), RGB(0, 0, 0)) << c.name;
        DestroyWindow(without);
        DestroyWindow(withSkin);
    }
}

// A control that nothing has changed repaints from the painting it kept; that
// must be exactly what painting anew draws, whatever state it is in. A
// message of any kind (here one that means nothing) makes it paint anew.
TEST_F(ControlWindowTest, RepaintingUnchangedDrawsWhatPaintingAnewDraws)
{
    // Each state is a name for the failure message and a step that brings a new control into it.
    const std::vector<std::pair<const char*, std::function<void(HWND)>>> states = {
        {"as created", [](HWND) {}},
        {"with a text", [](HWND c) { SetWindowTextA(c, "12.5"); }},
        {"focused", [](HWND c) { SetFocus(c); }},
        {"disabled", [](HWND c) { EnableWindow(c, FALSE); }},
    };
    for (const ClassCase& c : classCases) {
        for (const auto& [stateName, enter] : states) {
            HWND control = createControl(c.name);
            ASSERT_NE(control, nullptr) << c.name;
            enter(control);
            // Paints once, so that there is a painting to keep before the comparison starts.
            UpdateWindow(control);
            Canvas kept(kWidth, kHeight), anew(kWidth, kHeight);
            // Nothing has changed since the last painting, so this repaint may come from the kept
            // one.
            repaintAndRead(control, kept);
            // Makes the control let its kept painting go; the next repaint draws from scratch and
            // is the reference.
            SendMessageA(control, WM_NULL, 0, 0);
            repaintAndRead(control, anew);
            EXPECT_TRUE(samePixels(kept, anew)) << c.name << " " << stateName << " on screen";

            Canvas printedKept(kWidth, kHeight), printedAnew(kWidth, kHeight);
            ASSERT_TRUE(PrintWindow(control, printedKept.dc(), 0));
            SendMessageA(control, WM_NULL, 0, 0);
            ASSERT_TRUE(PrintWindow(control, printedAnew.dc(), 0));
            EXPECT_TRUE(samePixels(printedKept, printedAnew))
                << c.name << " " << stateName << " printed";
            // Also ties the two paths together: what is printed must equal what is on screen.
            EXPECT_TRUE(samePixels(printedAnew, anew)) << c.name << " " << stateName;
            DestroyWindow(control);
            // The focused state leaves the focus with a window that is now gone; the panel takes
            // it, so that the next control starts without it.
            SetFocus(panel);
        }
    }
}

// The editor writes every value into its controls at every refresh. A
// setter given the value the control already holds neither paints nor lets
// the kept painting go: with the skin recoloured behind the control's back,
// the old colour stays through the setter and a repaint, and only a changed
// value brings the new skin in.
TEST_F(ControlWindowTest, SettersOfTheHeldValueChangeNothing)
{
    // A fully transparent face, so that the button shows the skin.
    static const std::vector<unsigned char> clearStrip(kWidth * kHeight * 4, 255);
    struct SetterCase {
        const char* name;
        const char* className;
        UINT message;
        WPARAM wParam;
        // held is set before the first painting, same afterwards without any visible effect, and
        // changed last, which must bring a new painting.
        LPARAM held, same, changed; // same: a value that means the held one
        bool valueFirst;            // the value in the first parameter, the second 0
    };
    const char* heldText = "12.5";
    const char* otherText = "12.6";
    // In the row beyond the range the slider holds 100 of 0 to 100; 500 is limited to 100 again
    // and so means no change, while 99 is one.
    const SetterCase cases[] = {
        {"slider position", kSliderClass, SLM_SETPOS, 0, 40, 40, 41, true},
        {"slider position beyond the range", kSliderClass, SLM_SETPOS, 0, 100, 500, 99, true},
        {"low cut", kFreqDisplayClass, FDM_SETLOWCUT, 0, 100, 100, 101, true},
        {"high cut", kFreqDisplayClass, FDM_SETHIGHCUT, 0, 5000, 5000, 6000, true},
        {"bass multiplier", kRevTimeClass, RTM_SETITEM, kRevTimeMultiplier, 20, 20, 10, false},
        {"crossover", kRevTimeClass, RTM_SETITEM, kRevTimeCrossover, 800, 800, 500, false},
        {"decay", kRevTimeClass, RTM_SETITEM, kRevTimeDecay, 2000, 2000, 1500, false},
        {"damping", kRevTimeClass, RTM_SETITEM, kRevTimeDamping, 5000, 5000, 4000, false},
        {"edit text", kEditClass, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(heldText),
         reinterpret_cast<LPARAM>(heldText), reinterpret_cast<LPARAM>(otherText), false},
        {"caption", kPushButtonClass, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(heldText),
         reinterpret_cast<LPARAM>(heldText), reinterpret_cast<LPARAM>(otherText), false},
        {"latched state", kPushButtonClass, PBM_SETCHECK, 0, 1, 1, 0, true},
    };
    // Must differ from the skin's RGB(60, 60, 88) at the control's corner, the pixel that is
    // compared below.
    const COLORREF recoloured = RGB(0, 200, 90);
    // Puts the value into the parameter the message expects it in and the fixed wParam of the row
    // into the other one.
    auto set = [](HWND control, const SetterCase& c, LPARAM value) {
        if (c.valueFirst)
            SendMessageA(control, c.message, static_cast<WPARAM>(value), c.wParam);
        else
            SendMessageA(control, c.message, c.wParam, value);
    };
    for (const SetterCase& c : cases) {
        HWND control = createControl(c.className);
        ASSERT_NE(control, nullptr) << c.name;
        // The next messages go to every class in the table: the range serves the slider rows, the
        // strip and the latched state the button rows, and the text the edit field and the button.
        SendMessageA(control, SLM_SETRANGE, 0, 100); // other classes pass it on
        SendMessageA(control, PBM_SETSTRIPS, reinterpret_cast<WPARAM>(clearStrip.data()), 0);
        SendMessageA(control, PBM_SETCHECK, 1, 0);
        SetWindowTextA(control, heldText);
        set(control, c, c.held);
        InvalidateRect(control, nullptr, FALSE);
        UpdateWindow(control);
        Canvas before(kWidth, kHeight);
        readWindow(control, before);
        // The corner shows only the skin in all these controls, so its colour tells which skin the
        // last painting used.
        COLORREF original = before.at(0, 0);

        // A new bitmap with the original pattern, made now to take the skin's place when this
        // round is over.
        HBITMAP oldSkin = makeScreenBitmap(120, 80, skinColour);
        {
            Canvas recolour(120, 80);
            recolour.fill(recoloured);
            // Draws into the existing bitmap, so its handle stays the same and the control gets no
            // message about the change.
            HDC source = CreateCompatibleDC(nullptr);
            HGDIOBJ previous = SelectObject(source, skin);
            BitBlt(source, 0, 0, 120, 80, recolour.dc(), 0, 0, SRCCOPY);
            // A bitmap can be selected into one device context at a time. It has to be released
            // here, or the control could not select it for its next painting.
            SelectObject(source, previous);
            DeleteDC(source);
        }
        set(control, c, c.same);
        Canvas after(kWidth, kHeight);
        // Read before any repaint is asked for: the new colour here would mean that the setter
        // itself painted.
        readWindow(control, after);
        EXPECT_EQ(after.at(0, 0), original) << c.name << ": painted";
        // Now a repaint is forced. The old colour can come only from the kept painting, because
        // the skin no longer has it.
        InvalidateRect(control, nullptr, FALSE);
        UpdateWindow(control);
        readWindow(control, after);
        EXPECT_EQ(after.at(0, 0), original) << c.name << ": the kept painting went";

        set(control, c, c.changed);
        InvalidateRect(control, nullptr, FALSE);
        UpdateWindow(control);
        readWindow(control, after);
        // Proves that the check can fail: once the control paints anew, the recoloured skin does
        // show.
        EXPECT_EQ(after.at(0, 0), recoloured) << c.name << ": a change keeps the old look";

        // The control goes before the bitmap it draws from; the new skin then serves the next row,
        // and TearDown deletes the last one.
        DestroyWindow(control);
        DeleteObject(skin);
        skin = oldSkin;
    }
}

// The position the parent gives is limited to the range, as the user's
// changes are; a narrower range limits the position it holds.
TEST_F(ControlWindowTest, SliderPositionsStayInTheRange)
{
    HWND slider = createControl(kSliderClass);
    // The lower end goes in the first parameter, which is unsigned, so a negative one is cast and
    // the control has to read it back as a signed number.
    SendMessageA(slider, SLM_SETRANGE, static_cast<WPARAM>(-361), 60);
    struct Case {
        int given, held;
    };
    // One value above the range, one below and one inside; the last leaves the slider at -12 for
    // the check after the loop.
    for (Case c : {Case{500, 60}, Case{-1000, -361}, Case{-12, -12}}) {
        SendMessageA(slider, SLM_SETPOS, static_cast<WPARAM>(c.given), 1);
        EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), c.held) << c.given;
    }
    // The slider holds -12, which lies below the new range of 0 to 10, so it moves to the nearer
    // end, 0.
    SendMessageA(slider, SLM_SETRANGE, 0, 10);
    EXPECT_EQ(SendMessageA(slider, SLM_GETPOS, 0, 0), 0);
    DestroyWindow(slider);
}

} // namespace
