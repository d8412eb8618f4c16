/*
 * Turns raw bytes into what a clerk sees and notes how the text as written differs from that.
 * Trimming, word splitting and folding are loops around one scan, which reports a blank or unseen
 * character at a byte offset with its size and kind. Bytes are tried as UTF-8 first and taken as
 * Windows-1250 only where that fails. Trimming and folding add their findings to the caller's bits
 * without clearing them, so those must start at zero. Trimmed texts and split first words are
 * views that live no longer than the caller's text.
 */
#include "checker/clerk_text.h"

#include <algorithm>
#include <iterator>

#include "register/vehicles.h"

namespace {

// The code point of the valid UTF-8 sequence at `at`, and its size; 0
// when the bytes there are no valid UTF-8.
std::size_t utf8_at(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const std::size_t left = text.size() - at;
  const unsigned char first = byte(0);
  // The length is tested before the byte is read, so a sequence cut off by the end of the text is
  // refused, not read past.
  const auto continuation = [&](std::size_t i) { return i < left && (byte(i) & 0xC0) == 0x80; };
  if (first < 0x80) {
    code_point = first;
    return 1;
  }
  if (first >= 0xC2 && first <= 0xDF && continuation(1)) {
    code_point = char32_t{first & 0x1Fu} << 6 | (byte(1) & 0x3Fu);
    return 2;
  }
  if (first >= 0xE0 && first <= 0xEF && continuation(1) && continuation(2)) {
    code_point = char32_t{first & 0x0Fu} << 12 | char32_t{byte(1) & 0x3Fu} << 6 | (byte(2) & 0x3Fu);
    // Not overlong, not a surrogate.
    if (code_point < 0x800 || (code_point >= 0xD800 && code_point < 0xE000)) return 0;
    return 3;
  }
  if (first >= 0xF0 && first <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
    code_point = char32_t{first & 0x07u} << 18 | char32_t{byte(1) & 0x3Fu} << 12 |
                 char32_t{byte(2) & 0x3Fu} << 6 | (byte(3) & 0x3Fu);
    if (code_point < 0x10000 || code_point > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

// The kind of a Unicode blank or unseen character, 0 for any other.
unsigned kind_of(char32_t c) {
  switch (c) {
    case 0xA0:
    case 0x2007:
    case 0x202F: return blank::no_break;
    case 0x1680:
    case 0x205F:
    case 0x3000: return blank::other_space;
    case 0xAD:
    case 0x180E:
    case 0x2028:
    case 0x2029:
    case 0xFEFF: return blank::invisible;
    default: break;
  }
  // U+2007 lies in this range too, but the switch has already taken it as no_break, so the switch
  // has to come first.
  if (c >= 0x2000 && c <= 0x200A) return blank::other_space;
  if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064)) {
    return blank::invisible;
  }
  return 0;
}

// The size of the character at `at`, whatever it is: a valid UTF-8
// sequence, else one byte.
std::size_t character_size(std::string_view text, std::size_t at) {
  char32_t ignored = 0;
  const std::size_t size = utf8_at(text, at, ignored);
  return size != 0 ? size : 1;
}

// The Slovak letters with marks, in UTF-8 (as code points) and in
// Windows-1250, and the letters without them: small ones first.
constexpr char32_t marked_letters[] = {
    0xE1, 0xE4, 0x10D, 0x10F, 0xE9, 0xED, 0x13A, 0x13E, 0x148, 0xF3, 0xF4, 0x155, 0x161, 0x165,
    0xFA, 0xFD, 0x17E, 0xC1, 0xC4, 0x10C, 0x10E, 0xC9, 0xCD, 0x139, 0x13D, 0x147, 0xD3, 0xD4,
    0x154, 0x160, 0x164, 0xDA, 0xDD, 0x17D};
// The three tables run in step: one index stands for the same letter in each, so a letter is added
// to all of them or to none. Index 2 is 0x10D, 0xe8 and 'c'.
constexpr unsigned char marked_cp1250[] = {
    0xe1, 0xe4, 0xe8, 0xef, 0xe9, 0xed, 0xe5, 0xbe, 0xf2, 0xf3, 0xf4, 0xe0, 0x9a, 0x9d, 0xfa, 0xfd, 0x9e,
    0xc1, 0xc4, 0xc8, 0xcf, 0xc9, 0xcd, 0xc5, 0xbc, 0xd2, 0xd3, 0xd4, 0xc0, 0x8a, 0x8d, 0xda, 0xdd, 0x8e};
constexpr char unmarked[] = "aacdeillnoorstuyzAACDEILLNOORSTUYZ";
// The index of the first capital, and the distance from a small letter to its capital: index 19 is
// 0x10C, and 19 % 17 = 2 leads back to 'c'.
constexpr int small_letters = 17;

bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool printable(char c) { return c > ' ' && c < 0x7F; }

// What a byte is to a number, as bits, and its kind in a shape.
namespace byte_class {
constexpr unsigned char printable = 1, small = 2, capital = 4;
}
struct byte_facts {
  unsigned char bits[256] = {};
  char shape[256] = {};
  constexpr byte_facts() {
    for (int c = 0; c < 256; ++c) {
      const bool digit = c >= '0' && c <= '9';
      const bool small = c >= 'a' && c <= 'z';
      const bool capital = c >= 'A' && c <= 'Z';
      bits[c] = static_cast<unsigned char>((c > ' ' && c < 0x7F ? byte_class::printable : 0) |
                                           (small ? byte_class::small : 0) | (capital ? byte_class::capital : 0));
      shape[c] = digit ? '9' : small || capital ? 'A' : static_cast<char>(c);
    }
  }
};
constexpr byte_facts facts_of_bytes;
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// `at` must lie inside the text, since the byte is read unchecked. `kind` counts only when the
// size returned is not 0.
std::size_t blank_at(std::string_view text, std::size_t at, unsigned& kind) {
  const auto first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) {
    switch (first) {
      case ' ': kind = blank::space; return 1;
      case '\t': kind = blank::tab; return 1;
      case 0x1A: kind = blank::ctrl_z; return 1;
      default: break;
    }
    if (first < 0x20 || first == 0x7F) {
      kind = blank::control;
      return 1;
    }
    return 0;
  }
  // UTF-8 goes first: C2 A0 is one no-break space of two bytes, while a bare A0 fails to decode
  // and is taken below as the Windows-1250 one.
  char32_t code_point = 0;
  const std::size_t size = utf8_at(text, at, code_point);
  if (size != 0) {
    kind = kind_of(code_point);
    return kind != 0 ? size : 0;
  }
  // No UTF-8: a byte of Windows-1250.
  if (first == 0xA0) {
    kind = blank::no_break;
    return 1;
  }
  if (first == 0xAD) {
    kind = blank::invisible;
    return 1;
  }
  return 0;
}

// A blank is not printable here, so a text that passes is a single word at most; an empty text
// passes.
bool plain_ascii(std::string_view text) { return std::all_of(text.begin(), text.end(), printable); }

std::string_view trim_blanks(std::string_view text, unsigned& kinds) {
  // Most texts have printable ends: nothing to take off.
  if (text.empty() || (printable(text.front()) && printable(text.back()))) return text;
  std::size_t at = 0;
  unsigned kind = 0;
  while (at < text.size()) {
    const std::size_t size = blank_at(text, at, kind);
    if (size == 0) break;
    kinds |= kind;
    at += size;
  }
  const std::size_t begin = at;
  std::size_t end = begin;
  unsigned after_end = 0;  // the blanks since the last character that is none
  // Goes forward, not back from the end, because a sequence is decoded from its lead byte. Each
  // character that is no blank moves `end` behind it and forgets the blanks before it, so blanks
  // within the text are not reported. In "a b" followed by a tab, `end` stops at 3 and only the
  // tab is left in `after_end`.
  while (at < text.size()) {
    if (const std::size_t size = blank_at(text, at, kind); size != 0) {
      after_end |= kind;
      at += size;
    } else {
      at += character_size(text, at);
      end = at;
      after_end = 0;
    }
  }
  kinds |= after_end;
  return text.substr(begin, end - begin);
}

bool is_blank(std::string_view text) {
  if (!text.empty() && printable(text.front())) return false;
  unsigned kinds = 0;
  return trim_blanks(text, kinds).empty();
}

// `out` can be used again for the next text: only the count and the kinds are reset, so words at
// or past the count may hold old text.
void split_words(std::string_view text, clerk_words& out) {
  out.count = 0;
  out.kinds = 0;
  bool in_word = false;
  for (std::size_t at = 0; at < text.size();) {
    unsigned kind = 0;
    if (const std::size_t size = blank_at(text, at, kind); size != 0) {
      out.kinds |= kind;
      // A control character the lookups take as white space parts words
      // too; other unseen ones are dropped from the word they stand in.
      const char c = text[at];
      // An unseen character leaves in_word as it is, so a zero-width space between ab and cd gives
      // the one word abcd, while a tab there gives two.
      if ((kind & blank::parting) != 0 || c == '\r' || c == '\v' || c == '\f') in_word = false;
      at += size;
      continue;
    }
    const std::size_t size = character_size(text, at);
    if (!in_word) {
      in_word = true;
      // Words past max_words are counted but not kept, so the count can exceed the array and has
      // to be checked before it serves as an index.
      if (out.count < clerk_words::max_words) out.words[out.count].clear();
      ++out.count;
    }
    if (out.count <= clerk_words::max_words) out.words[out.count - 1].append(text.substr(at, size));
    at += size;
  }
}

// Unlike split_words this copies nothing, so unseen characters inside the first word stay in it.
// The rule for what parts words must stay the same in both.
first_and_rest split_first_word(std::string_view text) {
  unsigned kinds = 0;
  const std::string_view inner = trim_blanks(text, kinds);
  for (std::size_t at = 0; at < inner.size();) {
    unsigned kind = 0;
    const std::size_t size = blank_at(inner, at, kind);
    const char c = inner[at];
    if (size != 0 && ((kind & blank::parting) != 0 || c == '\r' || c == '\v' || c == '\f')) {
      return {inner.substr(0, at), trim_blanks(inner.substr(at), kinds)};
    }
    at += size != 0 ? size : character_size(inner, at);
  }
  return {inner, inner.substr(inner.size())};
}

// Makes the same tests as the quick path of folded_number and the same sum as shape_of, so the
// three have to change together. `shape` is left alone when the answer is false.
bool written_as_meant(std::string_view text, bool capitals, std::uint64_t& shape) {
  const unsigned char other_case = capitals ? byte_class::small : byte_class::capital;
  std::uint64_t code = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const unsigned char bits = facts_of_bytes.bits[byte];
    if ((bits & byte_class::printable) == 0 || (bits & other_case) != 0) return false;
    if (i < 32) code = shape_step(code, facts_of_bytes.shape[byte]);
  }
  shape = code;
  return true;
}

