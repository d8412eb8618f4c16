// nakladne_auta.txt: the truck lookup reads records of four lines: a word,
// the registration number, after any white space (empty lines included);
// one character after it, the number line's break; then three lines
// whole, where the load is carried from and to and what it is. The check
// reads the file the same way and finds what makes it answer other than
// the clerk meant.

#include <algorithm>
#include <cstdint>
#include <string>

#include "checker/checks.h"
#include "checker/fingerprint.h"
#include "checker/line_cursor.h"
#include "checker/lookahead.h"
#include "checker/record_checks.h"
#include "checker/progress.h"
#include "register/text_file.h"

namespace {

constexpr char rule_text_after_number[] = "text-za-cislom";
constexpr char rule_record_short[] = "kratky-zaznam";
constexpr char rule_record_long[] = "dlhy-zaznam";
constexpr char rule_cut_short[] = "neuplny-zaznam";

constexpr const char* detail_names[] = {"odkial", "kam", "naklad"};

// One record as the lookup reads it.
struct truck_record {
  int lines = 0;  // the reads that took something: 4 for a whole record
  std::string number;
  std::uint64_t key = 0;  // the truck's key in the table of vehicles
  std::uint64_t line = 0;
  std::string line_text;     // the number line, for a message
  std::string after_number;  // what follows the number on its line
  bool text_after_number = false;
  std::uint64_t details = 0;  // fingerprint of the three detail lines
  // The detail lines that are one word with a digit: each may be a
  // truck's number, read as a detail of this record.
  struct word_line {
    int detail = 0;
    std::string text;
    std::uint64_t line = 0;
  };
  word_line word_lines[3];
  int word_line_count = 0;
};

// What the file's numbers have been like, read in step: whether a number
// without a digit stands out among them, and which shape most of them
// have.
class number_shapes {
 public:
  void add(std::string_view number) {
    ++numbers_;
    if (has_digit(number)) ++with_digits_;
    const std::uint64_t shape = shape_code(number);
    if (shape == common_) {
      ++common_count_;
    } else if (--common_count_ < 0) {
      // The shape of most numbers wins out over the others (a majority
      // vote in one pass, Boyer and Moore's).
      common_ = shape;
      common_count_ = 1;
    }
  }

  // A word where a number stands that no vehicle of the register has,
  // without a digit, while nine in ten of the numbers before had one.
  bool stands_out(const file_check& check, std::string_view number) const {
    if (numbers_ == 0 || with_digits_ * 10 < numbers_ * 9 || has_digit(number)) return false;
    const vehicle_facts* facts = check.vehicles.find(vehicle_key(number, 'n'));
    return facts == nullptr || (facts->status_line == 0 && facts->details_line == 0);
  }

  // A word with a digit that has the shape of most of the numbers, or of
  // `number` (the record's own, before the file has shown more).
  bool looks_like_a_number(std::string_view word, std::string_view number) const {
    if (!has_digit(word)) return false;
    const std::uint64_t shape = shape_code(word);
    return (numbers_ > 0 && shape == common_) || shape == shape_code(number);
  }

 private:
  // A shape as a number, to compare without a copy.
  static std::uint64_t shape_code(std::string_view word) {
    std::uint64_t code = word.size();
    for (const char c : word.substr(0, 32)) {
      const char kind = is_digit(c) ? '9' : (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? 'A' : c;
      code = code * 0x100000001B3 ^ static_cast<unsigned char>(kind);
    }
    return code;
  }

  long numbers_ = 0;
  long with_digits_ = 0;
  std::uint64_t common_ = 0;
  long common_count_ = 0;
};

class truck_reader {
 public:
  explicit truck_reader(const file_check& check) : check_(check), lines_(check.file) {}

  // Reads the next record, with the vehicle's slot asked for; false when
  // the file holds none.
  bool read(truck_record& record) {
    if (!read_record(record)) return false;
    record.key = vehicle_key(record.number, 'n');
    check_.vehicles.prefetch(record.key);
    return true;
  }

 private:
  bool read_record(truck_record& record) {
    record.lines = 0;
    record.text_after_number = false;
    record.word_line_count = 0;
    line_cursor::line line;
    // The number's word read passes over white space, empty lines too.
    do {
      if (!lines_.next(line)) return false;
      check_.progress.at(check_.name, line.number);
    } while (trimmed(line.text).empty() && line.ends_with_break);
    if (trimmed(line.text).empty()) return false;
    const std::string_view word = first_word(line.text);
    record.lines = 1;
    record.number.assign(word.substr(0, 256));
    record.line = line.number;
    record.line_text.assign(trimmed(line.text).substr(0, 64));
    const auto word_end = static_cast<std::size_t>(word.data() + word.size() - line.text.data());
    std::uint64_t details = 0;
    int detail = 0;
    if (word_end < line.text.size()) {
      // The character after the word is no line break: the rest of the
      // line is the first detail.
      record.text_after_number = true;
      const std::string_view rest = line.text.substr(word_end + 1);
      record.after_number.assign(line.text.substr(word_end, 64));
      if (line.ends_with_break || !rest.empty()) {
        take_detail(record, details, detail++, rest, line.number);
      }
    } else if (!line.ends_with_break) {
      return true;
    }
    for (; detail < 3 && line.ends_with_break; ++detail) {
      if (!lines_.next(line)) break;
      take_detail(record, details, detail, line.text, line.number);
    }
    record.details = details;
    return true;
  }

