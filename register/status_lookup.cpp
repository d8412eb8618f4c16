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
  std::string status_line;
  // The first pair whose key line is the key counts. A key line on the last
  // line of the file has no status after it: not found.
  const bool found = file.skip_pairs_until(key) && file.read_line(status_line);
  if (file.read_error()) report_file_failure(failure_message);
  return found ? status_line : not_registered;
}
