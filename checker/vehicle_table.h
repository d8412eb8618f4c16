#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "checker/clerk_text.h"

// What the checks learn of one vehicle (a registration number as the
// clerk means it, and its kind): 16 bytes, and nothing of its texts;
// fingerprints stand for them.
struct vehicle_facts {
  std::uint64_t key = 0;  // fingerprint of the number as meant and the kind letter; 0: a free slot
  // stav.txt: the line of the vehicle's first entry. Once its details file
  // holds it: the line of that record, the first, which the lookup reads.
  std::uint32_t line = 0;
  std::uint32_t bits = 0;

  // What the dialogue answers for the number as the clerk types it: the
  // status of the first pair whose number line is exactly that.
  meaning answer() const { return static_cast<meaning>(bits & 3); }
  void set_answer(meaning m) { bits = (bits & ~3u) | static_cast<std::uint32_t>(m); }
  // What the clerk meant: the status of the vehicle's first entry.
  meaning meant() const { return static_cast<meaning>(bits >> 2 & 3); }
  void set_meant(meaning m) { bits = (bits & ~(3u << 2)) | static_cast<std::uint32_t>(m) << 2; }
  bool in_status_file() const { return meant() != meaning::none; }

  bool is_truck() const { return (bits & truck_bit) != 0; }
  // The answer came from the entry on `line`, the vehicle's first.
  bool answered_at_line() const { return (bits & answered_at_line_bit) != 0; }
  // Its details file holds a record of it that the lookup reads in step.
  bool has_details() const { return (bits & details_bit) != 0; }
  // That record's number is exactly the number as the clerk types it.
  bool details_exact() const { return (bits & details_exact_bit) != 0; }
  // Its details file holds a record of it that a fault hides, which the
  // fault's own finding tells of.
  bool hidden_details() const { return (bits & hidden_details_bit) != 0; }
  // A fingerprint of the details the lookup prints of it.
  std::uint32_t details() const { return bits >> 9; }
  void set_details(std::uint32_t fingerprint, bool exact) {
    bits = (bits & 0x1FF) | details_bit | (exact ? details_exact_bit : 0) | fingerprint << 9;
  }

  static constexpr std::uint32_t truck_bit = 1u << 4;
  static constexpr std::uint32_t details_bit = 1u << 5;
  static constexpr std::uint32_t answered_at_line_bit = 1u << 6;
  static constexpr std::uint32_t details_exact_bit = 1u << 7;
  static constexpr std::uint32_t hidden_details_bit = 1u << 8;
};
static_assert(sizeof(vehicle_facts) == 16);

// The vehicles of a register by their keys' fingerprints: an open-addressed
// table of vehicle_facts, sized once for the vehicles the status file can
// hold, and grown only if more come (numbers that only a details file
// holds). Fingerprints of 64 bits tell keys apart: two different keys
// with the same one are not to be met in any register.
class vehicle_table {
 public:
  vehicle_table();
  ~vehicle_table();
  vehicle_table(const vehicle_table&) = delete;
  vehicle_table& operator=(const vehicle_table&) = delete;

  // Makes room for `vehicles` in all, in one step, before they come.
  void reserve(std::size_t vehicles);

  // The facts of `key` (a fingerprint), made empty if it is new.
  vehicle_facts& at(std::uint64_t key);
  // The facts of `key`, or null.
  const vehicle_facts* find(std::uint64_t key) const;
  vehicle_facts* find(std::uint64_t key);
  // Asks the memory for the slot of `key` ahead of its use.
  void prefetch(std::uint64_t key) const;

  std::size_t size() const { return count_; }
  std::size_t capacity() const { return capacity_; }

  // Ends the table's use: the facts for which `keep` holds, gathered in
  // its own memory and sorted by line. Nothing else may be asked of the
  // table after.
  template <class predicate>
  std::span<vehicle_facts> drain_sorted_by_line(predicate keep) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (slots_[i].key != 0 && keep(slots_[i])) slots_[kept++] = slots_[i];
    }
    sort_by_line(kept);
    count_ = 0;
    return {slots_, kept};
  }

 private:
  std::size_t home(std::uint64_t key) const;
  void move_to(std::size_t capacity);
  void sort_by_line(std::size_t count);

  vehicle_facts* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
};

// The key of a vehicle of one kind: the fingerprint of its number as
// meant and its kind letter, as a status file's number line reads.
std::uint64_t vehicle_key(std::string_view number, char kind_letter);
