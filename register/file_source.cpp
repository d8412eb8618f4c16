#include "register/file_source.h"

#include "register/ascii_units.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <winerror.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// The platform differences: the names of the file calls, and binary mode,
// which Windows must be asked for.
#ifdef _WIN32
int open_read_only(const char* path) {
  const int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  // Windows will not open a folder as a file, and says that it may not.
  struct _stat64 file {};
  if (fd < 0 && errno == EACCES && _stat64(path, &file) == 0 && (file.st_mode & _S_IFDIR) != 0) {
    errno = EISDIR;
  }
  return fd;
}
long read_some(int fd, char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
void close_file(int fd) { _close(fd); }
// Why the last open or read failed. Another program that holds the file
// open (a spreadsheet), or has locked a part of it, leaves the system's
// code in _doserrno and only EACCES in errno.
int last_error() {
  const unsigned long code = _doserrno;
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return EBUSY;
  return errno;
}
bool regular_file_of(int, std::size_t) { return false; }
std::uint64_t size_of(int fd) {
  const long long size = _filelengthi64(fd);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}
int folder_error_of(const std::string& folder) {
  struct _stat64 status {};
  if (_stat64(folder.c_str(), &status) != 0) return errno;
  return (status.st_mode & _S_IFDIR) != 0 ? 0 : ENOTDIR;
}
std::string whole_path_of(const std::string& folder) {
  char path[_MAX_PATH * 4];
  return _fullpath(path, folder.empty() ? "." : folder.c_str(), sizeof path) != nullptr ? path : folder;
}
#else
// A register may pass 2 GiB, which a 32-bit build opens only with 64-bit
// file offsets (the build asks for them).
static_assert(sizeof(off_t) >= 8, "a register of 2 GiB or more must open");
int open_read_only(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }
long read_some(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}
void close_file(int fd) { ::close(fd); }
int last_error() { return errno; }
bool regular_file_of(int fd, std::size_t size) {
  struct stat file {};
  return fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
         static_cast<unsigned long long>(file.st_size) >= size;
}
std::uint64_t size_of(int fd) {
  struct stat file {};
  return fstat(fd, &file) == 0 && S_ISREG(file.st_mode) ? static_cast<std::uint64_t>(file.st_size)
                                                         : 0;
}
int folder_error_of(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  // Its files are opened by name: that takes the right to search it.
  return ::access(folder.c_str(), X_OK) == 0 ? 0 : errno;
}
std::string whole_path_of(const std::string& folder) {
  if (!folder.empty() && folder.front() == '/') return folder;
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr) return folder;
  std::string path = here;
  if (folder.empty() || folder == ".") return path;
  return path + (path.back() == '/' ? "" : "/") + folder;
}
#endif

constexpr char32_t replacement = 0xFFFD;

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The UTF-8 bytes of a code point; returns how many.
int utf8_of(char32_t code_point, char (&bytes)[4]) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (code_point < 0x80) {
    bytes[0] = byte(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    bytes[0] = byte(0xC0 | code_point >> 6);
    bytes[1] = byte(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    bytes[0] = byte(0xE0 | code_point >> 12);
    bytes[1] = byte(0x80 | (code_point >> 6 & 0x3F));
    bytes[2] = byte(0x80 | (code_point & 0x3F));
    return 3;
  }
  bytes[0] = byte(0xF0 | code_point >> 18);
  bytes[1] = byte(0x80 | (code_point >> 12 & 0x3F));
  bytes[2] = byte(0x80 | (code_point >> 6 & 0x3F));
  bytes[3] = byte(0x80 | (code_point & 0x3F));
  return 4;
}

}  // namespace

file_source::~file_source() { close(); }

const char* failure_reason(int error) {
  switch (error) {
    case ENOENT: return "subor neexistuje";
    case EACCES:
    case EPERM: return "subor nie je dovolene citat";
    case EBUSY: return "subor je otvoreny v inom programe, zatvorte ho tam";
    case EISDIR: return "je to priecinok, nie subor";
    case ENOTDIR: return "cesta k nemu nevedie cez priecinok";
    case EMFILE:
    case ENFILE: return "program ma otvorenych prilis vela suborov";
    case EIO: return "zariadenie ho nevie precitat";
    default: return std::strerror(error);
  }
}

