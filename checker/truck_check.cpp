// nakladne_auta.txt: the truck lookup reads records of four lines: a word,
// the registration number, after any white space (empty lines included);
// one character after it, the number line's break; then three lines
// whole, where the load is carried from and to and what it is. The clerk
// means records that begin at a line with a truck's number. The check
// follows the lookup's records and, where one does not begin at such a
// line or takes one as a detail, finds the line where the two part.

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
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

constexpr std::size_t kept_text = 256;
constexpr const char* detail_names[] = {"odkial", "kam", "naklad"};

struct detail_line {
  std::uint64_t line = 0;
  std::string text;  // up to the bytes kept
  std::uint64_t fingerprint = 0;
};

// One record as the lookup reads it.
struct truck_record {
  int reads = 0;  // the reads that took something: 4 for a whole record
  std::uint64_t line = 0;
  std::string number;  // the word the lookup compares, up to the bytes kept
  details_number meant;  // that number as the clerk means it
  bool number_like = false;  // the number has the register's shape
  std::string line_text;  // the number line
  bool text_after = false;  // the number line goes on after the word
  std::string after;        // what follows the word on its line
  detail_line details[3];
  int detail_count = 0;
  std::uint64_t details_fingerprint = 0;
  std::uint64_t last_line = 0;
};

class truck_reader {
 public:
  explicit truck_reader(const file_check& check) : check_(check), lines_(check.file) {}

  bool read(truck_record& record) {
    record.reads = 0;
    record.detail_count = 0;
    record.text_after = false;
    record.after.clear();
    line_cursor::line line;
    std::string_view word;
    std::size_t word_size = 0;
    // The number's word read passes over white space, empty lines too.
    do {
      if (!lines_.next(line)) return false;
      check_.progress.at(check_.name, line.number);
      // The number's word, or none on a line of white space alone.
      word = line.first_word();
      word_size = line.whole() ? word.size() : line.first_word_size();
    } while (word_size == 0 && line.ends_with_break);
    if (word_size == 0) return false;
    const std::string_view text = line.text;
    const auto start = static_cast<std::size_t>(word.data() - text.data());
    record.reads = 1;
    record.line = line.number;
    record.last_line = line.number;
    record.number.assign(word);
    read_details_number(check_, word, line.whole() || start + word_size <= text.size(),
                        line.whole() ? 0 : line.first_word_fingerprint(), 'n', record.meant);
    check_.vehicles.prefetch(record.meant.key);
    record.line_text.assign(text.substr(0, kept_text));
    const std::size_t word_end = start + word_size;
    fingerprinter details;
    if (word_end < line.size) {
      // The character after the word is no line break: the rest of the
      // line is the first detail.
      record.text_after = true;
      record.after.assign(text.substr(std::min(word_end, text.size()), kept_text));
      const std::string_view rest = text.substr(std::min(word_end + 1, text.size()));
      if (line.ends_with_break || !rest.empty()) take(record, details, rest, fingerprint(rest), line.number);
    } else if (!line.ends_with_break) {
      return true;
    }
    while (record.detail_count < 3 && line.ends_with_break) {
      if (!lines_.next(line)) break;
      check_.progress.at(check_.name, line.number);
      take(record, details, line.text, line.fingerprint(), line.number);
    }
    record.details_fingerprint = details.value();
    return true;
  }

 private:
  static void take(truck_record& record, fingerprinter& details, std::string_view text, std::uint64_t whole,
                   std::uint64_t line) {
    detail_line& detail = record.details[record.detail_count++];
    detail.line = line;
    detail.text.assign(text.substr(0, kept_text));
    detail.fingerprint = whole;
    ++record.reads;
    record.last_line = line;
    details.add(std::string_view(reinterpret_cast<const char*>(&whole), sizeof whole));
  }

  const file_check& check_;
  line_cursor lines_;
};

// What the lookup prints of a record: its load, from where and to where.
std::string printed(const truck_record& record) {
  const auto text = [&](int i) { return i < record.detail_count ? shown(record.details[i].text) : shown(""); };
  return "naklad " + text(2) + " z " + text(0) + " do " + text(1);
}

