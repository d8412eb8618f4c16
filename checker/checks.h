#pragma once

// The checks of the register's three files. Each reads its file once,
// strictly forward, follows it as its lookup reads it, and writes what it
// finds to the report as it goes; the vehicles' table carries what one
// file tells of another.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/report.h"
#include "checker/texts.h"
#include "checker/vehicle_table.h"

class text_file;

// Shows progress on a long check (see progress.h).
class progress_meter;

// What a check of one file works with.
struct file_check {
  text_file& file;
  const std::string& name;  // as the report names the file
  vehicle_table& vehicles;
  report& out;
  progress_meter& progress;
};

// stav.txt: lines in pairs, a key line and a status line.
void check_status_file(const file_check& check);
// osobne_auta.txt: records of four white-space separated fields. True when
// the lookup reads every record in step, none hidden by a fault.
bool check_car_file(const file_check& check);
// nakladne_auta.txt: records of four lines. True as for the car file.
bool check_truck_file(const file_check& check);

// What the files say of each other: a vehicle that stav.txt lists as
// registered or stolen, whose details file has no record of it. Only for
// a details file read whole and in step (`cars_in_step`,
// `trucks_in_step`): where a fault hides records, the fault's finding
// tells of them.
void check_missing_details(const vehicle_table& vehicles, const std::string& status_name,
                           bool cars_in_step, bool trucks_in_step, const std::string& car_name,
                           const std::string& truck_name, report& out);

// The key of a vehicle of one kind in the table: the fingerprint of its
// number and kind letter, as its key line in stav.txt reads.
std::uint64_t vehicle_key(std::string_view number, char kind_letter);
