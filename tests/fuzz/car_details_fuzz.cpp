// The passenger car lookup on any file content and number, against the
// same scan through std::istringstream: all it prints, the note on a record
// with a bad number included.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "register/vehicles.h"

namespace {

// 1 a number was read, 0 the file ended first (or the stream had failed
// already), -1 the characters there are no valid int32.
int read_number(std::istringstream& in, std::int32_t& value) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return 0;
  }
  in >> std::ws;
  if (in.eof()) {
    in.setstate(std::ios::failbit);
    return 0;
  }
  return in >> value ? 1 : -1;
}

// Where a stream that has failed stopped reading: the size of the text at
// its end.
std::size_t stopped_at(std::istringstream& in, std::size_t size) {
  in.clear();
  const auto at = in.tellg();
  return at < 0 ? size : static_cast<std::size_t>(at);
}

struct printed {
  std::string output;
  std::string errors;
};

// A record whose number is no valid int32 ends the search, with a note
// that names the line where the reads stopped.
std::string bad_number_note(const std::string& text, std::size_t stopped) {
  const auto feeds = std::count(text.begin(), text.begin() + static_cast<long>(stopped), '\n');
  return "kontrola_vozidla: osobne_auta.txt:" + std::to_string(feeds + 1) +
         ": zaznam s chybnym cislom, hladanie skoncilo\n";
}

printed reference_details(const std::string& content, const std::string& ec_auta) {
  const std::string as_read = fuzz::as_read(content);
  std::istringstream in(as_read);
  std::string cislo;
  std::string ec_motora;
  std::int32_t max_osob = 0;
  std::int32_t rok_vyroby = 0;
  int match_fields = 0;
  std::string errors;
  while (!in.eof()) {
    int fields = static_cast<bool>(in >> cislo);
    in.get();
    const int count = read_number(in, max_osob);
    if (count < 0) {
      errors = bad_number_note(as_read, stopped_at(in, as_read.size()));
      break;
    }
    in.get();
    const int year = read_number(in, rok_vyroby);
    if (year < 0) {
      errors = bad_number_note(as_read, stopped_at(in, as_read.size()));
      break;
    }
    in.get();
    fields += count + year;
    fields += static_cast<bool>(in >> ec_motora);
    in.get();
    if (fields > 0 && cislo == ec_auta) {
      match_fields = fields;
      break;
    }
  }
  std::string text = "\tEvidencne cilso vozidla :" + ec_auta + "\n";
  if (match_fields == 0) return {text + "\tUdaje o vozidle sa nenasli\n", errors};
  text += "\tMax pocet osob :" + (match_fields >= 2 ? std::to_string(max_osob) : "") + "\n";
  text += "\tRok vyroby vozidla :" + (match_fields >= 3 ? std::to_string(rok_vyroby) : "") + "\n";
  text += "\tEvidencne cislo motora :" + (match_fields >= 4 ? ec_motora : "") + "\n";
  return {text, errors};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::case_input input = fuzz::split(data, size);
  const printed expected = reference_details(input.content, input.ec_auta);
  fuzz::in_every_mode(input.extra, [&] {
    fuzz::scene scene;
    scene.write_file("osobne_auta.txt", input.content);
    osob_auto record;
    record.bl_info(input.ec_auta);
    fuzz::check_equal(expected.output, scene.output(), "car details");
    fuzz::check_equal(expected.errors, scene.errors(), "errors");
  });
  return 0;
}
