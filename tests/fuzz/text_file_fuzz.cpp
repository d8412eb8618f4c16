// The block reader, at a small block size so that every piece can be split
// between blocks, against std::istringstream doing the same reads.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "register/text_file.h"

namespace {

constexpr std::size_t read_count = 12;

// One read of each reader, traced as its value (or '!') and the flags.
std::string trace_program(text_file& file, std::uint8_t op) {
  std::string value;
  bool yielded = false;
  std::int32_t number = 0;
  switch (op % 4) {
    case 0: yielded = file.read_word(value); break;
    case 1: yielded = file.read_char(); break;
    case 2: yielded = file.read_int(number); value = std::to_string(number); break;
    default: yielded = file.read_line(value); break;
  }
  return (yielded ? "=" + value : "!") + (file.eof() ? "e" : "") + (file.fail() ? "f" : "");
}

std::string trace_stream(std::istringstream& in, std::uint8_t op) {
  std::string value;
  bool yielded = false;
  std::int32_t number = 0;
  switch (op % 4) {
    case 0: yielded = static_cast<bool>(in >> value); break;
    case 1: yielded = in.get() != std::char_traits<char>::eof(); break;
    case 2: yielded = static_cast<bool>(in >> number); value = std::to_string(number); break;
    default: yielded = static_cast<bool>(std::getline(in, value)); break;
  }
  return (yielded ? "=" + value : "!") + (in.eof() ? "e" : "") + (in.fail() ? "f" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The block size, the reads, and the file's content.
  if (size < 1 + read_count) return 0;
  const std::size_t block_size = 2 + data[0] % 96;
  const std::uint8_t* ops = data + 1;
  const std::size_t at = 1 + read_count;
  const std::string content(reinterpret_cast<const char*>(data) + at, size - at);
  fuzz::scene scene;
  scene.write_file("data.txt", content);

  text_file file(block_size);
  if (!file.open("data.txt")) return 0;
  std::istringstream in(fuzz::as_read(content));
  for (std::size_t i = 0; i < read_count; ++i) {
    fuzz::check_equal(trace_stream(in, ops[i]), trace_program(file, ops[i]), "read");
  }
  return 0;
}
