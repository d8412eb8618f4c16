// stav.txt: the status lookup takes the file's lines in pairs from the
// first line on, a number line (the registration number and its kind
// letter) and a status line, and answers with the status of the first
// pair whose number line is exactly what the clerk typed. The clerk means
// the file as entries, a number line and the status under it, whatever
// empty lines, headers or blanks stand between. This check reads the file
// both ways at once, and tells of every vehicle that the two answer
// differently at the line where they part.

#include <algorithm>
#include <string>

#include "checker/checks.h"
#include "checker/clerk_text.h"
#include "checker/line_cursor.h"
#include "checker/lookahead.h"
#include "checker/messages.h"
#include "checker/progress.h"
#include "checker/stretches.h"
#include "register/text_file.h"

namespace {

// A text read as a vehicle's number line: its number and kind letter.
struct number_line {
  std::string number;  // as the clerk means it
  char kind = 0;       // 'o' or 'n'; 0: it has no kind letter
  bool kind_capital = false;
  number_defects defects;
  std::uint64_t key = 0;  // the vehicle's key, when it has a kind letter
  int strength = 0;       // 2: surely a number line; 1: maybe; 0: none
};

// One line of the file, read both ways.
struct status_line {
  std::uint64_t number = 0;
  std::string text;  // as written, up to the bytes kept
  bool exact = false;  // the line is exactly its number line, `whole`
  bool blank = false;
  int words = 0;
  number_line whole;  // the line read as one number line
  number_line first;  // its first word, when it has several
  std::string first_text;  // that word as written
  std::string rest;        // what follows it
};

bool same_answer(meaning a, meaning b) {
  const auto not_found = [](meaning m) { return m == meaning::none || m == meaning::not_registered; };
  return a == b || (not_found(a) && not_found(b));
}

// A status the clerk wrote, though no number line stands above it.
bool is_status_word(std::string_view text, const conventions& learnt) {
  return meant_by_status(text) != meaning::registered || learnt.repeated_status(text);
}

int strength_of(const number_line& line, std::string_view word, const conventions& learnt, std::uint64_t shape) {
  if (line.kind == 0 || line.number.empty()) return 0;
  // A number is written in one letter case; "Cislo" is a word.
  if (line.defects.small_letters && has_capital(word.substr(0, word.size() - 1))) return 0;
  // A number line of the register's own shape is surely one; a word
  // otherwise like a number line may be a status ("ano").
  if (learnt.common_shape_code(shape)) return 2;
  if (is_status_word(word, learnt)) return 0;
  return learnt.shapes_known() ? 1 : 2;
}

// Reads a text as a number line. Without a kind letter it is none, and
// its number is left for whoever asks. `plain`: the text is known to be
// printable ASCII.
number_line read_number_line(std::string_view text, const conventions& learnt, bool plain = false) {
  number_line out;
  std::string_view word = text;
  if (!plain && !plain_ascii(text)) {
    unsigned ends = 0;
    word = trim_blanks(text, ends);
    out.defects.blanks = ends;
  }
  if (word.empty()) return out;
  std::string_view number = word;
  const char last = word.back();
  if (last == 'o' || last == 'n') {
    out.kind = last;
  } else if (last == 'O' || last == 'N') {
    out.kind = static_cast<char>(last - 'A' + 'a');
    out.kind_capital = true;
  } else {
    return out;
  }
  number.remove_suffix(1);
  std::uint64_t shape = 0;
  if (word.size() == text.size() && written_as_meant(number, learnt.capitals(), shape)) {
    out.number.assign(number);
  } else {
    out.number = folded_number(number, learnt.capitals(), out.defects);
    shape = shape_of(out.number);
  }
  out.key = vehicle_key(out.number, out.kind);
  out.strength = strength_of(out, word, learnt, shape);
  return out;
}

bool ends_in_kind_letter(std::string_view text) {
  const char last = text.back();
  return last == 'o' || last == 'n' || last == 'O' || last == 'N';
}

// Whether a line is exactly the number line the clerk's number and kind
// letter make, byte for byte, as the lookup compares it.
bool exactly(const line_cursor::line& line, const number_line& key) {
  if (!line.whole()) return line.fingerprint() == key.key;
  const std::string_view text = line.text;
  return text.size() == key.number.size() + 1 && text.back() == key.kind && text.starts_with(key.number);
}

// A vehicle's entry as the clerk means it.
struct entry {
  std::uint64_t key_line = 0;
  std::string key_text;  // the number line as written
  std::string number_text;  // a number line that holds its status too: the number as written
  number_line key;
  bool kind_missing = false;
  bool blanks_inside = false;  // blanks part the number line's words
  bool one_line = false;       // the status stands on the number line
  std::uint64_t status_line = 0;  // 0: none
  std::string status_text;
  // Lines between the number line and its status that are neither.
  std::uint64_t gap_line = 0;
  std::uint64_t gap_count = 0;
  bool gap_blank = true;
  std::string gap_text;
  // As the lookup reads it: whether the number line is exactly the number
  // and kind letter the clerk types, and what it takes for its status.
  bool exact_key = false;
  bool has_next = false;
  meaning next_status = meaning::none;

