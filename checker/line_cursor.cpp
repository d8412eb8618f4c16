#include "checker/line_cursor.h"

#include <algorithm>
#include <cstring>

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
  carried_last_ = 0;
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
  carried_last_ = end[-1];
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

// Fills what a line within one block gives at once.
void line_cursor::finish(line& out, std::string_view text, std::size_t size, bool ends_with_break) {
  out.text = text;
  out.size = size;
  out.number = ++number_;
  out.ends_with_break = ends_with_break;
  out.fingerprint = fingerprint(text);
  const auto start = std::find_if_not(text.begin(), text.end(), is_space);
  const auto stop = std::find_if(start, text.end(), is_space);
  const std::string_view word(text.data() + (start - text.begin()), static_cast<std::size_t>(stop - start));
  out.first_word_fingerprint = word.size() == text.size() ? out.fingerprint : fingerprint(word);
  out.first_word_size = word.size();
  out.last_byte = text.empty() ? '\0' : text.back();
}

std::uint64_t line_cursor::count_rest() {
  std::uint64_t lines = 0;
  bool open_line = carrying_;  // a line begun and not yet ended
  carrying_ = false;
  for (;;) {
    if (pos_ == end_ && !load_block()) break;
    for (const char* at = pos_; (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end_ - at)))) != nullptr; ++at) {
      ++lines;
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
      carrying_ = false;
      out = {carried_, carried_size_, ++number_, false, carried_line_.value(),
             carried_word_.value(), carried_word_size_, carried_last_};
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
      carrying_ = false;
      carry(start, line_end);
      out = {carried_, carried_size_, ++number_, true, carried_line_.value(),
             carried_word_.value(), carried_word_size_, carried_last_};
    } else if (size > kept_) {
      start_carrying();
      carry(start, line_end);
      carrying_ = false;
      out = {carried_, carried_size_, ++number_, true, carried_line_.value(),
             carried_word_.value(), carried_word_size_, carried_last_};
    } else {
      finish(out, std::string_view(start, size), size, true);
    }
    return true;
  }
}
