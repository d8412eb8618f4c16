// osobne_auta.txt: the car lookup reads the file as a stream of fields
// separated by white space, four to a record (number, persons, year of
// manufacture, engine number), one character after each field taken as
// its separator, and ends its search at a field it cannot read as a
// number. The clerk means one record a line, or one field a line. The
// check follows the lookup's records and, where one does not begin a
// line, spills over into the next, ends the search or holds a number
// written otherwise than typed, finds the line where the two part.

#include <algorithm>
#include <deque>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "checker/checks.h"
#include "checker/details.h"
#include "checker/line_cursor.h"
#include "checker/lookahead.h"
#include "checker/messages.h"
#include "checker/progress.h"
#include "checker/stretches.h"
#include "register/text_file.h"

namespace {

// Where a spreadsheet's separator (a comma or a semicolon) stands in a
// text, or npos.
std::size_t separator_in(std::string_view text) {
  const auto at = std::find_if(text.begin(), text.end(), [](char c) { return c == ',' || c == ';'; });
  return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// A field as the lookup reads it, with its place.
struct field {
  std::string text;  // up to the bytes kept
  bool whole = true;  // `text` is the whole word; else `fingerprint` stands for it
  std::uint64_t fingerprint = 0;
  std::uint64_t line = 0;
  bool starts_line = false;  // the first field of its line
};

// One record as the lookup reads it.
struct car_record {
  int fields = 0;  // those it holds: 4 for a whole record
  field number;
  details_number meant;  // the number as the clerk means it
  field persons_text;
  field year_text;
  std::int32_t persons = 0;
  std::int32_t year = 0;
  field engine;
  // A field the lookup cannot read as a number: which, and what stands
  // there.
  const char* bad_field = nullptr;
  field bad;
  bool too_large = false;
  std::string line_text;  // the number's line
  std::uint64_t last_line = 0;
};

// The file's fields as the car lookup's reads take them, each with its
// line: words, numbers and single characters, a line break (a CR LF pair
// included) being one character of white space.
class field_reader {
 public:
  enum class number_read { value, bad, none };

  explicit field_reader(const file_check& check) : check_(check), lines_(check.file) { next_line(); }

  bool read_word(field& out) {
    if (failed_ || !skip_space()) return nothing();
    take_word(out);
    return true;
  }

  bool read_char() {
    if (failed_) return nothing();
    if (!have_line_) return nothing();
    if (pos_ < line_.text.size()) {
      ++pos_;
    } else if (line_.ends_with_break) {
      next_line();
    } else {
      return nothing();
    }
    return true;
  }

  // As the lookup reads an int: white space, a sign, the digits; bad when
  // there are no digits or the value does not fit. `as_written` is the
  // field as a clerk sees it, its whole word.
  number_read read_number(std::int32_t& value, field& as_written, bool& too_large) {
    if (failed_ || !skip_space()) {
      nothing();
      return number_read::none;
    }
    const std::string_view text = line_.text;
    const std::size_t start = pos_;
    bad_start_ = start;
    const std::size_t word_end =
        static_cast<std::size_t>(std::find_if(text.begin() + static_cast<long>(start), text.end(), is_space) -
                                 text.begin());
    as_written.line = line_.number;
    as_written.starts_line = fields_on_line_++ == 0;
    // Its text tells where a record begins out of step, and a bad field.
    if (as_written.starts_line) as_written.text.assign(text.substr(start, word_end - start));
    const bool negative = text[pos_] == '-';
    if (text[pos_] == '-' || text[pos_] == '+') ++pos_;
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    bool digits = false;
    for (; pos_ < text.size() && text[pos_] >= '0' && text[pos_] <= '9'; ++pos_) {
      digits = true;
      if (magnitude <= limit) magnitude = magnitude * 10 + (text[pos_] - '0');
    }
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    too_large = digits && (signed_value > std::numeric_limits<std::int32_t>::max() ||
                           signed_value < std::numeric_limits<std::int32_t>::min());
    if (!digits || too_large) {
      failed_ = true;
      as_written.text.assign(text.substr(start, word_end - start));
      return number_read::bad;
    }
    value = static_cast<std::int32_t>(signed_value);
    return number_read::value;
  }

  // Forgets a bad number and goes on where the next record as the clerk
  // means it may begin: at the bad field itself when it begins its line
  // (`at_field`), else at the start of the next line.
  void go_on(bool at_field) {
    failed_ = false;
    if (at_field && have_line_) {
      pos_ = bad_start_;
      fields_on_line_ = 0;
    } else if (have_line_ && line_.ends_with_break) {
      next_line();
    } else {
      have_line_ = false;
    }
  }

  const std::string& line_text() const { return line_text_; }

  // The next `count` words as the word reads would take them, without
  // taking them: fewer at the file's end.
  std::vector<std::string> peek_words(std::size_t count) {
    std::vector<std::string> words;
    if (!have_line_) return words;
    // The lines read ahead go to a queue, so the line in hand needs a
    // copy of its own.
    if (owned_.data() != line_.text.data()) {
      owned_.assign(line_.text);
      line_.text = owned_;
    }
    const auto take = [&words, count](std::string_view text, std::size_t from) {
      while (words.size() < count) {
        while (from < text.size() && is_space(text[from])) ++from;
        if (from == text.size()) return;
        std::size_t end = from;
        while (end < text.size() && !is_space(text[end])) ++end;
        words.emplace_back(text.substr(from, end - from));
        from = end;
      }
    };
    take(line_.text, pos_);
    for (std::size_t i = 0; words.size() < count; ++i) {
      if (i == ahead_.size()) {
        line_cursor::line line;
        if (!lines_.next(line)) break;
        ahead_.push_back({std::string(line.text), line});
      }
      take(ahead_[i].text, 0);
    }
    return words;
  }
  // The words on the line in hand, as a clerk sees them.
  int words_on_line() const {
    if (plain_ascii(line_.text)) return 1;
    clerk_words words;
    split_words(line_.text, words);
    return words.count;
  }

 private:
  bool nothing() {
    failed_ = true;
    return false;
  }

  void next_line() {
    have_line_ = fetch(line_);
    pos_ = 0;
    fields_on_line_ = 0;
    if (!have_line_) return;
    line_text_.assign(line_.text.substr(0, 256));
    check_.progress.at(check_.name, line_.number);
  }

  // The next line, from those read ahead first.
  bool fetch(line_cursor::line& out) {
    if (ahead_.empty()) return lines_.next(out);
    owned_ = std::move(ahead_.front().text);
    out = ahead_.front().line;
    out.text = owned_;
    ahead_.pop_front();
    return true;
  }

  // Passes over white space, from line to line. False at the file's end.
  bool skip_space() {
    for (;;) {
      if (!have_line_) return false;
      const std::string_view text = line_.text;
      while (pos_ < text.size() && is_space(text[pos_])) ++pos_;
      if (pos_ < text.size()) return true;
      if (!line_.ends_with_break) {
        have_line_ = false;
        return false;
      }
      next_line();
    }
  }

  void take_word(field& out) {
    const std::string_view text = line_.text;
    const std::size_t start = pos_;
    while (pos_ < text.size() && !is_space(text[pos_])) ++pos_;
    const std::string_view word = text.substr(start, pos_ - start);
    out.text.assign(word);
    out.line = line_.number;
    out.starts_line = fields_on_line_++ == 0;
    // The first word of a long line has its fingerprint whole.
    out.whole = pos_ < text.size() || line_.whole();
    out.fingerprint = out.whole ? 0 : out.starts_line ? line_.first_word_fingerprint() : fingerprint(word);
  }

  struct line_ahead {
    std::string text;
    line_cursor::line line;
  };

  const file_check& check_;
  line_cursor lines_;
  line_cursor::line line_;
  std::string owned_;
  std::deque<line_ahead> ahead_;
  std::string line_text_;
  bool have_line_ = false;
  std::size_t pos_ = 0;
  std::size_t bad_start_ = 0;  // where the last number read began
  int fields_on_line_ = 0;
  bool failed_ = false;
};

// Reads the next record as the lookup does; false when the file holds
// none. After a bad number the lookup would stop; the check goes on at
// the next line, to find every fault.
class record_source {
 public:
  explicit record_source(const file_check& check) : check_(check), fields_(check) {}

  bool read(car_record& record) {
    record.fields = 0;
    record.bad_field = nullptr;
    record.too_large = false;
    if (!fields_.read_word(record.number)) return false;
    record.line_text = fields_.line_text();
    record.fields = 1;
    record.last_line = record.number.line;
    fields_.read_char();
    const auto number = [&](std::int32_t& value, field& as_written, const char* name) {
      as_written.text.clear();
      bool too_large = false;
      switch (fields_.read_number(value, as_written, too_large)) {
        case field_reader::number_read::value:
          ++record.fields;
          record.last_line = as_written.line;
          break;
        case field_reader::number_read::bad:
          record.bad_field = name;
          record.bad = as_written;
          record.too_large = too_large;
          break;
        case field_reader::number_read::none: break;
      }
      fields_.read_char();
    };
    number(record.persons, record.persons_text, "poctu osob");
    number(record.year, record.year_text, "roku vyroby");
    if (fields_.read_word(record.engine)) {
      ++record.fields;
      record.last_line = record.engine.line;
      fields_.read_char();
    }
    const std::string_view written = record.number.text;
    const std::size_t separator = separator_in(written);
    read_details_number(check_, written.substr(0, separator), record.number.whole && separator == std::string::npos,
                        record.number.fingerprint, 'o', record.meant);
    check_.vehicles.prefetch(record.meant.key);
    if (record.bad_field != nullptr) {
      // A bad field that begins its line may be the next record's number
      // (a record short of a field, or saved as CSV): the check reads on
      // from it. One field a line, the record's other fields follow it.
      const bool restart = record.bad.starts_line && record.bad.line != record.number.line &&
                           (fields_.words_on_line() > 1 || separator_in(record.bad.text) != std::string::npos ||
                            holds_number(check_, record.bad.text, 'o'));
      fields_.go_on(restart);
      if (!restart && check_.learnt.car_fields_a_line()) skip_rest_of_record(record);
    }
    return true;
  }

 private:
  // One field a line, the clerk's next record begins after this one's
  // fields, or right away when the bad field is the one after a field left
  // out: where a number and then a count of persons stand.
  void skip_rest_of_record(const car_record& record) {
    const std::size_t left = record.bad_field == std::string_view("poctu osob") ? 2 : 1;
    const std::vector<std::string> words = fields_.peek_words(left + 2);
    const auto begins_record = [&words](std::size_t at) {
      return at + 1 < words.size() && !looks_whole_number(words[at]) && looks_whole_number(words[at + 1]);
    };
    std::size_t skip = looks_whole_number(record.bad.text) ? left : 0;
    if (begins_record(left)) {
      skip = left;
    } else if (begins_record(0)) {
      skip = 0;
    }
    field skipped;
    for (std::size_t i = 0; i < skip; ++i) fields_.read_word(skipped);
  }

  const file_check& check_;
  field_reader fields_;
};

std::uint32_t details_of(const car_record& record) {
  fingerprinter details;
  const std::uint64_t values[] = {static_cast<std::uint32_t>(record.persons), static_cast<std::uint32_t>(record.year),
                                  record.engine.whole ? fingerprint(record.engine.text) : record.engine.fingerprint};
  details.add(std::string_view(reinterpret_cast<const char*>(values), sizeof values));
  return static_cast<std::uint32_t>(details.value());
}

class car_file_check {
 public:
  explicit car_file_check(const file_check& check)
      : check_(check),
        source_(check),
        records_(source_),
        found_(check.out, check.name),
        stretches_(found_),
        field_a_line_(check.learnt.car_fields_a_line()) {}

  void run() {
    for (; !records_.empty(); records_.pop()) {
      car_record& record = records_.front();
      if (in_step_ || begins_record(record)) {
        take(record);
      } else {
        below(record);
      }
    }
    stretches_.end(0);
  }

 private:
  // The next record begins on a line of its own.
  bool ends_line(const car_record& record) const {
    const car_record* next = records_.next();
    return record.bad_field != nullptr || next == nullptr || next->number.starts_line;
  }

  bool junk(const car_record& record) const { return is_blank(record.number.text); }

  // The separator of a record saved as CSV in its number, or 0.
  static char separator(const car_record& record) {
    const std::size_t at = separator_in(record.number.text);
    return at == std::string::npos ? '\0' : record.number.text[at];
  }

  // A record written one field a line lacks a field when the next
  // record's number is a whole number: a persons count read as a number.
  bool next_takes_count(const car_record& record) const {
    const car_record* next = records_.next();
    return record.engine.line != record.number.line && next != nullptr && looks_whole_number(next->number.text) &&
           !check_.learnt.common_shape(next->number.text);
  }

  bool sound(const car_record& record) const {
    return record.number.starts_line && record.fields == 4 && record.bad_field == nullptr && ends_line(record) &&
           separator(record) == '\0' && !junk(record) && !next_takes_count(record) &&
           !(record.engine.line != record.number.line && words_on(record.line_text) > 1);
  }

  // The lookup's record begins where the clerk began one: at the start
  // of a line, and one field a line, at a number.
  bool begins_record(const car_record& record) const {
    return record.number.starts_line && (!field_a_line_ || holds_number(check_, record.number.text, 'o'));
  }

  static int words_on(std::string_view line) {
    if (plain_ascii(line)) return 1;
    clerk_words words;
    split_words(line, words);
    return words.count;
  }

  static std::string own_number(const car_record& record) { return record.meant.meant; }

  static vehicle_name vehicle_of(const car_record& record) { return {record.meant.meant, 'o'}; }

  void take(car_record& record) {
    // The usual record: in step, and nothing to tell of it but its details.
    if (!search_ended_ && sound(record)) {
      if (!in_step_) {
        // Back in step: what was out of step ends here.
        stretches_.end(record.number.line);
        in_step_ = true;
      }
      return record_in_step(record);
    }
    const vehicle_name vehicle = vehicle_of(record);
    const answer_of not_found{vehicle, answer_of::what::not_found, meaning::none, {}};
    // A car whose details the dialogue never shows changes no answer.
    const bool is_shown = details_shown(check_, record.meant.key);
    const answer_of* const own_not_found = is_shown ? &not_found : nullptr;
    if (junk(record)) {
      if (records_.next() == nullptr && record.fields < 4) return;
      begin(record.number.line,
            [line = record.number.line, text = record.number.text](const std::string& effect, level weight) {
              return unseen_line_finding(line, text, effect, weight);
            },
            nullptr);
      return;
    }
    if (const char sep = separator(record); sep != '\0') {
      hide_details(check_, vehicle.number, 'o');
      begin(record.number.line,
            [line = record.number.line, sep, text = record.line_text](const std::string& effect, level weight) {
              return comma_separated_finding(line, sep, text, effect, weight);
            },
            own_not_found);
      // The rest of the line, read as numbers, may end the search.
      if (record.bad_field != nullptr) search_ended_ = true;
      return;
    }
    if (record.bad_field != nullptr) return bad_number(record, own_not_found);
    if (record.fields < 4) {
      static constexpr const char* missing[] = {"pocet osob, rok vyroby a cislo motora", "rok vyroby a cislo motora",
                                                "cislo motora"};
      found_.add(cut_short_finding(record.number.line, vehicle, missing[record.fields - 1],
                                   record.last_line != record.number.line || words_on(record.line_text) == 1,
                                   is_shown ? level::chyba : level::upozornenie));
      hide_details(check_, vehicle.number, 'o');
      return;
    }
    // What the program prints of this car, once it has read it so.
    const auto wrong = [&] {
      return search_ended_ ? not_found
                           : answer_of{vehicle, answer_of::what::wrong, meaning::none,
                                       "ako cislo motora " + shown(record.engine.text)};
    };
    if (record.engine.line != record.number.line && words_on(record.line_text) > 1) {
      // One record a line, short of a field: the next line's number is
      // read in its place.
      field_count count;
      count.line = record.number.line;
      count.number = record.number.text;
      count.fields = words_on(record.line_text);
      count.missing = record.persons > 999 ? "pocet osob" : "cislo motora";
      hide_details(check_, vehicle.number, 'o');
      const answer_of told = wrong();
      begin(record.number.line,
            [count](const std::string& effect, level weight) { return field_count_finding(count, effect, weight); },
            is_shown ? &told : nullptr);
      below_number(record.engine.text);
      return;
    }
    if (!ends_line(record)) {
      // More fields on the line: the next one is read as a number.
      field_count count;
      count.line = record.number.line;
      count.number = record.number.text;
      count.extra = records_.next()->number.text;
      count.fields = words_on(record.line_text);
      if (search_ended_) {
        hide_details(check_, vehicle.number, 'o');
      } else {
        record_in_step(record);
      }
      begin(record.number.line,
            [count](const std::string& effect, level weight) { return field_count_finding(count, effect, weight); },
            search_ended_ ? own_not_found : nullptr);
      return;
    }
    if (next_takes_count(record)) {
      // One field a line, and the engine number left out: the next car's
      // number is read in its place.
      field_count count;
      count.line = record.engine.line;
      count.number = record.number.text;
      count.missing = "cislo motora";
      count.field_a_line = true;
      count.taken = record.engine.text;
      hide_details(check_, vehicle.number, 'o');
      const answer_of told = wrong();
      begin(record.engine.line,
            [count](const std::string& effect, level weight) { return field_count_finding(count, effect, weight); },
            is_shown ? &told : nullptr);
      below_number(record.engine.text);
      return;
    }
    if (search_ended_) {
      // The lookup never reads this far: the fault above tells of it.
      if (hide_details(check_, vehicle.number, 'o')) stretches_.below(not_found, is_shown);
      return;
    }
    if (!in_step_) {
      // Back in step: what was out of step ends here.
      stretches_.end(record.number.line);
      in_step_ = true;
    }
    record_in_step(record);
  }

  void record_in_step(const car_record& record) {
    record_details(check_, found_, {record.number.line, &record.meant, 'o', details_of(record)});
  }

  // A field the lookup cannot read as a number: the search ends there.
  void bad_number(const car_record& record, const answer_of* own) {
    hide_details(check_, own_number(record), 'o');
    search_ended_ = true;
    const bool letters = !record.too_large && !looks_whole_number(record.bad.text);
    const int words = words_on(record.line_text);
    const bool field_a_line = record.bad.line != record.number.line;
    // What stands there is the next field, when the record is short of
    // one: three fields on its line, or one field a line and a number
    // next.
    const car_record* next = records_.next();
    const bool missing = letters && ((!field_a_line && words == 3 && record.bad.text == last_word(record.line_text)) ||
                                     (field_a_line && next != nullptr && holds_number(check_, next->number.text, 'o')));
    if (missing) {
      field_count count;
      count.number = record.number.text;
      count.fields = words;
      count.field_a_line = field_a_line;
      count.missing = record.bad_field == std::string_view("poctu osob") ? "pocet osob"
                      : record.persons > 999                              ? "pocet osob"
                                                                          : "rok vyroby";
      count.line = field_a_line ? record.bad.line : record.number.line;
      count.taken = record.bad.text;
      begin(count.line,
            [count](const std::string& effect, level weight) { return field_count_finding(count, effect, weight); },
            own);
      return;
    }
    bad_field bad;
    bad.line = record.bad.line;
    bad.number = record.number.text;
    bad.field = record.bad_field;
    bad.text = record.bad.text;
    bad.too_large = record.too_large;
    begin(bad.line, [bad](const std::string& effect, level weight) { return bad_field_finding(bad, effect, weight); },
          own);
  }

  static std::string last_word(std::string_view line) {
    clerk_words words;
    split_words(line, words);
    return words.count > 0 && words.count <= clerk_words::max_words ? words.words[words.count - 1] : std::string();
  }

  void begin(std::uint64_t line, std::function<finding(const std::string&, level)> make, const answer_of* own) {
    stretches_.begin(records_out_of_step(line, std::move(make), own));
    in_step_ = false;
  }

  // A record read out of step: each car whose record begins in it, one
  // record a line at the start of a line, one field a line at a number
  // of the register's shape, is not found or found with another's
  // details.
  void below(const car_record& record) {
    const field* fields[] = {&record.number, &record.persons_text, &record.year_text, &record.engine};
    const int count = record.bad_field != nullptr ? 4 : record.fields;
    for (int i = 0; i < count && i < 4; ++i) {
      const field& f = *fields[i];
      if (f.line == 0 || !f.starts_line || looks_whole_number(f.text) || is_blank(f.text)) continue;
      if (field_a_line_ && !holds_number(check_, f.text, 'o')) continue;
      below_number(f.text);
    }
    if (record.bad_field != nullptr) search_ended_ = true;
  }

  void below_number(const std::string& written) {
    if (written.empty()) return;
    number_defects ignored;
    const std::string meant = folded_number(written, check_.learnt.capitals(), ignored);
    const answer_of told = search_ended_ ? answer_of{{meant, 'o'}, answer_of::what::not_found, meaning::none, {}}
                                         : hidden_answer(check_, meant, 'o');
    if (hide_details(check_, meant, 'o')) stretches_.below(told, details_shown(check_, vehicle_key(meant, 'o')));
  }

  const file_check& check_;
  record_source source_;
  lookahead<car_record, 8, record_source> records_;
  ordered_findings found_;
  stretches stretches_;
  bool in_step_ = true;
  bool search_ended_ = false;
  const bool field_a_line_;
};

// The first records teach the shapes of the file's numbers.
constexpr int records_learnt_from = 2048;

}  // namespace

void learn_car_numbers(text_file& file, conventions& learnt) {
  // The numbers of stav.txt teach best; a details file's, where it read
  // out of step, may be its words. The layout is the file's own.
  const bool numbers_known = learnt.shapes_known();
  // A reader as the check's, on a table and a report of its own.
  vehicle_table vehicles;
  report quiet(false);
  progress_meter progress(false);
  const std::string name;
  const file_check check{file, name, vehicles, learnt, quiet, progress, false};
  record_source reader(check);
  car_record record;
  int spanning = 0;
  int one_line = 0;
  for (int i = 0; i < records_learnt_from && reader.read(record); ++i) {
    if (record.fields == 4) (record.engine.line != record.number.line ? spanning : one_line) += 1;
    if (!numbers_known && !is_blank(record.number.text) && !looks_whole_number(record.number.text)) {
      learnt.add_number(record.number.text);
    }
  }
  learnt.set_car_fields_a_line(spanning > one_line);
  learnt.settle();
}

void check_car_file(const file_check& check) { car_file_check(check).run(); }
