/*
 * Builds the Slovak texts a clerk reads: one finding for each kind of fault in the register, and
 * plain strings for a file or folder that cannot be read. A finding function gets the facts of its
 * fault and, in most cases, a ready `effect` sentence and a level; it words what is wrong and what
 * to do, joins the sentences with `parts` and packs them with `made`. The `effect` sentences can
 * come from `program_answers` and `program_would_answer`, which word an answer and the vehicles
 * below it. Text taken from the register goes through `shown`, which quotes, escapes and shortens
 * it. Nothing is kept between calls, so the functions can be called in any order.
 */
#include "checker/messages.h"

#include <cerrno>

#include "register/file_source.h"

namespace {

std::string line_word(std::uint64_t line) { return "riadok " + grouped(line); }
// "riadku 12": after "na", "od", "po oprave".
std::string of_line(std::uint64_t line) { return "riadku " + grouped(line); }

// "riadky 3 az 5", "riadky 3 a 4".
std::string lines_word(std::uint64_t first, std::uint64_t last) {
  // Two neighbouring lines are joined with "a", a longer span with "az": 3 and 4 give "riadky 3 a
  // 4", 3 and 5 give "riadky 3 az 5". `last` has to be greater than `first`, as the plural would
  // be wrong for one line.
  return "riadky " + grouped(first) + (last == first + 1 ? " a " : " az ") + grouped(last);
}

// The blanks of `kinds` as the object of "ma" (accusative): "medzeru",
// "nedelitelnu medzeru a tabulator".
std::string blanks_as_object(unsigned kinds) {
  // Each entry pairs one bit of `kinds` with its accusative. The order of the table is the order
  // in which the kinds are listed in the message, whatever the values of the bits.
  static constexpr struct {
    unsigned kind;
    const char* words;
  } names[] = {{blank::space, "medzeru"},
               {blank::tab, "tabulator"},
               {blank::no_break, "nedelitelnu medzeru"},
               {blank::other_space, "specialnu medzeru"},
               {blank::invisible, "neviditelny znak"},
               {blank::ctrl_z, "znak Ctrl-Z"},
               {blank::control, "riadiaci znak"}};
  std::string out;
  int listed = 0;
  int total = 0;
  // The kinds are counted before any is written, because the joining word depends on which one is
  // last: with a space, a tab and a Ctrl-Z the total is 3, and the loop gives "medzeru, tabulator
  // a znak Ctrl-Z". No kinds give an empty string.
  for (const auto& name : names) total += (kinds & name.kind) != 0;
  for (const auto& name : names) {
    if ((kinds & name.kind) == 0) continue;
    out += listed == 0 ? "" : listed + 1 == total ? " a " : ", ";
    out += name.words;
    ++listed;
  }
  return out;
}

// Only blanks a clerk sees and deletes by hand: a blank and a tab.
bool only_visible(unsigned kinds) { return (kinds & ~(blank::space | blank::tab)) == 0; }

// Where blanks stand in a text as written, and which: "na konci
// medzeru", "na zaciatku nedelitelnu medzeru a v sebe medzeru".
std::string blanks_where(std::string_view written) {
  // `trim_blanks` reports the blanks of both ends together in `at_ends`, which cannot tell the
  // start from the end. So only the inner text is taken from it, and each end is scanned again on
  // its own.
  unsigned at_ends = 0;
  const std::string_view inner = trim_blanks(written, at_ends);
  unsigned leading = 0;
  // The subtraction gives the size of the leading blanks, and holds only because `inner` is a view
  // into `written` itself and not a copy.
  const std::size_t start = static_cast<std::size_t>(inner.data() - written.data());
  for (std::size_t at = 0; at < start;) {
    unsigned kind = 0;
    const std::size_t size = blank_at(written, at, kind);
    leading |= kind;
    // A blank may take several bytes, so the scan steps by its size. A size of 0 steps one byte,
    // without which the loop would never end; the two scans below do the same.
    at += size != 0 ? size : 1;
  }
  unsigned trailing = 0;
  for (std::size_t at = start + inner.size(); at < written.size();) {
    unsigned kind = 0;
    const std::size_t size = blank_at(written, at, kind);
    trailing |= kind;
    at += size != 0 ? size : 1;
  }
  unsigned inside = 0;
  for (std::size_t at = 0; at < inner.size();) {
    unsigned kind = 0;
    const std::size_t size = blank_at(inner, at, kind);
    inside |= kind;
    at += size != 0 ? size : 1;
  }
  std::string out;
  // Places without blanks are left out and the others joined with " a ": a space before the number
  // and a tab after it give "na zaciatku medzeru a na konci tabulator". The result is empty when
  // the text has no blanks at all.
  const auto add = [&out](const char* where, unsigned kinds) {
    if (kinds == 0) return;
    out += (out.empty() ? "" : " a ") + std::string(where) + blanks_as_object(kinds);
  };
  add("na zaciatku ", leading);
  add("v sebe ", inside);
  add("na konci ", trailing);
  return out;
}

// The three functions give the same words in the three cases the sentences need. A letter other
// than 'o' and 'n' falls back to the general word for a vehicle, so a message can be worded for an
// unknown kind too.
const char* kind_nominative(char kind) {
  return kind == 'o' ? "osobne auto" : kind == 'n' ? "nakladne auto" : "vozidlo";
}
const char* kind_locative(char kind) {
  return kind == 'o' ? "osobnom aute" : kind == 'n' ? "nakladnom aute" : "vozidle";
}
const char* kind_genitive(char kind) {
  return kind == 'o' ? "osobneho auta" : kind == 'n' ? "nakladneho auta" : "vozidla";
}

// The words continue a sentence of the form "ze osobne auto X ...". `none` and `not_registered`
// are told alike, as a vehicle that does not exist; naming them in the switch instead of using a
// default lets the compiler warn of a new meaning left unhandled.
std::string status_told(meaning status) {
  switch (status) {
    case meaning::stolen: return "je kradnute";
    case meaning::registered: return "nie je kradnute";
    case meaning::none:
    case meaning::not_registered: break;
  }
  return "neexistuje";
}

// Words one answer as a piece of a sentence, without a capital or a full stop, so that callers can
// set it after "Program preto" or join more to it. `would` picks the past form used in a
// conditional sentence.
std::string answered_in(const answer_of& answer, bool would) {
  const vehicle_name& vehicle = answer.vehicle;
  switch (answer.kind) {
    case answer_of::what::status:
      return std::string(would ? "povedal" : "povie") + ", ze " + named(vehicle) + " " +
             status_told(answer.status);
    case answer_of::what::not_found:
      return std::string("pri ") + kind_locative(vehicle.kind) + " " + vehicle.number + " " +
             (would ? "vypisal" : "vypise") + " 'Udaje o vozidle sa nenasli'";
    // Here the status has lost its vehicle, so there is no number to name and `answer.vehicle` is
    // not used.
    case answer_of::what::lost:
      return std::string(would ? "nenasiel" : "nenajde") + " vozidlo, ktoremu tento stav patri";
    // The wrong details are worded after the switch, which also gives the function a return on
    // every path. `answer.printed` has to describe what is printed, as it becomes the object of
    // "vypise".
    case answer_of::what::wrong: break;
  }
  return std::string("pri ") + kind_locative(vehicle.kind) + " " + vehicle.number + " " +
         (would ? "vypisal" : "vypise") + " " + answer.printed;
}

// "od tohto riadku po koniec suboru nenajde dalsie 3 vozidla".
std::string below_in(const below_effect& below, bool others, bool would) {
  const std::string where = below.until_line == 0 ? "od tohto riadku po koniec suboru"
                                                  : "od tohto riadku po " + line_word(below.until_line);
  std::string vehicles;
  // `others` is set when a first vehicle has already been named, so the count is of further ones:
  // 1 gives "dalsie vozidlo", 3 "dalsie 3 vozidla" and 7 "dalsich 7 vozidiel". A count of 0 never
  // gets here, as both ways in check for it first.
  if (others) {
    vehicles = below.count == 1       ? "dalsie vozidlo"
               : below.count <= 4     ? "dalsie " + grouped(below.count) + " vozidla"
                                      : "dalsich " + grouped(below.count) + " vozidiel";
  } else {
    vehicles = vehicles_counted(below.count);
  }
  if (below.all_not_found) return where + " " + (would ? "by nenasiel " : "nenajde ") + vehicles;
  return where + " " + (would ? "by odpovedal" : "odpovie") + " inak, nez je v registri zapisane, na " +
         vehicles;
}

// Either part may be absent: a null `first` leaves only the vehicles below, and a count of 0
// leaves only the first answer. With neither, the text is empty, which `program_answers` relies on
// to leave the whole sentence out.
std::string answers_in(const answer_of* first, const below_effect& below, bool would) {
  std::string text;
  if (first != nullptr) text = answered_in(*first, would);
  if (below.count > 0) {
    text += first != nullptr ? ", a " + below_in(below, true, would) : below_in(below, false, would);
  }
  return text;
}

// Sets the four values that every finding has. Notes, where there are any, are added by the caller
// afterwards, since assigning the result replaces the whole finding.
finding made(std::uint64_t line, level weight, std::string message, const char* rule) {
  finding out;
  out.line = line;
  out.weight = weight;
  out.message = std::move(message);
  out.rule = rule;
  return out;
}

// Joins a message's parts, each a sentence.
std::string parts(const std::string& wrong, const std::string& effect, const std::string& to_do) {
  // The effect and the advice may be empty, and then bring no blank with them, so a caller with
  // nothing to say of the effect passes an empty string. Each part has to carry its own full stop.
  std::string out = wrong;
  if (!effect.empty()) out += " " + effect;
  if (!to_do.empty()) out += " " + to_do;
  return out;
}

}  // namespace