// What the file's records hold in each detail, as far as they are read
// in step: where the loads come from and go to, and what they are. A line
// too many in a record is most likely the one out of place among them.
class detail_words {
 public:
  void add(const truck_record& record) {
    if (seen_ >= most_records || record.detail_count < 3) return;
    ++seen_;
    for (int i = 0; i < 3; ++i) ++counts_[i][fingerprint(record.details[i].text)];
  }
  // How well three lines fit the details in turn.
  int fit(const std::string* lines[3]) const {
    int score = 0;
    for (int i = 0; i < 3; ++i) {
      const auto seen = counts_[i].find(fingerprint(*lines[i]));
      score += seen != counts_[i].end() ? 1 : 0;
    }
    return score;
  }

 private:
  static constexpr int most_records = 4096;
  int seen_ = 0;
  std::unordered_map<std::uint64_t, std::uint32_t> counts_[3];
};

class truck_file_check {
 public:
  explicit truck_file_check(const file_check& check)
      : check_(check), reader_(check), records_(reader_), found_(check.out, check.name), stretches_(found_) {
    // Whether the file puts an empty line between its records, from its
    // first ones.
    int gaps = 0;
    int none = 0;
    for (std::size_t i = 0; const truck_record* next = records_.peek(i + 1); ++i) {
      (next->line > records_.peek(i)->last_line + 1 ? gaps : none) += 1;
    }
    // A short first record takes one gap away.
    spaced_ = gaps > 0 && gaps >= none;
  }

  void run() {
    for (; !records_.empty(); records_.pop()) {
      truck_record& record = records_.front();
      if (in_step_ || number_record(record)) {
        take(record);
      } else {
        below(record);
      }
    }
    stretches_.end(0);
  }

 private:
  // A line that, as the clerk reads it, holds a truck's number.
  bool number_line(std::string_view text, bool only_shape = false) const {
    return holds_number(check_, text, 'n', only_shape);
  }

  bool is_junk(const truck_record& record) const { return is_blank(record.line_text); }

  // The lookup's record begins at a truck's number: of the register's
  // shape, or of a truck stav.txt lists.
  bool number_record(const truck_record& record) const {
    const std::string& meant = record.meant.meant;
    if (meant.empty() || is_junk(record)) return false;
    if (check_.learnt.common_shape_code(record.meant.shape)) return true;
    const vehicle_facts* facts = check_.vehicles.find(record.meant.key);
    return facts != nullptr && facts->in_status_file();
  }

  // The lookup reads the next record out of step: it does not begin at a
  // truck's number, nor does the one after it.
  bool next_out_of_step() const {
    const truck_record* next = records_.peek(1);
    if (next == nullptr || number_record(*next)) return false;
    // Something unseen alone on the file's last line is no record.
    if (records_.peek(2) == nullptr && next->reads < 4 && is_junk(*next)) return false;
    const truck_record* after = records_.peek(2);
    // A record of its own with an odd number (one stav.txt does not list),
    // which the next one follows in step, or the last.
    if (next->reads == 4 && !next->text_after && (after == nullptr || number_record(*after))) {
      bool details_clean = true;
      for (int i = 0; i < next->detail_count; ++i) details_clean = details_clean && !number_line(next->details[i].text);
      if (details_clean) return false;
    }
    return true;
  }

