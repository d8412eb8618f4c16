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
//
// The digits of each number are found by adding its start to the word's
// digits: the carry runs through them and stops at the first byte that is
// not one, which must be white space, and within 7 bytes of the start
// (every number that could overflow has more digits; so do some that
// cannot, which the plain reads take). A record's engine number decides
// nothing: where a block ends in it, the pass carries its state into the
// next block.
template <class kernel>
class car_pass {
 public:
  car_pass(const char* block, std::size_t from, std::size_t size, const needle& number,
           const pass_state& state)
      : block_(block),
        size_(size),
        number_(number),
        probes_(kernel::prepare(number.probes)),
        space_carry_(state.after_break),
        words_(state.count),
        progress_(from) {}

  // Where the pass stopped, or the last record start it went by.
  std::size_t stop() const { return progress_.stop(); }

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const auto bytes = kernel::load(at);
    // The bytes taken already count as white space, as after a separator.
    const mask space = kernel::spaces(bytes) | before;
    // Inside an engine number, 64 bytes without white space decide nothing.
    if (space == 0 && space_carry_ == 0 && words_.count() == 0) {
      number_starts_before_ = 0;
      return false;
    }
    const mask starts = ~space & ((space << 1) | space_carry_) & in_block;
    words_.next_word(starts);
    // Count 1 at a word's start: it begins a record. Counts 2 and 3: a
    // record's numbers.
    const mask record_starts = words_.template with_count<0b0010>();
    const mask number_starts = words_.template with_count<0b1100>();
    const mask digits = kernel::digits(bytes) & ~before;
    const mask carried = add_carrying(digits, number_starts, run_carry_);
    const mask run_ends = carried & ~digits;
    const mask runs = digits & ~carried;
    const mask long_runs = runs & ((number_starts << 7) | (number_starts_before_ >> 57));
    const mask irregular = ((run_ends & ~space) | long_runs) & in_block;
    const mask candidates = record_starts & kernel::probe(at, probes_);
    if (progress_.stops_in(block_, word, size_, number_, candidates, irregular,
                           record_starts)) {
      return true;
    }
    space_carry_ = space >> 63;
    number_starts_before_ = number_starts;
    return false;
  }

  // In a record's engine number, or in the white space after it.
  bool in_free_part() const { return words_.count() == 0; }
  pass_state state() const { return {words_.count(), is_space_byte(block_[size_ - 1])}; }

 private:
  const char* const block_;
  const std::size_t size_;
  const needle& number_;
  const typename kernel::probe_vectors probes_;
  mask space_carry_;  // a word may start at bit 0 of the next word
  count_of_four<kernel> words_;
  bool run_carry_ = false;          // a number's digits run on into the next word
  mask number_starts_before_ = 0;  // those of the word before
  record_progress progress_;
};

// A carriage return is white space to the pass as to the plain reads; a
// CR LF pair makes the same words as a line feed alone.
template <class kernel>
pass_end pass_car_records(const char* block, std::size_t from, std::size_t size,
                          const needle& number, pass_state& state) {
  car_pass<kernel> pass(block, from, size, number, state);
  if (over_words(pass, from, size) || !pass.in_free_part()) return {pass.stop(), false};
  state = pass.state();
  return {size, true};
}

}  // namespace
}  // namespace scan
