#pragma once

// The register checker held against the lookups themselves, on registers
// made at random (see edited_register.h): register_checker_test.cpp and
// the checker's fuzz target.

#include <string>

#include "edited_register.h"

namespace checker_against_lookups {

struct verdict {
  bool agrees = true;
  bool answers_changed = false;  // the edit changes what a lookup answers
  long chyby = 0;
  long upozornenia = 0;
  std::string explanation;  // where they disagree: the edit, the answers, the report
};

// Writes the register into the working directory, checks it, and asks the
// lookups for every vehicle the clerk means. They agree when:
// - a register with no edit gets no finding at all;
// - an edit that changes an answer gets a chyba at the line a clerk must
//   change (or a note there, where the line cannot be known for sure),
//   and no chyba elsewhere;
// - an edit that changes no answer gets no chyba.
verdict judge(const edited_register::register_files& files);

}  // namespace checker_against_lookups
