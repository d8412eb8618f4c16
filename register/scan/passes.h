#pragma once

// What the skipper hands to the passes, and the passes that each kernel
// file builds for its instruction set.
//
// A kernel file includes this header first, then opens its target region
// and includes the passes inside it. Every standard header the passes use
// is included here, outside any region, so that no library code is ever
// compiled for an instruction set the machine may lack.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scan {

// Up to three bytes of a needle, each at its offset from the needle's
// start: a cheap test at every position before the whole comparison.
constexpr int probe_limit = 3;
struct probe_set {
  std::uint32_t offset[probe_limit];
  char byte[probe_limit];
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

// A pass starts at `from`, where the plain reads begin a pass of their
// own, and goes over what the plain reads would take without a match or a
// flag, in the block's bytes [0, size). It returns where the plain reads
// must go on: at a record that may match or that they must read
// themselves, or at the block's last record start. The block is as the
// file holds it: a line may end with a CR LF pair.
using pass_fn = std::size_t (*)(const char* block, std::size_t from, std::size_t size,
                                const needle& wanted);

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
