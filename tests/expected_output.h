#pragma once

// The program's own lines, as the tests expect them.

#include <ostream>
#include <string>

namespace expected {

inline const std::string pause_line = "Pokracujte stlacenim lubovolneho klavesu . . .\n";
inline const std::string& pause = pause_line;

inline const std::string ask_number = "zadaj e c auta\n";
inline const std::string ask_kind = "zadaj typ auta (1-osob auto 2-nakladne auto)\n";
// The start of every dialogue that gets a kind answer at once.
inline const std::string asked = ask_number + ask_kind;
inline const std::string stolen = "Auto je kradnute stlac enter pre info\n";
inline const std::string ask_details = "auto nieje kradnute chete viac info o aute? (1-ano,2-nie)\n";

inline std::string car(const std::string& ec_auta, const std::string& max_osob,
                       const std::string& rok_vyroby, const std::string& ec_motora) {
  return "\tEvidencne cilso vozidla :" + ec_auta + "\n\tMax pocet osob :" +
         max_osob + "\n\tRok vyroby vozidla :" + rok_vyroby +
         "\n\tEvidencne cislo motora :" + ec_motora + "\n";
}

inline std::string truck(const std::string& ec_auta, const std::string& naklad,
                         const std::string& odkial, const std::string& kam) {
  return "\tEvidencne cilso vozidla :" + ec_auta + "\n\tToto vozidlo prevaza : " +
         naklad + " z " + odkial + " do " + kam + "\n";
}

// A details lookup that found no record with the number.
inline std::string not_found(const std::string& ec_auta) {
  return "\tEvidencne cilso vozidla :" + ec_auta + "\n\tUdaje o vozidle sa nenasli\n";
}

// Standard error's note when a damaged number on line `line` of the car
// file ends the search.
inline std::string damaged_car_note(int line) {
  return "kontrola_vozidla: osobne_auta.txt:" + std::to_string(line) +
         ": zaznam s chybnym cislom, hladanie skoncilo\n";
}

// One case of a details lookup: the file's content, the number asked for,
// and all that the lookup prints.
struct details_case {
  const char* name;
  std::string file;
  const char* ec_auta;
  std::string output;
  int damaged_line = 0;  // the line of a damaged number that ends the search
  friend void PrintTo(const details_case& c, std::ostream* os) {
    *os << c.name << ": " << c.ec_auta;
  }
};

}  // namespace expected
