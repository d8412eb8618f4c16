#pragma once

// The small helpers of the checker's texts: the words of the files as the
// lookups take them, and the texts of its messages.

#include <string>
#include <string_view>

// A text of the file as a message shows it: in quotes, cut after a few
// dozen bytes, tabs and other control bytes written out.
std::string shown(std::string_view text);

// The C locale's white space, as the lookups take it.
inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool has_space(std::string_view text);
bool has_digit(std::string_view text);
// The text without the white space at its ends.
std::string_view trimmed(std::string_view text);
// The first word of the text: its first run of bytes that are not white
// space.
std::string_view first_word(std::string_view text);
// The shape of a word: its letters as A, its digits as 9, other bytes as
// they stand, so that "BA123AA" is "AA999AA". Registration numbers of one
// register share theirs.
std::string shape_of(std::string_view word);

// "1 chyba", "3 chyby", "7 chyb": Slovak counts take one of three forms.
std::string counted(long count, const char* one, const char* few, const char* many);
