#include "checker/conventions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "checker/clerk_text.h"
#include "checker/fingerprint.h"

namespace {

// A status repeats: a text seen this often is one, whatever it looks like.
constexpr std::uint32_t status_repeats = 3;
// The shapes that cover this share of the numbers are the register's own,
// if they are few.
constexpr std::uint64_t covered_percent = 90;
constexpr std::size_t most_shapes = 8;
// What is learnt is bounded, whatever the lines.
constexpr std::size_t most_texts = 1 << 15;
constexpr std::size_t most_kept_shapes = 1 << 10;

std::uint64_t meant_text(std::string_view line) {
  unsigned changes = 0;
  return fingerprint(folded_status(line, changes));
}

}  // namespace

void conventions::add_status_file_line(std::string_view line) {
  unsigned kinds = 0;
  const std::string_view inner = trim_blanks(line, kinds);
  if (inner.empty()) return;
  const std::uint64_t text = meant_text(inner);
  const auto seen = texts_.find(text);
  if (seen != texts_.end()) {
    ++seen->second.times;
  } else if (texts_.size() < most_texts) {
    texts_.emplace(text, text_seen{1, shape_of(inner)});
  }
}

void conventions::add_number(std::string_view number) {
  if (number.empty()) return;
  ++numbers_;
  const bool small = has_small_letter(number);
  const bool capital = has_capital(number);
  if (small && !capital) ++small_only_;
  if (capital && !small) ++capitals_only_;
  const std::uint64_t shape = shape_of(number);
  const auto seen = shapes_.find(shape);
  if (seen != shapes_.end()) {
    ++seen->second.numbers;
  } else if (shapes_.size() < most_kept_shapes) {
    const bool letters_only =
        std::all_of(number.begin(), number.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    shapes_.emplace(shape, shape_seen{1, letters_only});
  }
}

void conventions::add_other_word(std::string_view word) { add_other_word_shape(shape_of(word)); }

void conventions::add_other_word_shape(std::uint64_t shape) {
  if (others_.size() < most_kept_shapes) others_.insert(shape);
}

void conventions::settle() {
  // A status stands again and again: its shape is no number's.
  for (const auto& [text, seen] : texts_) {
    if (seen.times >= status_repeats) add_other_word_shape(seen.shape);
  }
  std::vector<std::pair<std::uint32_t, std::uint64_t>> by_count;
  for (const auto& [shape, seen] : shapes_) {
    if (!seen.letters_only) by_count.emplace_back(seen.numbers, shape);
  }
  std::sort(by_count.begin(), by_count.end(), std::greater<>());
  common_.clear();
  std::uint64_t covered = 0;
  for (const auto& [count, shape] : by_count) {
    // A shape only one number has is no shape of the register's.
    if (covered * 100 >= numbers_ * covered_percent || count < 2) break;
    common_.push_back(shape);
    covered += count;
  }
  shapes_known_ = numbers_ > 0 && common_.size() <= most_shapes &&
                  covered * 100 >= numbers_ * covered_percent;
}

bool conventions::common_shape(std::string_view number) const { return common_shape_code(shape_of(number)); }

bool conventions::common_shape_code(std::uint64_t shape) const {
  return shapes_known_ && std::find(common_.begin(), common_.end(), shape) != common_.end() &&
         (others_.empty() || others_.count(shape) == 0);
}

bool conventions::repeated_status(std::string_view text) const {
  unsigned kinds = 0;
  const auto seen = texts_.find(meant_text(trim_blanks(text, kinds)));
  return seen != texts_.end() && seen->second.times >= status_repeats;
}
