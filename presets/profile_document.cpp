/*
 * Turns INI text into an ordered list of sections and keys, answers lookups on it, changes it and
 * prints it again. parse fills sections and the byName index together, since the index holds
 * positions in sections. read and write find a section through that index, then scan its keys in
 * order. write and deleteSection change the list first and call settle last; while settled is
 * false that prints and parses everything again, so pointers and positions taken before such a
 * step may not hold after it.
 */
#include "presets/profile_document.h"

#include <algorithm>

bool isProfileBlank(char c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' ';
}

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isProfileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isProfileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && isProfileBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// Names and values are texts ended by a zero byte to the system: whatever
// follows one in a line is lost.
std::string_view upToZero(std::string_view text)
{
    std::size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string folded(std::string_view name)
{
    std::string result(name);
    for (char& c : result)
        c = foldAscii(c);
    return result;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// Text that writing and reading back keeps as it is.
bool keepsItsShape(std::string_view text)
{
    // The explicit length 3 keeps the zero byte in the search set; without it the literal would
    // end before that byte. A value such as "5 " fails the first test, since it reads back as "5".
    return trimmed(text).size() == text.size() &&
           text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The value as the reader hands it over: one pair of enclosing quotes
// removed and the text cut to size - 1 characters. Where the quoted text
// fills the buffer exactly, the reader drops the last character it kept as
// if it were the closing quote; so does this.
std::string copyEntry(std::string_view value, std::size_t size)
{
    bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                  value.back() == value.front();
    if (quoted)
        value.remove_prefix(1);
    std::string result(value.substr(0, std::min(size - 1, value.size())));
    // value.size() now counts the closing quote but not the opening one. For abc in quotes it is
    // 4: size 5 copies the quote and drops it, size 4 copies abc and drops the c, size 3 copies ab
    // and drops nothing. An empty quoted pair with size 1 has copied nothing to drop.
    if (quoted && size >= value.size() && !result.empty())
        result.pop_back();
    return result;
}

} // namespace

ProfileDocument::ProfileDocument(std::string_view text)
{
    parse(text);
}

void ProfileDocument::parse(std::string_view text)
{
    sections.clear();
    byName.clear();
    sections.push_back({});
    // A blank before a zero byte survives this parse but not the next: a name stored as "ab " is
    // written without the zero and reads back as "ab".
    settled = text.find('\0') == std::string_view::npos;
    bool hasPrevious = false; // a key before this one in the section
    bool previousUnnamed = false;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t start = position;
        while (position < text.size() && text[position] != '\n' && text[position] != '\r')
            ++position;
        std::string_view line = trimmed(text.substr(start, position - start));
        while (position < text.size() && (text[position] == '\n' || text[position] == '\r'))
            ++position;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                Section section;
                section.name = upToZero(trimmed(line.substr(1, close - 1)));
                // Written back without a header, its keys join the section
                // before it.
                if (section.name.empty())
                    settled = false;
                sections.push_back(std::move(section));
                index(sections.size() - 1);
                hasPrevious = false;
                continue;
            }
        }
        std::size_t equals = line.find('=');
        std::string_view name = line;
        std::string_view value;
        if (equals != std::string_view::npos) {
            name = trimmed(line.substr(0, equals));
            value = withoutLeadingBlanks(line.substr(equals + 1));
        }
        // name is not yet cut at a zero byte here, while previousUnnamed comes from the cut name,
        // so a name that begins with a zero byte is kept but counts as unnamed for the next line.
        // A dropped line leaves both flags alone: "=1", "=2", "=3" keep only the first.
        if (name.empty() && hasPrevious && previousUnnamed)
            continue;
        Key key;
        key.name = upToZero(name);
        key.hasValue = equals != std::string_view::npos;
        if (key.hasValue)
            key.value = upToZero(value);
        hasPrevious = true;
        previousUnnamed = key.name.empty();
        sections.back().keys.push_back(std::move(key));
    }
}

void ProfileDocument::index(std::size_t position)
{
    const std::string& name = sections[position].name;
    // Positions are stored, not pointers, because sections may reallocate as it grows. Callers
    // index a section just after appending it, which keeps each list in file order. Nameless
    // sections stay out, so no lookup finds them.
    if (!name.empty())
        byName[folded(name)].sections.push_back(position);
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view name) const
{
    auto found = byName.find(folded(trimmed(name)));
    if (found == byName.end())
        return nullptr;
    const SameName& same = found->second;
    // A name whose sections were all deleted keeps its entry, with first equal to the list's size.
    // If write then appends a section at 5 to a list {2} with first 1, the list becomes {2, 5} and
    // the new section is found.
    return same.first < same.sections.size() ? &sections[same.sections[same.first]] : nullptr;
}

