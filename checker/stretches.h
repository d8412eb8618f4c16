#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "checker/messages.h"
#include "checker/report.h"

// A fault that puts the lookup out of step with the clerk (an empty line
// in stav.txt, a truck record a line short, a car field that ends the
// search) changes the answers of the vehicles below it. Its finding
// names the first of them and counts the rest, up to the next such
// fault or the end of the file, so it waits until then; the findings
// that come meanwhile wait behind it.
struct stretch_cause {
  std::uint64_t line = 0;
  // The finding, once the effect is known: its second part and level.
  std::function<finding(const std::string& effect, level weight)> make;
  // A vehicle whose answer the fault changes first, on its own lines.
  bool own = false;
  answer_of own_answer;
  // Back in step only as the fault on `mended_line` left it: the vehicles
  // below count as they would be once that one is mended.
  std::uint64_t mended_line = 0;
  // When it changes no answer though vehicles stand below it: told as an
  // upozornenie with this effect, or not at all when empty.
  std::string harmless_effect;
  // When it changes no answer and no vehicle stands below it: told as an
  // upozornenie that the program reads it as no vehicle's, unless quiet.
  bool quiet_alone = false;
};

// A fault in a details file (a car field, a truck record a line short or
// long) after which the records below are read out of step; `own` is the
// answer it changes first, on the fault's own lines, if any.
stretch_cause records_out_of_step(std::uint64_t line, std::function<finding(const std::string&, level)> make,
                                  const answer_of* own);

class stretches {
 public:
  explicit stretches(ordered_findings& found) : found_(found) {}
  stretches(const stretches&) = delete;
  stretches& operator=(const stretches&) = delete;

  bool active() const { return active_; }
  // Ends the stretch in hand (at the new cause's line) and begins one.
  void begin(stretch_cause cause);
  // A vehicle below the cause; `differs` when its answer changes.
  void below(const answer_of& told, bool differs);
  // Ends the stretch in hand: `next_line` is where the next one begins, 0
  // at the end of the file.
  void end(std::uint64_t next_line);

 private:
  ordered_findings& found_;
  bool active_ = false;
  stretch_cause cause_;
  bool first_set_ = false;
  answer_of first_;
  below_effect below_;
  bool vehicles_below_ = false;
};
