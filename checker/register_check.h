#pragma once

#include <string>

#include "checker/report.h"

class progress_meter;

// Checks the register in `folder` (empty: the working directory): each of
// the three files once, strictly forward, through the reader the lookups
// use, stav.txt first, whose keys the other two are checked against. What
// it finds goes to `out`; a file that cannot be opened or read is
// reported there too, and the others are still checked.
void check_register(const std::string& folder, report& out, progress_meter& progress);

// How the report names a file of the register in `folder`.
std::string file_in(const std::string& folder, const char* name);
