#pragma once

// The fast paths of the register's three scans.
//
// A lookup reads its file with the plain reads of text_file, which define
// what it does. At the start of each pass of its loop, a skipper carries
// the reader over the records of the block in hand that the plain reads
// would pass over without a match: whole records, well formed, that hold
// another number. It stops at a record that may match, at an irregular one
// and at the block's last one, all of which the plain reads take. Each
// pass classifies 64 bytes at a time and decides there, in registers,
// with the instructions of the mode in use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "register/scan/passes.h"

class text_file;

namespace scan {

// How the scans run: `off` leaves everything to the plain reads, and each
// other mode is an instruction set.
enum class mode { off, portable, sse2, avx2, avx512, neon };

// Every mode this machine can run, `off` first and the best last.
std::vector<mode> available_modes();
// The mode in use: the best available, chosen at the first call, unless
// `use` chose another (tests and benchmarks force each in turn).
mode in_use();
void use(mode chosen);
const char* name(mode m);

// The three register files.
enum class records { status_pairs, cars, trucks };

// Where the line feeds stand in the 64 bytes at `at`, bit i for byte i,
// with the instructions every processor of the architecture has (SSE2 on
// x86-64, NEON on 64-bit ARM): no choice at run time. For code that walks
// many short lines, where a search for each line's end would cost more
// than the line.
std::uint64_t line_feed_mask(const char* at);

class skipper {
 public:
  // `key` is what the lookup compares: the status key, or a car's or a
  // truck's registration number.
  skipper(records kind, std::string_view key);
  skipper(const skipper&) = delete;
  skipper& operator=(const skipper&) = delete;

  // Passes over what the plain reads would take without a match from the
  // reader's place, which starts a pass of the lookup's loop, on.
  void skip(text_file& file);

 private:
  pass_fn pass_;  // none in mode `off`
  records kind_;
  std::string bytes_;
  needle needle_{};
  std::size_t number_size_ = 0;  // the key without a status key's kind letter
  bool probes_from_file_ = false;
  // Irregular records one after another stop every pass at once; the
  // skipper then sits out more passes each time, up to a limit.
  unsigned rest_ = 0;
  unsigned resting_ = 0;
};

}  // namespace scan
