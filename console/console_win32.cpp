// The console of Windows. A line for a console goes to it as UTF-16 text,
// through WriteConsoleW: its bytes are taken as UTF-8 where the whole line
// is valid UTF-8, and in the ANSI code page otherwise, as Notepad reads a
// file without a mark. The console's own code page is never changed: it is
// the user's, shared with every program attached to it. A file, a pipe or
// NUL gets the bytes as they are. The pause is the shell's own.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "console/platform.h"

namespace {

// Standard output when it is a console, else null.
HANDLE console_output() {
  static const HANDLE console = [] {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    const bool is_console =
        output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode);
    return is_console ? output : nullptr;
  }();
  return console;
}

// Whether bytes given in pieces are valid UTF-8 together: no stray or
// missing continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF.
class utf8_check {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) take(static_cast<unsigned char>(c));
  }
  bool valid() const { return valid_ && needed_ == 0; }

 private:
  void take(unsigned char byte) {
    if (needed_ > 0) {
      valid_ = valid_ && byte >= lowest_ && byte <= highest_;
      lowest_ = 0x80;
      highest_ = 0xBF;
      --needed_;
      return;
    }
    if (byte < 0x80) return;
    if (byte >= 0xC2 && byte <= 0xDF) {
      needed_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      needed_ = 2;
      if (byte == 0xE0) lowest_ = 0xA0;
      if (byte == 0xED) highest_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      needed_ = 3;
      if (byte == 0xF0) lowest_ = 0x90;
      if (byte == 0xF4) highest_ = 0x8F;
    } else {
      valid_ = false;
    }
  }

  bool valid_ = true;
  int needed_ = 0;
  unsigned char lowest_ = 0x80;
  unsigned char highest_ = 0xBF;
};

// Writes a line to the console as UTF-16, a piece of a few kilobytes at a
// time, so that a long field needs no copy of itself: a character that a
// piece's end cuts in two waits for the next piece.
class console_line {
 public:
  console_line(HANDLE console, UINT code_page) : console_(console), code_page_(code_page) {
    CPINFO info{};
    double_bytes_ = code_page != CP_UTF8 && GetCPInfo(code_page, &info) && info.MaxCharSize > 1;
  }

  void add(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t count = std::min(bytes.size(), sizeof bytes_ - held_);
      std::memcpy(bytes_ + held_, bytes.data(), count);
      held_ += count;
      bytes.remove_prefix(count);
      if (held_ == sizeof bytes_) write_whole_characters();
    }
  }

  void finish() {
    write_text(held_);
    held_ = 0;
    write_wide(L"\r\n", 2);
  }

 private:
  void write_whole_characters() {
    const std::size_t whole = whole_characters();
    write_text(whole);
    std::memmove(bytes_, bytes_ + whole, held_ - whole);
    held_ -= whole;
  }

  // How many of the held bytes make whole characters.
  std::size_t whole_characters() const {
    if (code_page_ == CP_UTF8) {
      // Back to the last byte that starts a character, and before it if
      // its character is not all there.
      std::size_t start = held_;
      while (start > 0 && held_ - start < 3 &&
             (static_cast<unsigned char>(bytes_[start - 1]) & 0xC0) == 0x80) {
        --start;
      }
      if (start == 0) return held_;
      const auto lead = static_cast<unsigned char>(bytes_[start - 1]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      return start - 1 + length <= held_ ? held_ : start - 1;
    }
    if (!double_bytes_) return held_;
    std::size_t at = 0;
    while (at < held_) {
      const std::size_t length = IsDBCSLeadByteEx(code_page_, static_cast<BYTE>(bytes_[at])) ? 2 : 1;
      if (at + length > held_) break;
      at += length;
    }
    return at;
  }

  void write_text(std::size_t count) {
    if (count == 0) return;
    const int units = MultiByteToWideChar(code_page_, 0, bytes_, static_cast<int>(count), wide_,
                                          static_cast<int>(std::size(wide_)));
    if (units <= 0) throw output_failure{};
    write_wide(wide_, static_cast<DWORD>(units));
  }

  void write_wide(const wchar_t* text, DWORD count) {
    while (count > 0) {
      DWORD written = 0;
      if (!WriteConsoleW(console_, text, count, &written, nullptr) || written == 0) {
        throw output_failure{};
      }
      text += written;
      count -= written;
    }
  }

  HANDLE console_;
  UINT code_page_;
  bool double_bytes_ = false;
  char bytes_[4096];
  std::size_t held_ = 0;
  // A byte never makes more than one UTF-16 unit in these code pages.
  wchar_t wide_[4096];
};

}  // namespace

bool show_as_text(std::initializer_list<std::string_view> pieces) {
  const HANDLE console = console_output();
  if (console == nullptr) return false;
  utf8_check check;
  for (const std::string_view piece : pieces) check.add(piece);
  console_line line(console, check.valid() ? CP_UTF8 : GetACP());
  for (const std::string_view piece : pieces) line.add(piece);
  line.finish();
  return true;
}

bool output_is_terminal() { return console_output() != nullptr; }

bool errors_are_terminal() {
  DWORD mode = 0;
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  return errors != nullptr && errors != INVALID_HANDLE_VALUE && GetConsoleMode(errors, &mode);
}

bool console_window_is_its_own() {
  DWORD processes[2] = {};
  const DWORD count = GetConsoleProcessList(processes, 2);
  DWORD mode = 0;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const bool input_is_console =
      input != nullptr && input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  return waits_before_closing(count, input_is_console);
}

void console_setup() {}

void console_pause() {
  // The shell's own command prints its prompt and waits; whatever it
  // returns, the program goes on.
  static_cast<void>(std::system("pause"));
}
