/*
 * Loads a preset library into LibraryPreset records. The whole file is read into memory and split
 * into sections by readPresetSections; then each record has its name and bank converted to UTF-8
 * and its Data text parsed and range-checked. The first bad record ends the reading with a message
 * in error.
 */
#include "lv2/turtle/preset_library.h"

#include "presets/preset_file.h"
#include "presets/preset_list.h"
#include "presets/profile_document.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lv2reverb {

namespace {

// The first format stored Width in units 50 times coarser.
constexpr int kWidthIndex = 13;
constexpr int kWidthScaleOfFirstFormat = 50;

// The library is written in the Windows code page 1252.
std::string utf8FromCp1252(const std::string& text)
{
    // 0x80..0x9F; 0 where the code page leaves a byte undefined.
    static const unsigned short kHighControls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, which the range test and the table
    // index rely on.
    for (unsigned char byte : text) {
        unsigned code = byte;
        if (byte >= 0x80 && byte < 0xA0)
            code = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two-byte form, for example byte 0xE9: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives
            // 0xA9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool parseData(const std::string& text, int version, std::int32_t (&values)[kParameterCount])
{
    std::istringstream items(text);
    std::string item;
    int count = 0;
    while (std::getline(items, item, ',')) {
        // The count is tested before the store below, so a surplus item cannot write past the
        // array. An empty item must be refused here, since strtol would turn it into 0 with end at
        // the terminator and it would pass.
        if (count == kParameterCount || item.empty())
            return false;
        // strtol sets errno on overflow but does not clear it, so an old error would otherwise
        // reject a good number.
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(item.c_str(), &end, 10);
        if (errno != 0 || *end != '\0')
            return false;
        // Scaled before the range test, so the limits apply to the converted value: a stored 2 is
        // tested and kept as 100.
        if (count == kWidthIndex && version == 1)
            value *= kWidthScaleOfFirstFormat;
        const ParameterInfo& info = parameterInfo(count);
        if (value < info.minValue || value > info.maxValue)
            return false;
        values[count++] = static_cast<std::int32_t>(value);
    }
    // getline yields no empty item after a final comma, so that comma is looked for here. An empty
    // text fails on the count first, and back() is not reached.
    return count == kParameterCount && text.back() != ',';
}

} // namespace

// The file is read as the plug-in reads its library, by the same code.
bool readPresetLibrary(const std::string& path, std::vector<LibraryPreset>* presets,
                       std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PresetList list;
    PresetReading reading = readPresetSections(ProfileDocument(text), list, nullptr);
    if (reading.end != ReadEnd::Complete) {
        *error = path + ": the presets do not fit in memory";
        return false;
    }
    // Numbers start at 1 for the message, while the list is indexed from 0. Presets appended
    // before a bad one stay in the caller's vector.
    for (int number = 1; number <= list.count; ++number) {
        const PresetRecord& record = *list.at(number - 1);
        LibraryPreset preset;
        preset.name = utf8FromCp1252(record.name);
        preset.bank = utf8FromCp1252(record.bank);
        if (!parseData(record.data, record.version, preset.values)) {
            *error = path + ": preset " + std::to_string(number) + " \"" + preset.name +
                     "\" does not hold 18 values within their ranges";
            return false;
        }
        presets->push_back(preset);
    }
    return true;
}

} // namespace lv2reverb