  void take_detail(truck_record& record, std::uint64_t& details, int detail, std::string_view text,
                   std::uint64_t line) {
    ++record.lines;
    details = (details << 21 | details >> 43) ^ fingerprint(text, static_cast<std::uint64_t>(detail));
    // A detail line that is one word with a digit may be a truck's number.
    const std::string_view inner = trimmed(text);
    if (inner.empty() || has_space(inner) || !has_digit(inner)) return;
    record.word_lines[record.word_line_count++] = {detail, std::string(inner.substr(0, 64)), line};
  }

  const file_check& check_;
  line_cursor lines_;
};

// " a program nenajde 3 vozidla": what a stretch out of step does to the
// trucks in it.
std::string vehicles_hidden(long count) {
  return " a program nenajde " + counted(count, "vozidlo", "vozidla", "vozidiel");
}

// The first detail line of the record that is a truck's number: one the
// register knows, or one of the shape of the file's numbers; null if none.
const truck_record::word_line* number_in_details(const file_check& check,
                                                 const number_shapes& shapes,
                                                 const truck_record& record) {
  for (int i = 0; i < record.word_line_count; ++i) {
    const truck_record::word_line& word = record.word_lines[i];
    const vehicle_facts* facts = check.vehicles.find(vehicle_key(word.text, 'n'));
    const bool known = facts != nullptr && (facts->status_line != 0 || facts->details_line != 0);
    if (known || shapes.looks_like_a_number(word.text, record.number)) return &word;
  }
  return nullptr;
}

const char* missing_lines(int lines) {
  switch (lines) {
    case 1: return "odkial, kam a naklad";
    case 2: return "kam a naklad";
    default: return "naklad";
  }
}

}  // namespace

bool check_truck_file(const file_check& check) {
  number_shapes shapes;
  truck_reader reader(check);
  lookahead<truck_record, 8, truck_reader> records(reader);
  out_of_step stretch(vehicles_hidden);
  bool all_in_step = true;
  for (; !records.empty(); records.pop()) {
    const truck_record& record = records.front();
    const bool number_stands_out = shapes.stands_out(check, record.number);
    const truck_record::word_line* number_as_detail = number_in_details(check, shapes, record);
    const bool in_step = !record.text_after_number && !number_stands_out && number_as_detail == nullptr;
    if (stretch.active()) {
      if (number_as_detail != nullptr) stretch.count_one();
      if (!in_step || record.lines < 4) continue;
      stretch.end(check, record.line);
    }
    if (number_stands_out) {
      stretch.begin(record.line,
                    "na mieste cisla vozidla stoji " + shown(record.line_text) +
                        ", co nie je cislo vozidla z registra: zaznam nad nim ma asi riadok navyse "
                        "alebo prazdny riadok",
                    rule_record_long);
    } else if (record.text_after_number) {
      stretch.begin(record.line,
                    "za cislom nakladneho auta " + shown(record.number) + " stoji este " +
                        shown(record.after_number) +
                        ": zvysok riadku sa cita ako odkial a udaje tohto auta sa vypisu v zlych "
                        "poliach",
                    rule_text_after_number);
    } else if (number_as_detail != nullptr) {
      stretch.begin(record.line,
                    "zaznam nakladneho auta " + shown(record.number) +
                        " ma o riadok menej: ako jeho " + detail_names[number_as_detail->detail] +
                        " sa cita " + shown(number_as_detail->text) + " z riadku " +
                        std::to_string(number_as_detail->line),
                    rule_record_short);
    }
    if (stretch.active()) {
      if (number_as_detail != nullptr) stretch.count_one();
      all_in_step = false;
      continue;
    }
    shapes.add(record.number);
    if (record.lines < 4) {
      check.out.finding(check.name, record.line, level::chyba,
                        "posledny zaznam nakladneho auta " + shown(record.number) +
                            " je neuplny, chyba mu " + missing_lines(record.lines) +
                            ": program vypise len to, co ma",
                        rule_cut_short);
      continue;
    }
    const auto details = static_cast<std::uint32_t>(record.details);
    record_details(check, {record.key, record.line, record.number, details}, "nakladne auto",
                   "nakladneho auta");
  }
  stretch.end(check, 0);
  return all_in_step;
}
