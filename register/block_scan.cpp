#include "register/block_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "register/text_file.h"

#if defined(__x86_64__) || defined(_M_X64)
#define KONTROLA_X86_64 1
#include <immintrin.h>
#if !defined(_WIN32)
#define KONTROLA_AVX2 1
#endif
#endif

namespace block_scan {

namespace {

// A kernel marks 64 bytes a word, bit i for byte i, from `data` on; it
// may read up to `overread` bytes past the last word.
using mark_bytes_fn = void (*)(const char* data, std::size_t words, std::uint64_t* feeds,
                               std::uint64_t* spaces, std::uint64_t* digits);
// Marks where a needle may start in [data, data + size), by its probes
// (the bits past `size` are left to the caller), and tells whether an odd
// number of line feeds stands there.
using mark_candidates_fn = bool (*)(const char* data, std::size_t size, const probe_set& probes,
                               std::uint64_t* candidates);

struct kernels {
  mark_bytes_fn mark_bytes;
  mark_candidates_fn mark_candidates;
};

// ---- Plain code, for every machine ----

// The white space of the C locale: blank, and tab to carriage return.
bool is_space_byte(unsigned char c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= 4; }
bool is_digit_byte(unsigned char c) { return static_cast<unsigned>(c - '0') <= 9; }

// Whether an odd number of bits is set in `bits`. (Baseline x86-64 has no
// popcount instruction; only the parity is needed.)
bool odd_bits(std::uint64_t bits) {
  for (unsigned shift = 32; shift > 0; shift /= 2) bits ^= bits >> shift;
  return (bits & 1) != 0;
}

void mark_bytes_portable(const char* data, std::size_t words, std::uint64_t* feeds,
                         std::uint64_t* spaces, std::uint64_t* digits) {
  for (std::size_t w = 0; w < words; ++w) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data + w * 64);
    std::uint64_t f = 0, s = 0, d = 0;
    for (unsigned i = 0; i < 64; ++i) {
      f |= std::uint64_t{bytes[i] == '\n'} << i;
      s |= std::uint64_t{is_space_byte(bytes[i])} << i;
      d |= std::uint64_t{is_digit_byte(bytes[i])} << i;
    }
    feeds[w] = f;
    spaces[w] = s;
    digits[w] = d;
  }
}

// Whether an odd number of line feeds stands in [begin, end).
bool odd_feeds(const char* begin, const char* end) {
  bool odd = false;
  for (; begin < end; ++begin) odd ^= *begin == '\n';
  return odd;
}

bool is_candidate(const char* at, const probe_set& probes) {
  return at[probes.offset[0]] == probes.byte[0] && at[probes.offset[1]] == probes.byte[1] &&
         at[probes.offset[2]] == probes.byte[2] && at[probes.offset[3]] == probes.byte[3];
}

bool mark_candidates_portable(const char* data, std::size_t size, const probe_set& probes,
                         std::uint64_t* candidates) {
  for (std::size_t w = 0; w * 64 < size; ++w) {
    std::uint64_t c = 0;
    for (unsigned i = 0; i < 64; ++i) c |= std::uint64_t{is_candidate(data + w * 64 + i, probes)} << i;
    candidates[w] = c;
  }
  return odd_feeds(data, data + size);
}

#ifdef KONTROLA_X86_64

// ---- SSE2, part of every x86-64 processor ----

std::uint64_t mask16(__m128i bytes) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(bytes));
}

// Bytes b with low <= b <= low + span, as unsigned bytes.
__m128i in_range16(__m128i bytes, char low, char span) {
  const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
  return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(span)), shifted);
}

