// A plain decoder of the deflate format (stored, fixed and dynamic Huffman
// blocks), with codes decoded bit by bit from their canonical counts: the
// artwork is expanded once per opening, so simplicity beats speed here.
#include "controls/inflate.h"

namespace {

// The longest code that deflate allows. A symbol read from the code-length code is stored as a
// length only when it is below 16, so `counts` can be indexed by it directly.
constexpr int kMostCodeBits = 15;
constexpr int kLiteralCodes = 288;
constexpr int kDistanceCodes = 30;

// Indexed by the length symbol minus 257. Symbol 265 gives entry 8: base 11 with one extra bit, so
// a copy of 11 or 12 bytes.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by the distance symbol. The last one, 29, reaches 24577 plus 13 extra bits, at most
// 8191, which is 32768: the whole window.
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of the code-length code.
constexpr int kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: how many codes there are of each length, and the
// symbols in code order.
struct HuffmanCode {
    // Indexed by length, from 1 up; entry 0 stands for unused symbols and is kept at zero.
    int counts[kMostCodeBits + 1] = {};
    int symbols[kLiteralCodes] = {};
};

// Builds the code from the symbols' lengths (0: unused); false for lengths
// that more codes use than the length has room for.
bool buildCode(HuffmanCode& code, const int* lengths, int symbolCount)
{
    for (int& count : code.counts)
        count = 0;
    for (int symbol = 0; symbol < symbolCount; ++symbol)
        ++code.counts[lengths[symbol]];
    code.counts[0] = 0;
    // `room` is the number of codes still free at this length, doubling with each bit added.
    // Thirty distance codes of 5 bits leave 32 - 30 = 2 free. A code that leaves room is accepted
    // here, and `decode` fails if the stream uses a pattern without a symbol.
    int room = 1;
    for (int length = 1; length <= kMostCodeBits; ++length) {
        room = room * 2 - code.counts[length];
        if (room < 0)
            return false;
    }
    // Each length gets its own run in `symbols`, in symbol order. Lengths {2, 1, 0, 2} give runs
    // starting at 0 for length 1 and at 1 for length 2, so `symbols` begins 1, 0, 3 and the codes
    // are 0, 10 and 11. The extra slot takes the write at length 15 + 1.
    int offsets[kMostCodeBits + 2] = {};
    for (int length = 1; length <= kMostCodeBits; ++length)
        offsets[length + 1] = offsets[length] + code.counts[length];
    for (int symbol = 0; symbol < symbolCount; ++symbol)
        if (lengths[symbol] != 0)
            code.symbols[offsets[lengths[symbol]]++] = symbol;
    return true;
}

// Holds the reading position, the output and the codes of the current block. Input that ends early
// sets `failed`, which is never cleared, while other errors come back as false; `run` stops on
// either, possibly with part of the output already written.
class Inflater {
public:
    // Reads the blocks from `start` on, writing at most `limit` bytes.
    Inflater(const std::uint8_t* data, std::size_t size, std::size_t start, std::size_t limit,
             std::vector<std::uint8_t>& out)
        : data(data), size(size), limit(limit), out(out), position(start)
    {
    }

    bool run()
    {
        bool last = false;
        while (!last) {
            last = bits(1) == 1;
            // Type 3 matches no branch, so `good` stays false and the stream is refused.
            int type = bits(2);
            bool good = false;
            if (type == 0)
                good = storedBlock();
            else if (type == 1)
                good = fixedBlock();
            else if (type == 2)
                good = dynamicBlock();
            if (!good || failed)
                return false;
        }
        return true;
    }

