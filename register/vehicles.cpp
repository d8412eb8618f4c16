#include "register/vehicles.h"

#include "console/console.h"

void report_file_failure(const char* message) {
  say(message);
  console_pause();
  console_pause();
  throw file_failure{};
}