__m128i load16(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

void mark_bytes_sse2(const char* data, std::size_t words, std::uint64_t* feeds,
                     std::uint64_t* spaces, std::uint64_t* digits) {
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i blank = _mm_set1_epi8(' ');
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t f = 0, s = 0, d = 0;
    for (unsigned part = 0; part < 4; ++part) {
      const __m128i bytes = load16(data + w * 64 + part * 16);
      f |= mask16(_mm_cmpeq_epi8(bytes, feed)) << (part * 16);
      s |= mask16(_mm_or_si128(_mm_cmpeq_epi8(bytes, blank), in_range16(bytes, '\t', 4)))
           << (part * 16);
      d |= mask16(in_range16(bytes, '0', 9)) << (part * 16);
    }
    feeds[w] = f;
    spaces[w] = s;
    digits[w] = d;
  }
}

bool mark_candidates_sse2(const char* data, std::size_t size, const probe_set& probes,
                     std::uint64_t* candidates) {
  const __m128i feed = _mm_set1_epi8('\n');
  __m128i wanted[4];
  for (int i = 0; i < 4; ++i) wanted[i] = _mm_set1_epi8(probes.byte[i]);
  __m128i odd = _mm_setzero_si128();  // each byte lane's parity of line feeds
  const std::size_t whole_words = size / 64;
  for (std::size_t w = 0; w * 64 < size; ++w) {
    std::uint64_t c = 0;
    for (unsigned part = 0; part < 4; ++part) {
      const char* at = data + w * 64 + part * 16;
      if (w < whole_words) odd = _mm_xor_si128(odd, _mm_cmpeq_epi8(load16(at), feed));
      __m128i all = _mm_cmpeq_epi8(load16(at + probes.offset[0]), wanted[0]);
      for (int i = 1; i < 4; ++i) {
        all = _mm_and_si128(all, _mm_cmpeq_epi8(load16(at + probes.offset[i]), wanted[i]));
      }
      c |= mask16(all) << (part * 16);
    }
    candidates[w] = c;
  }
  return odd_bits(mask16(odd)) != odd_feeds(data + whole_words * 64, data + size);
}

#endif

#ifdef KONTROLA_AVX2

// ---- AVX2, where the processor has it ----

__attribute__((target("avx2"))) std::uint64_t mask32(__m256i bytes) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

__attribute__((target("avx2"))) __m256i in_range32(__m256i bytes, char low, char span) {
  const __m256i shifted = _mm256_sub_epi8(bytes, _mm256_set1_epi8(low));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, _mm256_set1_epi8(span)), shifted);
}

__attribute__((target("avx2"))) __m256i load32(const char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

__attribute__((target("avx2"))) void mark_bytes_avx2(const char* data, std::size_t words,
                                                     std::uint64_t* feeds,
                                                     std::uint64_t* spaces,
                                                     std::uint64_t* digits) {
  const __m256i feed = _mm256_set1_epi8('\n');
  const __m256i blank = _mm256_set1_epi8(' ');
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t f = 0, s = 0, d = 0;
    for (unsigned part = 0; part < 2; ++part) {
      const __m256i bytes = load32(data + w * 64 + part * 32);
      f |= mask32(_mm256_cmpeq_epi8(bytes, feed)) << (part * 32);
      s |= mask32(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, blank), in_range32(bytes, '\t', 4)))
           << (part * 32);
      d |= mask32(in_range32(bytes, '0', 9)) << (part * 32);
    }
    feeds[w] = f;
    spaces[w] = s;
    digits[w] = d;
  }
}

