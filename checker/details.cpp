/*
 * Turns a registration number from a details file into a key of the vehicle table and tells,
 * through that table, how its record fits stav.txt and the records before it. A number is read
 * first, then its record is entered. The first record entered for a vehicle is kept and later ones
 * are measured against it, so records must come in file order. Hidden details are marked in the
 * same table.
 */
#include "checker/details.h"

#include <algorithm>


namespace {

constexpr std::uint32_t details_bits = (1u << 23) - 1;

std::uint32_t clamp_line(std::uint64_t line) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(line, UINT32_MAX));
}

}  // namespace

void read_details_number(const file_check& check, std::string_view written, bool whole,
                         std::uint64_t written_fingerprint, char kind, details_number& out) {
  // `out` may still hold an earlier number, and the quick path does not touch the defects.
  out.defects = {};
  if (written_as_meant(written, check.learnt.capitals(), out.shape)) {
    out.meant.assign(written);
  } else {
    out.meant = folded_number(written, check.learnt.capitals(), out.defects);
    out.shape = shape_of(out.meant);
  }
  // The key comes from the number as meant, so two spellings of one number meet in one table
  // entry.
  out.key = vehicle_key(out.meant, kind);
  // When `whole` is false, the caller's fingerprint stands in for a comparison with the text
  // itself.
  out.exact = whole ? out.meant == written : written_fingerprint == fingerprint(out.meant);
  // As written, only where it differs.
  if (out.exact) {
    out.written.clear();
  } else {
    out.written.assign(written);
  }
}

bool holds_number(const file_check& check, std::string_view line, char kind, bool only_shape) {
  number_defects ignored;
  std::string meant;
  if (plain_ascii(line)) {
    // One word, as most number lines are.
    meant = folded_number(line, check.learnt.capitals(), ignored);
  } else {
    clerk_words words;
    split_words(line, words);
    if (words.count != 1) return false;
    meant = folded_number(words.words[0], check.learnt.capitals(), ignored);
  }
  if (meant.empty()) return false;
  // The shape is asked first; only when it does not settle the matter, and the caller allows more,
  // does being listed in stav.txt decide.
  if (check.learnt.common_shape(meant)) return true;
  if (only_shape) return false;
  const vehicle_facts* facts = check.vehicles.find(vehicle_key(meant, kind));
  return facts != nullptr && facts->in_status_file();
}

bool details_shown(const file_check& check, std::uint64_t key) {
  if (!check.statuses_known) return true;
  const vehicle_facts* facts = check.vehicles.find(key);
  return facts != nullptr && (facts->meant() == meaning::registered || facts->meant() == meaning::stolen);
}

void record_details(const file_check& check, ordered_findings& found, const details_record& record) {
  const details_number& number = *record.number;
  vehicle_facts& facts = check.vehicles.at(number.key);
  const bool shown =
      !check.statuses_known || facts.meant() == meaning::registered || facts.meant() == meaning::stolen;
  if (record.kind == 'n') facts.bits |= vehicle_facts::truck_bit;
  const vehicle_name vehicle{number.meant, record.kind};
  if (!number.exact) {
    number_fault fault;
    fault.line = record.line;
    fault.written = number.written;
    fault.meant = number.meant;
    fault.defects = number.defects;
    const answer_of told{vehicle, answer_of::what::not_found, meaning::none, {}};
    found.add(shown ? number_fault_finding(fault, program_answers(&told, {}), level::chyba)
                    : number_fault_finding(fault, details_not_shown(vehicle), level::upozornenie));
  }
  // Cut before it is stored and before it is compared, or equal details with higher bits set would
  // look different from the stored ones.
  const std::uint32_t details = record.details & details_bits;
  if (!facts.has_details()) {
    facts.set_details(details, number.exact);
    facts.line = clamp_line(record.line);
    return;
  }
  entered_twice twice;
  twice.line = record.line;
  twice.first_line = facts.line;
  twice.number = number.meant;
  twice.record = true;
  // A vehicle whose details the dialogue does not show gives the same answer whatever its records
  // hold.
  twice.same_answer = facts.details() == details || !shown;
  twice.first_read = facts.details_exact();
  const answer_of told{vehicle, answer_of::what::wrong, meaning::none,
                       "udaje zo zaznamu na riadku " + grouped(facts.line)};
  found.add(entered_twice_finding(twice, program_answers(&told, {})));
}

bool hide_details(const file_check& check, std::string_view number, char kind) {
  number_defects ignored;
  const std::string meant = folded_number(number, check.learnt.capitals(), ignored);
  vehicle_facts& facts = check.vehicles.at(vehicle_key(meant, kind));
  // Taken before the bit is set, or the answer would always be false.
  const bool first = !facts.has_details() && !facts.hidden_details();
  facts.bits |= vehicle_facts::hidden_details_bit;
  if (kind == 'n') facts.bits |= vehicle_facts::truck_bit;
  return first;
}

answer_of hidden_answer(const file_check& check, std::string_view meant, char kind) {
  const vehicle_facts* facts = check.vehicles.find(vehicle_key(meant, kind));
  // A record whose number is not written exactly as meant does not count: the answer is then
  // not_found.
  if (facts != nullptr && facts->has_details() && facts->details_exact()) {
    return {{std::string(meant), kind}, answer_of::what::wrong, meaning::none,
            "udaje zo zaznamu na riadku " + grouped(facts->line)};
  }
  return {{std::string(meant), kind}, answer_of::what::not_found, meaning::none, {}};
}