  void take(truck_record& record) {
    const details_number& number = record.meant;
    const vehicle_name vehicle{number.meant, 'n'};
    if (is_junk(record)) {
      // A line that looks empty but holds an unseen character: the lookup
      // takes it for a number.
      if (records_.next() == nullptr && record.reads < 4) return;
      begin(record.line,
            [line = record.line, text = record.line_text](const std::string& effect, level weight) {
              return unseen_line_finding(line, text, effect, weight);
            },
            nullptr);
      return;
    }
    const bool shown = details_shown(check_, number.key);
    if (record.text_after && record.reads == 4 && !is_blank(record.after) && !next_out_of_step()) {
      // The first detail on the number line, and the records after it in
      // step: the program reads it as meant.
      found_.add(text_after_number_finding(record.line, record.number, record.after,
                                           "Program ho vsak cita spravne ako odkial a dalsie zaznamy nepoposuva.",
                                           level::upozornenie));
      record_details(check_, found_, {record.line, &number, 'n', static_cast<std::uint32_t>(record.details_fingerprint)});
      return;
    }
    if (record.text_after) {
      const answer_of told{vehicle, answer_of::what::wrong, meaning::none, printed(record)};
      begin(record.line,
            [line = record.line, number = record.number, after = record.after](const std::string& effect, level weight) {
              return text_after_number_finding(line, number, after, effect, weight);
            },
            shown ? &told : nullptr);
      hide_details(check_, number.meant, 'n');
      return;
    }
    if (record.reads < 4) {
      static constexpr const char* missing[] = {"riadky odkial, kam a naklad", "riadky kam a naklad",
                                                "riadok naklad"};
      found_.add(cut_short_finding(record.line, vehicle, missing[record.reads - 1], true,
                                   shown ? level::chyba : level::upozornenie));
      hide_details(check_, number.meant, 'n');
      return;
    }
    if (next_out_of_step()) {
      for (int i = 0; i < record.detail_count; ++i) {
        if (!number_line(record.details[i].text)) continue;
        // A record a line short: the next record's number is read as its
        // detail.
        const answer_of told{vehicle, answer_of::what::wrong, meaning::none, printed(record)};
        const detail_line& detail = record.details[i];
        begin(detail.line,
              [line = detail.line, number = record.number, record_line = record.line, taken = detail.text,
               name = detail_names[i]](const std::string& effect, level weight) {
                return record_short_finding(line, number, record_line, taken, name, effect, weight);
              },
              shown ? &told : nullptr);
        hide_details(check_, number.meant, 'n');
        for (int j = i; j < record.detail_count; ++j) below_line(record.details[j].text);
        return;
      }
      long_record(record, vehicle, shown);
      return;
    }
    const truck_record* next = records_.next();
    const detail_line& last = record.details[2];
    if (spaced_ && is_blank(last.text) && (next == nullptr || next->line == last.line + 1)) {
      // Records part with an empty line, which this one reads as its
      // last detail: it is a line short.
      const answer_of told{vehicle, answer_of::what::wrong, meaning::none, printed(record)};
      hide_details(check_, number.meant, 'n');
      begin(last.line,
            [line = last.line, number = record.number, record_line = record.line](const std::string& effect,
                                                                                   level weight) {
              return record_short_finding(line, number, record_line, "", detail_names[2], effect, weight);
            },
            shown ? &told : nullptr);
      return;
    }
    if (!in_step_) {
      // Back in step: what was out of step ends here.
      stretches_.end(record.line);
      in_step_ = true;
    }
    details_.add(record);
    record_details(check_, found_, {record.line, &number, 'n', static_cast<std::uint32_t>(record.details_fingerprint)});
  }

