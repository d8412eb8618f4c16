#pragma once

// The passenger car file's pass: records of four words, the second and
// third of them numbers. Compiled in each kernel file, inside its target
// region.

#include "register/scan/bits.h"

namespace scan {
namespace {

// Passes over the records from `from` on that the plain reads would read
// alike whatever their values: four words, each followed by the white
// space that is taken as its separator, whose second and third are short
// runs of digits, which no 32-bit number can overflow. A sign, a comma
// stuck to a number or a long number makes a record irregular; the plain
// reads take it.
template <class kernel>
class car_pass {
 public:
  static constexpr int probe_count = 3;
  static_assert(probe_count >= 2 && probe_count <= probe_limit);

  car_pass(const char* block, std::size_t from, std::size_t size, const needle& number)
      : block_(block),
        size_(size),
        number_(number),
        probes_(kernel::prepare(number.probes)),
        progress_(from) {}

  // Where the pass stopped, or the last record start it went by.
  std::size_t stop() const { return progress_.stop(); }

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
    // A number that may not fit 32 bits has at least ten digits; the pass
    // leaves to the plain reads every record whose number bytes stand 7
    // apart or more, which takes in all of them: a cheap test that errs
    // only towards the plain reads.
    const mask in_numbers = high & ~space & in_block;
    const mask far_apart = in_numbers & ((in_numbers << 7) | (numbers_before_ >> 57));
    const mask irregular = in_numbers & (~digit | far_apart);
    const mask candidates = record_starts & kernel::template probe<probe_count>(at, probes_);
    if (progress_.stops_in(block_, word, size_, number_, candidates, irregular,
                           record_starts)) {
      return true;
    }
    space_carry_ = space >> 63;
    numbers_before_ = in_numbers;
    return false;
  }

 private:
  const char* const block_;
  const std::size_t size_;
  const needle& number_;
  const typename kernel::probe_vectors probes_;
  mask space_carry_ = 1;     // the pass starts after a separator
  mask numbers_before_ = 0;  // the number bytes of the word before
  count_of_four<kernel> words_;
  record_progress progress_;
};

// A carriage return is white space to the pass as to the plain reads; a
// CR LF pair makes the same words as a line feed alone.
template <class kernel>
std::size_t pass_car_records(const char* block, std::size_t from, std::size_t size,
                             const needle& number) {
  car_pass<kernel> pass(block, from, size, number);
  over_words(pass, from, size);
  return pass.stop();
}

}  // namespace
}  // namespace scan
