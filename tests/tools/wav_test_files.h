// Helpers for the WAV tests: a scratch folder per test, hand-made files built
// from chunks, and a command runner for sox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavtest {

using Bytes = std::vector<unsigned char>;

// A path in the test's scratch folder, unique to the running test.
std::string scratchPath(const std::string& name);

void appendU16(Bytes& out, unsigned value);
void appendU32(Bytes& out, std::uint32_t value);

// One chunk with its header and, for an odd size, its pad byte unless
// padded is false.
Bytes chunk(const char* id, const Bytes& body, bool padded = true);
// A format chunk body; extensible bodies take the subformat tag and valid bits.
Bytes formatBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits);
Bytes extensibleBody(unsigned subTag, unsigned channels, std::uint32_t rate, unsigned bits,
                     unsigned validBits);
// "RIFF", the size of what follows, "WAVE", then the chunks.
Bytes riffFile(const std::vector<Bytes>& chunks);

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

// Runs a shell command; returns its exit status and its standard output.
int runCommand(const std::string& command, std::string* output = nullptr);

} // namespace wavtest
