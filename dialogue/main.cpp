// kontrola_vozidla: checks one vehicle against the register in the working
// directory. Command-line arguments are ignored.

#include "register/vehicles.h"
#include "console/console.h"
#include "console/orderly_end.h"
#include "dialogue/dialogue.h"
#include "dialogue/exit_status.h"

namespace {

exit_status run() {
  console_setup();
  try {
    return run_dialogue();
  } catch (const file_failure&) {
    // The lookup has told the user and waited already.
    return exit_status::file_failure;
  }
}

}  // namespace

int main() { return static_cast<int>(ended_in_order<exit_status>("kontrola_vozidla", run)); }
