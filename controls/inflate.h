// Expands a zlib stream (a deflate stream with its two-byte header and an
// Adler-32 of the expanded bytes). The larger artwork is kept compressed in
// the module: a skin for every size would otherwise make it several
// megabytes, most of them flat panel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The expanded bytes of `data`, which must come to exactly `expectedSize`;
// false, with `out` empty, for a stream that is damaged, ends early, is of
// another size or fails its checksum.
bool inflateZlib(const std::uint8_t* data, std::size_t size, std::size_t expectedSize,
                 std::vector<std::uint8_t>& out);
