#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "register/file_source.h"

// Forward-only reader of one register file, with the reads the lookups
// need and the end-of-file and fail flags of a C++ input stream:
//
// - a read on a reader with any flag set takes nothing and sets `fail`;
// - `eof` is set by a read that tries to look beyond the last character;
// - a read that yields nothing at the end sets `fail` as well.
//
// The file is opened in binary and read in large blocks, one read call a
// block, never further than the reads need. The bytes are the file's as
// file_source hands them over: a byte order mark is read, not searched,
// and UTF-16 comes as UTF-8. A carriage return directly
// before a line feed belongs to the line break: the reads take the pair as
// one line feed, so the file reads the same on every platform. A failed
// read of the file (not its end) sets `read_error` and `fail` but never
// `eof`. A word or line too large for memory is no read error:
// std::bad_alloc goes to the caller.
// Where the first line feed in [begin, end) stands, or `end`: the search
// the reads use, as fast as the platform has.
const char* find_line_feed(const char* begin, const char* end);

// The line, from 1, in which the byte at `position` of the file at `path`
// stands, as the reads take the file: one more than the line feeds before
// it. Reads the file again from its start, so it is for telling where a
// fault was, never for a scan.
std::uint64_t line_at(const char* path, std::uint64_t position);

class text_file {
 public:
  static constexpr std::size_t default_block_size = 256 * 1024;

  // The block size of readers made without one (the lookups' readers):
  // tests and fuzzing make it small so that records cross block seams.
  static inline std::size_t lookup_block_size = default_block_size;

  // The file is read to a boundary of this many bytes (a read to another
  // place costs some processors four times as much), where a block
  // starts, or one byte before it when the block begins with a carriage
  // return held from the block before. This many bytes after a block's
  // end may be read; they are zero: code that reads a block many bytes at
  // a time needs no check at the end.
  static constexpr std::size_t block_alignment = 64;
  static constexpr std::size_t padding = 192;

  explicit text_file(std::size_t block_size = lookup_block_size);
  ~text_file();
  text_file(const text_file&) = delete;
  text_file& operator=(const text_file&) = delete;

  // Opens `path` for reading only. Returns whether the file is open.
  bool open(const char* path);
  void close();
  bool is_open() const { return source_.is_open(); }

  bool eof() const { return eof_; }
  bool fail() const { return fail_; }
  bool read_error() const { return read_error_; }
  // The system's error number of a failed open or read.
  int error() const { return source_.error(); }
  // The file's size as stored, 0 when it has none (a pipe).
  std::uint64_t stored_size() const { return source_.stored_size(); }
  // How many of the file's bytes, as the reads take them, lie before the
  // next read.
  std::uint64_t position() const {
    return taken_before_block_ + static_cast<std::uint64_t>(pos_ - begin_);
  }
  // The last integer read met characters that are not a valid int32.
  bool bad_number() const { return bad_number_; }

  // Skips white space, then replaces `word` with the characters up to the
  // next white space or the end of the file. Only the first `keep` of them
  // are stored: a word longer than any it is compared with need not be
  // held whole.
  bool read_word(std::string& word, std::size_t keep = std::string::npos);
  // Takes the next character, whatever it is (a CR LF pair is one), and
  // drops it.
  bool read_char();
  // Skips white space, then reads an optional sign and decimal digits.
  bool read_int(std::int32_t& value);
  // Replaces `line` with the characters up to the next line feed, which is
  // consumed and not stored; only the first `keep` of them are stored.
  bool read_line(std::string& line, std::size_t keep = std::string::npos);
  // read_word and read_line that store nothing.
  bool skip_word();
  bool skip_line();

  // The block in hand, as the file holds it, for code that passes over what
  // the reads above would take: its bytes from block_begin() to block_end()
  // stay in place until the next read needs a new block, and the reads go
  // on at next(). A CR LF pair never stands across two blocks.
  const char* block_begin() const { return begin_; }
  const char* block_end() const { return end_; }
  const char* next() const { return pos_; }
  // Takes the block's characters up to `position` (from next() up to
  // block_end()), as the reads would have taken them without setting a
  // flag.
  void skip_to(const char* position) { pos_ = begin_ + (position - begin_); }
  // Takes all of the block in hand, as the reads would, and loads the next
  // one. False at the end of the file or on a read error, which the next
  // read then meets.
  bool next_block();

 private:
  bool ensure_pending();
  bool refill();
  void start_block(char* begin, std::size_t size);
  std::size_t allocated() const { return block_alignment + capacity_ + padding; }
  bool skip_space();
  bool yield_nothing();

  std::size_t capacity_;
  // A room of block_alignment bytes, the block's capacity_ bytes and the
  // padding, see take_block(); the block in hand starts at begin_.
  char* const block_;
  char* begin_ = nullptr;
  file_source source_;
  char* pos_ = nullptr;
  char* end_ = nullptr;
  std::uint64_t taken_before_block_ = 0;
  bool held_cr_ = false;
  bool source_done_ = false;
  bool eof_ = false;
  bool fail_ = false;
  bool read_error_ = false;
  bool bad_number_ = false;
};
