#pragma once

#include <cstddef>

// The decoding of UTF-16 registers: their text of the ASCII range, most of
// a register, narrowed to bytes many units at a time, with the
// instructions every processor of the architecture has (SSE2 on x86-64,
// NEON on 64-bit ARM, eight bytes at a time elsewhere), so that no choice
// is made at run time.

// Narrows the units at `in` that are of the ASCII range, in groups of
// `units_per_group`, while at least a group of units is at hand
// (`units`) and a group's room in `out` (`room` bytes): the UTF-16
// units, little-endian when `little`, become one byte each. Stops at the
// first unit beyond the ASCII range, or where less than a group is left;
// returns how many units it narrowed. Bytes of `out` after those may be
// written too, up to a group's room.
std::size_t narrow_ascii_units(const unsigned char* in, std::size_t units, char* out,
                               std::size_t room, bool little);

inline constexpr std::size_t units_per_group = 16;
