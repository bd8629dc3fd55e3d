// The decoder of the compressed artwork on streams of each block kind that a
// zlib compressor wrote, and on streams damaged the ways files get damaged.
#include "controls/inflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the bytes of the text without a terminating zero, so the decoded output can be compared
// with it directly.
Bytes text(const std::string& value)
{
    return Bytes(value.begin(), value.end());
}

// The input of the dynamic-code stream: 600 letters of a lopsided spread.
Bytes lopsidedLetters()
{
    Bytes letters;
    // The remainder lies in 0 to 10, so the letters run from a to k: i = 1 gives 7 % 11 + 97 =
    // 104, an h. Changing the formula or the count means compressing kDynamic anew.
    for (int i = 0; i < 600; ++i)
        letters.push_back(static_cast<std::uint8_t>((i * i * 7 + i / 13) % 11 + 97));
    return letters;
}

const Bytes kStored = {0x78, 0x01, 0x01, 0x16, 0x00, 0xe9, 0xff, 0x73, 0x74, 0x6f, 0x72,
                       0x65, 0x64, 0x2c, 0x20, 0x6e, 0x6f, 0x74, 0x20, 0x63, 0x6f, 0x6d,
                       0x70, 0x72, 0x65, 0x73, 0x73, 0x65, 0x64, 0x60, 0xa8, 0x08, 0x84};
const Bytes kFixed = {0x78, 0x01, 0x4b, 0xcb, 0xac, 0x48, 0x4d, 0x51, 0x48, 0xce, 0x4f, 0x49, 0x2d,
                      0xb6, 0x52, 0x48, 0x4c, 0x4a, 0x86, 0x23, 0x00, 0x77, 0x89, 0x09, 0x31};
// RefusesDamagedStreams also damages this stream by position, at byte 40, at the last byte and by
// dropping ten bytes, so a replacement must still suit those places.
const Bytes kDynamic = {
    0x78, 0xda, 0xed, 0xce, 0x41, 0x11, 0x00, 0x41, 0x08, 0x03, 0x30, 0xad, 0x2d, 0x50, 0x0a, 0xf8,
    0xff, 0xaf, 0x8f, 0x9b, 0x8b, 0x82, 0xc0, 0x3d, 0x71, 0x17, 0xd3, 0x86, 0xbd, 0x09, 0xe4, 0x7a,
    0x38, 0xde, 0x22, 0xeb, 0x66, 0x63, 0xe7, 0x8a, 0x21, 0xec, 0xe5, 0x2d, 0x14, 0x21, 0x1e, 0x0a,
    0xc7, 0xce, 0x6c, 0x1e, 0x45, 0x84, 0xab, 0x1c, 0xa0, 0x82, 0x39, 0xd2, 0x24, 0xa3, 0x83, 0xb5,
    0xdd, 0x5b, 0x91, 0xce, 0xa8, 0xb5, 0x4f, 0x59, 0x53, 0xa9, 0xb3, 0xd1, 0xa5, 0x55, 0x35, 0x66,
    0xd0, 0xea, 0x6b, 0x99, 0xbb, 0xb4, 0x1a, 0x7f, 0xe7, 0x1b, 0x9d, 0x07, 0x78, 0x34, 0xee, 0xee};

struct StreamCase {
    const char* name;
    // A reference, so the stream must outlive the case; the constants above do.
    const Bytes& stream;
    Bytes expected;
};

TEST(Inflate, ExpandsEachKindOfBlock)
{
    const StreamCase cases[] = {
        {"stored", kStored, text("stored, not compressed")},
        {"fixed codes", kFixed, text("fixed codes: abcabcabcabc")},
        {"dynamic codes", kDynamic, lopsidedLetters()},
    };
    for (const StreamCase& c : cases) {
        Bytes out;
        // The expected size is passed in as well as the data. A failed decode ends the test here,
        // since comparing its output would say nothing more.
        ASSERT_TRUE(inflateZlib(c.stream.data(), c.stream.size(), c.expected.size(), out))
            << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(Inflate, RefusesDamagedStreams)
{
    Bytes letters = lopsidedLetters();
    auto damaged = [](std::size_t at, std::uint8_t flip) {
        Bytes copy = kDynamic;
        // Flipping bits with a nonzero mask is sure to change the byte, whatever it held.
        copy[at] ^= flip;
        return copy;
    };
    struct DamageCase {
        const char* name;
        Bytes stream;
        std::size_t expectedSize;
    };
    // The two wrong sizes, 599 and 601, go with the undamaged stream, so only the size can cause
    // the refusal. In the stored block the complement of 5 would be 0xfffa, but 0xfffb stands
    // there.
    const DamageCase cases[] = {
        {"checksum", damaged(kDynamic.size() - 1, 0x01), letters.size()},
        {"a code in the middle", damaged(40, 0x10), letters.size()},
        {"header", damaged(0, 0x01), letters.size()},
        {"cut short", Bytes(kDynamic.begin(), kDynamic.end() - 10), letters.size()},
        {"longer than expected", kDynamic, letters.size() - 1},
        {"shorter than expected", kDynamic, letters.size() + 1},
        {"stored length and its complement",
         Bytes{0x78, 0x01, 0x01, 0x05, 0x00, 0xfb, 0xff, 'a', 'b', 'c', 'd', 'e', 0, 0, 0, 0}, 5},
        {"nothing", Bytes{}, 0},
    };
    for (const DamageCase& c : cases) {
        // Starts with contents, so that the check for emptiness proves a refusal clears the
        // output, even when the input is empty.
        Bytes out = {1, 2, 3};
        EXPECT_FALSE(inflateZlib(c.stream.data(), c.stream.size(), c.expectedSize, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

} // namespace
