#include "checker/line_cursor.h"

#include <algorithm>

#include "register/scan/scan.h"
#include "register/text_file.h"

bool line_cursor::load_block() {
  if (ended_ || !file_.next_block()) {
    ended_ = true;
    return false;
  }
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

void line_cursor::start_carrying() {
  carried_.clear();
  carried_size_ = 0;
  carried_line_ = fingerprinter();
  carried_word_ = fingerprinter();
  carried_word_size_ = 0;
  carried_word_state_ = word_state::before;
  carrying_ = true;
}

// A piece of a line that spans blocks: its bytes go into the fingerprints
// of the line and of its first word, and as many as are kept into the
// text.
void line_cursor::carry(const char* begin, const char* end) {
  const auto size = static_cast<std::size_t>(end - begin);
  if (size == 0) return;
  if (carried_.size() < kept_) carried_.append(begin, std::min(size, kept_ - carried_.size()));
  carried_size_ += size;
  carried_line_.add(std::string_view(begin, size));
  const char* at = begin;
  if (carried_word_state_ == word_state::before) {
    while (at < end && is_space(*at)) ++at;
    if (at < end) carried_word_state_ = word_state::inside;
  }
  if (carried_word_state_ == word_state::inside) {
    const char* word_end = std::find_if(at, end, is_space);
    carried_word_.add(std::string_view(at, static_cast<std::size_t>(word_end - at)));
    carried_word_size_ += static_cast<std::size_t>(word_end - at);
    if (word_end < end) carried_word_state_ = word_state::after;
  }
}

std::string_view line_cursor::line::first_word() const {
  const auto start = std::find_if_not(text.begin(), text.end(), is_space);
  const auto stop = std::find_if(start, text.end(), is_space);
  return {text.data() + (start - text.begin()), static_cast<std::size_t>(stop - start)};
}

line_cursor::line line_cursor::carried_line(bool ends_with_break) {
  carrying_ = false;
  line out;
  out.text = carried_;
  out.size = carried_size_;
  out.number = ++number_;
  out.ends_with_break = ends_with_break;
  out.streamed_fingerprint = carried_line_.value();
  out.streamed_word_fingerprint = carried_word_.value();
  out.streamed_word_size = carried_word_size_;
  return out;
}

std::uint64_t line_cursor::count_rest() {
  std::uint64_t lines = 0;
  bool open_line = carrying_;  // a line begun and not yet ended
  carrying_ = false;
  for (;;) {
    if (pos_ == end_ && !load_block()) break;
    // Line feeds 64 bytes at a time; the block is padded with zero bytes.
    const char* word = block_ + (pos_ - block_) / 64 * 64;
    std::uint64_t feeds = scan::line_feed_mask(word) & (~std::uint64_t{0} << (pos_ - word));
    for (;;) {
      const auto past_end = end_ - word;
      if (past_end < 64) feeds &= (std::uint64_t{1} << past_end) - 1;
      lines += static_cast<std::uint64_t>(__builtin_popcountll(feeds));
      word += 64;
      if (word >= end_) break;
      feeds = scan::line_feed_mask(word);
    }
    open_line = end_[-1] != '\n';
    pos_ = end_;
  }
  return lines + (open_line ? 1 : 0);
}

bool line_cursor::next(line& out) {
  for (;;) {
    if (pos_ == end_ && !load_block()) {
      if (!carrying_) return false;
      // The file ends in a line without a break.
      out = carried_line(false);
      return true;
    }
    const char* start = pos_;
    const char* feed = next_feed(start);
    if (feed == nullptr) {
      // The line goes on in the next block.
      if (!carrying_) start_carrying();
      carry(start, end_);
      pos_ = end_;
      continue;
    }
    pos_ = feed + 1;
    // A carriage return before the feed belongs to the break: a CR LF pair
    // never stands across two blocks.
    const char* line_end = feed > start && feed[-1] == '\r' ? feed - 1 : feed;
    const auto size = static_cast<std::size_t>(line_end - start);
    if (carrying_) {
      carry(start, line_end);
      out = carried_line(true);
    } else if (size > kept_) {
      start_carrying();
      carry(start, line_end);
      out = carried_line(true);
    } else {
      out = line{};
      out.text = std::string_view(start, size);
      out.size = size;
      out.number = ++number_;
    }
    return true;
  }
}
