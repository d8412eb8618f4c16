#pragma once

// The truck file's pass: records of four lines, a number line and three
// detail lines. Compiled in each kernel file, inside its target region.

#include "register/scan/bits.h"

namespace scan {
namespace {

// Passes over the records from `from` (a line's start) on that the plain
// reads would read alike whatever their details: a number line that is
// one word directly followed by its line break, and three lines of
// anything.
// A number line that is empty or holds white space puts the records out of
// step from there; the plain reads take it.
template <class kernel>
class truck_pass {
 public:
  static constexpr int probe_count = 2;
  static_assert(probe_count >= 2 && probe_count <= probe_limit);

  truck_pass(const char* block, std::size_t from, std::size_t size, const needle& number_line)
      : block_(block),
        size_(size),
        number_line_(number_line),
        probes_(kernel::prepare(number_line.probes)),
        first_start_(mask{1} << (from % 64)),
        progress_(from) {}

  // Where the pass stopped, or the last record start it went by.
  std::size_t stop() const { return progress_.stop(); }

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const auto bytes = kernel::load(at);
    const mask feeds = kernel::equal(bytes, '\n') & ~before;
    // White space, and control characters too: a number line with any of
    // them is left to the plain reads, which tell them apart.
    const mask blank = kernel::up_to_blank(bytes) & ~before & ~feeds;
    // Counting the bytes after line feeds gives each byte's line in its
    // record: count 0 is the number line.
    const mask after_feeds = (feeds << 1) | feed_carry_;
    const mask starts = after_feeds | first_start_;
    mask low = 0;
    mask high = 0;
    lines_.next_word(after_feeds, low, high);
    const mask number_lines = ~(low | high) & ~before & in_block;
    const mask record_starts = starts & number_lines;
    // White space in a number line, or an empty one.
    mask irregular = number_lines & (blank | (feeds & starts));
    if (irregular != 0) {
      // A carriage return before a line feed belongs to the line break
      // (one in the word's last byte is left to the plain reads).
      const mask breaks = kernel::equal(bytes, '\r') & ~before & (feeds >> 1);
      irregular = number_lines & ((blank & ~breaks) | ((feeds | breaks) & starts));
    }
    const mask candidates = record_starts & kernel::template probe<probe_count>(at, probes_);
    if (progress_.stops_in(block_, word, size_, number_line_, candidates, irregular,
                           record_starts)) {
      return true;
    }
    feed_carry_ = feeds >> 63;
    first_start_ = 0;
    return false;
  }

 private:
  const char* const block_;
  const std::size_t size_;
  const needle& number_line_;
  const typename kernel::probe_vectors probes_;
  mask first_start_;
  mask feed_carry_ = 0;
  count_of_four<kernel> lines_;
  record_progress progress_;
};

template <class kernel>
std::size_t pass_truck_records(const char* block, std::size_t from, std::size_t size,
                               const needle& number_line) {
  truck_pass<kernel> pass(block, from, size, number_line);
  over_words(pass, from, size);
  return pass.stop();
}

}  // namespace
}  // namespace scan
