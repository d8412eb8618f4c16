#include "checker/line_cursor.h"

#include <algorithm>

#include "register/scan/scan.h"
#include "register/text_file.h"

bool line_cursor::load_block() {
  if (ended_ || !file_.next_block()) {
    ended_ = true;
    return false;
  }
  ++blocks_;
  block_ = file_.block_begin();
  pos_ = file_.next();
  end_ = file_.block_end();
  word_ = nullptr;
  feeds_ = 0;
  return true;
}

// The block is followed by zero bytes, so its 64-byte words are read
// whole, the last one too.
const char* line_cursor::next_feed(const char* from) {
  for (const char* at = from;;) {
    if (word_ == nullptr || at >= word_ + 64) {
      if (at >= end_) return nullptr;
      word_ = block_ + (at - block_) / 64 * 64;
      feeds_ = scan::line_feed_mask(word_);
    }
    // Feeds before `at` were taken.
    feeds_ &= ~std::uint64_t{0} << (at - word_);
    if (feeds_ != 0) {
      const char* feed = word_ + __builtin_ctzll(feeds_);
      return feed < end_ ? feed : nullptr;
    }
    at = word_ + 64;
  }
}

void line_cursor::keep(const char* begin, const char* end) {
  const auto size = static_cast<std::size_t>(end - begin);
  if (carried_.size() < kept) carried_.append(begin, std::min(size, kept - carried_.size()));
  carried_size_ += size;
}

bool line_cursor::next(line& out) {
  for (;;) {
    if (pos_ == end_ && !load_block()) {
      if (!carrying_) return false;
      // The file ends in a line without a break.
      carrying_ = false;
      out = {carried_, carried_size_, ++number_, false};
      return true;
    }
    const char* start = pos_;
    const char* feed = next_feed(start);
    if (feed == nullptr) {
      // The line goes on in the next block.
      if (!carrying_) {
        carried_.clear();
        carried_size_ = 0;
        carrying_ = true;
      }
      keep(start, end_);
      pos_ = end_;
      continue;
    }
    pos_ = feed + 1;
    // A carriage return before the feed belongs to the break: a CR LF pair
    // never stands across two blocks.
    const char* line_end = feed > start && feed[-1] == '\r' ? feed - 1 : feed;
    if (carrying_) {
      carrying_ = false;
      keep(start, line_end);
      out = {carried_, carried_size_, ++number_, true};
    } else {
      const auto size = static_cast<std::size_t>(line_end - start);
      out = {std::string_view(start, std::min(size, kept)), size, ++number_, true};
    }
    return true;
  }
}
