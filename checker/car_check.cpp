// osobne_auta.txt: the car lookup reads the file as a stream of fields
// separated by white space, four to a record (number, persons, year of
// manufacture, engine number), one character after each field taken as
// its separator, and ends its search at a field it cannot read as a
// number. The check reads the file the same way and finds what makes it
// answer other than the clerk meant. It expects each record to begin on a
// line of its own, as one record a line and one field a line both do.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "checker/checks.h"
#include "checker/fingerprint.h"
#include "checker/line_cursor.h"
#include "checker/lookahead.h"
#include "checker/record_checks.h"
#include "checker/progress.h"
#include "register/text_file.h"

namespace {

constexpr char rule_bad_number[] = "zle-cislo";
constexpr char rule_field_missing[] = "chyba-pole";
constexpr char rule_field_too_many[] = "pole-navyse";
constexpr char rule_comma_separated[] = "csv";
constexpr char rule_cut_short[] = "neuplny-zaznam";

// The file's fields as the car lookup's reads take them, with the line of
// each: words, numbers and single characters, a line break (a CR LF pair
// included) being one character of white space. Once a read finds nothing
// (the end of the file, a bad number), every later read of the record
// finds nothing too, as with the lookup's stream.
class field_reader {
 public:
  struct word {
    std::string_view text;  // valid until the next read
    std::uint64_t line = 0;
    bool starts_line = false;  // the first field of its line
  };
  enum class number_read { value, bad, none };

  explicit field_reader(const file_check& check) : check_(check), lines_(check.file) { next_line(); }

  bool eof() const { return eof_; }

  bool read_word(word& out) {
    if (failed_ || !skip_space()) return nothing();
    const std::string_view text = line_.text;
    const std::size_t start = pos_;
    while (pos_ < text.size() && !is_space(text[pos_])) ++pos_;
    out = {text.substr(start, pos_ - start), line_.number, fields_on_line_++ == 0};
    // A word that the file's end ends still counts.
    if (pos_ == text.size() && !line_.ends_with_break) eof_ = true;
    return true;
  }

  bool read_char() {
    if (failed_) return nothing();
    if (!have_line_) return ended();
    if (pos_ < line_.text.size()) {
      ++pos_;
    } else if (line_.ends_with_break) {
      next_line();
    } else {
      return ended();
    }
    return true;
  }

  // As the lookup reads an int: white space, a sign, the digits; bad when
  // there are no digits or the value does not fit. `shown_text` is the
  // field as it stands, for a message.
  number_read read_number(std::int32_t& value, std::uint64_t& line, std::string_view& shown_text) {
    if (failed_ || !skip_space()) {
      nothing();
      return number_read::none;
    }
    const std::string_view text = line_.text;
    line = line_.number;
    ++fields_on_line_;
    const std::size_t start = pos_;
    shown_text = first_word(text.substr(start));
    const bool negative = text[pos_] == '-';
    if (text[pos_] == '-' || text[pos_] == '+') ++pos_;
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    bool digits = false;
    for (; pos_ < text.size() && is_digit(text[pos_]); ++pos_) {
      digits = true;
      if (magnitude <= limit) magnitude = magnitude * 10 + (text[pos_] - '0');
    }
    if (pos_ == text.size() && !line_.ends_with_break) eof_ = true;
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (!digits || signed_value > std::numeric_limits<std::int32_t>::max() ||
        signed_value < std::numeric_limits<std::int32_t>::min()) {
      failed_ = true;
      return number_read::bad;
    }
    value = static_cast<std::int32_t>(signed_value);
    return number_read::value;
  }

  // Forgets a bad number and goes on at the start of the next line.
  void go_on_at_next_line() {
    failed_ = false;
    if (have_line_ && line_.ends_with_break) {
      next_line();
    } else {
      have_line_ = false;
      eof_ = true;
    }
  }

 private:
  bool nothing() {
    failed_ = true;
    return false;
  }
  bool ended() {
    eof_ = true;
    return nothing();
  }