  vehicle_name vehicle() const { return {key.number, kind_missing ? '\0' : key.kind}; }
};

// The lines of the file, each read both ways as it comes, its vehicle's
// slot asked for ahead of its use.
class line_source {
 public:
  line_source(const file_check& check) : check_(check), lines_(check.file) {}

  bool read(status_line& out) {
    line_cursor::line line;
    if (!lines_.next(line)) return false;
    check_.progress.at(check_.name, line.number);
    out.number = line.number;
    out.text.assign(line.text);
    const bool plain = !line.text.empty() && plain_ascii(line.text);
    if (plain) {
      out.blank = false;
      out.words = 1;
    } else {
      clerk_words words;
      split_words(line.text, words);
      out.blank = words.count == 0;
      out.words = words.count;
    }
    if (out.blank) return true;
    if (plain && !ends_in_kind_letter(out.text)) {
      // A status, or a word of no number line.
      out.whole.kind = 0;
      out.whole.strength = 0;
      out.whole.key = 0;
      out.exact = false;
      return true;
    }
    out.whole = read_number_line(out.text, check_.learnt, plain);
    if (out.whole.key != 0) {
      check_.vehicles.prefetch(out.whole.key);
      out.exact = exactly(line, out.whole);
    }
    if (out.words > 1) {
      const first_and_rest parts = split_first_word(out.text);
      out.first = read_number_line(parts.first, check_.learnt);
      out.first_text.assign(parts.first);
      out.rest.assign(parts.rest);
    }
    return true;
  }

 private:
  const file_check& check_;
  line_cursor lines_;
};

class status_file_check {
 public:
  explicit status_file_check(const file_check& check)
      : check_(check), source_(check), lines_(source_), found_(check.out, check.name), stretches_(found_) {}

  void run() {
    while (!lines_.empty()) {
      if (!expecting_status_ && strays_.count == 0 && plain_pair()) continue;
      if (expecting_status_) {
        where_status(lines_.front());
      } else {
        where_number(lines_.front());
      }
    }
    if (expecting_status_) complete(entry_, false);
    end_strays();
    stretches_.end(0);
  }

 private:
  static constexpr std::size_t look_ahead = 16;

  // --- the clerk's reading ---

  // Most of a register: a number line written exactly as the clerk types
  // it, in step, its status under it, the vehicle's first entry. Taken at
  // once; anything else goes the long way.
  bool plain_pair() {
    const status_line& key = lines_.front();
    if (key.blank || key.words != 1 || key.whole.strength != 2 || !key.exact || key.number % 2 == 0 ||
        back_in_step_by_chance_) {
      return false;
    }
    const status_line* status = lines_.peek(1);
    if (status == nullptr || status->blank || (status->words == 1 && status->whole.strength == 2)) return false;
    const meaning exact = meaning_of_status(status->text);
    if (meant_by_status(status->text) != exact) return false;
    vehicle_facts& facts = check_.vehicles.at(key.whole.key);
    if (facts.in_status_file()) return false;
    facts.set_meant(exact == meaning::none ? meaning::registered : exact);
    facts.set_answer(exact);
    facts.line = static_cast<std::uint32_t>(std::min<std::uint64_t>(key.number, UINT32_MAX));
    facts.bits |= vehicle_facts::answered_at_line_bit | (key.whole.kind == 'n' ? vehicle_facts::truck_bit : 0);
    entries_seen_ = true;
    lines_.pop();
    lines_.pop();
    return true;
  }

  bool number_like(const status_line& line) const {
    if (line.blank) return false;
    if (line.words == 1) return line.whole.strength >= 1 || bare_number(line);
    return line.first.strength == 2;
  }

  // A number without its kind letter: of the register's shape, or one
  // word in the register's letter case (a header is written otherwise).
  bool bare_number(const status_line& line) const {
    if (line.words != 1 || is_status_word(line.text, check_.learnt)) return false;
    number_defects defects;
    const std::string number = folded_number(line.text, check_.learnt.capitals(), defects);
    if (check_.learnt.common_shape(number)) return true;
    return !defects.small_letters && !defects.capitals && !number.empty() && has_capital(number) ==
                                                                              check_.learnt.capitals();
  }

