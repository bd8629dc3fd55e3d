// A text in the INI layout, read and changed in memory the way the system's
// private-profile functions read and change such a file, so that the preset
// library can be read in one pass and written in one pass while giving what
// key-by-key calls of those functions give.
//
// The model is the system's: the file is a list of sections, the first one
// nameless (the lines before any header), each a list of keys with or
// without a value. Lines end at any run of CR and LF. Blanks (tab to CR,
// ^Z and the space) around a line, a name or a value do not count; a line
// that is then empty is skipped. A zero byte ends a name or a value where it
// stands, once those blanks are gone: a blank just before it stays, as the
// system keeps it. A line that starts with "[" and holds a "]" is a header,
// naming the section by what lies between the "[" and the last "]"; any
// other line is a key, named by what comes before its first "=" and
// valued by what follows it, and a line without "=" is a key without a value.
// Comment lines (";" first) are keys too: they are kept, but no reader finds
// them by a name that does not begin with ";". A key with an empty name is
// dropped when the key before it in its section had an empty name as well.
//
// Lookups compare names with the letters A to Z folded, as the system does
// for every name this program uses (all of them plain ASCII), and find the
// first section of a name and the first key of a name in it only.
//
// Writing follows the system's write steps: a write changes the first key of
// that name in the first section of that name, or appends the key to that
// section, or appends a new section with it to the file. The system writes
// the whole file back after every step and reads that again before the next,
// which merges a section named by blanks only into the one before it and
// settles a few other odd shapes; this model does the same after the first
// step that changes anything, so that a sequence of steps ends as the system's
// sequence ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The blanks the reader drops around a line, a name or a value.
bool isProfileBlank(char c);

class ProfileDocument {
public:
    // Reads a file's text, in the 8-bit code page.
    explicit ProfileDocument(std::string_view text = {});

    // What the system's key reader puts into a buffer of size characters
    // (size - 1 and the terminator): the value of the key, or fallback when
    // the section, the key or its value is missing; in either case without
    // one pair of enclosing quotes and cut to fit.
    std::string read(std::string_view section, std::string_view key, std::string_view fallback,
                     std::size_t size) const;

    // Deletes the first section of that name; false when there was none.
    bool deleteSection(std::string_view section);
    // Sets a key's value, creating the key or the section as needed; false
    // when the key held that value already.
    bool write(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as the system writes it back: "[name]" headers, then
    // "key=value" (or "key" without a value) lines, each ended by CR LF.
    std::string text() const;

    // The names of the sections in file order, duplicates included (the
    // nameless first one left out), as the system lists them.
    std::vector<std::string> sectionNames() const;

    // Every section as the text holds it, for the checks that look past
    // what the reader finds (other copies of a name, "[]" headers): section
    // 0 holds the lines before the first header, a "[]" header gives an
    // empty name, and deleted sections are still counted.
    std::size_t sectionCount() const { return sections.size(); }
    const std::string& sectionName(std::size_t index) const { return sections[index].name; }
    bool sectionDeleted(std::size_t index) const { return sections[index].removed; }
    // The section holds a key of that name (A to Z folded) with a value.
    bool sectionHasValue(std::size_t index, std::string_view key) const;

private:
    struct Key {
        std::string name;
        std::string value;
        bool hasValue = false;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;
        bool removed = false;
    };
    // Every section of one folded name, in file order; those before `first`
    // were deleted.
    struct SameName {
        std::vector<std::size_t> sections;
        std::size_t first = 0;
    };

    void parse(std::string_view text);
    void index(std::size_t position);
    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    // After a step that changed the file: what writing it and reading it
    // back makes of it.
    void settle();

    std::vector<Section> sections; // [0]: the lines before the first header
    std::unordered_map<std::string, SameName> byName;
    // Writing and reading back would change nothing.
    bool settled = true;
};
