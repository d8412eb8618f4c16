#include <string>

#include "console/console.h"
#include "register/scan/scan.h"
#include "register/text_file.h"
#include "register/vehicles.h"

namespace {
constexpr char truck_file[] = "nakladne_auta.txt";
constexpr char failure_message[] = "Subor sa nepodarilo otvorit !";
}  // namespace

// The file holds records of four lines: number, where the load is carried
// from, where to, and what the load is. One character after the number is
// taken as its line break.
void nakl_auto::na_bl_info(std::string ec_auta) {
  text_file file;
  if (!file.open(truck_file)) report_file_failure(failure_message, truck_file, file);
  scan::skipper other_trucks(scan::records::trucks, ec_auta);
  // Only as much of a number as can decide the comparison is held, and the
  // detail lines only of the matching record.
  const std::size_t compared = ec_auta.size() + 1;
  std::string cislo;
  int match_lines = 0;  // the lines the matching record holds, 0 if none
  while (!file.eof()) {
    other_trucks.skip(file);
    int lines = file.read_word(cislo, compared);
    const bool matches = cislo == ec_auta;
    file.read_char();
    lines += matches ? file.read_line(odkial) : file.skip_line();
    lines += matches ? file.read_line(kam) : file.skip_line();
    lines += matches ? file.read_line(naklad) : file.skip_line();
    if (file.read_error()) report_file_failure(failure_message, truck_file, file);
    if (lines > 0 && matches) {
      match_lines = lines;
      break;
    }
  }
  say({"\tEvidencne cilso vozidla :", ec_auta});
  if (match_lines == 0) {
    say("\tUdaje o vozidle sa nenasli");
  } else {
    // A line that the record lacks (the file ended) prints as nothing.
    if (match_lines < 2) odkial.clear();
    if (match_lines < 3) kam.clear();
    if (match_lines < 4) naklad.clear();
    say({"\tToto vozidlo prevaza : ", naklad, " z ", odkial, " do ", kam});
  }
  file.close();
}