  // A record a line long: the line too many is one of its three details
  // or the line the lookup reads as the next number.
  void long_record(const truck_record& record, const vehicle_name& vehicle, bool shown) {
    const truck_record& next = *records_.next();
    detail_line lines[4] = {record.details[0], record.details[1], record.details[2],
                            {next.line, next.line_text, 0}};
    // An empty line is the one too many. Else it is not to be known for
    // sure: the second of two lines written alike, or the one whose
    // leaving out fits the file's details best; the other three go in
    // notes.
    int extra = -1;
    for (int i = 0; i < 4 && extra < 0; ++i) {
      if (is_blank(lines[i].text)) extra = i;
    }
    const bool sure = extra >= 0;
    for (int i = 3; i >= 1 && extra < 0; --i) {
      if (lines[i].text == lines[i - 1].text) extra = i;
    }
    const bool doubled = !sure && extra >= 0;
    for (int i = 0, best = -1; i < 4 && !sure && !doubled; ++i) {
      const std::string* rest[3];
      for (int j = 0, k = 0; j < 4; ++j) {
        if (j != i) rest[k++] = &lines[j].text;
      }
      if (const int fit = details_.fit(rest); fit > best) {
        best = fit;
        extra = i;
      }
    }
    std::vector<std::uint64_t> others;
    for (int i = 0; i < 4 && !sure; ++i) {
      if (i != extra) others.push_back(lines[i].line);
    }
    long_record_fields fields;
    fields.number = record.number;
    fields.record_line = record.line;
    fields.last_line = next.line;
    fields.line = lines[extra].line;
    fields.empty = is_blank(lines[extra].text);
    fields.text = lines[extra].text;
    for (const std::uint64_t other : others) fields.others[fields.other_count++] = other;
    const bool own = extra < 3 && shown;
    // The record's own lines come first, in line order.
    if (extra < 3) {
      hide_details(check_, vehicle.number, 'n');
    } else {
      record_details(check_, found_, {record.line, &record.meant, 'n', static_cast<std::uint32_t>(record.details_fingerprint)});
    }
    const answer_of told{vehicle, answer_of::what::wrong, meaning::none, printed(record)};
    begin(fields.line,
          [fields](const std::string& effect, level weight) { return long_record_finding(fields, effect, weight); },
          own ? &told : nullptr);
  }

  using long_record_fields = ::long_record;

  void begin(std::uint64_t line, std::function<finding(const std::string&, level)> make, const answer_of* own) {
    stretches_.begin(records_out_of_step(line, std::move(make), own));
    in_step_ = false;
  }

  // A record read out of step: the trucks whose number lines it takes as
  // details, or whose number it reads with another's details.
  void below(const truck_record& record) {
    if (number_record(record)) {
      const details_number& number = record.meant;
      if (hide_details(check_, number.meant, 'n')) {
        answer_of told;
        told.vehicle = {number.meant, 'n'};
        told.kind = answer_of::what::wrong;
        told.printed = printed(record);
        stretches_.below(told, details_shown(check_, number.key));
      }
    }
    for (int i = 0; i < record.detail_count; ++i) below_line(record.details[i].text);
  }

  void below_line(std::string_view text) {
    if (!number_line(text)) return;
    clerk_words words;
    split_words(text, words);
    number_defects ignored;
    const std::string meant = folded_number(words.words[0], check_.learnt.capitals(), ignored);
    const answer_of told = hidden_answer(check_, meant, 'n');
    if (hide_details(check_, meant, 'n')) stretches_.below(told, details_shown(check_, vehicle_key(meant, 'n')));
  }

  const file_check& check_;
  truck_reader reader_;
  lookahead<truck_record, 8, truck_reader> records_;
  ordered_findings found_;
  stretches stretches_;
  detail_words details_;
  bool spaced_ = false;
  bool in_step_ = true;
};

// The first records teach the shapes of the file's numbers.
constexpr int records_learnt_from = 2048;

}  // namespace

void learn_truck_numbers(text_file& file, conventions& learnt) {
  // The numbers of stav.txt teach best; a details file's, where it read
  // out of step, may be its words. Its details teach which shapes no
  // number has.
  const bool numbers_known = learnt.shapes_known();
  // A reader as the check's, on a table and a report of its own.
  vehicle_table vehicles;
  report quiet(false);
  progress_meter progress(false);
  const std::string name;
  const file_check check{file, name, vehicles, learnt, quiet, progress, false};
  truck_reader reader(check);
  truck_record record;
  for (int i = 0; i < records_learnt_from && reader.read(record); ++i) {
    if (!numbers_known && !is_blank(record.number) && !looks_whole_number(record.number)) {
      learnt.add_number(record.number);
    }
    // Where loads go from and to, and what they are, are no numbers.
    for (int k = 0; k < record.detail_count; ++k) {
      unsigned kinds = 0;
      const std::string_view word = trim_blanks(record.details[k].text, kinds);
      if (!word.empty() && plain_ascii(word)) learnt.add_other_word(word);
    }
  }
  learnt.settle();
}

void check_truck_file(const file_check& check) { truck_file_check(check).run(); }
