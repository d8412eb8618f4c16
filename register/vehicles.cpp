/*
 * Reports a register file's failure to the user and leaves the lookup by an exception.
 */
#include "register/vehicles.h"

#include "console/console.h"
#include "register/file_source.h"
#include "register/text_file.h"

void report_file_failure(const char* message, const char* file, const text_file& reader) {
  say(message);
  // A closed reader counts as a failed open, so call this before closing it.
  const char* const failed = reader.is_open() ? "precitat" : "otvorit";
  say_error({"kontrola_vozidla: ", file, ": subor sa nepodarilo ", failed, " v priecinku '",
             whole_path(""), "': ", failure_reason(reader.error())});
  console_pause();
  console_pause();
  throw file_failure{};
}
