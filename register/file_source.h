#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

// Why a file could not be opened or read, in the program's words, from
// the system's error number.
const char* failure_reason(int error);

// Whether `folder` is a folder whose files can be listed and opened: 0,
// or the system's error number (ENOENT, ENOTDIR, EACCES, ...).
int folder_error(const std::string& folder);

// The whole path of the folder `folder` (empty: the working directory), as
// a person finds it; `folder` itself when the system cannot tell.
std::string whole_path(const std::string& folder);

// The bytes of one register file, as the reads take them.
//
// A file is looked at once, at its start, for a byte order mark:
// - EF BB BF: the mark is dropped and the rest passed on; the file is UTF-8;
// - FF FE or FE FF: the rest is UTF-16, little- or big-endian, and is
//   turned into UTF-8 as it is read, a piece at a time; a lone surrogate
//   and an odd last byte become U+FFFD;
// - anything else: every byte is passed on as it stands, whatever the
//   file's encoding.
// So a register saved with a mark reads exactly as the same register saved
// as UTF-8 without one.
class file_source {
 public:
  file_source() = default;
  ~file_source();
  file_source(const file_source&) = delete;
  file_source& operator=(const file_source&) = delete;

  // Opens `path` for reading only. Returns whether the file is open.
  bool open(const char* path);
  void close();
  bool is_open() const { return fd_ >= 0; }
  // The system's error number of the last open or read that failed.
  int error() const { return error_; }

  // Puts up to `size` (at least 1) of the next bytes into `buffer`, with
  // one read call of the file at most, and returns how many: 0 at the end
  // of the file, -1 on a read error. Never waits for more of the file than
  // it needs for one byte.
  long read(char* buffer, std::size_t size);

  // Whether the file is a regular file of at least `size` bytes.
  bool holds_at_least(std::size_t size) const;
  // The file's size in bytes as it is stored, 0 when it has none (a pipe).
  std::uint64_t stored_size() const;

 private:
  enum class encoding { unknown, bytes, utf16le, utf16be };

  long read_first(char* buffer, std::size_t size);
  long read_bytes(char* buffer, std::size_t size);
  long read_utf16(char* buffer, std::size_t size);
  long read_raw(char* buffer, std::size_t size);
  void start_utf16(encoding order, const char* begin, const char* end, std::size_t read_size);
  bool fill_units();
  std::size_t decode_units(char* out, std::size_t room);
  std::size_t take_pending(char* out, std::size_t room);
  void put(char32_t code_point, char*& out, char* out_end);

  int fd_ = -1;
  int error_ = 0;
  encoding encoding_ = encoding::unknown;
  // Bytes decided on but not yet handed out: the first bytes of a file read
  // into a buffer too small for a mark, or the rest of a character whose
  // UTF-8 did not fit.
  char pending_[4] = {};
  std::size_t pending_at_ = 0;
  std::size_t pending_end_ = 0;
  // UTF-16 as the file holds it, after a head room for the units kept
  // from the piece before, and how far it is decoded.
  static constexpr std::size_t units_head = 64;
  struct aligned_delete {
    void operator()(unsigned char* units) const {
      ::operator delete[](units, std::align_val_t{units_head});
    }
  };
  std::unique_ptr<unsigned char[], aligned_delete> units_;
  std::size_t units_capacity_ = 0;
  std::size_t units_at_ = 0;
  std::size_t units_end_ = 0;
  bool units_done_ = false;
};
