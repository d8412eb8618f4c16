#include "checker/vehicle_table.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "checker/fingerprint.h"

namespace {

// The table is at most this full: probes stay short.
constexpr std::size_t full_percent = 80;
constexpr std::size_t smallest_capacity = 64;

// Slots of zero bytes are free ones; the system hands over zeroed memory
// without writing it, page by page as the slots are first used.
#ifdef __linux__
// In pages of 2 MiB where the system has them: a table of many megabytes
// read at random costs a walk through the page tables for nearly every
// slot in pages of 4 KiB, and in a virtual machine such a walk costs
// several reads of memory.
constexpr std::size_t huge_page = std::size_t{2} << 20;

std::size_t mapped_size(std::size_t count) {
  return (count * sizeof(vehicle_facts) + huge_page - 1) / huge_page * huge_page + huge_page;
}

vehicle_facts* zeroed_slots(std::size_t count) {
  void* const mapped = mmap(nullptr, mapped_size(count), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  // The table starts on a huge page's boundary; the mapping's start is
  // kept in the page before it.
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  auto* const table = reinterpret_cast<char*>((start + huge_page) / huge_page * huge_page);
  std::memcpy(table - sizeof mapped, &mapped, sizeof mapped);
#ifdef MADV_HUGEPAGE
  madvise(table, mapped_size(count) - huge_page, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<vehicle_facts*>(table);
}

void free_slots(vehicle_facts* slots, std::size_t count) {
  void* mapped = nullptr;
  std::memcpy(&mapped, reinterpret_cast<char*>(slots) - sizeof mapped, sizeof mapped);
  munmap(mapped, mapped_size(count));
}
#else
vehicle_facts* zeroed_slots(std::size_t count) {
  void* slots = std::calloc(count, sizeof(vehicle_facts));
  if (slots == nullptr) throw std::bad_alloc();
  return static_cast<vehicle_facts*>(slots);
}

void free_slots(vehicle_facts* slots, std::size_t) { std::free(slots); }
#endif

// A fingerprint of 0 marks a free slot: the key whose fingerprint is 0
// takes another.
std::uint64_t stored(std::uint64_t key) { return key != 0 ? key : 1; }

std::size_t capacity_for(std::size_t vehicles) {
  return std::max(smallest_capacity, vehicles * 100 / full_percent + 1);
}

}  // namespace

// As fingerprint(number + kind_letter), without the copy: the number's
// whole words, then its last bytes and the letter.
std::uint64_t vehicle_key(std::string_view number, char kind_letter) {
  using namespace fingerprint_parts;
  const char* at = number.data();
  std::size_t left = number.size();
  std::uint64_t h = 0;
  for (; left >= 8; left -= 8, at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    h = mix(h, word);
  }
  const std::uint64_t last = tail(at, left) | std::uint64_t{static_cast<unsigned char>(kind_letter)} << (8 * left);
  h = left + 1 == 8 ? mix(h, last) : mix(h, last ^ 0xFF);
  return finish(h, number.size() + 1);
}

vehicle_table::vehicle_table() : capacity_(smallest_capacity) { slots_ = zeroed_slots(capacity_); }

vehicle_table::~vehicle_table() { free_slots(slots_, capacity_); }

void vehicle_table::reserve(std::size_t vehicles) {
  const std::size_t capacity = capacity_for(vehicles);
  if (capacity > capacity_) move_to(capacity);
}

// The slot a key goes to first: the fingerprint scaled to the capacity,
// the high half of their product.
std::size_t vehicle_table::home(std::uint64_t key) const {
  __extension__ using product = unsigned __int128;
  return static_cast<std::size_t>((product{key} * capacity_) >> 64);
}

void vehicle_table::prefetch(std::uint64_t key) const {
  __builtin_prefetch(&slots_[home(stored(key))], 1);
}

vehicle_facts& vehicle_table::at(std::uint64_t key) {
  key = stored(key);
  // More vehicles than the status file let expect: twice the room.
  if ((count_ + 1) * 100 > capacity_ * full_percent) move_to(2 * capacity_);
  for (std::size_t i = home(key);; i = i + 1 == capacity_ ? 0 : i + 1) {
    vehicle_facts& slot = slots_[i];
    if (slot.key == key) return slot;
    if (slot.key == 0) {
      slot.key = key;
      ++count_;
      return slot;
    }
  }
}

const vehicle_facts* vehicle_table::find(std::uint64_t key) const {
  key = stored(key);
  for (std::size_t i = home(key);; i = i + 1 == capacity_ ? 0 : i + 1) {
    const vehicle_facts& slot = slots_[i];
    if (slot.key == key) return &slot;
    if (slot.key == 0) return nullptr;
  }
}

vehicle_facts* vehicle_table::find(std::uint64_t key) {
  return const_cast<vehicle_facts*>(static_cast<const vehicle_table*>(this)->find(key));
}

void vehicle_table::move_to(std::size_t capacity) {
  vehicle_facts* const old_slots = slots_;
  const std::size_t old_capacity = capacity_;
  capacity_ = capacity;
  slots_ = zeroed_slots(capacity_);
  for (std::size_t i = 0; i < old_capacity; ++i) {
    const vehicle_facts& facts = old_slots[i];
    if (facts.key == 0) continue;
    std::size_t at = home(facts.key);
    while (slots_[at].key != 0) at = at + 1 == capacity_ ? 0 : at + 1;
    slots_[at] = facts;
  }
  free_slots(old_slots, old_capacity);
}

void vehicle_table::sort_by_line(std::size_t count) {
  std::sort(slots_, slots_ + count,
            [](const vehicle_facts& a, const vehicle_facts& b) { return a.line < b.line; });
}