// Blanks are dropped wherever they stand, so "ba 123aa" in a register of capitals becomes
// "BA123AA", with blank::space noted and small_letters set. A text already as meant comes back
// unchanged and leaves `defects` untouched.
std::string folded_number(std::string_view text, bool capitals, number_defects& defects) {
  // Most numbers are written as meant.
  const unsigned char other_case = capitals ? byte_class::small : byte_class::capital;
  const bool as_meant = std::all_of(text.begin(), text.end(), [other_case](char c) {
    const unsigned char bits = facts_of_bytes.bits[static_cast<unsigned char>(c)];
    return (bits & byte_class::printable) != 0 && (bits & other_case) == 0;
  });
  if (as_meant) return std::string(text);
  std::string number;
  number.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    unsigned kind = 0;
    if (const std::size_t size = blank_at(text, at, kind); size != 0) {
      defects.blanks |= kind;
      at += size;
      continue;
    }
    const char c = text[at];
    if (capitals && is_small(c)) {
      defects.small_letters = true;
      number += static_cast<char>(c - 'a' + 'A');
    } else if (!capitals && is_capital(c)) {
      defects.capitals = true;
      number += static_cast<char>(c - 'A' + 'a');
    } else {
      number += c;
    }
    ++at;
  }
  return number;
}