__attribute__((target("avx2"))) bool mark_candidates_avx2(const char* data, std::size_t size,
                                                     const probe_set& probes,
                                                     std::uint64_t* candidates) {
  const __m256i feed = _mm256_set1_epi8('\n');
  const __m256i wanted0 = _mm256_set1_epi8(probes.byte[0]);
  const __m256i wanted1 = _mm256_set1_epi8(probes.byte[1]);
  const __m256i wanted2 = _mm256_set1_epi8(probes.byte[2]);
  const __m256i wanted3 = _mm256_set1_epi8(probes.byte[3]);
  __m256i odd = _mm256_setzero_si256();  // each byte lane's parity of line feeds
  const std::size_t whole_words = size / 64;
  for (std::size_t w = 0; w * 64 < size; ++w) {
    std::uint64_t c = 0;
    for (unsigned part = 0; part < 2; ++part) {
      const char* at = data + w * 64 + part * 32;
      if (w < whole_words) odd = _mm256_xor_si256(odd, _mm256_cmpeq_epi8(load32(at), feed));
      const __m256i all = _mm256_and_si256(
          _mm256_and_si256(_mm256_cmpeq_epi8(load32(at + probes.offset[0]), wanted0),
                           _mm256_cmpeq_epi8(load32(at + probes.offset[1]), wanted1)),
          _mm256_and_si256(_mm256_cmpeq_epi8(load32(at + probes.offset[2]), wanted2),
                           _mm256_cmpeq_epi8(load32(at + probes.offset[3]), wanted3)));
      c |= mask32(all) << (part * 32);
    }
    candidates[w] = c;
  }
  return odd_bits(mask32(odd)) != odd_feeds(data + whole_words * 64, data + size);
}

#endif

mode best_mode() {
#ifdef KONTROLA_AVX2
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return mode::avx2;
#endif
#ifdef KONTROLA_X86_64
  return mode::sse2;
#else
  return mode::portable;
#endif
}

mode& chosen_mode() {
  static mode chosen = best_mode();
  return chosen;
}

kernels kernels_in_use() {
  switch (in_use()) {
#ifdef KONTROLA_AVX2
    case mode::avx2: return {mark_bytes_avx2, mark_candidates_avx2};
#endif
#ifdef KONTROLA_X86_64
    case mode::sse2: return {mark_bytes_sse2, mark_candidates_sse2};
#endif
    default: return {mark_bytes_portable, mark_candidates_portable};
  }
}

// ---- Walking the marks ----

std::uint64_t bits_below(std::size_t bit) { return (std::uint64_t{1} << bit) - 1; }

// The first position in [from, limit) whose bit is set (or, with `flip`,
// clear), or `limit`.
std::size_t next_bit(const std::uint64_t* bits, std::size_t from, std::size_t limit,
                     bool flip) {
  if (from >= limit) return limit;
  const std::uint64_t invert = flip ? ~std::uint64_t{0} : 0;
  std::size_t word = from / 64;
  std::uint64_t current = (bits[word] ^ invert) & ~bits_below(from % 64);
  while (current == 0) {
    if (++word * 64 >= limit) return limit;
    current = bits[word] ^ invert;
  }
  return std::min(limit, word * 64 + static_cast<std::size_t>(std::countr_zero(current)));
}

std::size_t next_set(const std::vector<std::uint64_t>& bits, std::size_t from,
                     std::size_t limit) {
  return next_bit(bits.data(), from, limit, false);
}
std::size_t next_clear(const std::vector<std::uint64_t>& bits, std::size_t from,
                       std::size_t limit) {
  return next_bit(bits.data(), from, limit, true);
}

// Walks the marked positions of a block in order. The marks of a word
// come from `marks(word)`, so that derived marks (where words start or
// end) are made only when the walk gets there.
template <class marks_of>
class mark_cursor {
 public:
  mark_cursor(marks_of marks, std::size_t from, std::size_t limit)
      : marks_(marks), words_((limit + 63) / 64), limit_(limit) {
    seek(from);
  }

  // Leaves out the marks before `from`, which is not behind the cursor.
  void seek(std::size_t from) {
    if (from >= limit_) {
      word_ = words_;
      current_ = 0;
      return;
    }
    if (from / 64 != word_) {
      word_ = from / 64;
      current_ = marks_(word_);
    }
    current_ &= ~bits_below(from % 64);
  }

  // The next marked position, or `limit` when there is none before it.
  std::size_t next() {
    while (current_ == 0) {
      if (++word_ >= words_) return limit_;
      current_ = marks_(word_);
    }
    const std::size_t at = word_ * 64 + static_cast<std::size_t>(std::countr_zero(current_));
    current_ &= current_ - 1;
    return at < limit_ ? at : limit_;
  }

