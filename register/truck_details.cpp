#include <string>

#include "dialogue/console.h"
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
  if (!file.open(truck_file)) report_file_failure(failure_message);
  std::string cislo;
  int match_lines = 0;  // the lines the matching record holds, 0 if none
  while (!file.eof()) {
    int lines = file.read_word(cislo);
    file.read_char();
    lines += file.read_line(odkial);
    lines += file.read_line(kam);
    lines += file.read_line(naklad);
    if (file.read_error()) report_file_failure(failure_message);
    if (lines > 0 && cislo == ec_auta) {
      match_lines = lines;
      break;
    }
  }
  say("\tEvidencne cilso vozidla :" + ec_auta);
  if (match_lines == 0) {
    say("\tUdaje o vozidle sa nenasli");
  } else {
    // A line that the record lacks (the file ended) prints as nothing.
    if (match_lines < 2) odkial.clear();
    if (match_lines < 3) kam.clear();
    if (match_lines < 4) naklad.clear();
    say("\tToto vozidlo prevaza : " + naklad + " z " + odkial + " do " + kam);
  }
  file.close();
}
