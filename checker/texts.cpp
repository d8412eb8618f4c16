/*
 * Turns raw bytes of the checked files into lookup keys, words and message texts. trimmed and
 * first_word return views into the caller's text, valid only as long as it is, while shown,
 * shape_of and counted build new strings. White space and digits are judged by is_space and
 * is_digit, whatever the locale.
 */
#include "checker/texts.h"

#include <algorithm>

#include "checker/checks.h"
#include "checker/fingerprint.h"

std::uint64_t vehicle_key(std::string_view number, char kind_letter) {
  // Numbers are short; a long one is cut where no key line could be held.
  char key[256];
  // One byte stays free for the letter, so at most 255 bytes of the number count.
  const std::size_t size = std::min(number.size(), sizeof key - 1);
  number.copy(key, size);
  key[size] = kind_letter;
  return fingerprint(std::string_view(key, size + 1));
}

std::string shown(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string out = "'";
  std::size_t taken = 0;
  // The limit counts bytes of the input: a control byte is one here, though it prints as four
  // characters.
  for (; taken < text.size() && taken < longest; ++taken) {
    const auto byte = static_cast<unsigned char>(text[taken]);
    if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      static const char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 15];
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (taken < text.size()) {
    // Not in the middle of a UTF-8 character: a lead byte whose
    // continuation bytes were cut goes with them.
    std::size_t at = out.size();
    std::size_t continuation = 0;
    // Stopping at 1 keeps the opening quote.
    while (at > 1 && continuation < 3 && (static_cast<unsigned char>(out[at - 1]) & 0xC0) == 0x80) {
      --at;
      ++continuation;
    }
    const auto lead = static_cast<unsigned char>(out[at - 1]);
    const std::size_t needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A two-byte character cut after its lead has 0 of 1 continuation bytes and is dropped; a
    // complete one has 1 and stays.
    if (continuation < needed) out.resize(at - 1);
    out += "...";
  }
  return out + "'";
}

bool has_space(std::string_view text) { return std::any_of(text.begin(), text.end(), is_space); }

bool has_digit(std::string_view text) { return std::any_of(text.begin(), text.end(), is_digit); }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view first_word(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  // Without white space this is the end, and the whole rest is the word.
  const auto end = std::find_if(text.begin(), text.end(), is_space);
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

std::string shape_of(std::string_view word) {
  // Words alike in their first 32 bytes share a shape.
  std::string shape(word.substr(0, 32));
  for (char& c : shape) {
    if (is_digit(c)) {
      c = '9';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      c = 'A';
    }
  }
  return shape;
}

std::string counted(long count, const char* one, const char* few, const char* many) {
  // 0, negative counts and 5 upwards, 22 included, take the last form.
  const char* word = count == 1 ? one : count >= 2 && count <= 4 ? few : many;
  return std::to_string(count) + " " + word;
}
