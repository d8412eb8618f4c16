#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checker/fingerprint.h"

class text_file;

// The lines of a register file as the lookups read them, one after the
// other, each with its physical number: a line ends at a line feed, and a
// carriage return right before the feed belongs to the break. It reads
// the block of the file's reader in place, strictly forward.
//
// A line of any length is told apart from every other by fingerprints
// taken as it streams by: of the whole line, and of its first word (the
// word a lookup reads where a registration number stands). Its text is
// kept up to `kept` bytes, far more than any number, status or field.
class line_cursor {
 public:
  static constexpr std::size_t default_kept = 64 * 1024;

  struct line {
    std::string_view text;  // the line, or its first `kept` bytes
    std::size_t size = 0;   // the whole line's size
    std::uint64_t number = 0;
    bool ends_with_break = true;  // false: the file ends in it
    // What a line longer than the bytes kept leaves to be taken as it
    // streamed by; of a line held whole, taken from its text when asked.
    std::uint64_t streamed_fingerprint = 0;
    std::uint64_t streamed_word_fingerprint = 0;
    std::size_t streamed_word_size = 0;

    bool whole() const { return text.size() == size; }
    // Of the whole line.
    std::uint64_t fingerprint() const { return whole() ? ::fingerprint(text) : streamed_fingerprint; }
    // The first run of bytes that are not white space, and its fingerprint.
    std::string_view first_word() const;
    std::size_t first_word_size() const { return whole() ? first_word().size() : streamed_word_size; }
    std::uint64_t first_word_fingerprint() const {
      return whole() ? ::fingerprint(first_word()) : streamed_word_fingerprint;
    }
  };

  // `file` is open, and no read has taken anything of it yet.
  explicit line_cursor(text_file& file, std::size_t kept = default_kept) : file_(file), kept_(kept) {}
  line_cursor(const line_cursor&) = delete;
  line_cursor& operator=(const line_cursor&) = delete;

  // The next line; its text stays valid until the next call. False at the
  // end of the file, or on a read error (the file tells which).
  bool next(line& out);
  // How many lines are left, counted without taking them one by one; the
  // cursor is at the end of the file after.
  std::uint64_t count_rest();

 private:
  bool load_block();
  // Where the next line feed at or after `from` in the block stands, or
  // null.
  const char* next_feed(const char* from);
  void start_carrying();
  void carry(const char* begin, const char* end);
  line carried_line(bool ends_with_break);

  text_file& file_;
  const std::size_t kept_;
  const char* block_ = nullptr;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  // The line feeds of the 64 bytes at `word_` not yet taken.
  const char* word_ = nullptr;
  std::uint64_t feeds_ = 0;
  // A line that began in an earlier block: its kept bytes, and what is
  // taken of the whole of it as it goes by.
  std::string carried_;
  std::size_t carried_size_ = 0;
  fingerprinter carried_line_;
  fingerprinter carried_word_;
  std::size_t carried_word_size_ = 0;
  enum class word_state { before, inside, after } carried_word_state_ = word_state::before;
  bool carrying_ = false;
  std::uint64_t number_ = 0;
  bool ended_ = false;
};

// The C locale's white space, as the lookups take it.
inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