bool file_source::open(const char* path) {
  close();
  fd_ = open_read_only(path);
  error_ = fd_ < 0 ? last_error() : 0;
  encoding_ = encoding::unknown;
  pending_at_ = pending_end_ = 0;
  units_at_ = units_end_ = 0;
  units_done_ = false;
  return fd_ >= 0;
}

void file_source::close() {
  if (fd_ >= 0) close_file(fd_);
  fd_ = -1;
  units_.reset();
  units_capacity_ = 0;
}

bool file_source::holds_at_least(std::size_t size) const {
  return fd_ >= 0 && regular_file_of(fd_, size);
}

std::uint64_t file_source::stored_size() const { return fd_ >= 0 ? size_of(fd_) : 0; }

int folder_error(const std::string& folder) { return folder.empty() ? 0 : folder_error_of(folder); }

std::string whole_path(const std::string& folder) {
  std::string path = whole_path_of(folder);
  // The folder itself, not a last empty part of its path.
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\') &&
         path[path.size() - 2] != ':') {
    path.pop_back();
  }
  return path;
}

long file_source::read(char* buffer, std::size_t size) {
  switch (encoding_) {
    case encoding::unknown: return read_first(buffer, size);
    case encoding::bytes: return read_bytes(buffer, size);
    case encoding::utf16le:
    case encoding::utf16be: return read_utf16(buffer, size);
  }
  return -1;
}

long file_source::read_raw(char* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  const long got = read_some(fd_, buffer, size);
  if (got < 0) error_ = last_error();
  return got;
}

// The first read of a file gathers enough bytes to tell a mark, in the one
// read call of the first block unless the file comes in smaller pieces.
long file_source::read_first(char* buffer, std::size_t size) {
  constexpr std::size_t mark_size = 3;
  char head[mark_size];
  char* const into = size >= mark_size ? buffer : head;
  const std::size_t room = std::max(size, mark_size);
  std::size_t got = 0;
  while (got < mark_size) {
    const long result = read_raw(into + got, room - got);
    if (result < 0) return -1;
    if (result == 0) break;
    got += static_cast<std::size_t>(result);
  }
  const auto* first = reinterpret_cast<const unsigned char*>(into);
  std::size_t mark = 0;
  if (got >= 2 && first[0] == 0xFF && first[1] == 0xFE) {
    start_utf16(encoding::utf16le, into + 2, into + got, size);
    return read_utf16(buffer, size);
  }
  if (got >= 2 && first[0] == 0xFE && first[1] == 0xFF) {
    start_utf16(encoding::utf16be, into + 2, into + got, size);
    return read_utf16(buffer, size);
  }
  if (got >= 3 && first[0] == 0xEF && first[1] == 0xBB && first[2] == 0xBF) mark = 3;
  encoding_ = encoding::bytes;
  if (into == head) {
    std::copy(head + mark, head + got, pending_);
    pending_at_ = 0;
    pending_end_ = got - mark;
    return read_bytes(buffer, size);
  }
  if (got == mark) return read_bytes(buffer, size);
  std::memmove(buffer, buffer + mark, got - mark);
  return static_cast<long>(got - mark);
}

long file_source::read_bytes(char* buffer, std::size_t size) {
  const std::size_t taken = take_pending(buffer, size);
  if (taken > 0) return static_cast<long>(taken);
  return read_raw(buffer, size);
}

std::size_t file_source::take_pending(char* out, std::size_t room) {
  const std::size_t count = std::min(room, pending_end_ - pending_at_);
  std::memcpy(out, pending_ + pending_at_, count);
  pending_at_ += count;
  return count;
}

