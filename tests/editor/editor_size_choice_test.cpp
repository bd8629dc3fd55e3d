// Which size the editor opens at: the host's factor before the user's choice
// before the display's resolution, each rounded to the nearest size offered.
#include "editor/editor_size_choice.h"

#include <gtest/gtest.h>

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

} // namespace
