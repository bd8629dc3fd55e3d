// Which size the editor opens at: the host's factor before the user's choice
// before the display's resolution, each rounded to the nearest size offered;
// and the layout at every size.
#include "editor/editor_size_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EditorSizeChoice, HostBeforeUserBeforeDisplay)
{
    struct Case {
        const char* name;
        EditorSizeSources sources;
        int size;
    };
    const Case cases[] = {
        {"nothing known", {0.0f, 0, 96}, 100},
        {"display at 144 dpi", {0.0f, 0, 144}, 150},
        {"display at 192 dpi", {0.0f, 0, 192}, 200},
        {"user before display", {0.0f, 125, 192}, 125},
        {"host before user", {2.0f, 125, 96}, 200},
        {"host's factor rounded", {1.3f, 0, 96}, 125},
        {"host's factor below the smallest size", {0.75f, 150, 96}, 100},
        {"host's factor above the largest size", {3.0f, 0, 96}, 200},
        {"a factor of no size counts as none", {-1.0f, 175, 96}, 175},
        {"a choice of no size follows the display", {0.0f, 130, 120}, 125},
        {"a resolution of none is 96 dpi", {0.0f, 0, 0}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseEditorSize(c.sources), c.size) << c.name;
}

TEST(EditorSizeChoice, ResolutionsRoundToTheNearestSize)
{
    struct Case {
        int dpi, size;
    };
    for (Case c : {Case{96, 100}, Case{107, 100}, Case{108, 125}, Case{120, 125}, Case{168, 175},
                   Case{180, 200}, Case{288, 200}})
        EXPECT_EQ(editorSizeOfDpi(c.dpi), c.size) << c.dpi;
}

// Rounding places and sizes could open a gap of a pixel between two
// controls that meet, or make two that are apart overlap: at every size the
// controls that meet at 100 % still meet, those apart stay apart, and all
// stay inside the panel.
TEST(EditorSizeChoice, TheScaledLayoutKeepsNeighboursAsTheyAre)
{
    auto right = [](const ControlRect& r) { return r.x + r.width; };
    auto bottom = [](const ControlRect& r) { return r.y + r.height; };
    auto overlap = [&](const ControlRect& a, const ControlRect& b) {
        return a.x < right(b) && b.x < right(a) && a.y < bottom(b) && b.y < bottom(a);
    };
    auto touch = [&](const ControlRect& a, const ControlRect& b) {
        bool sideBySide = a.y < bottom(b) && b.y < bottom(a);
        bool stacked = a.x < right(b) && b.x < right(a);
        return (sideBySide && (right(a) == b.x || right(b) == a.x)) ||
               (stacked && (bottom(a) == b.y || bottom(b) == a.y));
    };
    for (int percent : ControlScales::kOffered) {
        for (int i = 0; i < kControlCount; ++i) {
            for (int j = i + 1; j < kControlCount; ++j) {
                const ControlRect& a = kControlRecords[i].rect;
                const ControlRect& b = kControlRecords[j].rect;
                ControlRect sa = scaledRect(a, percent), sb = scaledRect(b, percent);
                std::string pair = std::to_string(kControlRecords[i].id) + " and " +
                                   std::to_string(kControlRecords[j].id) + " at " +
                                   std::to_string(percent) + " %";
                EXPECT_EQ(overlap(sa, sb), overlap(a, b)) << pair;
                EXPECT_EQ(touch(sa, sb), touch(a, b)) << pair;
            }
        }
        ControlRect panel = scaledRect({0, 0, 428, 453}, percent);
        for (int i = 0; i < kControlCount; ++i) {
            ControlRect r = scaledRect(kControlRecords[i].rect, percent);
            EXPECT_LE(right(r), panel.width) << kControlRecords[i].id << " at " << percent;
            EXPECT_LE(bottom(r), panel.height) << kControlRecords[i].id << " at " << percent;
        }
    }
}

} // namespace
