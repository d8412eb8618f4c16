// stav.txt: the status lookup takes the file's lines in pairs from the
// first line on, a key line (the registration number and its kind letter)
// and a status line, and answers with the status of the first pair whose
// key line is the key. The rules below find what makes it answer other
// than the clerk meant.

#include <algorithm>
#include <string>

#include "checker/checks.h"
#include "checker/fingerprint.h"
#include "checker/line_cursor.h"
#include "checker/lookahead.h"
#include "checker/progress.h"
#include "register/text_file.h"
#include "register/vehicles.h"

namespace {

constexpr char rule_out_of_step[] = "posun-parov";
constexpr char rule_blank_in_key[] = "medzera-v-kluci";
constexpr char rule_no_kind_letter[] = "bez-druhu";
constexpr char rule_not_a_key[] = "nie-kluc";
constexpr char rule_no_status[] = "bez-stavu";
constexpr char rule_odd_line[] = "bez-paru";
constexpr char rule_key_twice[] = "zdvojeny-kluc";
constexpr char rule_status_misspelt[] = "preklep-stavu";

// A key line as the lookup can find it: one word that ends in a kind
// letter.
bool is_key(std::string_view line) {
  return line.size() >= 2 && (line.back() == 'o' || line.back() == 'n') && !has_space(line);
}

// A key where a status line stands: a key whose number holds a digit, as
// every registration number does; no status the dialogue tells apart
// looks so.
bool looks_like_key(std::string_view line) { return is_key(line) && has_digit(line); }

// "osobne auto BA123AA" of the key "BA123AAo".
std::string vehicle_of(std::string_view key) {
  const std::string number(key.substr(0, key.size() - 1));
  return (key.back() == 'o' ? "osobne auto " : "nakladne auto ") + number;
}

vehicle_facts::meaning meaning_of(std::string_view status) {
  if (status == stav_kradnute) return vehicle_facts::stolen;
  if (status == stav_neexistuje) return vehicle_facts::not_registered;
  return vehicle_facts::registered;
}

// What the dialogue tells of a vehicle with a status of this meaning.
const char* told(vehicle_facts::meaning meaning) {
  switch (meaning) {
    case vehicle_facts::stolen: return "je kradnute";
    case vehicle_facts::not_registered: return "neexistuje";
    case vehicle_facts::registered: break;
  }
  return "je evidovane a nie je kradnute";
}

// "1 vozidlo", "3 vozidla", "12 vozidiel".
std::string vehicles_counted(long count) {
  const char* word = count == 1 ? "vozidlo" : count >= 2 && count <= 4 ? "vozidla" : "vozidiel";
  return std::to_string(count) + " " + word;
}

// The Slovak letters with marks, in UTF-8 (as code points) and in
// Windows-1250, and the letters without them.
constexpr char32_t marked_letters[] = {
    0xE1, 0xE4, 0x10D, 0x10F, 0xE9, 0xED, 0x13A, 0x13E, 0x148, 0xF3, 0xF4, 0x155, 0x161, 0x165,
    0xFA, 0xFD, 0x17E, 0xC1, 0xC4, 0x10C, 0x10E, 0xC9, 0xCD, 0x139, 0x13D, 0x147, 0xD3, 0xD4,
    0x154, 0x160, 0x164, 0xDA, 0xDD, 0x17D};
constexpr unsigned char marked_cp1250[] = {
    0xe1, 0xe4, 0xe8, 0xef, 0xe9, 0xed, 0xe5, 0xbe, 0xf2, 0xf3, 0xf4, 0xe0, 0x9a, 0x9d, 0xfa, 0xfd, 0x9e,
    0xc1, 0xc4, 0xc8, 0xcf, 0xc9, 0xcd, 0xc5, 0xbc, 0xd2, 0xd3, 0xd4, 0xc0, 0x8a, 0x8d, 0xda, 0xdd, 0x8e};
constexpr char unmarked[] = "aacdeillnoorstuyzAACDEILLNOORSTUYZ";
constexpr int lower_case_letters = 17;

// A status with its letters in lower case and without their marks, and
// what had to change for it.
struct folded_status {
  std::string text;
  bool letter_case = false;
  bool marks = false;
};

folded_status folded(std::string_view status) {
  folded_status out;
  const auto letter = [&out](int index) {
    out.marks = true;
    out.letter_case = out.letter_case || index >= lower_case_letters;
    out.text += static_cast<char>(unmarked[index % lower_case_letters]);
  };
  for (std::size_t i = 0; i < status.size(); ++i) {
    const auto byte = static_cast<unsigned char>(status[i]);
    if (byte >= 'A' && byte <= 'Z') {
      out.letter_case = true;
      out.text += static_cast<char>(byte - 'A' + 'a');
      continue;
    }
    if (byte < 0x80) {
      out.text += static_cast<char>(byte);
      continue;
    }
    // A letter of two UTF-8 bytes, else one byte of Windows-1250.
    if (byte >= 0xC3 && byte <= 0xC5 && i + 1 < status.size() &&
        (static_cast<unsigned char>(status[i + 1]) & 0xC0) == 0x80) {
      const char32_t code_point =
          char32_t{byte & 0x1Fu} << 6 | (static_cast<unsigned char>(status[i + 1]) & 0x3Fu);
      const auto* at = std::find(std::begin(marked_letters), std::end(marked_letters), code_point);
      if (at != std::end(marked_letters)) {
        letter(static_cast<int>(at - std::begin(marked_letters)));
        ++i;
        continue;
      }
    }
    const auto* at = std::find(std::begin(marked_cp1250), std::end(marked_cp1250), byte);
    if (at != std::end(marked_cp1250)) {
      letter(static_cast<int>(at - std::begin(marked_cp1250)));
    } else {
      out.text += static_cast<char>(byte);
    }
  }
  return out;
}

// A status that differs from one the dialogue tells apart only by letter
// case, the marks of its letters, or white space at its ends: the status
// meant, and how it differs; null when it is no such status.
const char* meant_status(std::string_view status, std::string& how) {
  constexpr std::size_t longest = 64;
  if (status.size() > longest || status == stav_kradnute || status == stav_neexistuje) {
    return nullptr;
  }
  const std::string_view inner = trimmed(status);
  // Eight or ten letters, each of one or two bytes, the first a k or an n.
  if (inner.size() < 8 || inner.size() > 20) return nullptr;
  if (const char first = inner.front(); first != 'k' && first != 'K' && first != 'n' && first != 'N') {
    return nullptr;
  }
  const folded_status folded_inner = folded(inner);
  const char* meant = folded_inner.text == stav_kradnute     ? stav_kradnute
                      : folded_inner.text == stav_neexistuje ? stav_neexistuje
                                                             : nullptr;
  if (meant == nullptr) return nullptr;
  std::string ways;
  const auto add = [&ways](const char* way) { ways += ways.empty() ? way : std::string(", ") + way; };
  if (folded_inner.letter_case) add("velkostou pismen");
  if (folded_inner.marks) add("diakritikou");
  if (inner.size() != status.size()) add("medzerou na okraji");
  how = ways;
  return meant;
}

// A stretch of the file read out of step: from the line where it begins,
// every key stands where the lookup takes a status, and is never found.
// Told once, when it ends, with the count of the keys it hides.
class out_of_step {
 public:
  bool active() const { return active_; }

