#pragma once

#include <cstddef>
#include <cstdint>

// What the check knows of one vehicle: a key of stav.txt, its registration
// number and kind letter. 24 bytes, and nothing of the texts: fingerprints
// stand for them.
struct vehicle_facts {
  // The meaning of a status, as the dialogue takes it.
  enum meaning : std::uint32_t { registered = 0, stolen = 1, not_registered = 2 };

  std::uint64_t key = 0;           // fingerprint of number and kind letter; 0: a free slot
  std::uint32_t status_line = 0;   // where stav.txt lists it first; 0: nowhere
  std::uint32_t details_line = 0;  // where its details file holds it first; 0: nowhere
  // The status: its meaning in the top two bits, then whether the vehicle
  // is a truck, then a fingerprint of the status line.
  std::uint32_t status = 0;
  std::uint32_t details = 0;  // a fingerprint of the details the lookup prints

  meaning status_meaning() const { return static_cast<meaning>(status >> 30); }
  bool is_truck() const { return (status >> 29 & 1) != 0; }
  static std::uint32_t status_of(meaning m, bool truck, std::uint64_t text_fingerprint) {
    constexpr std::uint32_t fingerprint_bits = (std::uint32_t{1} << 29) - 1;
    return std::uint32_t{m} << 30 | std::uint32_t{truck} << 29 |
           (static_cast<std::uint32_t>(text_fingerprint) & fingerprint_bits);
  }
};

// The vehicles of a register by their keys' fingerprints: an open-addressed
// table of vehicle_facts, which grows as vehicles come. Fingerprints of 64
// bits tell keys apart: two different keys with the same one are not to
// be met in any register.
class vehicle_table {
 public:
  vehicle_table();
  ~vehicle_table();
  vehicle_table(const vehicle_table&) = delete;
  vehicle_table& operator=(const vehicle_table&) = delete;

  // The facts of `key` (a fingerprint), made empty if it is new.
  vehicle_facts& at(std::uint64_t key);
  // The facts of `key`, or null.
  const vehicle_facts* find(std::uint64_t key) const;
  // Asks the memory for the slot of `key` ahead of its use.
  void prefetch(std::uint64_t key) const;
  // Says how many vehicles may come in all, as the file's size suggests:
  // the table grows towards that in few steps rather than doubling. Each
  // step is at most sixteen times the table it leaves, so a file of few
  // vehicles and many bytes keeps the table small.
  void expect(std::size_t vehicles) { expected_ = vehicles; }

  std::size_t size() const { return count_; }
  // Every vehicle, in no order.
  template <class visitor>
  void for_each(visitor visit) const {
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (slots_[i].key != 0) visit(slots_[i]);
    }
  }

 private:
  std::size_t home(std::uint64_t key) const;
  void grow();
  void move_to(std::size_t capacity);

  vehicle_facts* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  std::size_t expected_ = 0;
};