    // Where the checksum starts: the byte after the last block.
    std::size_t endOfBlocks() const { return position; }

private:
    // Takes bits from the lowest of each byte upwards, the first one read becoming the lowest of
    // the result: a byte 0x05 read as `bits(1)` then `bits(2)` gives 1 and 2, a last block of the
    // dynamic type. A count of 0 reads nothing and returns 0, which symbols without extra bits
    // rely on.
    int bits(int count)
    {
        int value = 0;
        for (int bit = 0; bit < count; ++bit) {
            if (bitCount == 0) {
                if (position >= size) {
                    failed = true;
                    return 0;
                }
                bitBuffer = data[position++];
                bitCount = 8;
            }
            value |= (bitBuffer & 1) << bit;
            bitBuffer >>= 1;
            --bitCount;
        }
        return value;
    }

    // Reads one bit at a time, comparing the value with the codes of that length: `first` is the
    // lowest such code and `index` the place of its symbol. With lengths {2, 1, 0, 2}, bits 1 and
    // 0 miss at length 1, then give value 2, first 2, index 1, so symbol 0. At the end of input
    // the missing bit counts as 0 and a symbol may still be returned, so callers must test
    // `failed` before using it.
    int decode(const HuffmanCode& code)
    {
        int value = 0, first = 0, index = 0;
        for (int length = 1; length <= kMostCodeBits; ++length) {
            value |= bits(1);
            int count = code.counts[length];
            if (value - first < count)
                return code.symbols[index + value - first];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
            if (failed)
                break;
        }
        failed = true;
        return -1;
    }

    // Refusing bytes beyond `limit` ends a stream that would expand past the expected size,
    // instead of letting the output grow.
    bool put(std::uint8_t byte)
    {
        if (out.size() >= limit)
            return false;
        out.push_back(byte);
        return true;
    }

    bool storedBlock()
    {
        // `position` is already past the byte in `bitBuffer`, so dropping the remaining bits is
        // enough to align.
        bitCount = 0; // to the next byte
        if (position + 4 > size)
            return false;
        // Both numbers are low byte first, the second being the first with its bits inverted: a
        // length of 5 is stored as 05 00 FA FF.
        unsigned length = data[position] | (data[position + 1] << 8);
        unsigned complement = data[position + 2] | (data[position + 3] << 8);
        position += 4;
        if ((length ^ 0xFFFF) != complement || position + length > size)
            return false;
        for (unsigned i = 0; i < length; ++i)
            if (!put(data[position++]))
                return false;
        return true;
    }

    bool fixedBlock()
    {
        int lengths[kLiteralCodes + kDistanceCodes];
        // The 288 lengths fill the code exactly: 24 codes of 7 bits, 152 of 8 and 112 of 9.
        // Symbols 286 and 287 only take up their share of it; `codes` refuses them.
        for (int symbol = 0; symbol < kLiteralCodes; ++symbol)
            lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        for (int symbol = 0; symbol < kDistanceCodes; ++symbol)
            lengths[kLiteralCodes + symbol] = 5;
        return buildCode(literals, lengths, kLiteralCodes) &&
               buildCode(distances, lengths + kLiteralCodes, kDistanceCodes) && codes();
    }

    bool dynamicBlock()
    {
        int literalCount = bits(5) + 257;
        int distanceCount = bits(5) + 1;
        int lengthCodeCount = bits(4) + 4;
        // The fields can reach 288 and 32. These limits keep the two counts together at 316 or
        // less, within the 318 entries of `lengths`.
        if (failed || literalCount > 286 || distanceCount > kDistanceCodes)
            return false;
        int lengths[kLiteralCodes + kDistanceCodes] = {};
        for (int index = 0; index < lengthCodeCount; ++index)
            lengths[kCodeLengthOrder[index]] = bits(3);
        HuffmanCode lengthCode;
        if (failed || !buildCode(lengthCode, lengths, 19))
            return false;

        // The literal and distance lengths form one sequence, so a repeat may run from the first
        // set into the second.
        int total = literalCount + distanceCount;
        for (int& length : lengths)
            length = 0;
        for (int index = 0; index < total;) {
            int symbol = decode(lengthCode);
            if (failed)
                return false;
            if (symbol < 16) {
                lengths[index++] = symbol;
                continue;
            }
            // Symbol 16 repeats the previous length 3 to 6 times, 17 gives 3 to 10 zeros and 18
            // gives 11 to 138 zeros. The test against `total` keeps a run from writing past the
            // sequence.
            int repeated = 0, times = 0;
            if (symbol == 16) {
                if (index == 0)
                    return false;
                repeated = lengths[index - 1];
                times = 3 + bits(2);
            } else if (symbol == 17) {
                times = 3 + bits(3);
            } else {
                times = 11 + bits(7);
            }
            if (failed || index + times > total)
                return false;
            while (times-- > 0)
                lengths[index++] = repeated;
        }
        if (lengths[256] == 0) // no end-of-block code
            return false;
        return buildCode(literals, lengths, literalCount) &&
               buildCode(distances, lengths + literalCount, distanceCount) && codes();
    }

