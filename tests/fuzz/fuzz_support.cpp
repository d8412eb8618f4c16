/*
 * Turns a fuzz input into a lookup case, runs it in a directory and with streams of its own, and
 * aborts at the first difference. A lookup target calls split, builds its expected text from what
 * as_read returns, then gives in_every_mode a check that opens a scene, writes the file and
 * compares. Block size and scan mode are global settings: in_every_mode sets them before each
 * check, and check_equal reads them back for its message. Scenes share one directory, so a file
 * stays there until the next write of that name.
 */
#include "fuzz_support.h"

#include "console/console.h"
#include "register/scan/scan.h"
#include "register/text_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fuzz {

namespace {

// The fuzzer's working directory, made once and removed at the end.
class work_dir {
 public:
  work_dir() {
    // In memory where the machine has such a place: every input writes a
    // file, and a disk would set the pace.
    std::error_code no_shm;
    // With the error code a failed query counts as no directory instead of throwing, and the
    // temporary directory is used.
    const auto base = std::filesystem::is_directory("/dev/shm", no_shm)
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kontrola-fuzz.XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern, so path_ can be set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    // No pause may wait for a key.
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    close(null_fd);
  }
  ~work_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Made by the first scene and removed at a normal exit. An abort runs no static destructors, so
// the directory then stays.
const work_dir& fuzz_dir() {
  static const work_dir dir;
  return dir;
}

}  // namespace

// The old directory is held as a descriptor, opened before chdir, so that the destructor can
// return to it without knowing its path.
scene::scene()
    : previous_dir_(open(".", O_RDONLY | O_DIRECTORY)) {
  console_streams(output_.file(), errors_.file());
  if (previous_dir_ < 0 || chdir(fuzz_dir().path().c_str()) != 0) std::abort();
}

scene::~scene() {
  // This body runs before output_ and errors_ are destroyed, so the console's streams are changed
  // while both still exist.
  console_streams(nullptr, nullptr);
  if (fchdir(previous_dir_) != 0) std::abort();
  close(previous_dir_);
}

namespace {

// The content with the number, and near misses of it, where bytes 01 and
// 02 stand, and long runs where byte 03 stands.
std::string with_numbers(std::string_view content, const std::string& number) {
  std::string expanded;
  for (std::size_t at = 0; at < content.size(); ++at) {
    if (content[at] == '\x01') {
      expanded += number;
    } else if (content[at] == '\x02' && at + 1 < content.size()) {
      std::string near_miss = number;
      // Flipping the lowest bit always changes the byte and keeps the length. With number AB12 and
      // p = 6, 6 % 4 = 2 and the result is AB02. The number must not be empty, or the modulo
      // divides by zero.
      near_miss[static_cast<unsigned char>(content[++at]) % near_miss.size()] ^= 1;
      expanded += near_miss;
    } else if (content[at] == '\x03' && at + 1 < content.size() && !expanded.empty()) {
      // n = 0 gives 16 copies and n = 63 gives 1024. The byte repeated is the last one put out,
      // which may be the end of an inserted number.
      const std::size_t copies = (static_cast<unsigned char>(content[++at]) % 64 + 1) * 16;
      expanded.append(copies, expanded.back());
    } else {
      expanded += content[at];
    }
  }
  return expanded;
}

}  // namespace

// The bytes 05, A, B, space, 01 give extra 5, number AB and content AB. The white space that ends
// the number is dropped; a number stopped at 200 bytes drops nothing.
case_input split(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t longest_number = 200;
  case_input input;
  std::size_t at = 0;
  if (at < size) input.extra = data[at++];
  // The number runs up to the first white space.
  while (at < size && input.ec_auta.size() < longest_number) {
    const char c = static_cast<char>(data[at++]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') break;
    input.ec_auta += c;
  }
  // with_numbers needs at least one byte to change, and an empty input also gets a number this
  // way.
  if (input.ec_auta.empty()) input.ec_auta.push_back('X');
  input.content = with_numbers(
      std::string_view(reinterpret_cast<const char*>(data) + at, size - at), input.ec_auta);
  return input;
}

void scene::write_file(const char* name, const std::string& content) const {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file << content;
  // Flushed here so that a failed write stops the run instead of passing for a difference in the
  // lookup.
  if (!file.flush()) std::abort();
}

namespace {

void append_utf8(std::string& text, char32_t code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    text += static_cast<char>(0xC0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code_point >> 18));
    text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// The units after a UTF-16 mark, one at a time.
std::string from_utf16(std::string_view units, bool big_endian) {
  std::vector<char32_t> values;
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    const auto first = static_cast<unsigned char>(units[i]);
    const auto second = static_cast<unsigned char>(units[i + 1]);
    values.push_back(big_endian ? first << 8 | second : second << 8 | first);
  }
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const char32_t unit = values[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < values.size() && values[i + 1] >= 0xDC00 &&
        values[i + 1] < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600, all in hex.
      append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (values[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      append_utf8(text, 0xFFFD);
    } else {
      append_utf8(text, unit);
    }
  }
  if (units.size() % 2 != 0) append_utf8(text, 0xFFFD);
  return text;
}

std::string decoded(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) return std::string(content.substr(3));
  if (content.starts_with("\xFF\xFE")) return from_utf16(content.substr(2), false);
  if (content.starts_with("\xFE\xFF")) return from_utf16(content.substr(2), true);
  return std::string(content);
}

}  // namespace

std::string as_read(std::string_view file) {
  const std::string content = decoded(file);
  std::string text;
  text.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    // Looks at the decoded text, so UTF-16 line ends count too. Of CR CR LF only the second CR
    // goes.
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
    text += content[i];
  }
  return text;
}

namespace {

std::string escaped(const std::string& text) {
  std::string shown;
  // Unsigned, so that a byte from 80 up prints as two hex digits and fits the buffer. The
  // backslash is escaped as well, to tell it from an escape.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      shown += code;
    }
  }
  return shown;
}

}  // namespace

void in_every_mode(std::uint8_t extra, const std::function<void()>& check) {
  // An extra of 37 gives 7, 71 and 748.
  const std::size_t block_sizes[] = {2u + extra % 32u, 34u + extra, 600u + 4u * extra,
                                     text_file::default_block_size};
  for (const std::size_t block_size : block_sizes) {
    text_file::lookup_block_size = block_size;
    for (const scan::mode mode : scan::available_modes()) {
      scan::use(mode);
      check();
    }
  }
  // Both settings outlive the call, so they are put back for whatever runs next.
  text_file::lookup_block_size = text_file::default_block_size;
  scan::use(scan::available_modes().back());
}

void check_equal(const std::string& expected, const std::string& actual,
                 const char* what) {
  if (expected == actual) return;
  std::fprintf(stderr, "%s differs (fast scans: %s, block size %zu)\nexpected: [%s]\nactual:   [%s]\n",
               what, scan::name(scan::in_use()), text_file::lookup_block_size,
               escaped(expected).c_str(), escaped(actual).c_str());
  // Raises SIGABRT, on which the driver in random_inputs.cpp saves the input.
  std::abort();
}

}  // namespace fuzz