std::string folded_status(std::string_view text, unsigned& changes) {
  unsigned kinds = 0;
  const std::string_view inner = trim_blanks(text, kinds);
  if (inner.size() != text.size()) changes |= status_change::blanks;
  std::string out;
  out.reserve(inner.size());
  const auto letter = [&](int index) {
    changes |= status_change::marks;
    if (index >= small_letters) changes |= status_change::letter_case;
    out += unmarked[index % small_letters];
  };
  // "Kradnuté" ends in C3 A9 in UTF-8 and in E9 in Windows-1250; both find index 4, the letter e,
  // and the result is "kradnute" with letter_case and marks set.
  for (std::size_t at = 0; at < inner.size();) {
    unsigned kind = 0;
    if (const std::size_t size = blank_at(inner, at, kind); size != 0) {
      // Unseen characters within are dropped; a blank that parts words
      // stays one.
      if ((kind & blank::parting) != 0) {
        out += ' ';
      } else {
        changes |= status_change::blanks;
      }
      at += size;
      continue;
    }
    const auto byte = static_cast<unsigned char>(inner[at]);
    if (byte < 0x80) {
      if (is_capital(static_cast<char>(byte))) {
        changes |= status_change::letter_case;
        out += static_cast<char>(byte - 'A' + 'a');
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    char32_t code_point = 0;
    if (const std::size_t size = utf8_at(inner, at, code_point); size != 0) {
      const auto* found = std::find(std::begin(marked_letters), std::end(marked_letters), code_point);
      if (found != std::end(marked_letters)) {
        letter(static_cast<int>(found - std::begin(marked_letters)));
      } else {
        out.append(inner.substr(at, size));
      }
      at += size;
      continue;
    }
    // Reached only when the bytes here are no valid UTF-8, so a byte of a valid sequence is never
    // mistaken for a Windows-1250 letter.
    const auto* found = std::find(std::begin(marked_cp1250), std::end(marked_cp1250), byte);
    if (found != std::end(marked_cp1250)) {
      letter(static_cast<int>(found - std::begin(marked_cp1250)));
    } else {
      out += static_cast<char>(byte);
    }
    ++at;
  }
  return out;
}

meaning meaning_of_status(std::string_view exact_text) {
  if (exact_text == stav_kradnute) return meaning::stolen;
  if (exact_text == stav_neexistuje) return meaning::not_registered;
  return meaning::registered;
}

meaning meant_by_status(std::string_view text) {
  // Only a short status can mean one of the two.
  if (text.size() > 64) return meaning::registered;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c >= ' ' && c < 0x7F) || c == '\t'; });
  if (ascii) {
    // The usual case, without a copy: blanks at the ends and letter case
    // may differ.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const auto same_letters = [text](std::string_view word) {
      return text.size() == word.size() &&
             std::equal(text.begin(), text.end(), word.begin(),
                        [](char a, char b) { return (is_capital(a) ? static_cast<char>(a - 'A' + 'a') : a) == b; });
    };
    if (same_letters(stav_kradnute)) return meaning::stolen;
    if (same_letters(stav_neexistuje)) return meaning::not_registered;
    return meaning::registered;
  }
  unsigned changes = 0;
  // After folding, an exact comparison is enough, as long as the two words it compares with are
  // themselves in small letters without marks.
  return meaning_of_status(folded_status(text, changes));
}

// For "B1" the sum starts at the length 2, then 2 * 33 + 65 = 131 for the letter and 131 * 33 + 57
// = 4380 for the digit; "K7" gives the same.
std::uint64_t shape_of(std::string_view word) {
  std::uint64_t code = word.size();
  for (const char c : word.substr(0, 32)) code = shape_step(code, facts_of_bytes.shape[static_cast<unsigned char>(c)]);
  return code;
}

bool has_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool has_small_letter(std::string_view text) { return std::any_of(text.begin(), text.end(), is_small); }
bool has_capital(std::string_view text) { return std::any_of(text.begin(), text.end(), is_capital); }

// One sign at most is taken off; a sign alone or an empty word is no number. The size of the value
// is not looked at, so a long run of digits passes.
bool looks_whole_number(std::string_view word) {
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}