  void begin(std::uint64_t line, std::string start) {
    active_ = true;
    line_ = line;
    start_ = std::move(start);
    hidden_ = 0;
  }

  void hide(std::string_view key, std::uint64_t line) {
    if (hidden_++ == 0) {
      first_hidden_ = std::string(key.substr(0, 64));
      first_hidden_line_ = line;
    }
  }

  // Ends the stretch; `back_in_step` is the line from which the pairs are
  // read in step again, 0 at the end of the file.
  void end(const file_check& check, std::uint64_t back_in_step) {
    if (!active_) return;
    active_ = false;
    std::string message = start_ + ": pary kluc-stav su od tohto riadku";
    message += back_in_step != 0 ? " po riadok " + std::to_string(back_in_step - 1)
                                 : " az po koniec suboru";
    message += " posunute o riadok a program nenajde " + vehicles_counted(hidden_) +
               " (prve z nich " + shown(first_hidden_) + " na riadku " +
               std::to_string(first_hidden_line_) + ")";
    check.out.finding(check.name, line_, level::chyba, message, rule_out_of_step);
  }

 private:
  bool active_ = false;
  std::uint64_t line_ = 0;
  std::string start_;
  long hidden_ = 0;
  std::string first_hidden_;
  std::uint64_t first_hidden_line_ = 0;
};

// How a stretch out of step begins at the key line `key_line`, whose status
// line holds a key.
std::string start_of_stretch(std::string_view key_line, std::string_view next_key) {
  if (trimmed(key_line).empty()) return "na mieste kluca stoji prazdny riadok";
  if (is_key(key_line)) {
    return "kluc " + shown(key_line) + " nema riadok so stavom, za jeho stav sa berie kluc " +
           shown(next_key) + " z dalsieho riadku";
  }
  if (is_key(first_word(key_line)) && has_space(trimmed(key_line))) {
    return "kluc a stav stoja na jednom riadku " + shown(key_line);
  }
  return "na mieste kluca stoji " + shown(key_line);
}

// A line where a key belongs that the lookup can never find. An empty one
// hides nothing: the pairs after it stay in step.
void bad_key_line(const file_check& check, std::uint64_t line, std::string_view key_line) {
  const std::string_view word = first_word(key_line);
  const std::string_view inner = trimmed(key_line);
  if (inner.empty()) return;
  if (is_key(word) && word.size() != key_line.size()) {
    check.out.finding(check.name, line, level::chyba,
                      "kluc " + shown(key_line) +
                          " ma v sebe alebo okolo seba medzeru ci tabulator: program ho nenajde a "
                          "povie, ze " + vehicle_of(word) + " neexistuje",
                      rule_blank_in_key);
  } else if ((inner.back() == 'o' || inner.back() == 'n') && has_digit(inner)) {
    check.out.finding(check.name, line, level::chyba,
                      "kluc " + shown(key_line) +
                          " ma v sebe medzeru ci tabulator: program vozidlo s tymto cislom nenajde",
                      rule_blank_in_key);
  } else if (!has_space(key_line) && has_digit(key_line)) {
    check.out.finding(check.name, line, level::chyba,
                      "kluc " + shown(key_line) +
                          " nema na konci pismeno druhu vozidla (o osobne auto, n nakladne auto): "
                          "program toto vozidlo nenajde a povie, ze neexistuje",
                      rule_no_kind_letter);
  } else {
    check.out.finding(check.name, line, level::upozornenie,
                      "na mieste kluca stoji " + shown(key_line) +
                          ", co nie je kluc (cislo vozidla a za nim pismeno o alebo n): tento par "
                          "riadkov program nepouzije",
                      rule_not_a_key);
  }
}

// A pair of lines as the lookup reads them: a key line and, unless the
// file ends first, a status line. The texts are copies: the next read may
// move the block.
struct status_pair {
  std::string key;
  std::uint64_t key_line = 0;
  std::uint64_t key_fingerprint = 0;
  bool key_is_key = false;  // the key line is a key the lookup can find
  bool has_status = false;
  // The status line starts with a key: the pairs are out of step.
  bool status_is_key = false;
  // The status line's first bytes, enough for a key or a status the
  // dialogue tells apart, and a fingerprint of what the lookup returns of
  // it.
  std::string status;
  std::uint64_t status_line = 0;
  std::uint64_t status_fingerprint = 0;
};

class pair_reader {
 public:
  explicit pair_reader(const file_check& check) : check_(check), lines_(check.file) {}