  // A number line of an odd shape, among the entries and in the
  // register's letter case, is a vehicle's; at the top, a header.
  bool among_entries(const status_line& line) const {
    return entries_seen_ && !line.whole.defects.small_letters && !line.whole.defects.capitals;
  }

  // The first line at or after `ahead` that is not blank, or null.
  const status_line* next_filled(std::size_t ahead) const {
    for (; ahead < look_ahead; ++ahead) {
      const status_line* line = lines_.peek(ahead);
      if (line == nullptr || !line->blank) return line;
    }
    return nullptr;
  }

  bool next_is_status(std::size_t ahead) const {
    const status_line* line = next_filled(ahead);
    return line != nullptr && !number_like(*line);
  }

  void where_number(status_line& line) {
    if (line.blank) return stray(line, stray_lines::what::empty);
    if (line.words == 1) {
      const int strength = line.whole.strength;
      if (strength == 2 || (strength == 1 && (next_is_status(1) || among_entries(line)))) {
        return start(line, line.whole);
      }
      if (is_status_word(line.text, check_.learnt)) return stray(line, stray_lines::what::status);
      if (line.whole.kind_capital && bare_number(line) && next_is_status(1)) {
        // "BA456BBN": the last letter belongs to the number, the kind
        // letter is missing, when only the whole has the register's shape.
        number_line bare = line.whole;
        number_defects defects;
        bare.number = folded_number(line.text, check_.learnt.capitals(), defects);
        bare.defects = defects;
        bare.kind = 0;
        bare.kind_capital = false;
        bare.key = 0;
        return start(line, bare, true);
      }
      if (line.whole.kind == 0 && bare_number(line) && next_is_status(1)) {
        number_line bare;
        bare.number = folded_number(line.text, check_.learnt.capitals(), bare.defects);
        return start(line, bare, true);
      }
      // Among the entries, a line where a number line belongs is most
      // likely a status whose number line is missing; above them, a header.
      return stray(line, entries_seen_ ? stray_lines::what::status : stray_lines::what::text);
    }
    if (line.whole.strength == 2 && next_is_status(1)) return start(line, line.whole, false, true);
    if (line.first.strength >= 1) return one_line(line);
    if (is_status_word(line.text, check_.learnt)) return stray(line, stray_lines::what::status);
    stray(line, entries_seen_ ? stray_lines::what::status : stray_lines::what::text);
  }

  void where_status(status_line& line) {
    if (line.blank) {
      const status_line* next = next_filled(1);
      if (next != nullptr && !number_like(*next)) {
        // An empty line between a number line and its status.
        if (entry_.gap_count++ == 0) entry_.gap_line = line.number;
        lines_.pop();
        return;
      }
    } else if (line.words == 1 &&
               ((line.whole.strength == 2 && (check_.learnt.shapes_known() || next_is_status(1))) ||
                (line.whole.strength == 1 && among_entries(line) && next_is_status(1)))) {
      // The next vehicle's number line: this one has no status.
      return complete(entry_, false);
    }
    entry_.status_line = line.number;
    entry_.status_text.swap(line.text);
    lines_.pop();
    complete(entry_, true);
  }

  // The entry's texts are taken from its lines, which the look ahead
  // fills anew once they are popped.
  void reset_entry(status_line& line) {
    entry_.key_line = line.number;
    entry_.key_text.swap(line.text);
    entry_.number_text.clear();
    entry_.kind_missing = false;
    entry_.blanks_inside = false;
    entry_.one_line = false;
    entry_.status_line = 0;
    entry_.status_text.clear();
    entry_.gap_line = 0;
    entry_.gap_count = 0;
    entry_.exact_key = false;
    entry_.has_next = false;
    entry_.next_status = meaning::none;
  }

  void start(status_line& line, number_line& key, bool kind_missing = false, bool blanks_inside = false) {
    end_strays();
    reset_entry(line);
    std::swap(entry_.key, key);
    entry_.kind_missing = kind_missing;
    entry_.blanks_inside = blanks_inside;
    entry_.exact_key = !kind_missing && !blanks_inside && entry_.key.key != 0 && line.exact;
    const status_line* next = lines_.peek(1);
    entry_.has_next = next != nullptr;
    if (next != nullptr) entry_.next_status = meaning_of_status(next->text);
    expecting_status_ = true;
    lines_.pop();
  }

