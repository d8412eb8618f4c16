/*
 * Turns what the details checks learn into findings. A stretch of misread records is opened by
 * begin, tallied by the caller through count_one and told once by end, which does nothing if none
 * is open. Repeated records are judged against the line and fingerprint kept in the vehicle's
 * entry of check.vehicles, so records must arrive in file order.
 */
#include "checker/record_checks.h"

#include <algorithm>

namespace {

constexpr char rule_number_twice[] = "zdvojene-cislo";

}  // namespace

void out_of_step::begin(std::uint64_t line, std::string start, const char* rule) {
  // Beginning again while a stretch is open drops the earlier one untold; active() tells
  // beforehand.
  active_ = true;
  line_ = line;
  start_ = std::move(start);
  rule_ = rule;
  count_ = 0;
}

void out_of_step::end(const file_check& check, std::uint64_t back_in_step,
                      std::uint64_t search_ends_at) {
  if (!active_) return;
  active_ = false;
  std::string message = start_ + ": zaznamy za nim sa citaju posunute";
  if (count_ > 0) message += effect_(count_);
  if (search_ends_at != 0) {
    message += " a na riadku " + std::to_string(search_ends_at) +
               " sa hladanie skonci: program nenajde toto ani ziadne dalsie auto";
  } else if (back_in_step != 0) {
    message += ", v poriadku su opat od riadku " + std::to_string(back_in_step);
  } else {
    message += " az po koniec suboru";
  }
  check.out.finding(check.name, line_, level::chyba, message, rule_);
}

void record_details(const file_check& check, const details_record& record, const char* vehicle,
                    const char* of_vehicle) {
  vehicle_facts& facts = check.vehicles.at(record.key);
  if (facts.details_line == 0) {
    facts.details_line = static_cast<std::uint32_t>(std::min<std::uint64_t>(record.line, UINT32_MAX));
    facts.details = record.details;
    return;
  }
  const std::string first = std::to_string(facts.details_line);
  const std::string told = std::string(vehicle) + " " + shown(record.number) +
                           " uz ma zaznam na riadku " + first;
  if (facts.details == record.details) {
    check.out.finding(check.name, record.line, level::upozornenie,
                      told + " s rovnakymi udajmi: tento zaznam je navyse", rule_number_twice);
  } else {
    check.out.finding(check.name, record.line, level::chyba,
                      told + " s inymi udajmi: tento zaznam sa nikdy neprecita, program vypise "
                             "udaje z riadku " + first,
                      rule_number_twice);
  }
  check.out.note(check.name, facts.details_line,
                 std::string("tu je zaznam ") + of_vehicle + " " + shown(record.number) +
                     ", ktory program cita");
}
