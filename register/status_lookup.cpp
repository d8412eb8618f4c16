#include "register/text_file.h"
#include "register/vehicles.h"

namespace {
constexpr char status_file[] = "stav.txt";
constexpr char not_registered[] = "neexistuje";
constexpr char failure_message[] = "Subor sa nepodarilo otvorit!";
}  // namespace

// The file holds pairs of lines: a key line (the number followed by the
// kind letter) and the vehicle's status line.
std::string dop_veh::zisti_stav(std::string ec_auta, std::string typ) const {
  text_file file;
  if (!file.open(status_file)) report_file_failure(failure_message);
  const std::string key = ec_auta + typ;
  std::string key_line;
  std::string status_line;
  while (!file.eof()) {
    const bool has_key = file.read_line(key_line);
    const bool has_status = file.read_line(status_line);
    if (file.read_error()) report_file_failure(failure_message);
    // A key line on the last line of the file has no status: not found.
    if (has_key && has_status && key_line == key) return status_line;
  }
  return not_registered;
}
