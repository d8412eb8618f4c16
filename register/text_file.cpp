#include "register/text_file.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

// Under AddressSanitizer the block comes from the heap, where a read past
// its padding is reported: in pages of its own, a read past it within the
// last page would go unseen.
#if defined(__SANITIZE_ADDRESS__)
#define KONTROLA_BLOCK_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KONTROLA_BLOCK_ON_HEAP 1
#endif
#endif

namespace {

// The platform differences: the block's memory and the search for a byte.
#if defined(_WIN32) || defined(KONTROLA_BLOCK_ON_HEAP)
char* allocate_block(std::size_t size) {
  return static_cast<char*>(::operator new(size, std::align_val_t{text_file::block_alignment}));
}
void free_block(char* block, std::size_t) {
  ::operator delete(block, std::align_val_t{text_file::block_alignment});
}
void populate_block(char*, std::size_t) {}
#else
char* allocate_block(std::size_t size) {
  void* block =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return static_cast<char*>(block);
}
void free_block(char* block, std::size_t size) { munmap(block, size); }
// A file that fills the block maps its pages at once: faulted in one at a
// time by the first read, they cost far more. A small file touches a page
// or two, and maps no more.
void populate_block(char* block, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  madvise(block, size, MADV_POPULATE_WRITE);
#else
  static_cast<void>(block);
  static_cast<void>(size);
#endif
}
#endif

#ifdef _WIN32
// The C library of MinGW-w64 searches a byte at a time, a tenth of the
// speed of reading the file; this search takes eight bytes at a time.
const char* find_byte(const char* begin, const char* end, char byte) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t tops = 0x8080808080808080;
  const std::uint64_t pattern = ones * static_cast<unsigned char>(byte);
  for (; end - begin >= 8; begin += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, begin, sizeof bytes);
    bytes ^= pattern;
    // Some byte of these eight is zero: `byte` stands among them.
    if (((bytes - ones) & ~bytes & tops) != 0) break;
  }
  for (; begin < end; ++begin) {
    if (*begin == byte) return begin;
  }
  return nullptr;
}
#else
const char* find_byte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(
      std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}
#endif

// The block of the reader that closed last, kept for the next one of the
// same size: the lookups of a run read their files one after another, and
// each would otherwise map and fill a block of its own. (One thread; the
// last one is left to the end of the process.)
struct spare_block {
  char* block = nullptr;
  std::size_t size = 0;
} spare;

char* take_block(std::size_t size) {
  if (spare.block != nullptr && spare.size == size) {
    return std::exchange(spare.block, nullptr);
  }
  return allocate_block(size);
}

void keep_block(char* block, std::size_t size) {
  if (spare.block != nullptr) free_block(spare.block, spare.size);
  spare.block = block;
  spare.size = size;
}

// The white space of the C locale, which separates words and numbers.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether a CR LF pair starts at `at`.
bool starts_crlf(const char* at, const char* end) {
  return at[0] == '\r' && at + 1 < end && at[1] == '\n';
}

// Gathers a text from the pieces that the blocks hold of it, keeping only
// its first `keep` characters. A string that grows by doubling holds up to
// three times its text at the moment it grows; the pieces are joined once,
// into a string of the exact size, so a text of many blocks is held at most
// twice on its way in.
class text_collector {
 public:
  text_collector(std::string& text, std::size_t keep) : text_(text), keep_(keep) {
    text_.clear();
  }

  void add(const char* begin, const char* end) {
    const auto count = std::min(keep_ - kept_, static_cast<std::size_t>(end - begin));
    if (count == 0) return;
    if (kept_ == 0) {
      text_.assign(begin, count);
    } else {
      later_.emplace_back(begin, count);
    }
    kept_ += count;
  }

  void finish() {
    if (later_.empty()) return;
    std::string joined;
    joined.reserve(kept_);
    joined += text_;
    text_ = std::string();
    for (std::string& piece : later_) {
      joined += piece;
      piece = std::string();
    }
    text_ = std::move(joined);
  }

 private:
  std::string& text_;
  const std::size_t keep_;
  std::size_t kept_ = 0;
  std::vector<std::string> later_;
};

}  // namespace

text_file::text_file(std::size_t block_size)
    : capacity_(block_size < 2 ? 2 : block_size),
      block_(take_block(block_alignment + capacity_ + padding)),
      begin_(block_ + block_alignment) {}

text_file::~text_file() {
  close();
  keep_block(block_, allocated());
}

bool text_file::open(const char* path) {
  close();
  if (!source_.open(path)) return false;
  if (source_.holds_at_least(capacity_)) populate_block(block_, allocated());
  pos_ = end_ = begin_ = block_ + block_alignment;
  taken_before_block_ = 0;
  held_cr_ = source_done_ = false;
  eof_ = fail_ = read_error_ = bad_number_ = false;
  return true;
}

void text_file::close() { source_.close(); }

void text_file::start_block(char* begin, std::size_t size) {
  taken_before_block_ += static_cast<std::uint64_t>(end_ - begin_);
  begin_ = pos_ = begin;
  end_ = begin + size;
  std::memset(end_, 0, padding);
}