ProfileDocument::Section* ProfileDocument::findSection(std::string_view name)
{
    return const_cast<Section*>(static_cast<const ProfileDocument*>(this)->findSection(name));
}

std::string ProfileDocument::read(std::string_view section, std::string_view key,
                                  std::string_view fallback, std::size_t size) const
{
    if (size == 0)
        return {};
    std::string_view wanted = trimmed(key);
    const Key* found = nullptr;
    if (const Section* place = findSection(section)) {
        for (const Key& candidate : place->keys) {
            if (sameName(candidate.name, wanted)) {
                found = &candidate;
                break;
            }
        }
    }
    // The first key of the name decides even when it has no value: a later copy that has one is
    // not tried.
    if (found && found->hasValue)
        return copyEntry(found->value, size);
    // The reader drops spaces at the end of the default, but never its first
    // character.
    while (fallback.size() > 1 && fallback.back() == ' ')
        fallback.remove_suffix(1);
    return copyEntry(fallback, size);
}

bool ProfileDocument::deleteSection(std::string_view section)
{
    auto found = byName.find(folded(section));
    if (found == byName.end())
        return false;
    SameName& same = found->second;
    if (same.first >= same.sections.size())
        return false;
    // The section is only marked, so the positions in byName stay right. Moving first on makes the
    // next section of that name the one lookups find.
    sections[same.sections[same.first++]].removed = true;
    settle();
    return true;
}

bool ProfileDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    value = withoutLeadingBlanks(value);
    std::string_view keyName = withoutLeadingBlanks(key);
    Section* place = findSection(section);
    if (!place) {
        Section added;
        added.name = withoutLeadingBlanks(section);
        settled = settled && keepsItsShape(added.name);
        sections.push_back(std::move(added));
        index(sections.size() - 1);
        place = &sections.back();
    }
    std::string_view wanted = trimmed(keyName);
    Key* target = nullptr;
    for (Key& candidate : place->keys) {
        if (sameName(candidate.name, wanted)) {
            target = &candidate;
            break;
        }
    }
    if (!target) {
        // The key is stored with its trailing blanks, which the search above ignored; the check
        // below then clears settled, so that settle trims them.
        place->keys.push_back({std::string(keyName), {}, false});
        target = &place->keys.back();
        settled = settled && keepsItsShape(keyName);
    } else if (target->hasValue && target->value == value) {
        return false;
    }
    target->value = value;
    target->hasValue = true;
    settled = settled && keepsItsShape(value);
    settle();
    return true;
}

void ProfileDocument::settle()
{
    // text() finishes its string before parse clears sections, and that temporary lives until
    // parse returns. Parsing again also drops the deleted sections and renumbers the rest.
    if (!settled)
        parse(text());
}

std::string ProfileDocument::text() const
{
    std::size_t size = 0;
    for (const Section& section : sections) {
        if (section.removed)
            continue;
        // The 4 counts two brackets and CR LF, the 3 below an equals sign and CR LF. Nameless
        // sections and keys without a value need less, so the sum is an upper bound.
        size += section.name.size() + 4;
        for (const Key& key : section.keys)
            size += key.name.size() + key.value.size() + 3;
    }
    std::string result;
    result.reserve(size);
    for (const Section& section : sections) {
        if (section.removed)
            continue;
        if (!section.name.empty()) {
            result += '[';
            result += section.name;
            result += "]\r\n";
        }
        for (const Key& key : section.keys) {
            result += key.name;
            if (key.hasValue) {
                result += '=';
                result += key.value;
            }
            result += "\r\n";
        }
    }
    return result;
}

// Accepts any key of the name, where read stops at the first: with the lines "k" and "k=1", read
// returns the fallback but this is true. index must be below sectionCount().
bool ProfileDocument::sectionHasValue(std::size_t index, std::string_view key) const
{
    const Section& section = sections[index];
    return std::any_of(section.keys.begin(), section.keys.end(), [key](const Key& candidate) {
        return candidate.hasValue && sameName(candidate.name, key);
    });
}

std::vector<std::string> ProfileDocument::sectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (!sections[i].removed && !sections[i].name.empty())
            names.push_back(sections[i].name);
    }
    return names;
}
