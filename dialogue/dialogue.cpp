#include "dialogue/dialogue.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "dialogue/answers.h"
#include "register/vehicles.h"

namespace {

constexpr char ask_number[] = "zadaj e c auta";
constexpr char ask_kind[] = "zadaj typ auta (1-osob auto 2-nakladne auto)";
constexpr char wrong_kind[] = "hm asi ste zle zadali skuste znova";
constexpr char stolen[] = "Auto je kradnute stlac enter pre info";
constexpr char ask_details[] =
    "auto nieje kradnute chete viac info o aute? (1-ano,2-nie)";

// Standard input ended before the dialogue had what it needs.
struct input_ended {};

std::string read_number(answers& input) {
  std::string ec_auta;
  if (!input.read_word(ec_auta)) throw input_ended{};
  return ec_auta;
}

// Asks until the answer is 1 (passenger car) or 2 (truck).
std::int32_t read_kind(answers& input) {
  for (;;) {
    say(ask_kind);
    input.skip_space();
    if (input.ended()) throw input_ended{};
    std::int32_t kind = 0;
    if (input.read_number(kind) && (kind == 1 || kind == 2)) return kind;
    // Not a number, or out of range: the rest of the line goes with it.
    if (input.failed()) input.skip_line();
    say(wrong_kind);
  }
}

// Only an answer read as 1 asks for the details.
bool wants_details(answers& input) {
  say(ask_details);
  std::int32_t answer = 0;
  return input.read_number(answer) && answer == 1;
}

// Handles the vehicle as a record of class `vehicle`, whose kind letter is
// `typ` and whose details `show_details` prints.
template <class vehicle, void (vehicle::*show_details)(std::string)>
exit_status handle_vehicle(answers& input, const std::string& ec_auta, const char* typ,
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
    } else if (wants_details(input)) {
      (record.*show_details)(ec_auta);
    }
  }
  console_pause();
  return exit_status::done;
}

}  // namespace

exit_status run_dialogue() {
  // An answer too large for memory is not the end of the input: its
  // std::bad_alloc goes on to the caller.
  answers input;
  try {
    say(ask_number);
    const std::string ec_auta = read_number(input);
    if (read_kind(input) == 1) {
      return handle_vehicle<osob_auto, &osob_auto::bl_info>(
          input, ec_auta, "o", "osobne auto s danym evidencnym cislom neexistuje ");
    }
    return handle_vehicle<nakl_auto, &nakl_auto::na_bl_info>(
        input, ec_auta, "n", "nakladne auto s danym evidencnym cislom neexistuje ");
  } catch (const input_ended&) {
    say_error({"kontrola_vozidla: vstup skoncil"});
    return exit_status::input_ended;
  }
}