    // The literals and copies of one block, up to its end code.
    bool codes()
    {
        for (;;) {
            int symbol = decode(literals);
            if (failed)
                return false;
            if (symbol < 256) {
                if (!put(static_cast<std::uint8_t>(symbol)))
                    return false;
                continue;
            }
            if (symbol == 256)
                return true;
            symbol -= 257;
            if (symbol >= 29)
                return false;
            int length = kLengthBase[symbol] + bits(kLengthExtra[symbol]);
            int distanceSymbol = decode(distances);
            if (failed || distanceSymbol < 0 || distanceSymbol >= kDistanceCodes)
                return false;
            // The distance counts back from the end of the output and is at least 1; one larger
            // than the output so far would point before its first byte.
            std::size_t distance =
                kDistanceBase[distanceSymbol] + bits(kDistanceExtra[distanceSymbol]);
            if (failed || distance > out.size())
                return false;
            // Copying byte by byte lets a copy read what it has just written: distance 1 with
            // length 5 repeats the last byte five times.
            while (length-- > 0)
                if (!put(out[out.size() - distance]))
                    return false;
        }
    }

    const std::uint8_t* data;
    std::size_t size;
    std::size_t limit;
    std::vector<std::uint8_t>& out;
    std::size_t position;
    int bitBuffer = 0;
    int bitCount = 0;
    bool failed = false;
    // Rebuilt for each Huffman block. Symbols left from an earlier block do no harm, as the new
    // counts bound the places `decode` looks at.
    HuffmanCode literals;
    HuffmanCode distances;
};

// Both sums stay below 65521, so each fits its 16-bit half of the result. A single byte 97 gives a
// = 98 and b = 98, so 0x00620062.
std::uint32_t adler32(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

} // namespace

bool inflateZlib(const std::uint8_t* data, std::size_t size, std::size_t expectedSize,
                 std::vector<std::uint8_t>& out)
{
    // The smallest size accepted is the two header bytes plus the four of the checksum. A header
    // of 0x78 0x9C passes: method 8, window field 7, and 0x789C = 30876 = 31 * 996.
    out.clear();
    // CMF and FLG: deflate with a window of at most 32 KB, no preset
    // dictionary, and the check bits that make the pair a multiple of 31.
    if (size < 6 || (data[0] & 0x0F) != 8 || (data[0] >> 4) > 7 || (data[1] & 0x20) != 0 ||
        ((data[0] << 8) | data[1]) % 31 != 0)
        return false;
    out.reserve(expectedSize);
    Inflater inflater(data, size, 2, expectedSize, out);
    bool good = inflater.run();
    std::size_t end = inflater.endOfBlocks();
    if (good && out.size() == expectedSize && end + 4 <= size) {
        // The checksum is stored high byte first, unlike the numbers in a stored block. Bytes
        // after it are ignored.
        std::uint32_t stored = (std::uint32_t{data[end]} << 24) | (data[end + 1] << 16) |
                               (data[end + 2] << 8) | data[end + 3];
        if (stored == adler32(out))
            return true;
    }
    out.clear();
    return false;
}
