#include "dialogue/answers.h"

#include <cstdio>
#include <limits>

namespace {

// The white space of the C locale.
bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int next() { return std::getc(stdin); }

// Leaves `c` to be read again, unless it is the end of the input.
void put_back(int c) {
  if (c != EOF) std::ungetc(c, stdin);
}

}  // namespace

bool answers::start(bool skip_space) {
  if (failed_ || ended_) {
    failed_ = true;
    return false;
  }
  if (!skip_space) return true;
  int c = next();
  while (is_space(c)) c = next();
  if (c == EOF) {
    failed_ = ended_ = true;
    return false;
  }
  put_back(c);
  return true;
}

bool answers::read_word(std::string& word) {
  word.clear();
  if (!start(true)) return false;
  int c = next();
  while (c != EOF && !is_space(c)) {
    word += static_cast<char>(c);
    c = next();
  }
  if (c == EOF) ended_ = true;
  put_back(c);
  return true;
}

bool answers::read_number(std::int32_t& number) {
  if (!start(true)) return false;
  int c = next();
  const bool negative = c == '-';
  if (negative || c == '+') c = next();
  // Every digit is read, also past the point where the number no longer
  // fits; it is then a failure, as an int's `>>` makes it.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  bool any_digit = false;
  bool too_large = false;
  for (; is_digit(c); c = next()) {
    any_digit = true;
    if (!too_large) magnitude = magnitude * 10 + (c - '0');
    too_large = too_large || magnitude > limit;
  }
  if (c == EOF) ended_ = true;
  put_back(c);
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!any_digit || too_large || value > std::numeric_limits<std::int32_t>::max()) {
    failed_ = true;
    return false;
  }
  number = static_cast<std::int32_t>(value);
  return true;
}

void answers::skip_space() {
  if (!start(false)) return;
  int c = next();
  while (is_space(c)) c = next();
  if (c == EOF) ended_ = true;
  put_back(c);
}

void answers::skip_line() {
  failed_ = ended_ = false;
  int c = next();
  while (c != EOF && c != '\n') c = next();
  if (c == EOF) ended_ = true;
}
