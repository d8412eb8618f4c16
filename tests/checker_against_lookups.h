#pragma once

// The register checker held against the lookups: see
// register_checker_test.cpp.

#include <string>

#include "edited_register.h"

namespace checker_against_lookups {

struct verdict {
  bool agrees = true;
  long findings = 0;        // chyby and upozornenia
  std::string explanation;  // where they disagree, with the edits made
};

// Writes the register into the working directory, checks it and asks the
// lookups for every entry and record meant: each that a lookup answers
// other than meant must lie at or after a line that a chyba of its file
// names.
verdict compare(const edited_register::register_files& files);

}  // namespace checker_against_lookups