// Loads the next block. False at the end of the file or on a read error.
bool text_file::refill() {
  if (!source_.is_open() || read_error_) return false;
  // The file is read to the boundary after the room; a carriage return
  // held from the block before stands just before it.
  char* const read_to = block_ + block_alignment;
  for (;;) {
    std::size_t kept = 0;
    if (held_cr_) {
      read_to[-1] = '\r';
      kept = 1;
      held_cr_ = false;
    }
    char* const block = read_to - kept;
    std::size_t got = 0;
    if (!source_done_) {
      const long result = source_.read(read_to, capacity_ - kept);
      if (result < 0) {
        read_error_ = true;
        return false;
      }
      got = static_cast<std::size_t>(result);
      source_done_ = got == 0;
    }
    if (got == 0) {
      // A carriage return that ends the file is an ordinary character.
      start_block(block, kept);
      return kept > 0;
    }
    std::size_t size = kept + got;
    // A carriage return that ends the block waits for the next one, so
    // that a CR LF pair always stands in one block.
    if (block[size - 1] == '\r') {
      held_cr_ = true;
      --size;
    }
    if (size > 0) {
      start_block(block, size);
      return true;
    }
  }
}

bool text_file::next_block() {
  pos_ = end_;
  return refill();
}

std::uint64_t line_at(const char* path, std::uint64_t position) {
  text_file file;
  std::uint64_t line = 1;
  if (!file.open(path)) return line;
  while (file.position() < position && file.next_block()) {
    const std::uint64_t left = position - file.position();
    const auto size = static_cast<std::uint64_t>(file.block_end() - file.block_begin());
    const char* const end = file.block_begin() + std::min(left, size);
    for (const char* at = file.block_begin(); (at = find_byte(at, end, '\n')) != nullptr; ++at) ++line;
    if (left < size) break;
  }
  return line;
}

const char* find_line_feed(const char* begin, const char* end) {
  const char* const feed = find_byte(begin, end, '\n');
  return feed != nullptr ? feed : end;
}

// Makes sure a character is pending. At the end of the file sets `eof`.
bool text_file::ensure_pending() {
  if (pos_ < end_) return true;
  if (refill()) return true;
  if (!read_error_) eof_ = true;
  return false;
}

bool text_file::skip_space() {
  for (;;) {
    if (!ensure_pending()) return false;
    while (pos_ < end_ && is_space(*pos_)) ++pos_;
    if (pos_ < end_) return true;
  }
}

// A read that yields nothing: it found a flag set, the end of the file, a
// read error or a bad number.
bool text_file::yield_nothing() {
  fail_ = true;
  return false;
}

bool text_file::read_word(std::string& word, std::size_t keep) {
  if (eof_ || fail_) return yield_nothing();
  if (!skip_space()) return yield_nothing();
  text_collector collected(word, keep);
  for (;;) {
    char* start = pos_;
    while (pos_ < end_ && !is_space(*pos_)) ++pos_;
    collected.add(start, pos_);
    if (pos_ < end_) break;
    // The end of the file ends the word, which still counts.
    if (!ensure_pending()) break;
  }
  collected.finish();
  if (read_error_) return yield_nothing();
  return true;
}

bool text_file::read_char() {
  if (eof_ || fail_) return yield_nothing();
  if (!ensure_pending()) return yield_nothing();
  // A CR LF pair is one line break.
  pos_ += starts_crlf(pos_, end_) ? 2 : 1;
  return true;
}

bool text_file::read_int(std::int32_t& value) {
  if (eof_ || fail_) return yield_nothing();
  if (!skip_space()) return yield_nothing();
  const bool negative = *pos_ == '-';
  if (*pos_ == '-' || *pos_ == '+') ++pos_;
  // One past the largest magnitude, so that overflow is caught while the
  // digits are read without letting the sum itself overflow.
  constexpr std::int64_t limit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  bool digits = false;
  while (ensure_pending() && is_digit(*pos_)) {
    digits = true;
    if (magnitude <= limit) magnitude = magnitude * 10 + (*pos_ - '0');
    ++pos_;
  }
  if (read_error_) return yield_nothing();
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (!digits || signed_value > std::numeric_limits<std::int32_t>::max() ||
      signed_value < std::numeric_limits<std::int32_t>::min()) {
    bad_number_ = true;
    return yield_nothing();
  }
  value = static_cast<std::int32_t>(signed_value);
  return true;
}

bool text_file::skip_word() {
  std::string none;
  return read_word(none, 0);
}

bool text_file::skip_line() {
  std::string none;
  return read_line(none, 0);
}

bool text_file::read_line(std::string& line, std::size_t keep) {
  if (eof_ || fail_) return yield_nothing();
  text_collector collected(line, keep);
  bool took = false;
  for (;;) {
    if (!ensure_pending()) {
      collected.finish();
      // The file ended without a line feed: what was taken still counts.
      if (took && !read_error_) return true;
      return yield_nothing();
    }
    const char* const feed = find_byte(pos_, end_, '\n');
    if (feed != nullptr) {
      // A carriage return before the line feed belongs to the line break;
      // the pair stands in one block.
      collected.add(pos_, feed > pos_ && feed[-1] == '\r' ? feed - 1 : feed);
      collected.finish();
      pos_ += feed - pos_ + 1;
      return true;
    }
    collected.add(pos_, end_);
    pos_ = end_;
    took = true;
  }
}
