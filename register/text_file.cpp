#include "register/text_file.h"

#include "register/block_scan.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// The only platform difference: the names of the three file calls, and
// binary mode, which Windows must be asked for.
#ifdef _WIN32
int open_read_only(const char* path) {
  return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
long read_some(int fd, char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(size));
}
void close_file(int fd) { _close(fd); }
#else
int open_read_only(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }
long read_some(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}
void close_file(int fd) { ::close(fd); }
#endif

// The white space of the C locale, which separates words and numbers.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Drops every carriage return that stands directly before a line feed in
// data[0, size) and returns the new size. A carriage return in the last
// byte stays: its line feed may come with the next block.
std::size_t fold_crlf(char* data, std::size_t size) {
  char* const end = data + size;
  char* in = static_cast<char*>(std::memchr(data, '\r', size));
  if (in == nullptr) return size;
  char* out = in;
  while (in < end) {
    // `in` stands on a carriage return.
    if (in + 1 < end && in[1] == '\n') ++in;
    char* next = nullptr;
    if (in + 1 < end) {
      next = static_cast<char*>(
          std::memchr(in + 1, '\r', static_cast<std::size_t>(end - in - 1)));
    }
    if (next == nullptr) next = end;
    const auto run = static_cast<std::size_t>(next - in);
    std::memmove(out, in, run);
    out += run;
    in = next;
  }
  return static_cast<std::size_t>(out - data);
}

// Appends [begin, end) to `text` as far as it stays within `keep`.
void append_kept(std::string& text, const char* begin, const char* end, std::size_t keep) {
  if (text.size() >= keep) return;
  const auto room = keep - text.size();
  text.append(begin, std::min(room, static_cast<std::size_t>(end - begin)));
}

}  // namespace

text_file::text_file(std::size_t block_size)
    : capacity_(block_size < 2 ? 2 : block_size),
      buffer_(new char[capacity_ + block_scan::overread]) {}

text_file::~text_file() { close(); }

bool text_file::open(const char* path) {
  close();
  fd_ = open_read_only(path);
  if (fd_ < 0) return false;
  pos_ = end_ = buffer_.get();
  held_cr_ = source_done_ = false;
  eof_ = fail_ = read_error_ = bad_number_ = false;
  return true;
}

void text_file::close() {
  if (fd_ >= 0) close_file(fd_);
  fd_ = -1;
}

void text_file::start_block(std::size_t size) {
  pos_ = buffer_.get();
  end_ = pos_ + size;
  ++block_number_;
  // The fast scans read a little past the block, never using what they
  // read there; it is set so that no byte they read is uninitialised.
  std::memset(end_, 0, block_scan::overread);
}

// Loads the next block. False at the end of the file or on a read error.
bool text_file::refill() {
  if (fd_ < 0 || read_error_) return false;
  char* const block = buffer_.get();
  for (;;) {
    std::size_t kept = 0;
    if (held_cr_) {
      block[0] = '\r';
      kept = 1;
      held_cr_ = false;
    }
    std::size_t got = 0;
    if (!source_done_) {
      const long result = read_some(fd_, block + kept, capacity_ - kept);
      if (result < 0) {
        read_error_ = true;
        return false;
      }
      got = static_cast<std::size_t>(result);
      source_done_ = got == 0;
    }
    if (got == 0) {
      // A carriage return that ends the file is an ordinary character.
      start_block(kept);
      return kept > 0;
    }
    std::size_t size = fold_crlf(block, kept + got);
    if (block[size - 1] == '\r') {
      held_cr_ = true;
      --size;
    }
    if (size > 0) {
      start_block(size);
      return true;
    }
  }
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
  word.clear();
  for (;;) {
    char* start = pos_;
    while (pos_ < end_ && !is_space(*pos_)) ++pos_;
    append_kept(word, start, pos_, keep);
    if (pos_ < end_) return true;
    if (!ensure_pending()) break;
  }
  // The end of the file ends the word, which still counts.
  if (!read_error_) return true;
  return yield_nothing();
}

bool text_file::read_char() {
  if (eof_ || fail_) return yield_nothing();
  if (!ensure_pending()) return yield_nothing();
  ++pos_;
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
  line.clear();
  bool took = false;
  for (;;) {
    if (!ensure_pending()) {
      // The file ended without a line feed: what was taken still counts.
      if (took && !read_error_) return true;
      return yield_nothing();
    }
    auto* feed = static_cast<char*>(
        std::memchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_)));
    if (feed != nullptr) {
      append_kept(line, pos_, feed, keep);
      pos_ = feed + 1;
      return true;
    }
    append_kept(line, pos_, end_, keep);
    pos_ = end_;
    took = true;
  }
}

bool text_file::skip_pairs_until(std::string_view key) {
  if (eof_ || fail_) return yield_nothing();
  // A long key takes the lines one by one (see block_scan), and so does a
  // key with a line feed, which no line equals.
  const bool search_blocks = block_scan::in_use() != block_scan::mode::off &&
                             key.size() <= block_scan::longest_searched_key &&
                             key.find('\n') == std::string_view::npos;
  const std::string line_with_feed = search_blocks ? std::string(key) + '\n' : "";
  std::string line;
  bool odd = false;  // the next line is the second of a pair
  for (;;) {
    if (!ensure_pending()) return yield_nothing();
    if (search_blocks) {
      // The block's whole lines, up to its last line feed.
      const std::string_view block(pos_, static_cast<std::size_t>(end_ - pos_));
      const std::size_t last_feed = block.rfind('\n');
      if (last_feed != std::string_view::npos) {
        char* const lines_end = pos_ + last_feed + 1;
        const char* found = block_scan::find_first_line(pos_, lines_end, line_with_feed, odd);
        if (found != nullptr) {
          skip_to(found);
          return true;
        }
        pos_ = lines_end;
        if (pos_ == end_) continue;
      }
    }
    // What the block search leaves: a line that runs on into the next block
    // or ends the file (every line, for a long key). A line longer than the
    // key cannot equal it and is not held whole, nor is a second line.
    const bool read = odd ? skip_line() : read_line(line, key.size() + 1);
    if (!read) return false;
    if (!odd && line == key) return true;
    odd = !odd;
  }
}