  void one_line(status_line& line) {
    end_strays();
    reset_entry(line);
    std::swap(entry_.key, line.first);
    entry_.number_text.swap(line.first_text);
    entry_.one_line = true;
    entry_.status_line = line.number;
    entry_.status_text.swap(line.rest);
    lines_.pop();
    take(entry_);
  }

  void complete(entry& e, bool with_status) {
    if (!with_status) e.status_line = 0;
    expecting_status_ = false;
    take(e);
  }

  void stray(status_line& line, stray_lines::what kind) {
    if (strays_.count == 0) {
      strays_ = stray_lines{};
      strays_.line = line.number;
      strays_.count = 0;
    }
    ++strays_.count;
    if (kind != stray_lines::what::empty && strays_.kind == stray_lines::what::empty) {
      strays_.kind = kind;
      strays_.text = line.text;
    }
    lines_.pop();
  }

  // --- the two readings held side by side ---

  void end_strays() {
    if (strays_.count == 0) return;
    const stray_lines lines = strays_;
    strays_.count = 0;
    if (lines.count % 2 == 1) {
      stretch_cause cause;
      cause.line = lines.line;
      cause.make = [lines](const std::string& effect, level weight) {
        return stray_lines_finding(lines, effect, weight);
      };
      cause.harmless_effect = harmless;
      cause.quiet_alone = lines.kind == stray_lines::what::empty;
      // A status with no number line above it: a vehicle lost its number
      // line, unless the status says it does not exist.
      if (lines.kind == stray_lines::what::status && lines.count == 1 &&
          meant_by_status(lines.text) != meaning::not_registered) {
        cause.own = true;
        cause.own_answer.kind = answer_of::what::lost;
      }
      begin_stretch(std::move(cause));
    } else if (lines.kind != stray_lines::what::empty) {
      // A pair of lines that is no vehicle's: the pairs after it stay in
      // step.
      found_.add(not_a_vehicle_finding(lines.line, lines.count, lines.text));
    }
  }

