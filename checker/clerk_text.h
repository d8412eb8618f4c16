#pragma once

// Text as a clerk reads it, beside the bytes the lookups compare: blanks
// of any kind and characters nobody sees (a no-break space from a
// spreadsheet, a zero-width space from a web form, a byte order mark left
// in the middle of a file by `copy /b a+b`, a Ctrl-Z at the end), letter
// case, and the marks of Slovak letters, in UTF-8 and in Windows-1250.
// The guesses of the tolerant reading live here and nowhere else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The kinds of blank and unseen characters, as bits.
namespace blank {
constexpr unsigned space = 1;         // the ordinary blank
constexpr unsigned tab = 2;           // a tabulator
constexpr unsigned no_break = 4;      // a no-break space (U+00A0, U+202F, U+2007, or A0 in Windows-1250)
constexpr unsigned other_space = 8;   // another Unicode space (U+2000-U+200A, U+3000, ...)
constexpr unsigned invisible = 16;    // zero-width, a soft hyphen, a byte order mark, direction marks
constexpr unsigned ctrl_z = 32;       // Ctrl-Z, which DOS's copy puts at a file's end
constexpr unsigned control = 64;      // another control character (a carriage return alone, a NUL, ...)
// Those that part words: a clerk sees a gap.
constexpr unsigned parting = space | tab | no_break | other_space;
}  // namespace blank

// The size of the blank or unseen character at `at` in `text`, and its
// kind in `kind`; 0 when none stands there. A byte that is not part of
// valid UTF-8 is taken as Windows-1250.
std::size_t blank_at(std::string_view text, std::size_t at, unsigned& kind);

// Whether the text holds only printable ASCII, nothing for the tolerant
// reading to look at: most of any register.
bool plain_ascii(std::string_view text);

// The text without blank and unseen characters at its ends; `kinds`
// collects what was taken off.
std::string_view trim_blanks(std::string_view text, unsigned& kinds);
// Whether the text holds nothing but blank and unseen characters.
bool is_blank(std::string_view text);

// The words of a text as a clerk sees them: runs between blanks that part
// words, unseen characters dropped from them. At most `max_words` are
// returned into `words`; the count of all is returned.
struct clerk_words {
  static constexpr int max_words = 8;
  std::string words[max_words];
  int count = 0;
  unsigned kinds = 0;  // the blank and unseen characters met, anywhere
};
void split_words(std::string_view text, clerk_words& out);

// The first word of a text as written (up to the first blank that parts
// words), and what follows it without the blanks at its ends.
struct first_and_rest {
  std::string_view first;
  std::string_view rest;
};
first_and_rest split_first_word(std::string_view text);

// A registration number as the clerk means it: no blank or unseen
// character, letters in capitals (or in small letters, for a register
// that writes its numbers so). What differs in the text as written.
struct number_defects {
  unsigned blanks = 0;  // the kinds of blank and unseen characters in it
  bool small_letters = false;  // it has small letters where the register writes capitals
  bool capitals = false;       // it has capitals where the register writes small letters
  bool any() const { return blanks != 0 || small_letters || capitals; }
};
std::string folded_number(std::string_view text, bool capitals, number_defects& defects);
// Whether a number is written as meant, in printable ASCII and the
// register's letter case, so that it is its own folded form; its shape
// comes with it, in one pass over the text.
bool written_as_meant(std::string_view text, bool capitals, std::uint64_t& shape);

// A status as the clerk means it: without blank or unseen characters at
// its ends or unseen ones within, in small letters, without the marks of
// its letters (UTF-8 or Windows-1250). What had to change, as bits.
namespace status_change {
constexpr unsigned letter_case = 1;
constexpr unsigned marks = 2;
constexpr unsigned blanks = 4;
}  // namespace status_change
std::string folded_status(std::string_view text, unsigned& changes);

// The meaning the dialogue gives a status.
enum class meaning : std::uint8_t { none = 0, registered = 1, stolen = 2, not_registered = 3 };
meaning meaning_of_status(std::string_view exact_text);
// The meaning a clerk gives it: "Kradnute", "kradnuté" and "kradnute "
// mean stolen.
meaning meant_by_status(std::string_view text);

// The shape of a word: its letters as A, its digits as 9, other bytes as
// they stand, so that "BA123AA" is "AA999AA". Numbers of one register
// share theirs. As a number, to count and compare without a copy.
std::uint64_t shape_of(std::string_view word);
// The shape of a word's first bytes: what shape_of adds up, byte by byte.
inline std::uint64_t shape_step(std::uint64_t code, char kind) {
  return (code << 5) + code + static_cast<unsigned char>(kind);
}

bool has_digit(std::string_view text);
// A word the lookups read as a whole number: a sign and digits.
bool looks_whole_number(std::string_view word);
bool has_small_letter(std::string_view text);
bool has_capital(std::string_view text);
