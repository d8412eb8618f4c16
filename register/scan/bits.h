#pragma once

// The bit walking that every instruction set shares. A kernel turns 64
// bytes into 64-bit masks, bit i for byte i; the passes combine the masks
// of one 64-byte word in registers and walk the few bits that matter.
//
// Compiled once in each kernel file, inside its target region: everything
// here has internal linkage, so that no copy built for one instruction set
// can stand in for another's.

#include "register/scan/passes.h"

namespace scan {
namespace {

using mask = std::uint64_t;

// Bits 0 .. count-1 (all 64 for a count of 64 or more).
inline mask bits_below(std::size_t count) {
  return count >= 64 ? ~mask{0} : (mask{1} << count) - 1;
}

inline unsigned lowest(mask bits) { return static_cast<unsigned>(std::countr_zero(bits)); }
inline unsigned highest(mask bits) { return 63 - static_cast<unsigned>(std::countl_zero(bits)); }

inline bool odd_count(mask bits) { return __builtin_parityll(bits) != 0; }

// Bit i set when an odd number of bits 0 .. i is set: the plain ladder,
// for kernels without a carry-less multiply.
inline mask prefix_xor_ladder(mask bits) {
  for (unsigned shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

// a + b + carry, the carry in and out of the top bit kept in `carry`: a
// mark added at the start of a run of ones ripples through the run and
// stops at the first zero after it, from one word to the next.
inline mask add_carrying(mask a, mask b, bool& carry) {
#if defined(__x86_64__) || defined(_M_X64)
  unsigned long long sum = 0;
  carry = _addcarry_u64(carry, a, b, &sum) != 0;
  return sum;
#else
  mask sum = 0;
  const bool first = __builtin_add_overflow(a, b, &sum);
  const bool second = __builtin_add_overflow(sum, mask{carry}, &sum);
  carry = first || second;
  return sum;
#endif
}

// Counts marks (the word starts of car records, the line starts of truck
// records) modulo 4 across the words of a pass, from a record's start, so
// that a pass can pick out the marks of given counts: the mark of count 1
// starts a record.
//
// Where the processor deposits bits fast, the marks of a count are picked
// by depositing a pattern of every fourth bit into the marks, turned by
// the count before the word; elsewhere by two prefix parities, the low
// and the high bit of the count at every byte.
template <class kernel>
class count_of_four {
 public:
  explicit count_of_four(unsigned count) : count_(count & 3) {}

  // The count goes on by the word's marks counted: the next word waits for
  // nothing else of this one, not for its prefix parities.
  void next_word(mask marks) {
    marks_ = marks;
    before_ = count_;
    count_ = (count_ + static_cast<unsigned>(std::popcount(marks))) & 3;
    if constexpr (!kernel::fast_deposit) {
      low_ = kernel::prefix_xor(marks) ^ (0 - mask{before_ & 1});
      high_ = kernel::prefix_xor(marks & ~low_) ^ (0 - mask{before_ >> 1 & 1});
    }
  }

  // The marks of a word whose count, the mark itself counted, is in
  // `counts`, after a count of `before` before the word.
  template <unsigned counts>
  static mask select(mask marks, unsigned before) {
    if constexpr (kernel::fast_deposit) {
      return kernel::deposit(turned<counts>[before & 3], marks);
    } else {
      count_of_four<kernel> counted(before);
      counted.next_word(marks);
      return counted.template with_count<counts>();
    }
  }

  // The word's marks whose count, the mark itself counted, is in `counts`
  // (bit k for count k).
  template <unsigned counts>
  mask with_count() const {
    if constexpr (kernel::fast_deposit) {
      return kernel::deposit(turned<counts>[before_], marks_);
    } else {
      mask picked = 0;
      if constexpr ((counts & 1) != 0) picked |= ~low_ & ~high_;
      if constexpr ((counts & 2) != 0) picked |= low_ & ~high_;
      if constexpr ((counts & 4) != 0) picked |= ~low_ & high_;
      if constexpr ((counts & 8) != 0) picked |= low_ & high_;
      return marks_ & picked;
    }
  }

  // The count after the word.
  unsigned count() const { return count_; }

 private:
  // Bit j set when the j-th mark of a word that follows a count of 0 has a
  // count in `counts`.
  template <unsigned counts>
  static constexpr mask pattern() {
    mask bits = 0;
    for (unsigned j = 0; j < 64; ++j) {
      if ((counts >> ((j + 1) % 4) & 1) != 0) bits |= mask{1} << j;
    }
    return bits;
  }
  // The pattern turned for each count before the word.
  template <unsigned counts>
  static constexpr mask turned[4] = {pattern<counts>(), std::rotr(pattern<counts>(), 1),
                                     std::rotr(pattern<counts>(), 2),
                                     std::rotr(pattern<counts>(), 3)};

  unsigned count_;       // after the word
  unsigned before_ = 0;  // before the word
  mask marks_ = 0;
  mask low_ = 0;  // prefix parities of the word (ladder)
  mask high_ = 0;
};

inline std::uint64_t load8(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// Whether [at, at + size) holds the needle's bytes. Reads up to 7 bytes
// beyond both, which the block's padding and the needle's zeros allow.
inline bool same_bytes(const char* at, const char* wanted, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    if (load8(at + i) != load8(wanted + i)) return false;
  }
  if (i == size) return true;
  const std::uint64_t differ = load8(at + i) ^ load8(wanted + i);
  const std::size_t rest_bits = (size - i) * 8;
  // The rest's bytes are the first in memory: the low ones of a
  // little-endian word, the high ones of a big-endian one.
  const std::uint64_t rest = std::endian::native == std::endian::little
                                 ? (std::uint64_t{1} << rest_bits) - 1
                                 : ~std::uint64_t{0} << (64 - rest_bits);
  return (differ & rest) == 0;
}

inline bool is_space_byte(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= 4; }

// Whether a candidate at `at` (a line or word start) certainly differs
// from the needle. A candidate whose end the block does not show does not,
// and stops the pass as a match does: the plain reads decide it.
inline bool differs(const needle& wanted, const char* at, const char* end) {
  if (!wanted.can_match) return true;
  const auto room = static_cast<std::size_t>(end - at);
  const std::size_t size = wanted.size;
  if (room <= size) return false;
  if (!same_bytes(at, wanted.bytes, size)) return true;
  // A word ends at white space; a line at a line feed, or at a CR LF pair,
  // whose line feed the block holds too unless the file ends there.
  if (wanted.is_word) return !is_space_byte(at[size]);
  if (at[size] == '\n') return false;
  if (at[size] != '\r') return true;
  return room > size + 1 && at[size + 1] != '\n';
}

// Where a record pass (cars, trucks) is: the last record start it has
// gone by, worked out into a place only when asked, and where it stopped.
class record_progress {
 public:
  explicit record_progress(std::size_t from) : word_(from) {}

  // Whether a 64-byte word with these marks stops the pass: at the first
  // candidate that may be the needle, or else at the start of the record
  // in which the first irregular byte stands. Otherwise notes the word's
  // record starts.
  [[gnu::always_inline]] bool stops_in(const char* block, std::size_t word, std::size_t size,
                                       const needle& wanted, mask candidates, mask irregular,
                                       mask record_starts) {
    if ((candidates | irregular) != 0 &&
        stops_at_event(block, word, size, wanted, candidates, irregular, record_starts)) {
      return true;
    }
    if (record_starts != 0) {
      word_ = word;
      starts_ = record_starts;
    }
    return false;
  }

  // Where the pass stopped, or the last record start it went by.
  std::size_t stop() const { return stopped_ ? stop_ : last_start(); }
  std::size_t last_start() const { return starts_ != 0 ? word_ + highest(starts_) : word_; }

 private:
  bool stops_at_event(const char* block, std::size_t word, std::size_t size,
                      const needle& wanted, mask candidates, mask irregular,
                      mask record_starts) {
    const unsigned first_irregular = irregular != 0 ? lowest(irregular) : 64;
    for (candidates &= bits_below(first_irregular); candidates != 0;
         candidates &= candidates - 1) {
      const unsigned bit = lowest(candidates);
      if (!differs(wanted, block + word + bit, block + size)) return stop_here(word + bit);
    }
    if (irregular == 0) return false;
    const mask begun = record_starts & bits_below(first_irregular + 1);
    return stop_here(begun != 0 ? word + highest(begun) : last_start());
  }
  bool stop_here(std::size_t at) {
    stop_ = at;
    stopped_ = true;
    return true;
  }

  std::size_t word_;
  mask starts_ = 0;
  std::size_t stop_ = 0;
  bool stopped_ = false;
};

// How a pass's run over part of a block ended: stopped where the plain
// reads go on, carried into the next block at the block's end, or at a
// place where the pass goes on in its other way, by lines or by words.
enum class run_end { stopped, carried, to_lines, to_words };
struct run {
  std::size_t at;
  run_end how;
};

// Walks the 64-byte words of [from, size) with `pass.word(word, before,
// in_block)`, where `before` marks the bytes before `from` and `in_block`
// those before `size`: only the first and the last word have any, so the
// words between them run with no mask at all. Stops at the first word for
// which the pass returns true (it stopped, or goes on by lines), and
// returns true then. Each pass's `word` is forced inline, so that its
// masks and carries stay in registers.
template <class pass>
bool over_words(pass& p, std::size_t from, std::size_t size) {
  constexpr mask none = 0;
  constexpr mask all = ~none;
  std::size_t word = from / 64 * 64;
  const std::size_t last = (size - 1) / 64 * 64;
  const mask before = bits_below(from - word);
  if (word == last) return p.word(word, before, bits_below(size - word));
  if (p.word(word, before, all)) return true;
  for (word += 64; word < last; word += 64) {
    if (p.word(word, none, all)) return true;
  }
  return p.word(last, none, bits_below(size - last));
}

// For a pass that goes by lines: whether a record that starts at a place
// follows one shorter than a kernel's short records, where the pass goes
// back to words.
class record_lengths {
 public:
  explicit record_lengths(std::size_t short_record) : short_record_(short_record) {}

  bool follow_a_short_one(std::size_t start) {
    const bool short_one = seen_ && start - last_start_ < short_record_;
    last_start_ = start;
    seen_ = true;
    return short_one;
  }

 private:
  const std::size_t short_record_;
  std::size_t last_start_ = 0;
  bool seen_ = false;
};

// A pass that goes by lines, from a place and with a state, to a stop, the
// block's end, or a place where it goes back to words.
using lines_pass = run (*)(const char* block, std::size_t from, std::size_t size,
                           const needle& wanted, std::size_t short_record, pass_state& state);

// Runs a pass that goes by words (a `words_pass` of the kernel's) while its
// records are short and by lines while they are long, switching where a
// run says, from `from` to a stop or the block's end; it goes on in the
// next block the way it reached this one's end.
template <class kernel, template <class> class words_pass>
pass_end words_or_lines(const char* block, std::size_t from, std::size_t size,
                        const needle& wanted, pass_state& state, lines_pass by_lines) {
  run next{from, state.by_lines ? run_end::to_lines : run_end::to_words};
  for (;;) {
    const bool going_by_lines = next.how == run_end::to_lines;
    if (going_by_lines) {
      next = by_lines(block, next.at, size, wanted, kernel::short_record, state);
    } else {
      words_pass<kernel> pass(block, next.at, size, wanted, state);
      over_words(pass, next.at, size);
      state = pass.state();
      next = pass.end();
    }
    if (next.how == run_end::stopped) return {next.at, false};
    if (next.how == run_end::carried) {
      state.by_lines = going_by_lines;
      return {next.at, true};
    }
  }
}

}  // namespace
}  // namespace scan
