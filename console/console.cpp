#include "console/console.h"

#include <cstddef>
#include <cstdio>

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
  // The line goes out in one write where it fits the buffer, so that no
  // other writer tears it; it takes no memory, for it may tell that memory
  // ran out. Nothing is left to tell when even standard error fails.
  std::FILE* const errors = chosen_errors != nullptr ? chosen_errors : stderr;
  char line[1024];
  std::size_t used = 0;
  bool fits = true;
  for (const std::string_view piece : pieces) {
    fits = fits && used + piece.size() < sizeof line;
    if (!fits) break;
    piece.copy(line + used, piece.size());
    used += piece.size();
  }
  if (fits) {
    line[used++] = '\n';
    static_cast<void>(write_bytes(std::string_view(line, used), errors));
  } else {
    for (const std::string_view piece : pieces) static_cast<void>(write_bytes(piece, errors));
    static_cast<void>(std::fputc('\n', errors));
  }
  static_cast<void>(std::fflush(errors));
}

void write_progress(std::string_view text) {
  std::FILE* const errors = chosen_errors != nullptr ? chosen_errors : stderr;
  static_cast<void>(std::fputc('\r', errors));
  static_cast<void>(write_bytes(text, errors));
  static_cast<void>(std::fflush(errors));
}

bool waits_before_closing(unsigned processes_on_console, bool input_is_console) {
  return processes_on_console == 1 && input_is_console;
}