  void take(entry& e) {
    entries_seen_ = true;
    const bool hidden = e.key_line % 2 == 0;
    const meaning meant = e.status_line != 0 ? meant_by_status(e.status_text) : meaning::registered;
    meaning answer = meaning::none;
    vehicle_facts* facts = nullptr;
    bool first_entry = true;
    // Which vehicle a number line without its kind letter, or with it in
    // capitals, stands for is a guess: none is kept for the other files.
    if (!e.kind_missing && !e.key.kind_capital && e.key.key != 0) {
      facts = &check_.vehicles.at(e.key.key);
      first_entry = !facts->in_status_file();
      if (first_entry) {
        facts->set_meant(meant == meaning::none ? meaning::registered : meant);
        facts->line = static_cast<std::uint32_t>(std::min<std::uint64_t>(e.key_line, UINT32_MAX));
        if (e.key.kind == 'n') facts->bits |= vehicle_facts::truck_bit;
      }
      const bool answers_here = !hidden && !e.one_line && e.exact_key && e.has_next;
      if (answers_here && facts->answer() == meaning::none) {
        facts->set_answer(e.next_status);
        if (first_entry) facts->bits |= vehicle_facts::answered_at_line_bit;
      }
      answer = facts->answer();
    }
    const bool differs = !same_answer(answer, meant);
    // What the program answers of the vehicle, for a message.
    const answer_of told = key_fault_or_more(e, facts, first_entry, hidden)
                               ? answer_of{e.vehicle(), answer_of::what::status, answer, {}}
                               : answer_of{};

    // Findings on the number line.
    const bool key_fault = e.kind_missing || e.key.kind_capital || e.key.defects.any() || e.blanks_inside;
    if (key_fault && !e.one_line) {
      number_fault fault;
      fault.line = e.key_line;
      fault.written = e.key_text;
      fault.meant = e.key.number + (e.kind_missing ? "" : std::string(1, e.key.kind));
      if (e.kind_missing) fault.meant = e.key.number;
      fault.defects = e.key.defects;
      fault.blanks_inside = e.blanks_inside;
      fault.kind_capital = e.key.kind_capital;
      fault.kind_missing = e.kind_missing;
      found_.add(number_fault_finding(fault, program_answers(&told, {}), differs ? level::chyba : level::upozornenie));
    }
    if (facts != nullptr && !first_entry && facts->answered_at_line()) {
      entered_twice twice;
      twice.line = e.key_line;
      twice.first_line = facts->line;
      twice.number = e.key.number + e.key.kind;
      twice.same_answer = same_answer(facts->answer(), meant);
      found_.add(entered_twice_finding(twice, program_answers(&told, {})));
    }

    // What the entry does to the pairing. A number line that holds its
    // status is never found, wherever it stands: its own fault. A vehicle
    // entered again counts once, at its first entry.
    if (hidden && !e.one_line && first_entry) stretches_.below(told, differs);
    if (e.one_line) {
      stretch_cause cause;
      cause.line = e.key_line;
      cause.make = [line = e.key_line, number = e.number_text, status = e.status_text](
                       const std::string& effect, level weight) {
        return number_and_status_finding(line, number, status, effect, weight);
      };
      own(cause, told, differs);
      begin_stretch(std::move(cause));
    } else if (e.status_line == 0) {
      stretch_cause cause;
      const missing_status missing{e.key_line, e.key_text, !e.has_next};
      cause.line = e.has_next ? e.key_line + 1 : e.key_line;
      cause.make = [missing, line = cause.line](const std::string& effect, level weight) {
        return missing_status_finding(missing, line, effect, weight);
      };
      // What the program answers of a vehicle without its status is a
      // guess, whatever it is: never the clerk's.
      own(cause, told, !hidden);
      begin_stretch(std::move(cause));
    } else if (e.gap_count > 0) {
      stray_lines gap;
      gap.line = e.gap_line;
      gap.count = e.gap_count;
      gap.kind = stray_lines::what::empty;
      gap.in_entry = true;
      gap.number_line = e.key_text;
      if (e.gap_count % 2 == 1) {
        stretch_cause cause;
        cause.line = e.gap_line;
        cause.make = [gap](const std::string& effect, level weight) {
          return stray_lines_finding(gap, effect, weight);
        };
        cause.harmless_effect = harmless;
        own(cause, told, differs && !hidden);
        begin_stretch(std::move(cause));
      } else if (!hidden && differs) {
        found_.add(stray_lines_finding(gap, program_answers(&told, {}), level::chyba));
      }
    } else if (!hidden && back_in_step_by_chance_) {
      // Back in step only as an earlier fault left it: once that fault is
      // mended, the program would not find this vehicle.
      stretches_.below({e.vehicle(), answer_of::what::status, meaning::none, {}},
                       !same_answer(meaning::none, meant));
    }

    // Findings on the status line.
    if (e.status_line != 0 && !e.one_line) {
      const meaning exact = meaning_of_status(e.status_text);
      if (meant != meaning::registered && exact != meant) {
        unsigned changes = 0;
        folded_status(e.status_text, changes);
        const bool read_here = !hidden && e.exact_key && e.gap_count == 0;
        const std::string effect =
            read_here ? program_answers(&told, {})
                      : "Ked program vozidlo najde, " +
                            answered({e.vehicle(), answer_of::what::status, exact, {}}) + ".";
        found_.add(misspelt_status_finding(e.status_line, e.status_text, changes, meant, effect, level::chyba));
      }
    }
  }

  // Whether an entry calls for a message that names what the program
  // answers of it: most entries do not.
  bool key_fault_or_more(const entry& e, const vehicle_facts* facts, bool first_entry, bool hidden) const {
    return e.kind_missing || e.key.kind_capital || e.key.defects.any() || e.blanks_inside || e.one_line ||
           e.status_line == 0 || e.gap_count > 0 || hidden || (facts != nullptr && !first_entry) ||
           back_in_step_by_chance_ || meant_by_status(e.status_text) != meaning::registered;
  }

  static void own(stretch_cause& cause, const answer_of& told, bool differs) {
    cause.own = differs;
    cause.own_answer = told;
  }

  // Each fault that shifts the pairing flips it: out of step, or back in
  // step as an earlier one left it.
  void begin_stretch(stretch_cause cause) {
    shifted_ = !shifted_;
    back_in_step_by_chance_ = !shifted_;
    if (shifted_) {
      last_shift_line_ = cause.line;
    } else {
      cause.mended_line = last_shift_line_;
    }
    stretches_.begin(std::move(cause));
  }

  static stray_lines no_strays() {
    stray_lines none;
    none.count = 0;
    return none;
  }

  static inline const std::string harmless =
      "Program cita riadky pod nim posunute, zatial to vsak ziadnu jeho odpoved nemeni.";

  const file_check& check_;
  line_source source_;
  lookahead<status_line, look_ahead, line_source> lines_;
  ordered_findings found_;
  stretches stretches_;
  bool expecting_status_ = false;
  entry entry_;
  stray_lines strays_ = no_strays();
  bool shifted_ = false;
  bool back_in_step_by_chance_ = false;
  bool entries_seen_ = false;
  std::uint64_t last_shift_line_ = 0;
};

}  // namespace

void check_status_file(const file_check& check) {
  status_file_check(check).run();
}
