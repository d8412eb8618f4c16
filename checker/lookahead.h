#pragma once

#include <array>
#include <cstddef>

// The items of a file read a few ahead of the one in hand: as each is
// read, its source can ask the memory for what handling it will touch
// (a vehicle's slot in a large table), while the items before it are
// handled. The source's `bool read(item&)` reads the next item, false at
// the end.
template <class item, std::size_t depth, class source>
class lookahead {
 public:
  explicit lookahead(source& from) : from_(from) {
    while (fill()) {
    }
  }

  bool empty() const { return count_ == 0; }
  item& front() { return items_[head_]; }
  // The item after the front one, or null.
  const item* next() const { return peek(1); }
  // The item `ahead` places after the front one, or null when the source
  // has no more (or the look ahead is not that deep).
  const item* peek(std::size_t ahead) const {
    return ahead < count_ ? &items_[(head_ + ahead) % depth] : nullptr;
  }
  void pop() {
    head_ = (head_ + 1) % depth;
    --count_;
    fill();
  }

 private:
  bool fill() {
    if (ended_ || count_ == depth) return false;
    if (!from_.read(items_[(head_ + count_) % depth])) {
      ended_ = true;
      return false;
    }
    ++count_;
    return true;
  }

  source& from_;
  std::array<item, depth> items_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool ended_ = false;
};
