#pragma once

// What the skipper hands to the passes, and the passes that each kernel
// file builds for its instruction set.
//
// A kernel file includes this header first, then opens its target region
// and includes the passes inside it. Every header the passes use is
// included here, outside any region, so that no library code is ever
// compiled for an instruction set the machine may lack.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

#include "register/text_file.h"

namespace scan {

// Two bytes of a needle, each at its offset from the needle's start: a
// cheap test at every position before the whole comparison.
constexpr int probe_count = 2;
struct probe_set {
  std::uint32_t offset[probe_count];
  char byte[probe_count];
};

// The furthest a probe looks beyond its position; text_file::padding
// leaves room for it after the block.
constexpr std::uint32_t farthest_probe = 64;

// What a pass looks for: a whole line (the status key, a truck's number),
// which ends at a line feed or a CR LF pair, or a word (a car's number),
// which ends at white space.
struct needle {
  const char* bytes;  // `size` bytes, then at least 8 zero bytes
  std::size_t size;
  bool is_word;
  bool can_match;  // false: no line or word of the file can equal it
  probe_set probes;
};

// Where a pass stands in its records, carried from one block to the next
// when a block ends in a part of a record that decides nothing (a status
// line, a truck's detail line, a car's engine number): the marks passed
// (lines, or words of car records) counted modulo 4 from a record's start,
// whether the byte before the block ended a line (or, for cars, was white
// space), and whether the pass went by lines. A fresh state stands at a
// record's start.
struct pass_state {
  unsigned count = 0;
  bool after_break = true;
  bool by_lines = false;
};

// Where a pass ended in a block: at a place where the plain reads must go
// on, or, `carried`, at the block's end with its state kept for the next
// block.
struct pass_end {
  std::size_t at;
  bool carried;
};

// A pass starts at `from`, where the plain reads begin a pass of their
// own or where the state carried from the block before leaves off, and
// goes over what the plain reads would take without a match or a flag, in
// the block's bytes [0, size). It stops at a record that may match or that
// the plain reads must read themselves, and at the block's last record
// start when the block's end cuts a part of a record that decides
// something. The block is as the file holds it: a line may end with a CR
// LF pair, which never stands across two blocks.
using pass_fn = pass_end (*)(const char* block, std::size_t from, std::size_t size,
                             const needle& wanted, pass_state& state);

struct pass_set {
  pass_fn status_pairs;
  pass_fn car_records;
  pass_fn truck_records;
};

// One set per kernel file.
pass_set portable_passes();
#if defined(__x86_64__) || defined(_M_X64)
pass_set sse2_passes();
pass_set avx2_passes();
pass_set avx512_passes();
#endif
#if defined(__aarch64__)
pass_set neon_passes();
#endif

}  // namespace scan
