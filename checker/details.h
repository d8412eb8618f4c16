#pragma once

// What the checks of the two details files share: a number as the clerk
// means it, whether a line holds one, and a record read in step, kept in
// the table as the lookup keeps to the first record of each vehicle.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/checks.h"
#include "checker/fingerprint.h"
#include "checker/messages.h"
#include "checker/report.h"

// A number in a details file, as written and as the clerk means it.
struct details_number {
  std::string written;  // the word the lookup compares, where it differs from `meant`
  std::string meant;
  number_defects defects;
  std::uint64_t key = 0;  // the vehicle's key
  std::uint64_t shape = 0;  // of `meant`
  bool exact = false;     // written exactly as the clerk types it
};
// `whole` tells whether `written` is the whole word; else
// `written_fingerprint` stands for it.
void read_details_number(const file_check& check, std::string_view written, bool whole,
                         std::uint64_t written_fingerprint, char kind, details_number& out);

// Whether a line, as the clerk reads it, holds a number of a vehicle of
// this kind: one word, of the register's shape or of a vehicle that
// stav.txt lists as this kind. `only_shape` asks the shape alone, without
// looking the vehicle up.
bool holds_number(const file_check& check, std::string_view line, char kind, bool only_shape = false);

// Whether the dialogue ever prints the details of this vehicle: stav.txt
// lists it as registered or stolen (or stav.txt could not be read).
bool details_shown(const file_check& check, std::uint64_t key);

// A record read in step. Keeps its vehicle's first record in the table
// and adds what it calls for: a number written otherwise than the clerk
// types it, a record entered twice. `printed` describes what the lookup
// prints of it, for a message.
struct details_record {
  std::uint64_t line = 0;
  const details_number* number = nullptr;
  char kind = 'o';
  std::uint32_t details = 0;  // fingerprint of what the lookup prints
};
void record_details(const file_check& check, ordered_findings& found, const details_record& record);

// A record the clerk wrote that a fault hides from the lookup: its
// vehicle has a record, which the fault's finding tells of. True when it
// is the vehicle's first record in the file: a vehicle entered again
// counts once among those the fault changes.
bool hide_details(const file_check& check, std::string_view number, char kind);
// What the program answers of a hidden vehicle: a record read earlier,
// or none.
answer_of hidden_answer(const file_check& check, std::string_view meant, char kind);
