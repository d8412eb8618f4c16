#pragma once

// The truck file's pass: records of four lines, a number line and three
// detail lines. Compiled in each kernel file, inside its target region.

#include "register/scan/bits.h"

namespace scan {
namespace {

// Passes over the records from `from` (a line's start) on that the plain
// reads would read alike whatever their details, 64 bytes at a time: a
// number line that is one word directly followed by its line break, and
// three lines of anything.
//
// A number line's word is found by adding its start to the bytes that are
// neither white space nor control characters: the carry runs through them
// and stops at the first byte that is, which must be the line's break. A
// number line that is empty or holds white space (or a control character,
// which the plain reads tell apart) puts the records out of step from
// there; the plain reads take it. In a record longer than the kernel's
// short records, the pass goes on by lines from the first word in a
// detail line that starts no record.
template <class kernel>
class truck_words {
 public:
  truck_words(const char* block, std::size_t from, std::size_t size, const needle& number_line,
              const pass_state& state)
      : block_(block),
        size_(size),
        number_line_(number_line),
        probes_(kernel::prepare(number_line.probes)),
        start_carry_(mask{state.after_break} << (from % 64)),
        lines_(state.count),
        progress_(from) {}

  [[gnu::always_inline]] bool word(std::size_t word, mask before, mask in_block) {
    const char* at = block_ + word;
    const auto bytes = kernel::load(at);
    const mask feeds = kernel::equal(bytes, '\n') & ~before;
    const mask starts = ((feeds << 1) | start_carry_) & in_block;
    lines_.next_word(starts);
    // Count 1 at a line's start: the number line, which begins a record.
    const mask record_starts = lines_.template with_count<0b0010>();
    const mask solid = ~kernel::up_to_blank(bytes) & ~before;
    const mask run_ends = add_carrying(solid, record_starts, run_carry_) & ~solid;
    // The word must end at the line's break, and must not be empty.
    mask irregular = (run_ends & ~feeds) | (record_starts & feeds);
    if (irregular != 0) {
      // A carriage return before a line feed belongs to the line break
      // (one in the word's last byte is left to the plain reads).
      const mask breaks = feeds | (kernel::equal(bytes, '\r') & (feeds >> 1));
      irregular = (run_ends & ~breaks) | (record_starts & breaks);
    }
    irregular &= in_block;
    const mask candidates = record_starts & kernel::probe(at, probes_);
    if (progress_.stops_in(block_, word, size_, number_line_, candidates, irregular,
                           record_starts)) {
      left_ = {progress_.stop(), run_end::stopped};
      return true;
    }
    start_carry_ = feeds >> 63;
    if (record_starts == 0 && lines_.count() != 1 && word + 64 < size_ &&
        word + 64 - progress_.last_start() >= kernel::short_record) [[unlikely]] {
      left_ = {word + 64, run_end::to_lines};
      return true;
    }
    return false;
  }

  // Where the pass left off, and its state there. At the block's end it
  // carries its state into the next block if it is in a detail line or at
  // a line's start; otherwise the plain reads go on at the last record
  // start.
  run end() const {
    if (left_.how != run_end::carried || lines_.count() != 1 || ends_line(size_)) return left_;
    return {progress_.stop(), run_end::stopped};
  }
  pass_state state() const { return {lines_.count(), ends_line(left_.at)}; }

 private:
  bool ends_line(std::size_t at) const { return at > 0 && block_[at - 1] == '\n'; }

  const char* const block_;
  const std::size_t size_;
  const needle& number_line_;
  const typename kernel::probe_vectors probes_;
  mask start_carry_;  // a line starts at bit 0 of the next word
  count_of_four<kernel> lines_;
  bool run_carry_ = false;  // a number line's word runs on into the next word
  record_progress progress_;
  run left_{size_, run_end::carried};
};

// Whether the number line [begin, end) is one word: not empty, and no
// white space or control character but the carriage return of a CR LF
// pair.
inline bool one_word_line(const char* begin, const char* end) {
  if (end > begin && end[-1] == '\r') --end;
  if (begin == end) return false;
  return std::all_of(begin, end, [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

// The same pass line by line, as the plain reads go: each line's end is
// found with their search, and each number line is looked at whole. Where
// records are long, this costs less than looking at every byte. It goes
// back to words at the start of a record that follows one shorter than
// `short_record` bytes.
inline run truck_lines(const char* block, std::size_t from, std::size_t size,
                       const needle& number_line, std::size_t short_record, pass_state& state) {
  const char* const end = block + size;
  std::size_t at = from;
  record_lengths records(short_record);
  unsigned lines = state.count;
  bool line_start = state.after_break;
  for (;;) {
    if (line_start) {
      if (at == size) break;
      lines = (lines + 1) & 3;
      if (lines == 1) {
        if (records.follow_a_short_one(at)) {
          state = {0, true};
          return {at, run_end::to_words};
        }
        const char* const feed = find_line_feed(block + at, end);
        if (feed == end || !one_word_line(block + at, feed) ||
            !differs(number_line, block + at, end)) {
          return {at, run_end::stopped};
        }
        at = static_cast<std::size_t>(feed - block) + 1;
        continue;
      }
    }
    const char* const feed = find_line_feed(block + at, end);
    if (feed == end) {
      line_start = false;
      break;
    }
    at = static_cast<std::size_t>(feed - block) + 1;
    line_start = true;
  }
  state = {lines, line_start};
  return {size, run_end::carried};
}

template <class kernel>
pass_end pass_truck_records(const char* block, std::size_t from, std::size_t size,
                            const needle& number_line, pass_state& state) {
  return words_or_lines<kernel, truck_words>(block, from, size, number_line, state,
                                             truck_lines);
}

}  // namespace
}  // namespace scan
