#pragma once

// The status file's pass: lines in pairs, a key line and a status line.
// Compiled in each kernel file, inside its target region.

#include "register/scan/bits.h"

namespace scan {
namespace {

// The start of the last pair that begins in [from, end), `from` being a
// pair's start: the line after the last line feed when an even number of
// lines stands before it, otherwise the line before that one.
template <class kernel>
std::size_t last_pair_start(const char* block, std::size_t from, std::size_t end, bool odd_lines) {
  int feeds_wanted = odd_lines ? 2 : 1;
  for (std::size_t word = (end - 1) / 64 * 64;; word -= 64) {
    mask feeds = kernel::equal(kernel::load(block + word), '\n') & bits_below(end - word);
    if (word < from) feeds &= ~bits_below(from - word);
    for (; feeds != 0; feeds &= ~(mask{1} << highest(feeds))) {
      if (--feeds_wanted == 0) return word + highest(feeds) + 1;
    }
    if (word <= from) return from;
  }
}

// Passes over the pairs from `from` (a pair's start) on whose key line is
// not the key line sought. A candidate must start a line with an even
// number of lines before it; the parity of the line feeds is kept per bit
// lane as the words go by and folded only where a candidate needs it.
template <class kernel>
class status_pass {
 public:
  static constexpr int probe_count = 2;
  static_assert(probe_count >= 2 && probe_count <= probe_limit);

  status_pass(const char* block, std::size_t from, std::size_t size, const needle& key_line)
      : block_(block),
        end_(block + size),
        key_line_(key_line),
        probes_(kernel::prepare(key_line.probes)),
        start_carry_(mask{1} << (from % 64)) {}

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const mask feeds = kernel::equal(kernel::load(at), '\n') & ~before;
    const mask starts = (feeds << 1) | start_carry_;
    mask candidates = kernel::template probe<probe_count>(at, probes_) & starts & in_block;
    for (; candidates != 0; candidates &= candidates - 1) {
      const unsigned bit = lowest(candidates);
      if (odd_count(feed_lanes_) != odd_count(feeds & bits_below(bit))) continue;
      if (!differs(key_line_, at + bit, end_)) {
        stop = word + bit;
        return true;
      }
    }
    feed_lanes_ ^= feeds;
    start_carry_ = feeds >> 63;
    return false;
  }

  // Whether an odd number of lines has been passed.
  bool odd_lines() const { return odd_count(feed_lanes_); }

  std::size_t stop = 0;

 private:
  const char* const block_;
  const char* const end_;
  const needle& key_line_;
  const typename kernel::probe_vectors probes_;
  mask feed_lanes_ = 0;  // bit j: odd line feeds at bit j of the words passed
  mask start_carry_;     // a line starts at bit 0 of the next word
};

template <class kernel>
std::size_t pass_status_pairs(const char* block, std::size_t from, std::size_t size,
                              const needle& key_line) {
  status_pass<kernel> pass(block, from, size, key_line);
  if (over_words(pass, from, size)) return pass.stop;
  return last_pair_start<kernel>(block, from, size, pass.odd_lines());
}

}  // namespace
}  // namespace scan
