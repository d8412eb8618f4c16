#pragma once

// What the fuzz targets share: a working directory of their own, standard
// output swallowed, no terminal on standard input, and the reference
// readings that the program's lookups must agree with. The references read
// the same bytes through std::istringstream, the standard stream whose
// rules the program's reader follows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tests/memory_stream.h"

namespace fuzz {

// Splits a fuzz input into a byte that chooses the block sizes, a
// registration number (a word, as the dialogue reads one, up to 200
// bytes) and a file's content. In the content, byte 01 stands for the
// number, and byte 02 followed by a byte p for the number with its byte at
// p (modulo its size) changed: a near miss at any place, the places the
// fast scans probe included, also in a number longer than a probe reaches.
// Byte 03 followed by a byte n repeats the byte before it (n modulo 64 + 1)
// times 16 times: lines long enough for every pass to go by lines, from a
// few bytes of input.
struct case_input {
  std::string ec_auta;
  std::string content;
  std::uint8_t extra = 0;
};
case_input split(const std::uint8_t* data, std::size_t size);

// One input's run: the process works in a directory of the fuzzer's own
// and standard output and standard error are captured, while the object
// lives.
class scene {
 public:
  scene();
  ~scene();
  scene(const scene&) = delete;
  scene& operator=(const scene&) = delete;

  // Writes `content` to the file `name` in that directory.
  void write_file(const char* name, const std::string& content) const;
  std::string output() const { return output_.text(); }
  std::string errors() const { return errors_.text(); }

 private:
  int previous_dir_;
  memory_stream output_;
  memory_stream errors_;
};

// The file's content as the program reads it: a byte order mark read (a
// UTF-8 one dropped, UTF-16 after one decoded unit by unit into UTF-8, a
// lone surrogate or an odd last byte as U+FFFD), then a carriage return
// directly before a line feed dropped.
std::string as_read(std::string_view content);

// Runs `check` in each mode of the fast scans that this machine has, `off`
// (the plain reads alone) included, with the lookups' readers at four
// block sizes: three small ones chosen by `extra` (2 to 33, 34 to 289 and
// 600 to 1620 bytes), so that records and keys cross the block seams at
// every place, the last past the length of record from which every pass
// goes by lines, and the default.
void in_every_mode(std::uint8_t extra, const std::function<void()>& check);

// Aborts with `what` when `expected` and `actual` differ.
void check_equal(const std::string& expected, const std::string& actual,
                 const char* what);

}  // namespace fuzz
