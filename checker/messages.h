#pragma once

// How the checker speaks. Every finding it gives is made here, from the
// facts a check found, in three short parts: what is wrong, what the
// program answers because of it, and what to do, in plain Slovak without
// diacritics and in the clerk's words (vozidlo, cislo vozidla, zaznam,
// riadok, stav). Advice followed literally never removes a status that
// says kradnute or a line that holds data; where the right change cannot
// be known, the message says what to look at.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/clerk_text.h"
#include "checker/report.h"

// "1 234 567": a count in groups of three.
std::string grouped(std::uint64_t count);
// "1 chyba", "3 chyby", "1 234 chyb": a count with the word's form that
// Slovak gives it.
std::string counted(std::uint64_t count, const char* one, const char* few, const char* many);
std::string vehicles_counted(std::uint64_t count);
// A text of a file as a message quotes it: in quotes, cut after a few
// dozen bytes, control bytes written out.
std::string shown(std::string_view text);
// What blank or unseen characters of `kinds` are, in words: "medzera",
// "nedelitelna medzera", "neviditelny znak", ...
std::string blanks_named(unsigned kinds);

// The rules, by the names a clerk looks them up by.
namespace rule {
inline constexpr char empty_line[] = "prazdny-riadok";
inline constexpr char extra_line[] = "riadok-navyse";
inline constexpr char status_without_number[] = "stav-bez-cisla";
inline constexpr char no_status[] = "bez-stavu";
inline constexpr char number_and_status[] = "cislo-a-stav";
inline constexpr char blank_in_number[] = "medzera";
inline constexpr char letter_case[] = "velke-pismena";
inline constexpr char no_kind_letter[] = "bez-druhu";
inline constexpr char status_misspelt[] = "preklep-stavu";
inline constexpr char entered_twice[] = "zdvojeny-zaznam";
inline constexpr char not_a_vehicle[] = "nie-vozidlo";
inline constexpr char no_details[] = "bez-zaznamu";
inline constexpr char bad_number[] = "zle-cislo";
inline constexpr char field_short[] = "malo-poli";
inline constexpr char field_extra[] = "pole-navyse";
inline constexpr char comma_separated[] = "csv";
inline constexpr char cut_short[] = "neuplny-zaznam";
inline constexpr char text_after_number[] = "text-za-cislom";
inline constexpr char record_short[] = "kratky-zaznam";
inline constexpr char record_long[] = "dlhy-zaznam";
inline constexpr char encoding[] = "kodovanie";
}  // namespace rule

// A vehicle as a message names it: its number as the clerk means it, and
// its kind letter ('o' a car, 'n' a truck, 0 not known).
struct vehicle_name {
  std::string number;
  char kind = 0;
};
// The second part of a message on a details record the dialogue never
// shows, as stav.txt does not list the vehicle as registered.
std::string details_not_shown(const vehicle_name& vehicle);

// "osobne auto BA123AA", "nakladne auto KE111KK", "vozidlo BA123AA".
std::string named(const vehicle_name& vehicle);

// What the program answers of one vehicle, as the second part of a
// message says it after "Program preto ...".
struct answer_of {
  vehicle_name vehicle;
  enum class what {
    status,      // the dialogue's answer from stav.txt: `status`
    not_found,   // a details lookup prints "Udaje o vozidle sa nenasli"
    wrong,       // a details lookup prints details that are not the vehicle's
    lost,        // a vehicle whose number line is missing: the program finds it under no number
  } kind = what::status;
  meaning status = meaning::none;
  std::string printed;  // for `wrong`: what it prints, as the message tells it
};
// "povie, ze osobne auto BA123AA je kradnute",
// "pri osobnom aute BA123AA vypise 'Udaje o vozidle sa nenasli'".
std::string answered(const answer_of& answer);

// What a fault does to the vehicles below it (those whose answer
// changes, other than the one named first).
struct below_effect {
  std::uint64_t count = 0;
  bool all_not_found = true;    // the program finds none of them
  std::uint64_t until_line = 0; // the last line it reaches; 0: the end of the file
};

// The second part of a message: "Program preto <first answer>, a <the
// others>." `first` may be absent when the fault changes no answer of a
// vehicle of its own.
std::string program_answers(const answer_of* first, const below_effect& below);
// For a fault that a fault above it undoes for now: what the program
// would answer of the vehicles below once that one is mended.
std::string program_would_answer(std::uint64_t mended_line, const below_effect& below);

// --- stav.txt ---

// Lines where a vehicle's number line belongs that hold none: empty ones,
// a header, a note, or a status with no number line above it.
struct stray_lines {
  std::uint64_t line = 0;  // the first of them
  std::uint64_t count = 1;
  enum class what { empty, text, status } kind = what::empty;
  std::string text;  // the first that is not empty
  // Between a vehicle's number line and its status: that number line.
  bool in_entry = false;
  std::string number_line;
};
finding stray_lines_finding(const stray_lines& lines, const std::string& effect, level weight);

