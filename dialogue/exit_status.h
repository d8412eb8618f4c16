#pragma once

// The program's exit statuses.
enum class exit_status : int {
  done = 0,            // the dialogue ran to its end
  not_registered = 1,  // no vehicle of the chosen kind has the number
  file_failure = 2,    // a register file could not be opened or read
  input_ended = 3,     // input ended before a number and a kind were read
  output_failure = 4,  // standard output could not be written
  other_failure = 5,   // anything else, such as memory running out
};
