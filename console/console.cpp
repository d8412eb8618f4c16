#include "console/console.h"

#include <iostream>

void say(std::string_view line) { say({line}); }

void say(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) std::cout << piece;
  std::cout << std::endl;
  if (!std::cout) throw output_failure{};
}