  void next_line() {
    have_line_ = lines_.next(line_);
    pos_ = 0;
    fields_on_line_ = 0;
    if (have_line_) check_.progress.at(check_.name, line_.number);
  }

  // Passes over white space, from line to line. False at the file's end.
  bool skip_space() {
    for (;;) {
      if (!have_line_) {
        eof_ = true;
        return false;
      }
      const std::string_view text = line_.text;
      while (pos_ < text.size() && is_space(text[pos_])) ++pos_;
      if (pos_ < text.size()) return true;
      if (!line_.ends_with_break) {
        have_line_ = false;
        eof_ = true;
        return false;
      }
      next_line();
    }
  }

  const file_check& check_;
  line_cursor lines_;
  line_cursor::line line_;
  bool have_line_ = false;
  std::size_t pos_ = 0;
  int fields_on_line_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

// One record as the lookup reads it.
struct car_record {
  int fields = 0;  // those it holds: 4 for a whole record
  std::string number;
  std::uint64_t key = 0;  // the car's key in the table of vehicles
  std::uint64_t line = 0;
  bool starts_line = false;
  std::int32_t persons = 0;
  std::int32_t year = 0;
  std::uint64_t engine = 0;  // fingerprint
  std::string engine_text;
  std::uint64_t engine_line = 0;
  // A field the lookup cannot read as a number: which, where, as what.
  const char* bad_field = nullptr;
  std::uint64_t bad_line = 0;
  std::string bad_text;
};

// Reads the next record; false when the file holds none.
bool read_record(field_reader& fields, car_record& record) {
  record.fields = 0;
  record.bad_field = nullptr;
  field_reader::word word;
  if (!fields.read_word(word)) return false;
  record.fields = 1;
  record.number.assign(word.text.substr(0, 256));
  record.line = word.line;
  record.starts_line = word.starts_line;
  fields.read_char();
  const auto number = [&](std::int32_t& value, const char* name) {
    std::uint64_t line = 0;
    std::string_view text;
    switch (fields.read_number(value, line, text)) {
      case field_reader::number_read::value: ++record.fields; break;
      case field_reader::number_read::bad:
        record.bad_field = name;
        record.bad_line = line;
        record.bad_text.assign(text.substr(0, 64));
        break;
      case field_reader::number_read::none: break;
    }
    fields.read_char();
  };
  number(record.persons, "poctu osob");
  number(record.year, "roku vyroby");
  if (fields.read_word(word)) {
    ++record.fields;
    record.engine = fingerprint(word.text);
    record.engine_line = word.line;
    // Told only of a record that spans lines.
    if (record.engine_line != record.line) {
      record.engine_text.assign(word.text.substr(0, 64));
    } else {
      record.engine_text.clear();
    }
    fields.read_char();
  }
  // The lookup ends its search at a bad number; the check goes on at the
  // next line.
  if (record.bad_field != nullptr) fields.go_on_at_next_line();
  return true;
}

// The records of the file, each with the vehicle's slot asked for as it
// is read.
class record_source {
 public:
  explicit record_source(const file_check& check) : check_(check), fields_(check) {}
  bool read(car_record& record) {
    if (!read_record(fields_, record)) return false;
    record.key = vehicle_key(record.number, 'o');
    check_.vehicles.prefetch(record.key);
    return true;
  }

