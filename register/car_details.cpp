#include <string>

#include "console/console.h"
#include "register/scan/scan.h"
#include "register/text_file.h"
#include "register/vehicles.h"

namespace {

constexpr char car_file[] = "osobne_auta.txt";
constexpr char failure_message[] = "Subor sa nepodarilo otvorit!";

}  // namespace

// The file is a stream of white-space separated fields, four to a record:
// number, largest number of persons, year of manufacture, engine number.
// One character after each field is taken as its separator.
void osob_auto::bl_info(std::string ec_auta) {
  text_file file;
  if (!file.open(car_file)) report_file_failure(failure_message, car_file, file);
  scan::skipper other_cars(scan::records::cars, ec_auta);
  // Only as much of a number as can decide the comparison is held, and the
  // engine number only of the matching record.
  const std::size_t compared = ec_auta.size() + 1;
  std::string cislo;
  // The fields are read in order, and once one is missing (the file ended)
  // so are all after it: a count tells which ones a record holds.
  int match_fields = 0;  // those of the matching record, 0 if none
  while (!file.eof()) {
    other_cars.skip(file);
    int fields = file.read_word(cislo, compared);
    const bool matches = cislo == ec_auta;
    file.read_char();
    fields += file.read_int(max_osob);
    file.read_char();
    fields += file.read_int(rok_vyroby);
    file.read_char();
    fields += matches ? file.read_word(ec_motora) : file.skip_word();
    file.read_char();
    if (file.read_error()) report_file_failure(failure_message, car_file, file);
    if (file.bad_number()) {
      // A damaged record is never shown as the car's details. The note
      // names its line, as compilers name the place of an error.
      const std::string line = std::to_string(line_at(car_file, file.position()));
      say_error({"kontrola_vozidla: ", car_file, ":", line, ": zaznam s chybnym cislom, hladanie skoncilo"});
      break;
    }
    if (fields > 0 && matches) {
      match_fields = fields;
      break;
    }
  }

  say({"\tEvidencne cilso vozidla :", ec_auta});
  if (match_fields == 0) {
    say("\tUdaje o vozidle sa nenasli");
    return;
  }
  // A field that the record lacks (the file ended) prints as nothing.
  say("\tMax pocet osob :" + (match_fields >= 2 ? std::to_string(max_osob) : ""));
  say("\tRok vyroby vozidla :" +
      (match_fields >= 3 ? std::to_string(rok_vyroby) : ""));
  say({"\tEvidencne cislo motora :",
       match_fields >= 4 ? std::string_view(ec_motora) : std::string_view()});
}
