#pragma once

// The checks of the register's three files. Each reads its file once,
// strictly forward, twice over as it were: as its lookup reads it, and as
// the clerk who keeps it means it. Wherever the two readings give a
// vehicle different answers, it tells the clerk at the line where they
// part. The vehicles' table carries what one file tells of another.

#include <cstdint>
#include <string>

#include "checker/conventions.h"
#include "checker/report.h"
#include "checker/vehicle_table.h"

class text_file;
class progress_meter;

// What a check of one file works with.
struct file_check {
  text_file& file;
  const std::string& name;  // as the report names the file
  vehicle_table& vehicles;
  const conventions& learnt;
  report& out;
  progress_meter& progress;
  // stav.txt was read: the table tells which vehicles the dialogue shows
  // details of. Without it, every vehicle counts as one it shows.
  bool statuses_known = false;
};

// stav.txt: lines in pairs, a number line and a status line.
void check_status_file(const file_check& check);
// osobne_auta.txt: records of four white-space separated fields.
void check_car_file(const file_check& check);
// nakladne_auta.txt: records of four lines.
void check_truck_file(const file_check& check);

// Learns the shapes of the numbers a details file holds where its
// lookup reads a number, from its first records.
void learn_car_numbers(text_file& file, conventions& learnt);
void learn_truck_numbers(text_file& file, conventions& learnt);

// What the files say of each other: a vehicle that stav.txt lists as
// registered or stolen, whose details file has no record of it, told at
// its line in stav.txt. `checked_cars` and `checked_trucks` say which
// details files were read.
void check_missing_details(vehicle_table& vehicles, const std::string& status_name, bool checked_cars,
                           bool checked_trucks, const std::string& car_name, const std::string& truck_name,
                           report& out);
