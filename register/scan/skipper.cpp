#include <algorithm>
#include <vector>

#include "register/scan/scan.h"
#include "register/text_file.h"

namespace scan {

namespace {

static_assert(text_file::padding >= 64 + farthest_probe + 64,
              "a pass reads a word, its probes and a comparison's rest past the block");

pass_fn pass_of(records kind) {
  pass_set passes{};
  switch (in_use()) {
    case mode::off: return nullptr;
    case mode::portable: passes = portable_passes(); break;
#if defined(__x86_64__) || defined(_M_X64)
    case mode::sse2: passes = sse2_passes(); break;
    case mode::avx2: passes = avx2_passes(); break;
    case mode::avx512: passes = avx512_passes(); break;
#endif
#if defined(__aarch64__)
    case mode::neon: passes = neon_passes(); break;
#endif
    default: return nullptr;
  }
  switch (kind) {
    case records::status_pairs: return passes.status_pairs;
    case records::cars: return passes.car_records;
    case records::trucks: return passes.truck_records;
  }
  return nullptr;
}

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes that a pass tests at every position before it compares a
// candidate whole, before any of the file is seen. Numbers of one district
// share their first letters, so the bytes that differ most are near the
// end: the number's last byte and its last digit before that. Each probe
// costs a load a word, and a candidate that passes them is only compared
// in place. (A line's end is no probe: it may be a line feed or a CR LF
// pair.)
probe_set choose_probes(std::string_view wanted, std::size_t number_size) {
  const std::size_t last = number_size > 0 ? number_size - 1 : 0;
  std::size_t last_digit = last / 2;
  for (std::size_t i = last; i-- > 0;) {
    if (wanted[i] >= '0' && wanted[i] <= '9') {
      last_digit = i;
      break;
    }
  }
  const std::size_t offsets[probe_count] = {last_digit, last};
  probe_set probes{};
  for (int i = 0; i < probe_count; ++i) {
    const std::size_t offset = std::min<std::size_t>(offsets[i], farthest_probe);
    probes.offset[i] = static_cast<std::uint32_t>(offset);
    probes.byte[i] = offset < wanted.size() ? wanted[offset] : '\0';
  }
  return probes;
}

// The probes that the block in hand tells best: of the number's bytes, at
// their places in the records that start the block's first lines, those
// that stand there least often. A register whose numbers share their
// district and the last digits of a series with the one sought would
// otherwise make nearly every record a candidate. Ties go to the later
// bytes; the probes chosen before any block was seen stay where the block
// shows no record.
probe_set probes_for_block(records kind, std::string_view wanted, std::size_t number_size,
                           const char* from, const char* end, const probe_set& unseen) {
  constexpr int sampled_records = 256;
  // A record starts every line of a car file as usually written, every
  // other line of the status file and every fourth of the truck file.
  const int lines_per_record = kind == records::status_pairs ? 2 : kind == records::trucks ? 4 : 1;
  const std::size_t places = std::min<std::size_t>(number_size, farthest_probe + 1);
  if (places == 0) return unseen;
  std::vector<int> matches(places, 0);
  int records_seen = 0;
  int line = 0;
  for (const char* at = from; at < end && records_seen < sampled_records; ++line) {
    if (line % lines_per_record == 0) {
      // The block's padding lies after its end: reading it is safe.
      for (std::size_t k = 0; k < places; ++k) matches[k] += at[k] == wanted[k];
      ++records_seen;
    }
    at = find_line_feed(at, end) + 1;
  }
  if (records_seen == 0) return unseen;
  std::vector<std::size_t> order(places);
  for (std::size_t k = 0; k < places; ++k) order[k] = places - 1 - k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return matches[a] < matches[b]; });
  probe_set probes{};
  for (int i = 0; i < probe_count; ++i) {
    const std::size_t offset = order[static_cast<std::size_t>(i) % places];
    probes.offset[i] = static_cast<std::uint32_t>(offset);
    probes.byte[i] = wanted[offset];
  }
  return probes;
}

}  // namespace

skipper::skipper(records kind, std::string_view key) : pass_(pass_of(kind)), kind_(kind) {
  bytes_ = key;
  // The comparison reads up to eight bytes at a time.
  bytes_.append(8, '\0');
  needle_.bytes = bytes_.data();
  needle_.size = key.size();
  needle_.is_word = kind == records::cars;
  // A word never holds white space, nor a line a line feed. A status key
  // line ends with the kind letter, which stands after the number.
  if (kind == records::status_pairs) {
    needle_.can_match = key.find('\n') == std::string_view::npos;
  } else {
    needle_.can_match = !key.empty() && std::none_of(key.begin(), key.end(), is_space);
  }
  number_size_ = kind == records::status_pairs && !key.empty() ? key.size() - 1 : key.size();
  needle_.probes = choose_probes(key, number_size_);
}

void skipper::skip(text_file& file) {
  if (pass_ == nullptr || file.eof() || file.fail()) return;
  if (resting_ > 0) {
    --resting_;
    return;
  }
  // At the block's end (the file's start among them) the pass loads the
  // next block itself, as the next read would: a record there may hold a
  // field of many blocks.
  if (file.next() == file.block_end() && !file.next_block()) return;
  if (!probes_from_file_) {
    needle_.probes =
        probes_for_block(kind_, std::string_view(needle_.bytes, needle_.size), number_size_,
                         file.next(), file.block_end(), needle_.probes);
    probes_from_file_ = true;
  }
  // The pass goes on from block to block while each block ends in a part
  // of a record that decides nothing.
  pass_state state;
  bool first_block = true;
  for (;;) {
    const char* const block = file.block_begin();
    const auto from = static_cast<std::size_t>(file.next() - block);
    const auto size = static_cast<std::size_t>(file.block_end() - block);
    if (from >= size) return;
    const pass_end end = pass_(block, from, size, needle_, state);
    if (!end.carried) {
      file.skip_to(block + end.at);
      if (first_block && end.at == from) {
        constexpr unsigned longest_rest = 63;
        rest_ = std::min(2 * rest_ + 1, longest_rest);
        resting_ = rest_;
      } else {
        rest_ = 0;
      }
      return;
    }
    rest_ = 0;
    first_block = false;
    if (!file.next_block()) return;
  }
}

}  // namespace scan
