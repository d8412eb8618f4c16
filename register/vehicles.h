#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class text_file;

// The statuses that the dialogue tells apart; any other status line means
// a vehicle that is registered and not stolen.
inline constexpr char stav_kradnute[] = "kradnute";
inline constexpr char stav_neexistuje[] = "neexistuje";
// The longest status text that zisti_stav returns: a longer status line
// comes back cut there, which still tells it from both statuses above, and
// no line of the file can fill the memory.
inline constexpr std::size_t stav_kept = 4096;

// A register file could not be opened or read. The lookup that met it has
// told the user and waited already; the caller only ends the run.
struct file_failure {
  int code = 1;
};

// The part every vehicle record shares. There are no virtual operations:
// the dialogue always knows which kind of record it made.
class dop_veh {
 public:
  dop_veh() = default;
  dop_veh(const dop_veh&) = delete;
  dop_veh& operator=(const dop_veh&) = delete;

  // Status of the vehicle `ec_auta` of kind `typ` ("o" or "n") from
  // "stav.txt": a copy of the status line stored with it, unchanged up to
  // stav_kept (4096) bytes and cut there, or "neexistuje". Touches no field
  // of the record.
  std::string zisti_stav(std::string ec_auta, std::string typ) const;

  std::int32_t rok_vyroby = 0;
  std::string ec_motora;
};

// A passenger car.
class osob_auto : public dop_veh {
 public:
  // Prints the car's details from "osobne_auta.txt".
  void bl_info(std::string ec_auta);

  std::int32_t max_osob = 0;
};

// A truck.
class nakl_auto : public dop_veh {
 public:
  // Prints what the truck carries from where to where, from
  // "nakladne_auta.txt".
  void na_bl_info(std::string ec_auta);

  std::string odkial;
  std::string kam;
  std::string naklad;
};

// For the lookups: prints `message` as one line, and on standard error which
// file `reader` could not open or read (`file`), in which folder, and why;
// pauses twice and throws file_failure.
[[noreturn]] void report_file_failure(const char* message, const char* file,
                                      const text_file& reader);
