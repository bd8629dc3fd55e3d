// Library files that a reading takes only in part, in the shapes a hand edit
// or a damaged disk leaves, each with the change the user makes before the
// save: the saved file must read as the list that was saved, and what the
// reading did not take is counted, so that the file is copied whole first.
#pragma once

#include <string>
#include <vector>

struct LibraryShape {
    const char* what;
    std::string presetSections;          // what follows the "Plug-in" section
    bool deleteEvery;                    // every preset deleted; otherwise one added as "New"
    std::vector<std::string> savedNames; // the saved list, in list order
    int sectionsNotRead;
};

inline std::string shapeSection(const char* header, const char* keys)
{
    return std::string("[") + header + "]\r\n" + keys;
}

inline std::vector<LibraryShape> librariesReadInPart()
{
    const char* whole = "Version=3\r\nName=A\r\nBank=\r\nData=1\r\n";
    return {
        {"Preset1 twice, every preset deleted",
         shapeSection("Preset1", whole) +
             shapeSection("Preset1", "Version=3\r\nName=Hidden\r\nBank=\r\nData=2\r\n"),
         true,
         {},
         1},
        {"Preset1 and Preset3, one added",
         shapeSection("Preset1", whole) +
             shapeSection("Preset3", "Version=3\r\nName=Behind the gap\r\nBank=\r\nData=3\r\n"),
         false,
         {"A", "New"},
         1},
        {"a \"[]\" header completing a section behind a gap, one added",
         shapeSection("Preset1", whole) +
             shapeSection("Preset3", "Version=3\r\nBank=\r\nData=3\r\n") +
             shapeSection("", "Name=Stray\r\n"),
         false,
         {"A", "New"},
         1},
        {"a \"[]\" header after a section that was read",
         shapeSection("Preset1", whole) +
             shapeSection("Preset2", "Version=3\r\nName=B\r\nBank=\r\nData=2\r\n") +
             shapeSection("", "Name=Stray\r\nData=4\r\n"),
         false,
         {"A", "B", "New"},
         1},
    };
}
