#include <cstdlib>

#include "console/console.h"

void console_setup() {}

void console_pause() {
  // The shell's own command prints its prompt and waits; whatever it
  // returns, the program goes on.
  static_cast<void>(std::system("pause"));
}
