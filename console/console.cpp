#include "console/console.h"

#include <iostream>

#include "console/platform.h"

void say(std::string_view line) { say({line}); }

void say(std::initializer_list<std::string_view> pieces) {
  if (show_as_text(pieces)) return;
  // Anything else gets the bytes as they are.
  for (const std::string_view piece : pieces) std::cout << piece;
  std::cout << std::endl;
  if (!std::cout) throw output_failure{};
}
