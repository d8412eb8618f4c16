#pragma once

// The status file's pass: lines in pairs, a key line and a status line.
// Compiled in each kernel file, inside its target region.

#include "register/scan/bits.h"

namespace scan {
namespace {

// Passes over the pairs from `from` on whose key line is not the key line
// sought, 64 bytes at a time. A candidate must start a line with an even
// number of lines before it; the parity of the line feeds is kept per bit
// lane as the words go by and folded only where a candidate needs it. A
// key line that starts too near the block's end to be told from the key
// line sought is a candidate too, which stops the pass. A word that holds
// no line feed shows a long line: the pass goes on by lines from there.
template <class kernel>
class status_words {
 public:
  status_words(const char* block, std::size_t from, std::size_t size, const needle& key_line,
               const pass_state& state)
      : block_(block),
        size_(size),
        undecided_from_(size > key_line.size ? size - key_line.size : 0),
        key_line_(key_line),
        probes_(kernel::prepare(key_line.probes)),
        feed_lanes_(state.count & 1),
        start_carry_(mask{state.after_break} << (from % 64)) {}

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const mask feeds = kernel::equal(kernel::load(at), '\n') & ~before;
    const mask starts = ((feeds << 1) | start_carry_) & in_block;
    mask candidates = kernel::probe(at, probes_) & starts;
    if (word + 64 > undecided_from_) [[unlikely]] {
      candidates |= starts & ~bits_below(undecided_from_ > word ? undecided_from_ - word : 0);
    }
    for (; candidates != 0; candidates &= candidates - 1) {
      const unsigned bit = lowest(candidates);
      if (odd_count(feed_lanes_) != odd_count(feeds & bits_below(bit))) continue;
      if (!differs(key_line_, at + bit, block_ + size_)) return leave({word + bit, run_end::stopped});
    }
    feed_lanes_ ^= feeds;
    start_carry_ = feeds >> 63;
    if (feeds == 0 && word + 64 < size_) return leave({word + 64, run_end::to_lines});
    return false;
  }

  // Where the pass left off (the block's end, if it did not stop or turn
  // to lines), and its state there.
  run end() const { return left_; }
  pass_state state() const {
    return {odd_count(feed_lanes_) ? 1u : 0u, left_.at > 0 && block_[left_.at - 1] == '\n'};
  }

 private:
  bool leave(run where) {
    left_ = where;
    return true;
  }

  const char* const block_;
  const std::size_t size_;
  // A key line that starts here or later may run past the block's end.
  const std::size_t undecided_from_;
  const needle& key_line_;
  const typename kernel::probe_vectors probes_;
  mask feed_lanes_;  // bit j: odd line feeds at bit j of the words passed
  mask start_carry_;  // a line starts at bit 0 of the next word
  run left_{size_, run_end::carried};
};

// The same pass line by line, as the plain reads go: each line's end is
// found with their search, and each key line is compared whole. Where
// pairs are long, this costs less than looking at every byte. It goes back
// to words at the start of a pair that follows one shorter than
// `short_pair` bytes.
inline run status_lines(const char* block, std::size_t from, std::size_t size,
                        const needle& key_line, std::size_t short_pair, pass_state& state) {
  const char* const end = block + size;
  std::size_t at = from;
  record_lengths pairs(short_pair);
  unsigned lines = state.count & 1;
  bool line_start = state.after_break;
  for (;;) {
    if (line_start) {
      if (at == size) break;
      if (lines == 0) {
        if (pairs.follow_a_short_one(at)) {
          state = {0, true};
          return {at, run_end::to_words};
        }
        if (!differs(key_line, block + at, end)) return {at, run_end::stopped};
      }
    }
    const char* const feed = find_line_feed(block + at, end);
    if (feed == end) {
      line_start = false;
      break;
    }
    at = static_cast<std::size_t>(feed - block) + 1;
    lines ^= 1;
    line_start = true;
  }
  state = {lines, line_start};
  return {size, run_end::carried};
}

// Every line but a key line near the block's end may run into the next
// block: the pass then carries its state there.
template <class kernel>
pass_end pass_status_pairs(const char* block, std::size_t from, std::size_t size,
                           const needle& key_line, pass_state& state) {
  return words_or_lines<kernel, status_words>(block, from, size, key_line, state, status_lines);
}

}  // namespace
}  // namespace scan