// Groups the digits by counting how many are left: in 1234567, blanks go in at i = 1 (6 left) and
// i = 4 (3 left), giving "1 234 567". The test for i > 0 keeps 123456 from starting with a blank.
std::string grouped(std::uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A blank before each group of three digits from the right.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

// Slovak has one form for 1, another for 2 to 4 and a third for the rest, 0 included. Only the
// whole number counts and not its last digit, so 22 takes `many`.
std::string counted(std::uint64_t count, const char* one, const char* few, const char* many) {
  const char* word = count == 1 ? one : count >= 2 && count <= 4 ? few : many;
  return grouped(count) + " " + word;
}

std::string vehicles_counted(std::uint64_t count) {
  return counted(count, "vozidlo", "vozidla", "vozidiel");
}

// Quotes text from the register so that it cannot break the one-line message: tabs and control
// bytes, line breaks among them, become escapes. The limit of 40 counts bytes of the source, so
// escapes can make the result longer. Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters
// readable.
std::string shown(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string out = "'";
  std::size_t taken = 0;
  for (; taken < text.size() && taken < longest; ++taken) {
    // Where char is signed, a byte from 0x80 up would be negative: it would pass the test for
    // control bytes below and index `digits` out of range. The cast keeps it in 0 to 255.
    const auto byte = static_cast<unsigned char>(text[taken]);
    if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      static const char digits[] = "0123456789abcdef";
      out += "\\x";
      // The high half of the byte comes first: 0x1B gives digits 1 and b, so `\x1b`.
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
    // Walks back over at most three continuation bytes, the most a UTF-8 character has; `at > 1`
    // keeps the opening quote out of it. It looks at `out`, where an escape ends in a plain ASCII
    // character and so is never taken for a cut letter.
    std::size_t continuation = 0;
    while (at > 1 && continuation < 3 && (static_cast<unsigned char>(out[at - 1]) & 0xC0) == 0x80) {
      --at;
      ++continuation;
    }
    const auto lead = static_cast<unsigned char>(out[at - 1]);
    // The lead byte tells how many continuation bytes should follow. After 39 plain bytes and the
    // first byte of a two-byte letter (0xC3), one is needed and none found, so the resize drops
    // the 0xC3. A letter that fits whole has as many as needed and stays.
    const std::size_t needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (continuation < needed) out.resize(at - 1);
    out += "...";
  }
  return out + "'";
}

std::string blanks_named(unsigned kinds) { return blanks_as_object(kinds); }

// The number stands here without the quotes and escapes of `shown`, as part of a running sentence.
std::string named(const vehicle_name& vehicle) {
  return std::string(kind_nominative(vehicle.kind)) + " " + vehicle.number;
}

std::string answered(const answer_of& answer) { return answered_in(answer, false); }

std::string details_not_shown(const vehicle_name& vehicle) {
  return std::string("Program vsak udaje o ") + kind_locative(vehicle.kind) + " " + vehicle.number +
         " nevypise, lebo ho stav.txt nema ako evidovane.";
}

// Returns an empty string when there is nothing to tell, which `parts` then skips, instead of a
// sentence without a verb.
std::string program_answers(const answer_of* first, const below_effect& below) {
  const std::string text = answers_in(first, below, false);
  return text.empty() ? "" : "Program preto " + text + ".";
}

// For a line whose fault undoes a shift begun earlier: `mended_line` is the line where the shift
// starts, and `below` tells what would go wrong if that line alone were mended. Without such
// vehicles there is no warning to give.
std::string program_would_answer(std::uint64_t mended_line, const below_effect& below) {
  if (below.count == 0) return "";
  return "Riadky nad nim su posunute uz od " + of_line(mended_line) + " a tento ich vracia spat: po oprave " +
         of_line(mended_line) + " by program " + below_in(below, false, true) + ".";
}

// --- stav.txt ---

finding stray_lines_finding(const stray_lines& lines, const std::string& effect, level weight) {
  const std::uint64_t last = lines.line + lines.count - 1;
  // The phrase brings its own leading blank, so it can be added straight after the words before
  // it, and is empty when the lines do not split a number from its status.
  const std::string between =
      lines.in_entry ? " medzi riadkom s cislom vozidla " + shown(lines.number_line) + " a jeho stavom" : "";
  // Empty lines and text return from inside the switch; a status without a number leaves it and is
  // worded below.
  switch (lines.kind) {
    case stray_lines::what::empty: {
      const std::string what =
          lines.count == 1 ? "Prazdny riadok" : "Prazdne " + lines_word(lines.line, last);
      const std::string where = lines.in_entry ? between : " tam, kde ma byt riadok s cislom vozidla";
      return made(lines.line, weight,
                  parts(what + where + ".", effect, lines.count == 1 ? "Riadok zmazte." : "Tieto riadky zmazte."),
                  rule::empty_line);
    }
    case stray_lines::what::text: {
      const std::string what = lines.count == 1 ? "Riadok " + shown(lines.text)
                                                : "Riadky " + grouped(lines.line) + " az " + grouped(last) +
                                                      " (prvy " + shown(lines.text) + ")";
      const std::string is_not = lines.count == 1 ? " nie je" : " nie su";
      const std::string wrong = lines.in_entry ? what + between + is_not + " stav vozidla."
                                               : what + is_not + " cislo vozidla ani jeho stav.";
      return made(lines.line, weight,
                  parts(wrong, effect,
                        lines.count == 1 ? "Ak je to nadpis alebo poznamka, riadok zmazte."
                                         : "Ak je to nadpis alebo poznamka, tieto riadky zmazte."),
                  rule::extra_line);
    }
    case stray_lines::what::status: break;
  }
  // The advice depends on what the status means: deleting the line is offered as a way out only
  // when it does not say stolen, so the message never suggests dropping a report of a stolen
  // vehicle.
  const bool stolen = meant_by_status(lines.text) == meaning::stolen;
  return made(lines.line, weight,
              parts("Stav " + shown(lines.text) + " nema nad sebou riadok s cislom vozidla.", effect,
                    std::string("Nad tento riadok napiste cislo vozidla, ktoremu stav patri, a za neho "
                                "pismeno o (osobne auto) alebo n (nakladne auto)") +
                        (stolen ? "." : "; ak k nemu ziadne vozidlo nepatri, riadok zmazte.")),
              rule::status_without_number);
}

finding missing_status_finding(const missing_status& missing, std::uint64_t line,
                               const std::string& effect, level weight) {
  // At the end of the file there is no following line, so the finding stands at the number itself
  // and the status goes under it. Otherwise `line` is the line read as the status, the number's
  // own line is given in brackets, and the missing status goes above `line`.
  if (missing.at_end) {
    return made(line, weight,
                parts("Riadok s cislom vozidla " + shown(missing.number_text) +
                          " je posledny v subore a nema pod sebou stav.",
                      effect, "Pod tento riadok dopiste stav vozidla."),
                rule::no_status);
  }
  return made(line, weight,
              parts("Riadok s cislom vozidla " + shown(missing.number_text) + " (" +
                        line_word(missing.number_line) +
                        ") nema pod sebou stav, takze program cita tento riadok ako jeho stav.",
                    effect, "Nad tento riadok vlozte riadok so stavom vozidla " + shown(missing.number_text) + "."),
              rule::no_status);
}

finding number_and_status_finding(std::uint64_t line, std::string_view number, std::string_view status,
                                  const std::string& effect, level weight) {
  return made(line, weight,
              parts("Cislo vozidla " + shown(number) + " a stav " + shown(status) + " stoja na jednom riadku.",
                    effect, "Stav presunte na samostatny riadok hned pod cislo vozidla."),
              rule::number_and_status);
}

finding misspelt_status_finding(std::uint64_t line, std::string_view status, unsigned changes,
                                meaning meant, const std::string& effect, level weight) {
  // Only two words can be advised: every meaning other than stolen gets "neexistuje", so a caller
  // must not pass one for which that word would be wrong.
  const char* word = meant == meaning::stolen ? "kradnute" : "neexistuje";
  std::string differs;
  // Collects the differences after "ma", separated by commas: a capital letter and a trailing
  // space give "velke pismena, na konci medzeru". At least one bit of `changes` has to be set, or
  // the sentence would have no object.
  const auto add = [&differs](const std::string& what) {
    differs += (differs.empty() ? "" : ", ") + what;
  };
  if ((changes & status_change::letter_case) != 0) add("velke pismena");
  if ((changes & status_change::marks) != 0) add("diakritiku");
  if ((changes & status_change::blanks) != 0) add(blanks_where(status));
  return made(line, weight,
              parts("Stav " + shown(status) + " nie je presne slovo " + word + ": ma " + differs + ".", effect,
                    std::string("Prepiste riadok presne na ") + word +
                        ": malymi pismenami, bez diakritiky a bez medzier."),
              rule::status_misspelt);
}

finding number_fault_finding(const number_fault& fault, const std::string& effect, level weight) {
  const std::string written = shown(fault.written);
  const std::string meant = shown(fault.meant);
  // One finding tells one fault, and the order of the tests decides which: the missing kind
  // letter, then blanks, then a capital kind letter, then the case of the whole number. The
  // corrected number in the advice comes from `meant`, so following it can mend the other defects
  // as well.
  if (fault.kind_missing) {
    // Here `meant` has no kind letter yet, and since the number does not tell the kind, both
    // endings are offered: AB123CD gives 'AB123CDo' and 'AB123CDn'.
    return made(fault.line, weight,
                parts("Za cislom vozidla " + written +
                          " nie je pismeno druhu vozidla (o pre osobne auto, n pre nakladne auto).",
                      effect,
                      "Pripiste ho na koniec: " + shown(fault.meant + "o") + " alebo " +
                          shown(fault.meant + "n") + "."),
                rule::no_kind_letter);
  }
  if (fault.defects.blanks != 0 || fault.blanks_inside) {
    // With no kinds set, as when only `blanks_inside` is, this is true and the plain advice is
    // given. For a blank the clerk cannot see, retyping the line is advised, as there is nothing
    // to select and delete.
    const bool visible = only_visible(fault.defects.blanks);
    return made(fault.line, weight,
                parts("Cislo vozidla " + written + " ma " + blanks_where(fault.written) + ".", effect,
                      visible ? "Prepiste ho bez medzier na " + meant + "."
                              : "Znak nie je vidno: prepiste cely riadok znova na " + meant + "."),
                rule::blank_in_number);
  }
  if (fault.kind_capital) {
    // Whether the last letter is the kind letter, or part of the number
    // and the kind letter is missing, the clerk knows.
    const std::string number = fault.meant.substr(0, fault.meant.size() - 1);
    // Undoes the correction of the last letter: from AB123CDo, `number` is AB123CD and `whole` is
    // AB123CDO, the two readings offered to the clerk. The arithmetic needs `meant` to be
    // non-empty and to end in a small ASCII letter.
    const std::string whole = number + static_cast<char>(fault.meant.back() - 'a' + 'A');
    return made(fault.line, weight,
                parts("Riadok " + written + " nekonci malym pismenom druhu vozidla (o alebo n).", effect,
                      "Ak je to vozidlo " + number + ", napiste posledne pismeno male: " + meant +
                          ". Ak je jeho cislo " + whole + ", pripiste za neho o (osobne auto) alebo n (nakladne auto)."),
                rule::letter_case);
  }
  // The last case left: a number not marked as having small letters is told as written in
  // capitals, against a register that uses small ones.
  const bool small = fault.defects.small_letters;
  return made(fault.line, weight,
              parts("Cislo vozidla " + written + " je napisane " + (small ? "malymi" : "velkymi") +
                        " pismenami, ostatne cisla v registri " + (small ? "velkymi." : "malymi."),
                    effect, std::string("Prepiste ho ") + (small ? "velkymi" : "malymi") + " pismenami na " + meant + "."),
              rule::letter_case);
}

finding entered_twice_finding(const entered_twice& twice, const std::string& effect) {
  const std::string first = of_line(twice.first_line);
  finding out;
  // `record` tells a details file from stav.txt, and `same_answer` sets the level in both: a
  // repeat that changes nothing is an upozornenie and may be deleted, one that differs is a chyba,
  // as the clerk must first find out which entry holds. That is why no level is passed in, and why
  // `effect` is used only where the entries differ.
  if (!twice.record) {
    const std::string wrong = "Vozidlo " + shown(twice.number) + " uz ma zaznam na " + first +
                              (twice.first_status.empty() ? "" : " so stavom " + shown(twice.first_status)) +
                              " a program cita len ten prvy.";
    if (twice.same_answer) {
      out = made(twice.line, level::upozornenie,
                 parts(wrong, "Odpovie vsak rovnako, lebo oba stavy znamenaju to iste.",
                       "Tento zaznam je navyse a mozete ho zmazat; plati prvy."),
                 rule::entered_twice);
    } else {
      out = made(twice.line, level::chyba,
                 parts(wrong, effect,
                       "Zistite, ktory stav plati, napiste ho do prveho zaznamu (na " + first +
                           ") a tento zaznam zmazte."),
                 rule::entered_twice);
    }
  } else {
    const std::string wrong = "Vozidlo " + shown(twice.number) + " uz ma zaznam na " + first + (twice.same_answer ? " s rovnakymi" : " s inymi") +
                              " udajmi a program cita len ten prvy.";
    if (twice.same_answer) {
      out = made(twice.line, level::upozornenie,
                 parts(wrong, "Vypise vsak rovnake udaje.", "Tento zaznam je navyse a mozete ho zmazat; plati prvy."),
                 rule::entered_twice);
    } else {
      out = made(twice.line, level::chyba,
                 parts(wrong, effect,
                       "Zistite, ktore udaje platia, opravte podla nich prvy zaznam (na " + first +
                           ") a tento zaznam zmazte."),
                 rule::entered_twice);
    }
  }
  // The note says that the program reads the first record, so it is added only when that is so. It
  // has to follow the assignments above, which replace `out` whole.
  if (twice.first_read) {
    out.notes.push_back({twice.first_line, "tu je prvy zaznam vozidla " + shown(twice.number) +
                                               ", ktory program cita"});
  }
  return out;
}

finding not_a_vehicle_finding(std::uint64_t line, std::uint64_t count, std::string_view text) {
  return made(line, level::upozornenie,
              parts((count == 2 ? "Riadky " + grouped(line) + " a " + grouped(line + 1)
                                : "Riadky " + grouped(line) + " az " + grouped(line + count - 1)) +
                        " (" + shown(text) + ") nie su zaznam vozidla.",
                    "Program ich cita ako zaznam, ktory nikto nehlada, a na ziadne vozidlo neodpovie inak.",
                    "Ak je to nadpis, mozete ho nechat alebo zmazat."),
              rule::not_a_vehicle);
}

finding no_details_finding(std::uint64_t line, char kind, meaning status, const std::string& details_file) {
  std::string what = kind_nominative(kind);
  // Starts the sentence with a capital. The shift works because each word `kind_nominative`
  // returns begins with a small ASCII letter.
  what[0] = static_cast<char>(what[0] - 'a' + 'A');
  return made(line, level::upozornenie,
              parts(what + " z tohto riadku je " + (status == meaning::stolen ? "kradnute" : "evidovane") + ", ale " +
                        details_file + " nema jeho zaznam.",
                    "Program preto namiesto jeho udajov vypise 'Udaje o vozidle sa nenasli'.",
                    "Dopiste jeho zaznam do " + details_file + "."),
              rule::no_details);
}

// --- osobne_auta.txt and nakladne_auta.txt ---

finding bad_field_finding(const bad_field& bad, const std::string& effect, level weight) {
  const std::string what = bad.too_large ? shown(bad.text) + ", co je prilis velke cislo"
                                         : shown(bad.text) + ", co nie je cele cislo";
  std::string field_name = bad.field;
  std::string to_do = "Napiste ";
  // `bad.field` is in the case needed after "Na mieste", so the advice needs its own form. Going
  // through string_view compares the characters and not the pointers; any other field is taken for
  // the year of manufacture.
  to_do += std::string_view(bad.field) == "poctu osob" ? "pocet osob" : "rok vyroby";
  to_do += " cislom";
  if (bad.maybe_missing) to_do += "; ak v zazname nie je, vlozte ho pred " + shown(bad.text);
  to_do += ".";
  return made(bad.line, weight,
              parts("Na mieste " + field_name + " auta " + shown(bad.number) + " stoji " + what + ".", effect, to_do),
              rule::bad_number);
}

finding field_count_finding(const field_count& count, const std::string& effect, level weight) {
  // Three shapes of the fault, each using its own members: a field missing where each has a line,
  // so that `taken` was read in its place; a field missing within one line, told with the number
  // of fields found; and, when `missing` is null, one field too many, named by `extra`.
  if (count.missing != nullptr && count.field_a_line) {
    return made(count.line, weight,
                parts("Zaznam auta " + shown(count.number) + " nema " + count.missing +
                          ", takze program cita " + shown(count.taken) + " z tohto riadku na jeho mieste.",
                      effect,
                      std::string("Nad tento riadok vlozte riadok, na ktorom bude ") + count.missing +
                          " auta " + shown(count.number) + "."),
                rule::field_short);
  }
  if (count.missing != nullptr) {
    return made(count.line, weight,
                parts("V zazname auta " + shown(count.number) + " nie je " + count.missing + ": riadok ma len " +
                          std::to_string(count.fields) + " polia zo 4.",
                      effect,
                      std::string("Dopiste ") + count.missing +
                          " na jeho miesto (poradie poli: cislo, pocet osob, rok vyroby, cislo motora)."),
                rule::field_short);
  }
  return made(count.line, weight,
              parts("Riadok zaznamu auta " + shown(count.number) + " ma " + std::to_string(count.fields) +
                        " poli namiesto 4: navyse je " + shown(count.extra) + ".",
                    effect,
                    "Zaznam ma mat len cislo, pocet osob, rok vyroby a cislo motora: upravte ho tak, aby " +
                        shown(count.extra) + " nebolo samostatne pole."),
              rule::field_extra);
}

finding comma_separated_finding(std::uint64_t line, char separator, std::string_view text,
                                const std::string& effect, level weight) {
  // Any separator other than a comma is worded as a semicolon, so these two are the only ones to
  // pass.
  const bool comma = separator == ',';
  return made(line, weight,
              parts(std::string("Polia riadku ") + shown(text) + " su oddelene " +
                        (comma ? "ciarkami (,)" : "bodkociarkami (;)") +
                        " namiesto medzier, ako ich uklada Excel do suboru CSV.",
                    effect,
                    std::string("Nahradte ") + (comma ? "ciarky" : "bodkociarky") +
                        " medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi)."),
              rule::comma_separated);
}

finding cut_short_finding(std::uint64_t line, const vehicle_name& vehicle, const char* missing,
                          bool field_a_line, level weight) {
  // The level also picks the effect: a chyba means that the program prints the incomplete record,
  // any other level that it never shows this vehicle's details. A caller changing the level
  // changes that sentence too.
  return made(line, weight,
              parts(std::string("Posledny zaznam ") + kind_genitive(vehicle.kind) + " " + shown(vehicle.number) +
                        " nie je uplny: nema " + missing + ".",
                    weight == level::chyba ? "Program preto vypise len to, co v nom je."
                                           : details_not_shown(vehicle),
                    field_a_line ? "Dopiste ich pod neho." : "Dopiste ich na koniec riadku."),
              rule::cut_short);
}

finding text_after_number_finding(std::uint64_t line, std::string_view number, std::string_view after,
                                  const std::string& effect, level weight) {
  // When `after` holds nothing but blanks, trimming leaves no text and `kinds` names them all, so
  // the message is about the blanks. With text left, `kinds` is not used. `after` must not be
  // empty, or the first message would name no blank.
  unsigned kinds = 0;
  const std::string_view text = trim_blanks(after, kinds);
  if (text.empty()) {
    return made(line, weight,
                parts("Riadok s cislom nakladneho auta " + shown(number) + " ma za cislom " + blanks_as_object(kinds) + ".",
                      effect,
                      only_visible(kinds) ? "Zmazte vsetko za cislom vozidla."
                                          : "Znak nie je vidno: prepiste cely riadok znova na " + shown(number) + "."),
                rule::text_after_number);
  }
  return made(line, weight,
              parts("Za cislom nakladneho auta " + shown(number) + " stoji na tom istom riadku " + shown(text) + ".",
                    effect, "Text " + shown(text) + " presunte na samostatny riadok pod cislo vozidla."),
              rule::text_after_number);
}

finding unseen_line_finding(std::uint64_t line, std::string_view text, const std::string& effect, level weight) {
  unsigned kinds = 0;
  // Only the kinds are wanted here, so the trimmed view is dropped. The line must hold at least
  // one blank, as an empty one would leave "ma" without an object.
  trim_blanks(text, kinds);
  return made(line, weight,
              parts("Riadok vyzera prazdny, ale ma " + blanks_as_object(kinds) +
                        ", ktory program cita ako cislo vozidla.",
                    effect, "Riadok zmazte."),
              rule::blank_in_number);
}

finding record_short_finding(std::uint64_t line, std::string_view number, std::uint64_t record_line,
                             std::string_view taken, const char* as_detail, const std::string& effect,
                             level weight) {
  // The finding stands at the line read in the wrong place, while `record_line` is where the
  // record starts. A blank line is told in words, since quoted it would show the clerk nothing.
  return made(line, weight,
              parts("Zaznam nakladneho auta " + shown(number) + " (od " + of_line(record_line) +
                        ") ma o riadok menej, takze program cita " +
                        (is_blank(taken) ? std::string("tento prazdny riadok") : shown(taken) + " z tohto riadku") +
                        " ako jeho " + as_detail + ".",
                    effect,
                    "Skontrolujte zaznam " + shown(number) +
                        ": ma mat 4 riadky (cislo, odkial, kam, naklad); riadok, ktory v nom nie je, vlozte "
                        "na jeho miesto."),
              rule::record_short);
}

finding long_record_finding(const long_record& record, const std::string& effect, level weight) {
  const std::string span = lines_word(record.record_line, record.last_line);
  finding out;
  // An empty line is surely the extra one and may simply be deleted. A line with text is only the
  // likeliest, so the message says "asi" and has the clerk check the whole record.
  if (record.empty) {
    out = made(record.line, weight,
               parts("Prazdny riadok navyse v zazname nakladneho auta " + shown(record.number) + " (" + span + ").",
                     effect, "Riadok zmazte."),
               rule::record_long);
  } else {
    out = made(record.line, weight,
               parts("Zaznam nakladneho auta " + shown(record.number) + " (" + span +
                         ") ma o riadok viac, nez ma mat; navyse je asi tento riadok " + shown(record.text) + ".",
                     effect,
                     "Skontrolujte zaznam: ma mat 4 riadky (cislo, odkial, kam, naklad); riadok, ktory je "
                     "navyse, presunte tam, kam patri, alebo ho zmazte."),
               rule::record_long);
  }
  // The other lines that could be the extra one go in as notes, each with its own line number;
  // only the first `other_count` places of `others` are read.
  for (int i = 0; i < record.other_count; ++i) {
    out.notes.push_back({record.others[i], "navyse moze byt aj tento riadok"});
  }
  return out;
}

// --- whole files ---

finding utf16_without_mark_finding(bool big_endian) {
  return made(1, level::chyba,
              parts(std::string("Subor je ulozeny v kodovani UTF-16") + (big_endian ? " BE" : "") +
                        " bez znacky na zaciatku (BOM).",
                    "Program ho cita po bajtoch a nenajde v nom ziadne vozidlo.",
                    "Otvorte ho v Poznamkovom bloku a cez Ulozit ako ho ulozte s kodovanim UTF-8."),
              rule::encoding);
}

std::string file_failure_message(const std::string& folder, int error, bool read) {
  std::string advice;
  // The advice follows the cause: a missing file is a matter of its name, a refused one of rights,
  // a busy one of trying again. Everything else is put down to the disk or the connection.
  switch (error) {
    case ENOENT: advice = "Skontrolujte, ci sa subor vola presne tak a ci je v tomto priecinku."; break;
    case EACCES:
    case EPERM: advice = "Poziadajte spravcu pocitaca o pravo citat ho."; break;
    case EBUSY: advice = "Potom spustite kontrolu znova."; break;
    case EISDIR: advice = "Priecinok s tymto nazvom premenujte alebo presunte."; break;
    default: advice = "Skontrolujte disk alebo sietove spojenie a spustite kontrolu znova."; break;
  }
  // The folder is named only when opening failed, where a wrong folder may be the cause; a file
  // that failed during reading was already found there.
  return std::string("Subor sa nepodarilo ") + (read ? "precitat" : "otvorit v priecinku " + shown(folder)) +
         ": " + failure_reason(error) + ". " +
         "Program ho preto tiez neprecita a povie, ze sa ho nepodarilo otvorit. " + advice;
}

std::string folder_failure_message(int error) {
  // The two common mistakes get plain words of their own; other errors are told by
  // `failure_reason`. The reason must not end in a full stop, as the sentence goes on after it
  // with a comma.
  const std::string reason = error == ENOENT    ? "Priecinok neexistuje"
                             : error == ENOTDIR ? "Nie je to priecinok"
                                                : std::string("Priecinok sa nepodarilo otvorit: ") +
                                                      failure_reason(error);
  return reason + ", takze v nom nie je register na kontrolu. Skontrolujte nazov priecinka a cestu k nemu.";
}