  bool read(status_pair& pair) {
    line_cursor::line line;
    if (!lines_.next(line)) return false;
    check_.progress.at(check_.name, line.number);
    pair.key.assign(line.text);
    pair.key_line = line.number;
    pair.key_fingerprint = fingerprint(pair.key);
    pair.key_is_key = is_key(pair.key);
    if (pair.key_is_key) check_.vehicles.prefetch(pair.key_fingerprint);
    pair.has_status = lines_.next(line);
    if (pair.has_status) {
      constexpr std::size_t compared = 256;
      pair.status.assign(line.text.substr(0, compared));
      pair.status_line = line.number;
      pair.status_fingerprint = fingerprint(line.text.substr(0, stav_kept));
      pair.status_is_key = looks_like_key(first_word(pair.status));
    }
    return true;
  }

 private:
  const file_check& check_;
  line_cursor lines_;
};

// An entry read in step: its key is found, unless an earlier entry has
// the same key.
void entry(const file_check& check, const status_pair& pair) {
  const std::string_view key = pair.key;
  const vehicle_facts::meaning meaning = meaning_of(pair.status);
  const std::uint32_t status_facts =
      vehicle_facts::status_of(meaning, key.back() == 'n', pair.status_fingerprint);
  vehicle_facts& facts = check.vehicles.at(pair.key_fingerprint);
  if (facts.status_line != 0) {
    const std::string first = std::to_string(facts.status_line);
    if (facts.status == status_facts) {
      check.out.finding(check.name, pair.key_line, level::upozornenie,
                        "kluc " + shown(key) + " uz stoji na riadku " + first +
                            " s rovnakym stavom: tento zaznam je navyse",
                        rule_key_twice);
    } else {
      check.out.finding(check.name, pair.key_line, level::chyba,
                        "kluc " + shown(key) + " uz stoji na riadku " + first +
                            " s inym stavom: tento zaznam sa nikdy neprecita a program povie, ze " +
                            vehicle_of(key) + " " + told(facts.status_meaning()),
                        rule_key_twice);
    }
    check.out.note(check.name, facts.status_line,
                   "tu je zaznam kluca " + shown(key) + ", ktory program cita");
    return;
  }
  facts.status_line = static_cast<std::uint32_t>(std::min<std::uint64_t>(pair.key_line, UINT32_MAX));
  facts.status = status_facts;
  std::string how;
  if (const char* meant = meant_status(pair.status, how)) {
    const std::string effect = meant == stav_kradnute
                                   ? "program nepovie, ze " + vehicle_of(key) + " je kradnute"
                                   : "program povie, ze " + vehicle_of(key) +
                                         " je evidovane a nie je kradnute";
    check.out.finding(check.name, pair.status_line, level::chyba,
                      "stav " + shown(pair.status) + " sa od '" + meant + "' lisi len " + how +
                          ": " + effect,
                      rule_status_misspelt);
  }
}

}  // namespace

