#pragma once

// What the checks of the two details files share: a stretch of records
// that the lookup reads out of step, and a vehicle whose record stands
// twice.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/checks.h"

// A stretch of records read out of step, from the line where it begins:
// told once, when it ends, with what it did to the records within it.
class out_of_step {
 public:
  // `effect` words the count of the records the stretch spoils or the
  // vehicles it hides, as the message goes on after "...posunute"; empty
  // for none.
  using effect_text = std::string (*)(long count);
  explicit out_of_step(effect_text effect) : effect_(effect) {}

  bool active() const { return active_; }
  void begin(std::uint64_t line, std::string start, const char* rule);
  // One more record spoilt, or vehicle hidden, by the stretch.
  void count_one() { ++count_; }
  // `back_in_step`: the line where records are read in step again, 0 at
  // the file's end. `search_ends_at`: the line of a bad number at which
  // the lookup stops within the stretch, 0 if none.
  void end(const file_check& check, std::uint64_t back_in_step, std::uint64_t search_ends_at = 0);

 private:
  effect_text effect_;
  bool active_ = false;
  std::uint64_t line_ = 0;
  std::string start_;
  const char* rule_ = nullptr;
  long count_ = 0;
};

// What a record read in step says of its vehicle.
struct details_record {
  std::uint64_t key = 0;  // the vehicle's key in the table
  std::uint64_t line = 0;
  std::string_view number;
  std::uint32_t details = 0;  // fingerprint of its details
};

// Keeps the first record of each vehicle, as the lookup reads only that
// one, and tells of any later record, an error when its details differ.
// `vehicle` names the kind in a message ("auto"), `of_vehicle` as in
// "the record of" ("auta").
void record_details(const file_check& check, const details_record& record, const char* vehicle,
                    const char* of_vehicle);