 private:
  marks_of marks_;
  std::size_t words_;
  std::size_t limit_;
  std::size_t word_ = ~std::size_t{0};
  std::uint64_t current_ = 0;
};

// Whether every bit in [from, from + count) is set; count is at most 32.
bool all_set(const std::vector<std::uint64_t>& bits, std::size_t from, std::size_t count) {
  const std::size_t word = from / 64;
  const std::size_t shift = from % 64;
  std::uint64_t run = bits[word] >> shift;
  if (shift + count > 64) run |= bits[word + 1] << (64 - shift);
  return (~run & bits_below(count)) == 0;
}

// The probes for a needle: its first and last bytes, and the two bytes
// `before_last` and one more back from its last. Registration numbers
// share their first letters (the district), while their last characters
// differ most from number to number.
probe_set choose_probes(std::string_view needle, std::size_t before_last) {
  // A probe looks at most 64 bytes ahead: a longer needle is only filtered
  // on its start, and its candidates are compared whole.
  constexpr std::size_t farthest = 63;
  const std::size_t last = std::min(needle.size() - 1, farthest);
  const auto back = [last](std::size_t distance) { return last >= distance ? last - distance : 0; };
  const std::size_t offsets[4] = {0, back(before_last + 1), back(before_last), last};
  probe_set probes{};
  for (int i = 0; i < 4; ++i) {
    probes.offset[i] = offsets[i];
    probes.byte[i] = needle[offsets[i]];
  }
  return probes;
}

