/*
 * Holds a fault's finding back until the vehicles after it show what it changes. begin opens a
 * stretch and puts the report on hold, below gathers vehicles while it is open, and end turns what
 * was gathered into an effect text and a level, then releases the hold.
 */
#include "checker/stretches.h"

stretch_cause records_out_of_step(std::uint64_t line, std::function<finding(const std::string&, level)> make,
                                  const answer_of* own) {
  stretch_cause cause;
  cause.line = line;
  cause.make = std::move(make);
  if (own != nullptr) {
    cause.own = true;
    cause.own_answer = *own;
  }
  cause.harmless_effect = "Program cita zaznamy pod nim posunute, zatial to vsak ziadnu jeho odpoved nemeni.";
  return cause;
}

void stretches::begin(stretch_cause cause) {
  // Must come before cause_ is overwritten: end builds the earlier finding from it.
  end(cause.line);
  cause_ = std::move(cause);
  active_ = true;
  first_set_ = false;
  below_ = below_effect{};
  vehicles_below_ = false;
  found_.hold();
}

void stretches::below(const answer_of& told, bool differs) {
  if (!active_) return;
  vehicles_below_ = true;
  if (!differs) return;
  // The first changed vehicle is kept apart from the count: three changed ones give 2, or 3 when
  // the cause has an own answer to name first.
  if (!first_set_ && !cause_.own) {
    first_set_ = true;
    first_ = told;
    return;
  }
  ++below_.count;
  if (told.kind != answer_of::what::not_found &&
      !(told.kind == answer_of::what::status &&
        (told.status == meaning::none || told.status == meaning::not_registered))) {
    below_.all_not_found = false;
  }
}

void stretches::end(std::uint64_t next_line) {
  if (!active_) {
    found_.release();
    return;
  }
  active_ = false;
  below_.until_line = next_line == 0 ? 0 : next_line - 1;
  const answer_of* first = cause_.own ? &cause_.own_answer : first_set_ ? &first_ : nullptr;
  const bool changes = first != nullptr || below_.count > 0;
  const bool told = changes || (vehicles_below_ ? !cause_.harmless_effect.empty() : !cause_.quiet_alone);
  if (!told) {
    found_.release();
    return;
  }
  std::string effect;
  if (!changes) {
    effect = vehicles_below_ ? cause_.harmless_effect : "Program ho necita ako zaznam ziadneho vozidla.";
  } else if (cause_.mended_line != 0) {
    // Its own vehicle as it is, those below as they would be.
    below_effect would = below_;
    // first_ is not in the count and is not passed on here, so it is added back.
    if (first_set_) ++would.count;
    effect = cause_.own ? program_answers(&cause_.own_answer, {}) : "";
    const std::string below_text = program_would_answer(cause_.mended_line, would);
    effect += effect.empty() || below_text.empty() ? below_text : " " + below_text;
  } else {
    effect = program_answers(first, below_);
  }
  found_.release_after(cause_.make(effect, changes ? level::chyba : level::upozornenie));
}