// The file's units are read in pieces of twice the size of the reads'
// buffer: text of the ASCII range then fills it in one read call. Each
// read goes to a 64-byte boundary, after room for the few bytes kept from
// the piece before: a read to an address off that boundary costs some
// processors four times as much.
void file_source::start_utf16(encoding order, const char* begin, const char* end,
                              std::size_t read_size) {
  encoding_ = order;
  const auto first_units = static_cast<std::size_t>(end - begin);
  units_capacity_ = std::max<std::size_t>({2 * read_size, first_units, 8});
  units_.reset(static_cast<unsigned char*>(
      ::operator new[](units_head + units_capacity_, std::align_val_t{units_head})));
  std::memcpy(units_.get() + units_head, begin, first_units);
  units_at_ = units_head;
  units_end_ = units_head + first_units;
  units_done_ = false;
}

// Keeps the units not yet decoded (less than a surrogate pair) before the
// head room's end and reads more after them. False on a read error.
bool file_source::fill_units() {
  const std::size_t kept = units_end_ - units_at_;
  std::memmove(units_.get() + units_head - kept, units_.get() + units_at_, kept);
  units_at_ = units_head - kept;
  units_end_ = units_head;
  const long result =
      read_raw(reinterpret_cast<char*>(units_.get()) + units_head, units_capacity_);
  if (result < 0) return false;
  units_done_ = result == 0;
  units_end_ += static_cast<std::size_t>(result);
  return true;
}

long file_source::read_utf16(char* buffer, std::size_t size) {
  std::size_t written = take_pending(buffer, size);
  for (;;) {
    written += decode_units(buffer + written, size - written);
    if (written > 0 || units_done_) return static_cast<long>(written);
    // Nothing at hand to decode: one more read of the file.
    if (!fill_units()) return -1;
  }
}

// Writes a code point's UTF-8 to `out`, as much as fits before `out_end`;
// the rest waits in pending_.
void file_source::put(char32_t code_point, char*& out, char* out_end) {
  char bytes[4];
  const auto count = static_cast<std::size_t>(utf8_of(code_point, bytes));
  const std::size_t fits = std::min(count, static_cast<std::size_t>(out_end - out));
  std::memcpy(out, bytes, fits);
  out += fits;
  std::copy(bytes + fits, bytes + count, pending_);
  pending_at_ = 0;
  pending_end_ = count - fits;
}

// Decodes the units at hand into at most `room` bytes; stops early only
// where a unit's meaning waits for more of the file.
std::size_t file_source::decode_units(char* out, std::size_t room) {
  const bool little = encoding_ == encoding::utf16le;
  char* o = out;
  char* const o_end = out + room;
  const unsigned char* in = units_.get() + units_at_;
  const unsigned char* const end = units_.get() + units_end_;
  const auto unit_at = [little](const unsigned char* at) -> char32_t {
    return little ? char32_t{at[0]} | char32_t{at[1]} << 8 : char32_t{at[0]} << 8 | at[1];
  };
  while (o < o_end) {
    // Text of the ASCII range, a group of units at a time: most of a
    // register.
    const std::size_t narrowed =
        narrow_ascii_units(in, static_cast<std::size_t>(end - in) / 2, o,
                           static_cast<std::size_t>(o_end - o), little);
    in += 2 * narrowed;
    o += narrowed;
    if (o == o_end) break;
    const auto left = end - in;
    if (left < 2) {
      if (left == 0 || !units_done_) break;
      // An odd last byte.
      put(replacement, o, o_end);
      ++in;
      continue;
    }
    const char32_t unit = unit_at(in);
    if (is_high_surrogate(unit)) {
      // Its low surrogate may still be in the file.
      if (left < 4 && !units_done_) break;
      const char32_t next = left >= 4 ? unit_at(in + 2) : 0;
      if (is_low_surrogate(next)) {
        put(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), o, o_end);
        in += 4;
        continue;
      }
      put(replacement, o, o_end);
    } else {
      put(is_low_surrogate(unit) ? replacement : unit, o, o_end);
    }
    in += 2;
  }
  units_at_ = static_cast<std::size_t>(in - units_.get());
  return static_cast<std::size_t>(o - out);
}
