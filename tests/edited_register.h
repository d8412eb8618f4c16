#pragma once

// Registers as a clerk keeps them, made at random in the shapes real ones
// take (numbers of several shapes, personalised ones without a digit, one
// car record a line or one field a line, statuses of any words), saved as
// the usual tools save text (UTF-8 with or without a mark, UTF-16 either
// way round, Windows-1250; LF or CR LF line ends), with at most one hand
// edit whose intent is known: an empty line, a header, a line left out, a
// blank or an unseen character, a letter in the wrong case, a record
// saved as CSV, a vehicle entered again, ... Each edit names the line a
// clerk must change. The checker's tests and fuzz target hold the checker
// against the lookups themselves on these.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace edited_register {

// Where the choices come from: a seeded generator, or a fuzzer's bytes.
// `pick(n)` is a number from 0 to n - 1.
using chooser = std::function<unsigned(unsigned n)>;

// A vehicle as the clerk means it. Texts are UTF-8.
struct vehicle {
  std::string number;
  char kind = 'o';
  std::string status;
  int persons = 0;  // a car's
  int year = 0;
  std::string engine;
  std::string from;  // a truck's
  std::string to;
  std::string load;
};

enum class encoding { utf8, utf8_with_mark, utf16_little, utf16_big, cp1250 };

// One file of the register: its lines as the clerk wrote them (UTF-8),
// and how it is saved.
struct register_file {
  const char* name = "";
  std::vector<std::string> lines;
  encoding saved_as = encoding::utf8;
  bool crlf = false;
  bool final_break = true;
  // The bytes the program reads.
  std::string bytes() const;
  // A text of this file as the program prints it: UTF-8, or Windows-1250
  // for a file saved so.
  std::string as_printed(const std::string& text) const;
};

// The one edit, if any: the file and line a clerk must change (from 1),
// and what it was.
struct edit {
  std::string file;
  std::uint64_t line = 0;
  std::string what;
  // The edit loses what an answer rests on (a vehicle's status): whatever
  // the lookups answer, it is a guess.
  bool loses_answer = false;
};

struct register_files {
  std::vector<vehicle> vehicles;  // as the clerk means them, the edit's intent included
  register_file stav;
  register_file osobne;
  register_file nakladne;
  edit change;
  std::string shape;  // how the register was made, to tell a failure
};

// A register of a few dozen vehicles, clean or with one edit.
register_files make(const chooser& pick, bool edited);

}  // namespace edited_register
