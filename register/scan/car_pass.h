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
// The bytes of each number are found by adding its start to the word's
// bytes that are not white space: the carry runs through them and stops at
// the white space after the number. They must all be digits, and fewer
// than 8 (every number that could overflow has more digits; so do some
// that cannot, which the plain reads take). A record's engine number decides
// nothing: where a block ends in it, the pass carries its state into the
// next block.
template <class kernel>
class car_pass {
 public:
  car_pass(const char* block, std::size_t from, std::size_t size, const needle& number,
           const pass_state& state)
      : block_(block),
        from_(from),
        size_(size),
        number_(number),
        probes_(kernel::prepare(number.probes)),
        after_break_(state.after_break),
        space_carry_(state.after_break),
        words_(state.count) {}

  // Where the pass stopped.
  std::size_t stop() const { return stop_; }

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const auto bytes = kernel::load(at);
    // The bytes taken already count as white space, as after a separator.
    const mask space = kernel::spaces(bytes) | before;
    const mask starts = ~space & ((space << 1) | space_carry_) & in_block;
    // Inside an engine number or the white space after it, 64 bytes where
    // no word starts decide nothing.
    if (starts == 0 && words_.count() == 0) {
      space_carry_ = space >> 63;
      number_starts_before_ = 0;
      return false;
    }
    words_.next_word(starts);
    // Counts 2 and 3 at a word's start: a record's numbers.
    const mask number_starts = words_.template with_count<0b1100>();
    // A number's bytes: its start added to the word's non-space bytes
    // carries through them and clears them up to the white space after.
    const mask solid = ~space;
    const mask numbers = solid & ~add_carrying(solid, number_starts, run_carry_);
    const mask too_long = numbers & ((number_starts << 7) | (number_starts_before_ >> 57));
    const mask irregular = ((numbers & ~kernel::digits(bytes)) | too_long) & in_block;
    // The probes at every word's start: they seldom pass, and only then
    // does it matter which words start records.
    const mask candidates = starts & kernel::probe(at, probes_);
    if ((candidates | irregular) != 0 && stops_at(word, starts, candidates, irregular)) {
      return true;
    }
    space_carry_ = space >> 63;
    number_starts_before_ = number_starts;
    return false;
  }

  // In a record's engine number, or in the white space after it.
  bool in_free_part() const { return words_.count() == 0; }
  pass_state state() const { return {words_.count(), is_space_byte(block_[size_ - 1])}; }

  // The plain reads go on at the start of the record that the block's end
  // cuts.
  void stop_at_last_record() {
    const std::size_t last = (size_ - 1) / 64 * 64;
    stop_ = record_start_at(last, starts_of(last) & bits_below(size_ - last), 63);
  }

 private:
  // Whether the pass stops in this word: at the first candidate that may
  // be the number, or else at the start of the record in which the first
  // irregular byte stands.
  bool stops_at(std::size_t word, mask starts, mask candidates, mask irregular) {
    const unsigned first_irregular = irregular != 0 ? lowest(irregular) : 64;
    // Count 1 at a word's start: it begins a record.
    candidates &= count_of_four<kernel>::template select<0b0010>(starts, count_before(starts));
    for (candidates &= bits_below(first_irregular); candidates != 0;
         candidates &= candidates - 1) {
      const unsigned bit = lowest(candidates);
      if (!differs(number_, block_ + word + bit, block_ + size_)) {
        stop_ = word + bit;
        return true;
      }
    }
    if (irregular == 0) return false;
    stop_ = record_start_at(word, starts, first_irregular);
    return true;
  }

  // The count before the word just counted, whose starts are `starts`.
  unsigned count_before(mask starts) const {
    return (words_.count() - static_cast<unsigned>(std::popcount(starts))) & 3;
  }

  // The word starts of the word at `word`, worked out again.
  mask starts_of(std::size_t word) const {
    const bool first = word == from_ / 64 * 64;
    const mask before = first ? bits_below(from_ - word) : 0;
    const mask carry = first ? mask{after_break_} : mask{is_space_byte(block_[word - 1])};
    const mask space = kernel::spaces(kernel::load(block_ + word)) | before;
    return ~space & ((space << 1) | carry);
  }

  // The start of the record in which the byte at bit `bit` of the word at
  // `word` stands: the last record start at or before it, looked for back
  // over the words as far as where the pass began. `starts` are the word's
  // starts, already counted. Worked out only when the pass stops, so that
  // the words it passes over keep no record of their starts.
  std::size_t record_start_at(std::size_t word, mask starts, unsigned bit) const {
    unsigned before = count_before(starts);
    mask record_starts =
        count_of_four<kernel>::template select<0b0010>(starts, before) & bits_below(bit + 1);
    const std::size_t first_word = from_ / 64 * 64;
    while (record_starts == 0 && word > first_word) {
      word -= 64;
      const mask earlier = starts_of(word);
      before = (before - static_cast<unsigned>(std::popcount(earlier))) & 3;
      record_starts = count_of_four<kernel>::template select<0b0010>(earlier, before);
    }
    return record_starts != 0 ? word + highest(record_starts) : from_;
  }

  const char* const block_;
  const std::size_t from_;
  const std::size_t size_;
  const needle& number_;
  const typename kernel::probe_vectors probes_;
  const bool after_break_;  // the byte before `from_` was white space
  mask space_carry_;        // a word may start at bit 0 of the next word
  count_of_four<kernel> words_;
  bool run_carry_ = false;          // a number's digits run on into the next word
  mask number_starts_before_ = 0;  // those of the word before
  std::size_t stop_ = 0;
};

// A carriage return is white space to the pass as to the plain reads; a
// CR LF pair makes the same words as a line feed alone.
template <class kernel>
pass_end pass_car_records(const char* block, std::size_t from, std::size_t size,
                          const needle& number, pass_state& state) {
  car_pass<kernel> pass(block, from, size, number, state);
  if (over_words(pass, from, size)) return {pass.stop(), false};
  if (!pass.in_free_part()) {
    pass.stop_at_last_record();
    return {pass.stop(), false};
  }
  state = pass.state();
  return {size, true};
}

}  // namespace
}  // namespace scan
