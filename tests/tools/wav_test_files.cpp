/*
 * Builds WAV files byte by byte, moves bytes to and from disk and runs shell commands for the
 * tests. Bodies are made first, chunk puts an id and a size in front of them, and riffFile joins
 * the chunks under one header. Sizes come from the bytes given, so a test that wants a false field
 * changes the bytes itself.
 */
#include "tests/tools/wav_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>

namespace wavtest {

std::string scratchPath(const std::string& name)
{
    // There is test info only while a test runs, so this must be called from inside one.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(ZT_TEST_SCRATCH) + "/" + info->test_suite_name();
    ::mkdir(ZT_TEST_SCRATCH, 0755);
    ::mkdir(folder.c_str(), 0755);
    std::string testName = info->name();
    // Names of parameterized tests contain slashes, which would otherwise be taken as folders.
    for (char& c : testName)
        if (c == '/')
            c = '_';
    return folder + "/" + testName + "-" + name;
}

void appendU16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void appendU32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

Bytes chunk(const char* id, const Bytes& body, bool padded)
{
    // Copies exactly four characters, so shorter ids need their spaces, as in "fmt ".
    Bytes out(id, id + 4);
    appendU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // The size written above leaves the pad out: a 5-byte body says 5 but takes 6.
    if (padded && (body.size() & 1))
        out.push_back(0);
    return out;
}

Bytes formatBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits)
{
    Bytes body;
    unsigned align = channels * bits / 8;
    appendU16(body, tag);
    appendU16(body, channels);
    appendU32(body, rate);
    appendU32(body, rate * align);
    appendU16(body, align);
    appendU16(body, bits);
    return body;
}

Bytes extensibleBody(unsigned subTag, unsigned channels, std::uint32_t rate, unsigned bits,
                     unsigned validBits)
{
    Bytes body = formatBody(0xFFFE, channels, rate, bits);
    // The extension is 22 bytes: valid bits (2), speaker mask (4) and subformat (16), of which the
    // tag fills the first two.
    appendU16(body, 22);
    appendU16(body, validBits);
    appendU32(body, channels == 1 ? 0x4 : 0x3);
    appendU16(body, subTag);
    const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), tail, tail + 14);
    return body;
}

Bytes riffFile(const std::vector<Bytes>& chunks)
{
    Bytes rest = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        rest.insert(rest.end(), c.begin(), c.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    // Counts "WAVE" and the chunks but not these first 8 bytes, so a 36-byte file says 28.
    appendU32(out, static_cast<std::uint32_t>(rest.size()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int runCommand(const std::string& command, std::string* output)
{
    // The pipe carries standard output only; callers add 2>&1 to catch messages as well.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char chunkText[4096];
    std::size_t got;
    // Reading to the end before pclose keeps the command from stalling on a full pipe.
    while ((got = std::fread(chunkText, 1, sizeof chunkText, pipe)) > 0)
        text.append(chunkText, got);
    int status = ::pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace wavtest
