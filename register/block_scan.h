#pragma once

// The fast paths of the three scans. They work in the reader's block, in
// place, many bytes at a time, and pass over only what they can tell for
// certain the plain reads of text_file would pass over without a match;
// anything else (a record across the block's end, a sign or a comma at a
// number, a cut-short record, the match itself) is left to the plain reads,
// which stay the one definition of what a scan does.
//
// The bytes are classified with vector instructions chosen at run time:
// SSE2 on every x86-64 machine, AVX2 where the processor has it (not in the
// Windows build, whose compiler cannot align AVX stack slots), and plain
// code elsewhere.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class text_file;

namespace block_scan {

// The bytes that a search compares at each position before it compares the
// whole needle there.
struct probe_set {
  std::size_t offset[4];
  char byte[4];
};

// How the scans run: `off` leaves everything to the plain reads.
enum class mode { off, portable, sse2, avx2 };

// Every mode this machine can run, `off` first and the best last.
std::vector<mode> available_modes();
// The mode in use; the best available unless `use` chose another (tests
// and fuzzing force each in turn).
mode in_use();
void use(mode chosen);
const char* name(mode m);

// How many bytes after a block's last byte the fast paths may read (never
// use): the reader keeps that many readable bytes after its buffer.
constexpr std::size_t overread = 192;

// The longest key that the status search takes; a longer one would make
// the check of each candidate as long as the key, so it goes line by line.
constexpr std::size_t longest_searched_key = 64;

// The status scan's search in the lines [begin, lines_end): `begin` is a
// line start and `lines_end` follows a line feed. Looks for the first line
// equal to `line_with_feed` (a key and its line feed, at most
// longest_searched_key + 1 bytes) that stands first in a pair; `odd` says
// whether the line at `begin` is a second line. Returns the position after
// the matching line, or nullptr with `odd` updated for all the lines.
const char* find_first_line(const char* begin, const char* lines_end,
                            std::string_view line_with_feed, bool& odd);

// Passes over the records of one file kind in the reader's current block
// that are whole, well formed and hold another registration number, and
// stops at the start of a pass: at the record that the plain reads must
// take, or where the block's last whole record ends. Called at the start of
// each pass; it keeps the classification of the block between calls.
class record_skipper {
 public:
  enum class kind { car, truck };
  record_skipper(kind file_kind, std::string_view ec_auta);

  void skip(text_file& file);

 private:
  std::size_t skip_cars(const char* block, std::size_t from, std::size_t size) const;
  std::size_t pass_cars(std::size_t from, std::size_t size, std::size_t& event_end) const;
  std::size_t walk_cars(const char* block, std::size_t from, std::size_t size,
                        std::size_t until) const;
  std::size_t skip_trucks(const char* block, std::size_t from, std::size_t size) const;
  std::size_t pass_trucks(std::size_t from, std::size_t size, std::size_t& event_end) const;
  std::size_t walk_trucks(const char* block, std::size_t from, std::size_t size,
                          std::size_t until) const;
  bool is_key(const char* block, std::size_t begin, std::size_t end) const;

  kind kind_;
  std::string key_;
  std::string needle_;  // what a record's number looks like in the block
  probe_set probes_;
  std::uint64_t classified_block_ = 0;  // 0: none yet
  // The block's bytes, a bit each: line feeds, white space, digits, and
  // where the number sought may start.
  std::vector<std::uint64_t> feeds_;
  std::vector<std::uint64_t> spaces_;
  std::vector<std::uint64_t> digits_;
  std::vector<std::uint64_t> candidates_;
};

}  // namespace block_scan