// A vehicle's number line with no status line under it.
struct missing_status {
  std::uint64_t number_line = 0;  // where the number stands
  std::string number_text;
  bool at_end = false;  // on the file's last line
};
finding missing_status_finding(const missing_status& missing, std::uint64_t line,
                               const std::string& effect, level weight);

// A number line that holds the status too.
finding number_and_status_finding(std::uint64_t line, std::string_view number, std::string_view status,
                                  const std::string& effect, level weight);

// A status that means kradnute or neexistuje to the clerk, not to the
// program.
finding misspelt_status_finding(std::uint64_t line, std::string_view status, unsigned changes,
                                meaning meant, const std::string& effect, level weight);

// A number as written, which the clerk means otherwise: its blank or
// unseen characters, its letter case, its kind letter.
struct number_fault {
  std::uint64_t line = 0;
  std::string written;  // the line's text as written (the number line, or the number)
  std::string meant;    // the number line as meant: number and kind letter in stav.txt
  number_defects defects;
  bool blanks_inside = false;  // blanks part the number
  bool kind_capital = false;   // stav.txt: the kind letter is a capital
  bool kind_missing = false;   // stav.txt: no kind letter
};
finding number_fault_finding(const number_fault& fault, const std::string& effect, level weight);

// A vehicle entered again further down. `first_line` is its first entry,
// which the program reads.
struct entered_twice {
  std::uint64_t line = 0;
  std::uint64_t first_line = 0;
  bool first_read = true;  // the program reads the first entry
  std::string number;      // as written
  bool same_answer = true;
  std::string first_status;  // stav.txt: the first entry's status as written
  bool record = false;       // a details file's record, not a stav.txt entry
};
finding entered_twice_finding(const entered_twice& twice, const std::string& effect);

// Lines that are no vehicle's and change no answer: a header of two lines.
finding not_a_vehicle_finding(std::uint64_t line, std::uint64_t count, std::string_view text);

// A vehicle registered or stolen whose details file has no record of it.
finding no_details_finding(std::uint64_t line, char kind, meaning status, const std::string& details_file);

// --- osobne_auta.txt and nakladne_auta.txt ---

// A field where a number belongs that is none.
struct bad_field {
  std::uint64_t line = 0;
  std::string number;  // the car's number as written
  const char* field = "";  // "poctu osob" or "roku vyroby"
  std::string text;        // what stands there
  bool too_large = false;  // digits beyond the range of the number
  bool maybe_missing = false;  // what stands there is the next field: the number is missing
};
finding bad_field_finding(const bad_field& bad, const std::string& effect, level weight);

// A car record short of a field, or with one field too many.
struct field_count {
  std::uint64_t line = 0;
  std::string number;
  const char* missing = nullptr;  // which field the record lacks ("cislo motora"), or null
  std::string extra;              // the field too many
  int fields = 0;
  bool field_a_line = false;  // the file holds one field a line
  std::string taken;          // what the program takes in the missing field's place
  std::uint64_t taken_line = 0;
};
finding field_count_finding(const field_count& count, const std::string& effect, level weight);

// A car line whose fields a separator parts (a spreadsheet's CSV).
finding comma_separated_finding(std::uint64_t line, char separator, std::string_view text,
                                const std::string& effect, level weight);

// The file's last record, cut short.
finding cut_short_finding(std::uint64_t line, const vehicle_name& vehicle, const char* missing,
                          bool field_a_line, level weight);

// Text after a truck's number on its line.
finding text_after_number_finding(std::uint64_t line, std::string_view number, std::string_view after,
                                  const std::string& effect, level weight);

// A line that looks empty but holds an unseen character, which the
// lookup reads as a number.
finding unseen_line_finding(std::uint64_t line, std::string_view text, const std::string& effect, level weight);

// A truck record a line short: the next record's number is read as its
// detail, on `line`.
finding record_short_finding(std::uint64_t line, std::string_view number, std::uint64_t record_line,
                             std::string_view taken, const char* as_detail, const std::string& effect,
                             level weight);

// A truck record a line long: `line` is the line most likely too many,
// `others` the other lines that may be.
struct long_record {
  std::uint64_t line = 0;
  std::string number;
  std::uint64_t record_line = 0;
  std::uint64_t last_line = 0;
  bool empty = false;  // the line too many is empty
  std::string text;
  std::uint64_t others[3] = {};
  int other_count = 0;
};
finding long_record_finding(const long_record& record, const std::string& effect, level weight);

// --- whole files ---
finding utf16_without_mark_finding(bool big_endian);
// Why a file cannot be opened or read, and what to do, from the system's
// error number; `read` when it was open and a read failed.
std::string file_failure_message(const std::string& folder, int error, bool read);
std::string folder_failure_message(int error);
