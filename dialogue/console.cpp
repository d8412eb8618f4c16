/*
 * Prints a line and throws when output fails.
 */
#include "dialogue/console.h"

#include <iostream>

void say(std::string_view line) {
  // The flush lets the check below see a failed write.
  std::cout << line << std::endl;
  if (!std::cout) throw output_failure{};
}