void check_status_file(const file_check& check) {
  // A pair of short lines takes about a dozen bytes.
  constexpr std::uint64_t bytes_per_pair = 12;
  check.vehicles.expect(
      static_cast<std::size_t>(std::min<std::uint64_t>(check.file.stored_size() / bytes_per_pair, 1u << 28)));
  pair_reader reader(check);
  lookahead<status_pair, 8, pair_reader> pairs(reader);
  out_of_step stretch;
  for (; !pairs.empty(); pairs.pop()) {
    const status_pair& pair = pairs.front();
    const std::string_view key = pair.key;
    if (!pair.has_status) {
      // A key line with no status line after it.
      if (stretch.active()) {
        stretch.end(check, 0);
      } else if (pair.key_is_key) {
        check.out.finding(check.name, pair.key_line, level::chyba,
                          "kluc " + shown(key) +
                              " na poslednom riadku nema za sebou riadok so stavom: program povie, "
                              "ze " + vehicle_of(key) + " neexistuje",
                          rule_no_status);
      } else if (!trimmed(key).empty()) {
        // An odd line at the end: somewhere above, a line is missing or one
        // too many, and a pair before it was read with another's line.
        check.out.finding(check.name, pair.key_line, level::chyba,
                          "na poslednom riadku stoji " + shown(key) +
                              " bez paru: nad nim chyba riadok alebo je jeden navyse, takze "
                              "niektory par pred nim ma cudzi riadok",
                          rule_odd_line);
      }
      continue;
    }
    if (pair.status_is_key) {
      if (!stretch.active()) stretch.begin(pair.key_line, start_of_stretch(key, pair.status));
      stretch.hide(first_word(pair.status), pair.status_line);
      continue;
    }
    if (stretch.active()) {
      // A pair whose key line is none closes the stretch: part of it.
      const bool closing_pair = !pair.key_is_key;
      stretch.end(check, closing_pair ? pair.key_line + 2 : pair.key_line);
      if (closing_pair) continue;
    }
    if (pair.key_is_key) {
      entry(check, pair);
    } else {
      bad_key_line(check, pair.key_line, key);
    }
  }
  stretch.end(check, 0);
}
