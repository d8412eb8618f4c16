#include "register/scan/scan.h"
#include "register/text_file.h"
#include "register/vehicles.h"

namespace {
constexpr char status_file[] = "stav.txt";
constexpr char failure_message[] = "Subor sa nepodarilo otvorit!";
}  // namespace

// The file holds pairs of lines: a key line (the number followed by the
// kind letter) and the vehicle's status line.
std::string dop_veh::zisti_stav(std::string ec_auta, std::string typ) const {
  text_file file;
  if (!file.open(status_file)) report_file_failure(failure_message, status_file, file);
  const std::string key = ec_auta + typ;
  scan::skipper other_pairs(scan::records::status_pairs, key);
  std::string key_line;
  std::string status_line;
  // The first pair whose key line is the key counts. A key line on the last
  // line of the file has no status after it: not found.
  bool found = false;
  for (;;) {
    other_pairs.skip(file);
    // A line longer than the key cannot equal it and is not held whole.
    if (!file.read_line(key_line, key.size() + 1)) break;
    if (key_line == key) {
      found = file.read_line(status_line, stav_kept);
      break;
    }
    if (!file.skip_line()) break;
  }
  if (file.read_error()) report_file_failure(failure_message, status_file, file);
  return found ? status_line : stav_neexistuje;
}