// Bit i set when an odd number of bits at or below i is set in `bits`.
std::uint64_t prefix_odd(std::uint64_t bits) {
  for (unsigned shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

// All ones when the top bit of `bits` is set, otherwise none: a carry into
// the next word.
std::uint64_t top_as_mask(std::uint64_t bits) { return 0 - (bits >> 63); }

// The position of the highest set bit of word `word`'s `bits` (not 0).
std::size_t highest(std::size_t word, std::uint64_t bits) {
  return word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
}

// A count modulo 4 of marks (record fields or record lines) over a block,
// word by word: at each byte, the two bits of the number of marks at or
// before it, with the count carried from word to word.
class count_of_four {
 public:
  // Bits 0 and 1 of the count at each byte of a word with `marks`; then
  // carries the count on to the next word.
  void next_word(std::uint64_t marks, std::uint64_t& low, std::uint64_t& high) {
    low = prefix_odd(marks) ^ low_carry_;
    // The high bit turns over at each mark that makes the count even.
    high = prefix_odd(marks & ~low) ^ high_carry_;
    low_carry_ = top_as_mask(low);
    high_carry_ = top_as_mask(high);
  }

 private:
  std::uint64_t low_carry_ = 0;
  std::uint64_t high_carry_ = 0;
};

// Skips records whole words of the block at a time with `pass_words` while
// nothing happens; where something does, record by record with
// `walk_records` until past that word, and then whole words again. Ends
// where the walk stops short of that word, or at the block's end.
template <class pass, class walk>
std::size_t words_then_records(std::size_t from, std::size_t size, pass pass_words,
                               walk walk_records) {
  for (;;) {
    std::size_t event_end = size;  // no event: the block's end
    const std::size_t record_start = pass_words(from, event_end);
    from = walk_records(record_start, event_end);
    if (from < event_end || event_end == size) return from;
  }
}

// Longest run of digits that is a number of any value without a sign: it
// cannot leave the 32-bit range.
constexpr std::size_t safe_digits = 9;

}  // namespace

std::vector<mode> available_modes() {
  std::vector<mode> modes = {mode::off, mode::portable};
#ifdef KONTROLA_X86_64
  modes.push_back(mode::sse2);
#endif
#ifdef KONTROLA_AVX2
  if (best_mode() == mode::avx2) modes.push_back(mode::avx2);
#endif
  return modes;
}

mode in_use() { return chosen_mode(); }
void use(mode chosen) { chosen_mode() = chosen; }

const char* name(mode m) {
  switch (m) {
    case mode::off: return "off";
    case mode::portable: return "portable";
    case mode::sse2: return "sse2";
    case mode::avx2: return "avx2";
  }
  return "?";
}

const char* find_first_line(const char* begin, const char* lines_end,
                            std::string_view line_with_feed, bool& odd) {
  const kernels marks = kernels_in_use();
  // The byte before the line feed is the kind letter, one of two.
  const probe_set probes = choose_probes(line_with_feed, 2);
  constexpr std::size_t chunk_words = 64;
  std::uint64_t candidates[chunk_words];
  for (const char* chunk = begin; chunk < lines_end; chunk += chunk_words * 64) {
    const auto size = std::min(chunk_words * 64, static_cast<std::size_t>(lines_end - chunk));
    const bool odd_chunk = marks.mark_candidates(chunk, size, probes, candidates);
    const std::size_t words = (size + 63) / 64;
    if (size % 64 != 0) candidates[words - 1] &= bits_below(size % 64);
    for (std::size_t w = 0; w < words; ++w) {
      for (std::uint64_t found = candidates[w]; found != 0; found &= found - 1) {
        const char* hit = chunk + w * 64 + static_cast<std::size_t>(std::countr_zero(found));
        // A whole line, and one that starts a pair.
        if (static_cast<std::size_t>(lines_end - hit) < line_with_feed.size()) continue;
        if (hit != begin && hit[-1] != '\n') continue;
        if (std::memcmp(hit, line_with_feed.data(), line_with_feed.size()) != 0) continue;
        if (odd_feeds(chunk, hit) == odd) return hit + line_with_feed.size();
      }
    }
    odd ^= odd_chunk;
  }
  return nullptr;
}

record_skipper::record_skipper(kind file_kind, std::string_view ec_auta)
    : kind_(file_kind), key_(ec_auta) {
  // A truck's number stands alone on its line; a car's is followed by any
  // white space. (An empty number is never typed; it finds nothing here.)
  needle_ = kind_ == kind::truck ? key_ + '\n' : key_.empty() ? std::string(1, '\0') : key_;
  probes_ = choose_probes(needle_, kind_ == kind::truck ? 2 : 1);
}

void record_skipper::skip(text_file& file) {
  if (in_use() == mode::off || file.eof() || file.fail()) return;
  const char* const block = file.block_begin();
  const auto size = static_cast<std::size_t>(file.block_end() - block);
  const auto from = static_cast<std::size_t>(file.next() - block);
  if (from >= size) return;
  if (file.block_number() != classified_block_) {
    const std::size_t words = (size + 63) / 64;
    feeds_.resize(words);
    spaces_.resize(words);
    digits_.resize(words);
    candidates_.resize(words);
    const kernels marks = kernels_in_use();
    marks.mark_bytes(block, words, feeds_.data(), spaces_.data(), digits_.data());
    marks.mark_candidates(block, size, probes_, candidates_.data());
    classified_block_ = file.block_number();
  }
  const std::size_t to =
      kind_ == kind::car ? skip_cars(block, from, size) : skip_trucks(block, from, size);
  file.skip_to(block + to);
}

bool record_skipper::is_key(const char* block, std::size_t begin, std::size_t end) const {
  // The last character first: numbers share their first ones.
  return end - begin == key_.size() && block[end - 1] == key_.back() &&
         std::memcmp(block + begin, key_.data(), key_.size()) == 0;
}

// A car record that the plain reads pass over in the same way is four
// words, each ended by the white space that is taken as its separator,
// whose second and third are plain digits of a length that cannot
// overflow. Anything else (a sign, a comma stuck to a number, a long digit
// run, a word across the block's end) stops the skipping.
std::size_t record_skipper::skip_cars(const char* block, std::size_t from,
                                      std::size_t size) const {
  // Both need white space before `from`, as there is after a record's last
  // separator.
  if (from > 0 && !is_space_byte(static_cast<unsigned char>(block[from - 1]))) return from;
  return words_then_records(
      from, size,
      [this, size](std::size_t start, std::size_t& event_end) {
        return pass_cars(start, size, event_end);
      },
      [this, block, size](std::size_t start, std::size_t until) {
        return walk_cars(block, start, size, until);
      });
}

// Passes over whole words of the block, 64 bytes at a time, in which every
// record is plain: with the words counted modulo 4 from `from` on, the
// bytes of the second and third words of each record are digits, in runs
// shorter than ten, and no word there may be the number sought. Returns the
// start of the last record that began before the first word where that
// does not hold, for walk_cars to go on from, and sets `event_end` to the
// end of that word.
std::size_t record_skipper::pass_cars(std::size_t from, std::size_t size,
                                      std::size_t& event_end) const {
  std::size_t record_start = from;
  std::uint64_t before = bits_below(from % 64);  // taken already
  std::uint64_t space_carry = 1;  // white space before `from`
  std::uint64_t digit_carry = 0;  // the digit runs of the word before
  std::uint64_t runs2_carry = 0;
  std::uint64_t runs4_carry = 0;
  count_of_four fields;
  for (std::size_t w = from / 64; w < size / 64; ++w) {
    const std::uint64_t space = spaces_[w] | before;
    const std::uint64_t digit = digits_[w] & ~before;
    const std::uint64_t word_starts = ~space & ((space << 1) | space_carry);
    std::uint64_t low = 0, high = 0;
    fields.next_word(word_starts, low, high);
    // Counts 2 and 3 at a byte: it is in a record's second or third word.
    const std::uint64_t in_numbers = high & ~space;
    // Runs of digits that end at each byte, at least 2, 4, 8 and 10 long.
    const std::uint64_t runs2 = digit & ((digit << 1) | (digit_carry >> 63));
    const std::uint64_t runs4 = runs2 & ((runs2 << 2) | (runs2_carry >> 62));
    const std::uint64_t runs8 = runs4 & ((runs4 << 4) | (runs4_carry >> 60));
    const std::uint64_t runs10 = runs8 & ((runs2 << 8) | (runs2_carry >> 56));
    const std::uint64_t not_plain = in_numbers & (~digit | runs10);
    const std::uint64_t maybe_key = candidates_[w] & word_starts;
    if ((not_plain | maybe_key) != 0) {
      event_end = (w + 1) * 64;
      break;
    }
    // Count 1 at a word's start: it begins a record.
    const std::uint64_t record_starts = word_starts & low & ~high;
    if (record_starts != 0) record_start = highest(w, record_starts);
    space_carry = space >> 63;
    digit_carry = digit;
    runs2_carry = runs2;
    runs4_carry = runs4;
    before = 0;
  }
  return record_start;
}

// The same record by record, precisely, from a record's start; it returns
// at the first record that starts at or after `until`, or where it stops.
std::size_t record_skipper::walk_cars(const char* block, std::size_t from, std::size_t size,
                                      std::size_t until) const {
  const std::uint64_t* spaces = spaces_.data();
  // White space before a word's first character, or the block's start.
  const auto space_before = [spaces](std::size_t w) {
    return (spaces[w] << 1) | (w == 0 ? 1 : spaces[w - 1] >> 63);
  };
  mark_cursor word_starts(
      [spaces, space_before](std::size_t w) { return ~spaces[w] & space_before(w); }, from,
      size);
  mark_cursor word_ends(
      [spaces, space_before](std::size_t w) { return spaces[w] & ~space_before(w); }, from,
      size);
  for (;;) {
    if (from >= until) return from;
    std::size_t begin[4];
    std::size_t end[4];
    for (int field = 0; field < 4; ++field) {
      begin[field] = word_starts.next();
      end[field] = word_ends.next();
      if (end[field] == size) return from;  // it may go on in the next block
    }
    for (int field = 1; field <= 2; ++field) {
      const std::size_t length = end[field] - begin[field];
      if (length > safe_digits || !all_set(digits_, begin[field], length)) return from;
    }
    if (is_key(block, begin[0], end[0])) return from;
    from = end[3] + 1;  // after the last word's separator
  }
}

// A truck record is a word, the one character after it, and three lines:
// the plain reads pass over it in the same way whatever it holds, so only
// the block's end and the match stop the skipping.
std::size_t record_skipper::skip_trucks(const char* block, std::size_t from,
                                        std::size_t size) const {
  // Counting lines needs `from` at a line's start, as a record ends.
  if (from > 0 && block[from - 1] != '\n') return walk_trucks(block, from, size, size);
  return words_then_records(
      from, size,
      [this, size](std::size_t start, std::size_t& event_end) {
        return pass_trucks(start, size, event_end);
      },
      [this, block, size](std::size_t start, std::size_t until) {
        return walk_trucks(block, start, size, until);
      });
}

// Passes over whole words of the block, 64 bytes at a time, in which every
// record is plain: with the lines counted modulo 4 from `from` (a line's
// start) on, each record's first line is one word directly followed by its
// line feed, and none may be the number sought. Such a record is exactly
// four lines. Returns the start of the last record that began before the
// first word where that does not hold, for walk_trucks to go on from, and
// sets `event_end` to the end of that word.
std::size_t record_skipper::pass_trucks(std::size_t from, std::size_t size,
                                        std::size_t& event_end) const {
  std::size_t record_start = from;
  std::uint64_t before = bits_below(from % 64);  // taken already
  std::uint64_t first_line = std::uint64_t{1} << (from % 64);  // `from` starts a line
  std::uint64_t feed_carry = 0;
  count_of_four lines;
  for (std::size_t w = from / 64; w < size / 64; ++w) {
    const std::uint64_t feed = feeds_[w] & ~before;
    const std::uint64_t space = spaces_[w] & ~before;
    // A byte after a line feed starts a line; counting those gives each
    // byte's line in its record.
    const std::uint64_t after_feed = (feed << 1) | feed_carry;
    const std::uint64_t line_starts = after_feed | first_line;
    std::uint64_t low = 0, high = 0;
    lines.next_word(after_feed, low, high);
    const std::uint64_t number_line = ~low & ~high & ~before;
    // White space in a number line before its feed, or an empty one.
    const std::uint64_t not_plain =
        number_line & ((space & ~feed) | (feed & line_starts));
    const std::uint64_t maybe_key = candidates_[w] & line_starts & number_line;
    if ((not_plain | maybe_key) != 0) {
      event_end = (w + 1) * 64;
      break;
    }
    const std::uint64_t record_starts = line_starts & number_line;
    if (record_starts != 0) record_start = highest(w, record_starts);
    feed_carry = feed >> 63;
    first_line = 0;
    before = 0;
  }
  return record_start;
}

// The same record by record, precisely, from a record's start; it returns
// at the first record that starts at or after `until`, or where it stops.
std::size_t record_skipper::walk_trucks(const char* block, std::size_t from,
                                        std::size_t size, std::size_t until) const {
  const std::uint64_t* feeds = feeds_.data();
  mark_cursor line_ends([feeds](std::size_t w) { return feeds[w]; }, from, size);
  for (;;) {
    if (from >= until) return from;
    const std::size_t begin = next_clear(spaces_, from, size);
    const std::size_t end = next_set(spaces_, begin, size);
    if (end == size) return from;
    line_ends.seek(end + 1);  // after the character that follows the word
    line_ends.next();
    line_ends.next();
    const std::size_t last_feed = line_ends.next();
    if (last_feed == size) return from;
    if (is_key(block, begin, end)) return from;
    from = last_feed + 1;
  }
}

}  // namespace block_scan
