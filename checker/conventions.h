#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// How a register writes its numbers and statuses, learnt from its own
// lines, never assumed: which shapes its registration numbers have
// (letters and digits in the same places, "AA999AA"), whether it writes
// their letters in capitals, and which words stand again and again where
// a status stands (a status repeats; a number does not). The tolerant
// reading asks this where a line's role is not plain.
class conventions {
 public:
  // Learns from one line of stav.txt.
  void add_status_file_line(std::string_view line);
  // Learns the shape of a number that a file holds where a number stands.
  void add_number(std::string_view number);
  // Learns a word that stands where no number does (a town, a load): a
  // shape it shares tells no number.
  void add_other_word(std::string_view word);
  // Settles what was learnt: the shapes most numbers have.
  void settle();

  // Numbers are written in capitals (also when nothing says otherwise).
  bool capitals() const { return small_only_ <= capitals_only_; }
  // Most of the register's numbers share a few shapes that tell a number
  // from a word: letters and digits (or other signs) in their places. A
  // shape of letters alone is any word's too.
  bool shapes_known() const { return shapes_known_; }
  // The number has one of those shapes.
  bool common_shape(std::string_view number) const;
  bool common_shape_code(std::uint64_t shape) const;
  // The car file holds one field a line, not one record a line.
  bool car_fields_a_line() const { return car_fields_a_line_; }
  void set_car_fields_a_line(bool fields_a_line) { car_fields_a_line_ = fields_a_line; }

  // The text stands again and again in stav.txt: a status, even where it
  // would pass for a number line ("ano").
  bool repeated_status(std::string_view text) const;

 private:
  void add_other_word_shape(std::uint64_t shape);

  struct text_seen {
    std::uint32_t times = 0;
    std::uint64_t shape = 0;
  };
  std::unordered_map<std::uint64_t, text_seen> texts_;      // fingerprint of a line as meant
  std::unordered_set<std::uint64_t> others_;                 // shapes of words that are no numbers
  struct shape_seen {
    std::uint32_t numbers = 0;
    bool letters_only = false;  // the shape of any word, too
  };
  std::unordered_map<std::uint64_t, shape_seen> shapes_;
  std::vector<std::uint64_t> common_;                        // the shapes most numbers have
  std::uint64_t numbers_ = 0;
  std::uint64_t small_only_ = 0;
  std::uint64_t capitals_only_ = 0;
  bool shapes_known_ = false;
  bool car_fields_a_line_ = false;
};
