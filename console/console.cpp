#include "console/console.h"

#include <cstdio>
#include <string>

#include "console/platform.h"

// Lines go out through the C library's standard streams, not the C++
// ones: starting the C++ streams' locale costs a run more than scanning a
// small register does.

namespace {

std::FILE* chosen_output = nullptr;
std::FILE* chosen_errors = nullptr;

bool write_bytes(std::string_view bytes, std::FILE* stream) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace

std::FILE* output_stream() { return chosen_output != nullptr ? chosen_output : stdout; }

void console_streams(std::FILE* output, std::FILE* errors) {
  chosen_output = output;
  chosen_errors = errors;
}

void say(std::string_view line) { say({line}); }

void say(std::initializer_list<std::string_view> pieces) {
  if (chosen_output == nullptr && show_as_text(pieces)) return;
  // Anything else gets the bytes as they are.
  std::FILE* const output = output_stream();
  bool written = true;
  for (const std::string_view piece : pieces) written = written && write_bytes(piece, output);
  written = written && std::fputc('\n', output) != EOF && std::fflush(output) == 0;
  if (!written) throw output_failure{};
}

void say_error(std::initializer_list<std::string_view> pieces) {
  // One write, so that the line is not torn by another writer.
  std::string line;
  for (const std::string_view piece : pieces) line += piece;
  line += '\n';
  // Nothing is left to tell when even standard error fails.
  std::FILE* const errors = chosen_errors != nullptr ? chosen_errors : stderr;
  static_cast<void>(write_bytes(line, errors));
  static_cast<void>(std::fflush(errors));
}