 private:
  const file_check& check_;
  field_reader fields_;
};

std::uint64_t details_of(const car_record& record) {
  const std::uint64_t values[] = {static_cast<std::uint32_t>(record.persons),
                                  static_cast<std::uint32_t>(record.year), record.engine};
  return fingerprint(std::string_view(reinterpret_cast<const char*>(values), sizeof values));
}

// " (5 zaznamov)": what a stretch out of step does to the records in it.
std::string records_spoiled(long count) {
  return " (" + counted(count, "zaznam", "zaznamy", "zaznamov") + ")";
}

// Whether the record's engine number, on a line after its number, is the
// number of a car: one that stav.txt lists, or one of the shape of the
// record's own number. Then the record lacks a field, in a file of one
// field a line, whose lines cannot show it.
bool takes_next_number(const file_check& check, const car_record& record) {
  if (record.engine_line == record.line) return false;
  if (has_digit(record.engine_text) && shape_of(record.engine_text) == shape_of(record.number)) {
    return true;
  }
  const vehicle_facts* facts = check.vehicles.find(vehicle_key(record.engine_text, 'o'));
  return facts != nullptr && facts->status_line != 0;
}

const char* missing_fields(int fields) {
  switch (fields) {
    case 1: return "pocet osob, rok vyroby a cislo motora";
    case 2: return "rok vyroby a cislo motora";
    default: return "cislo motora";
  }
}

// How a record that the lookup reads in step may begin a stretch out of
// step, or null when it is in step.
const char* out_of_step_start(const file_check& check, const car_record& record, bool ends_line,
                              std::string& start) {
  if (record.number.find_first_of(",;") != std::string::npos) {
    start = "cislo auta " + shown(record.number) +
            " obsahuje ciarku: zaznam je asi ulozeny oddeleny ciarkami (CSV), program ho cita ako "
            "jedno pole a auto nenajde";
    return rule_comma_separated;
  }
  if (record.bad_field != nullptr || record.fields < 4) return nullptr;
  if (!ends_line && record.engine_line > record.line) {
    start = "zaznamu auta " + shown(record.number) + " chyba pole: ako cislo motora sa cita " +
            shown(record.engine_text) + " z riadku " + std::to_string(record.engine_line);
    return rule_field_missing;
  }
  if (!ends_line) {
    start = "riadok zaznamu auta " + shown(record.number) +
            " ma viac ako styri polia: dalsie pole sa cita ako cislo dalsieho auta";
    return rule_field_too_many;
  }
  if (takes_next_number(check, record)) {
    start = "zaznamu auta " + shown(record.number) + " chyba pole: ako cislo motora sa cita " +
            shown(record.engine_text) + " z riadku " + std::to_string(record.engine_line) +
            ", asi cislo dalsieho auta";
    return rule_field_missing;
  }
  return nullptr;
}

}  // namespace

bool check_car_file(const file_check& check) {
  record_source source(check);
  lookahead<car_record, 8, record_source> records(source);
  out_of_step stretch(records_spoiled);
  bool all_in_step = true;
  for (; !records.empty(); records.pop()) {
    const car_record& record = records.front();
    // The next record tells whether this one ended its line.
    const car_record* next = records.next();
    const bool ends_line = next == nullptr || next->starts_line;
    if (stretch.active() && record.bad_field == nullptr &&
        (record.fields < 4 || !record.starts_line || !ends_line)) {
      stretch.count_one();
      continue;
    }
    if (stretch.active() && record.bad_field == nullptr) stretch.end(check, record.line);
    std::string start;
    if (const char* rule =
            stretch.active() ? nullptr : out_of_step_start(check, record, ends_line, start)) {
      stretch.begin(record.line, std::move(start), rule);
      all_in_step = false;
    }
    if (record.bad_field != nullptr) {
      // The lookup ends its search here.
      all_in_step = false;
      if (stretch.active()) {
        stretch.end(check, 0, record.bad_line);
      } else {
        check.out.finding(check.name, record.bad_line, level::chyba,
                          "v zazname auta " + shown(record.number) + " (riadok " +
                              std::to_string(record.line) + ") stoji na mieste " + record.bad_field +
                              " " + shown(record.bad_text) +
                              ", co nie je cele cislo v rozsahu int: tu sa hladanie skonci, program "
                              "nenajde toto ani ziadne dalsie auto",
                          rule_bad_number);
      }
    } else if (!stretch.active()) {
      if (record.fields < 4) {
        check.out.finding(check.name, record.line, level::chyba,
                          "posledny zaznam auta " + shown(record.number) + " je neuplny, chyba mu " +
                              missing_fields(record.fields) + ": program vypise len to, co ma",
                          rule_cut_short);
      } else {
        const auto details = static_cast<std::uint32_t>(details_of(record));
        record_details(check, {record.key, record.line, record.number, details}, "auto", "auta");
      }
    }
  }
  stretch.end(check, 0);
  return all_in_step;
}
