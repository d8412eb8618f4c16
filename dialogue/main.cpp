// kontrola_vozidla: checks one vehicle against the register in the working
// directory. Command-line arguments are ignored.

#include <exception>
#include <new>
#include <stdexcept>

#include "register/vehicles.h"
#include "console/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/exit_status.h"

namespace {

exit_status out_of_memory() {
  say_error({"kontrola_vozidla: nedostatok pamate"});
  return exit_status::other_failure;
}

exit_status run() {
  try {
    console_setup();
    return run_dialogue();
  } catch (const file_failure&) {
    // The lookup has told the user and waited already.
    return exit_status::file_failure;
  } catch (const output_failure&) {
    return exit_status::output_failure;
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  } catch (const std::length_error&) {
    // A text longer than a string can hold: memory, too, in effect.
    return out_of_memory();
  } catch (const std::exception& error) {
    say_error({"kontrola_vozidla: ", error.what()});
    return exit_status::other_failure;
  }
}

}  // namespace

int main() { return static_cast<int>(run()); }
