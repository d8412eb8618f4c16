#include "dialogue/dialogue.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "register/vehicles.h"
#include "console/console.h"

namespace {

constexpr char ask_number[] = "zadaj e c auta";
constexpr char ask_kind[] = "zadaj typ auta (1-osob auto 2-nakladne auto)";
constexpr char wrong_kind[] = "hm asi ste zle zadali skuste znova";
constexpr char stolen[] = "Auto je kradnute stlac enter pre info";
constexpr char ask_details[] =
    "auto nieje kradnute chete viac info o aute? (1-ano,2-nie)";

// Standard input ended before the dialogue had what it needs.
struct input_ended {};

std::string read_number() {
  std::string ec_auta;
  if (!(std::cin >> ec_auta)) throw input_ended{};
  return ec_auta;
}

// Asks until the answer is 1 (passenger car) or 2 (truck).
std::int32_t read_kind() {
  for (;;) {
    say(ask_kind);
    std::cin >> std::ws;
    if (std::cin.eof()) throw input_ended{};
    std::int32_t kind = 0;
    if (std::cin >> kind && (kind == 1 || kind == 2)) return kind;
    if (std::cin.fail()) {
      // Not a number, or out of range: the rest of the line goes with it.
      std::cin.clear();
      std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    say(wrong_kind);
  }
}

// Only an answer read as 1 asks for the details.
bool wants_details() {
  say(ask_details);
  std::int32_t answer = 0;
  return std::cin >> answer && answer == 1;
}

// Handles the vehicle as a record of class `vehicle`, whose kind letter is
// `typ` and whose details `show_details` prints.
template <class vehicle, void (vehicle::*show_details)(std::string)>
exit_status handle_vehicle(const std::string& ec_auta, const char* typ,
                           const char* not_registered) {
  {
    vehicle record;
    if (record.zisti_stav(ec_auta, typ) == stav_neexistuje) {
      say(not_registered);
      console_pause();
      return exit_status::not_registered;
    }
    if (record.zisti_stav(ec_auta, typ) == stav_kradnute) {
      say(stolen);
      console_pause();
      (record.*show_details)(ec_auta);
    } else if (wants_details()) {
      (record.*show_details)(ec_auta);
    }
  }
  console_pause();
  return exit_status::done;
}

}  // namespace

exit_status run_dialogue() {
  // An answer too large for memory must not pass for the end of the input:
  // the stream hands the std::bad_alloc on instead of only marking itself.
  std::cin.exceptions(std::ios::badbit);
  try {
    say(ask_number);
    const std::string ec_auta = read_number();
    if (read_kind() == 1) {
      return handle_vehicle<osob_auto, &osob_auto::bl_info>(
          ec_auta, "o", "osobne auto s danym evidencnym cislom neexistuje ");
    }
    return handle_vehicle<nakl_auto, &nakl_auto::na_bl_info>(
        ec_auta, "n", "nakladne auto s danym evidencnym cislom neexistuje ");
  } catch (const input_ended&) {
    std::cerr << "kontrola_vozidla: vstup skoncil" << std::endl;
    return exit_status::input_ended;
  }
}
