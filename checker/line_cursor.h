#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class text_file;

// The lines of a register file as the lookups read them, one after the
// other, each with its physical number: a line ends at a line feed, and a
// carriage return right before the feed belongs to the break. It reads
// the block of the file's reader in place, strictly forward.
class line_cursor {
 public:
  // Of a line longer than this, only its first bytes are kept: a key, a
  // number or a status the lookups tell apart is far shorter (the status
  // lookup keeps no more either).
  static constexpr std::size_t kept = 4096;

  struct line {
    std::string_view text;  // the line, or its first `kept` bytes
    std::size_t size = 0;   // the whole line's size
    std::uint64_t number = 0;
    bool ends_with_break = true;  // false: the file ends in it
  };

  // `file` is open, and no read has taken anything of it yet.
  explicit line_cursor(text_file& file) : file_(file) {}
  line_cursor(const line_cursor&) = delete;
  line_cursor& operator=(const line_cursor&) = delete;

  // The next line; its text stays valid until the next call. False at the
  // end of the file, or on a read error (the file tells which).
  bool next(line& out);

  // How many blocks the cursor has loaded so far: the rhythm of a check's
  // progress.
  std::uint64_t blocks() const { return blocks_; }

 private:
  bool load_block();
  // Where the next line feed at or after `from` in the block stands, or
  // null.
  const char* next_feed(const char* from);
  void keep(const char* begin, const char* end);

  text_file& file_;
  const char* block_ = nullptr;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  // The line feeds of the 64 bytes at `word_` not yet taken.
  const char* word_ = nullptr;
  std::uint64_t feeds_ = 0;
  // A line that began in an earlier block.
  std::string carried_;
  std::size_t carried_size_ = 0;
  bool carrying_ = false;
  std::uint64_t number_ = 0;
  std::uint64_t blocks_ = 0;
  bool ended_ = false;
};
