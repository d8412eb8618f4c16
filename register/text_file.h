#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Forward-only reader of one register file, with the four reads the lookups
// need and the end-of-file and fail flags of a C++ input stream:
//
// - a read on a reader with any flag set takes nothing and sets `fail`;
// - `eof` is set by a read that tries to look beyond the last character;
// - a read that yields nothing at the end sets `fail` as well.
//
// The file is opened in binary and read in large blocks, one read call a
// block, never further than the reads need; a carriage return
// directly before a line feed is dropped as each block comes in, so the file
// reads the same on every platform. A failed read of the file (not its end)
// sets `read_error` and `fail` but never `eof`. A word or line too large
// for memory is no read error: std::bad_alloc goes to the caller.
class text_file {
 public:
  static constexpr std::size_t default_block_size = 256 * 1024;

  explicit text_file(std::size_t block_size = default_block_size);
  ~text_file();
  text_file(const text_file&) = delete;
  text_file& operator=(const text_file&) = delete;

  // Opens `path` for reading only. Returns whether the file is open.
  bool open(const char* path);
  void close();
  bool is_open() const { return fd_ >= 0; }

  bool eof() const { return eof_; }
  bool fail() const { return fail_; }
  bool read_error() const { return read_error_; }
  // The last integer read met characters that are not a valid int32.
  bool bad_number() const { return bad_number_; }

  // Skips white space, then replaces `word` with the characters up to the
  // next white space or the end of the file.
  bool read_word(std::string& word);
  // Takes the next character, whatever it is, and drops it.
  bool read_char();
  // Skips white space, then reads an optional sign and decimal digits.
  bool read_int(std::int32_t& value);
  // Replaces `line` with the characters up to the next line feed, which is
  // consumed and not stored.
  bool read_line(std::string& line);

  // Takes lines in pairs, from a line start: stops after the first line of
  // the first pair whose first line equals `key` (and its line break), and
  // returns true. At the end of the file returns false, with the flags a
  // line read there sets. Gives what read_line in a loop gives, without
  // copying the lines it passes over.
  bool skip_pairs_until(std::string_view key);

 private:
  bool ensure_pending();
  bool refill();
  bool skip_space();
  bool yield_nothing();
  bool find_pair_in_block(std::string_view line_with_feed, bool& odd);

  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  int fd_ = -1;
  char* pos_ = nullptr;
  char* end_ = nullptr;
  bool held_cr_ = false;
  bool source_done_ = false;
  bool eof_ = false;
  bool fail_ = false;
  bool read_error_ = false;
  bool bad_number_ = false;
};
