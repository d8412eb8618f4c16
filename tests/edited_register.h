#pragma once

// Registers as a clerk keeps them, made at random, then changed by the
// ordinary edits that make a lookup answer other than the clerk meant
// (an empty line, a header, a line left out, a blank, a key twice, a
// record saved as CSV, ...). Each file is kept as its lines, each line
// knowing the entry or record it belongs to, so that after the edits every
// entry's lines are known. The checker's test and fuzz target use it to
// hold the checker against the lookups themselves.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace edited_register {

// Where the choices come from: a seeded generator, or a fuzzer's bytes.
// `pick(n)` is a number from 0 to n - 1.
using chooser = std::function<unsigned(unsigned n)>;

// What the clerk meant: the vehicles, with their status and details.
struct status_entry {
  std::string number;
  char kind = 'o';
  std::string status;
};
struct car_record {
  std::string number;
  int persons = 0;
  int year = 0;
  std::string engine;
};
struct truck_record {
  std::string number;
  std::string from;
  std::string to;
  std::string load;
};

// A line of a file and what it belongs to: an index into the entries or
// records meant, or -1.
struct owned_line {
  std::string text;
  int owner = -1;
};

struct register_files {
  std::vector<status_entry> statuses;
  std::vector<car_record> cars;
  std::vector<truck_record> trucks;
  std::vector<owned_line> stav;
  std::vector<owned_line> osobne;
  std::vector<owned_line> nakladne;
  std::vector<std::string> edits;  // what was done, to tell a failure

  // The file's text, every line ended with a line break.
  static std::string text_of(const std::vector<owned_line>& lines);
  // The last line (from 1) that belongs to `owner` in `lines`, 0 if none.
  static std::uint64_t last_line_of(const std::vector<owned_line>& lines, int owner);
};

// A register of a few dozen vehicles, with `edits` edits (up to three, one
// a file); with none, a clean one.
register_files make(const chooser& pick, int edits);

}  // namespace edited_register
