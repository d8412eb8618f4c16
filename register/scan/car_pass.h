#pragma once

// The passenger car file's pass: records of four words, the second and
// third of them numbers. Compiled in each kernel file, inside its target
// region.

#include "register/scan/bits.h"

namespace scan {
namespace {

// Passes over the records from `from` on that the plain reads would read
// alike whatever their values: four words, each followed by the white
// space that is taken as its separator, whose second and third are runs
// of at most nine digits, which no 32-bit number can overflow. A sign, a
// comma stuck to a number or a longer run makes a record irregular; the
// plain reads take it.
template <class kernel>
class car_pass {
 public:
  static constexpr int probe_count = 3;

  car_pass(const char* block, std::size_t from, std::size_t size, const needle& number)
      : block_(block), size_(size), number_(number), probes_(kernel::prepare(number.probes)),
        record(from) {}

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const auto bytes = kernel::load(at);
    // The bytes taken already count as white space, as after a separator.
    const mask space = kernel::spaces(bytes) | before;
    const mask digit = kernel::digits(bytes) & ~before;
    const mask starts = ~space & ((space << 1) | space_carry_);
    mask low = 0;
    mask high = 0;
    words_.next_word(starts, low, high);
    // Count 1 at a word's start: it begins a record. Counts 2 and 3: a
    // record's numbers.
    const mask record_starts = starts & low & ~high & in_block;
    // Runs of digits that end at each byte, at least 2, 4, 8 and 10 long.
    const mask runs2 = digit & ((digit << 1) | (digit_carry_ >> 63));
    const mask runs4 = runs2 & ((runs2 << 2) | (runs2_carry_ >> 62));
    const mask runs8 = runs4 & ((runs4 << 4) | (runs4_carry_ >> 60));
    const mask runs10 = runs8 & ((runs2 << 8) | (runs2_carry_ >> 56));
    const mask irregular = high & ~space & (~digit | runs10) & in_block;
    const mask candidates = record_starts & kernel::template probe<probe_count>(at, probes_);
    if ((irregular | candidates) != 0 &&
        stop_in_word(block_, word, size_, number_, candidates, irregular, record_starts, record,
                     record)) {
      return true;
    }
    if (record_starts != 0) record = word + highest(record_starts);
    space_carry_ = space >> 63;
    digit_carry_ = digit;
    runs2_carry_ = runs2;
    runs4_carry_ = runs4;
    return false;
  }

 private:
  const char* const block_;
  const std::size_t size_;
  const needle& number_;
  const typename kernel::probe_vectors probes_;
  mask space_carry_ = 1;  // the pass starts after a separator
  mask digit_carry_ = 0;  // the digit runs of the word before
  mask runs2_carry_ = 0;
  mask runs4_carry_ = 0;
  count_of_four<kernel> words_;

 public:
  // The last record start passed, or where the pass stopped.
  std::size_t record;
};

template <class kernel>
std::size_t pass_car_records(const char* block, std::size_t from, std::size_t size,
                             const needle& number) {
  car_pass<kernel> pass(block, from, size, number);
  over_words(pass, from, size);
  return pass.record;
}

}  // namespace
}  // namespace scan
