#pragma once

#include <cstdint>
#include <string>

// The clerk's answers on standard input, read as C++'s formatted input
// reads them: white space of the C locale before each answer, a word up to
// the next white space, a number as `>>` reads an int. They are taken from
// the C library's standard input, as the C++ streams take them, so a
// script's next program finds the input where this one left it.
//
// Like a stream, it fails a read that finds no answer and every read after
// the input's end, until a failure is forgotten.
class answers {
 public:
  // Reads a word; false when the input ends first.
  bool read_word(std::string& word);
  // Reads a decimal number with an optional sign; false when there is
  // none, when it does not fit, or when the input ends first. A number
  // that does not fit is read to its last digit all the same.
  bool read_number(std::int32_t& number);
  // Passes over white space; ended() then tells whether any answer is left.
  void skip_space();
  // Forgets a failed read and passes over the rest of its line.
  void skip_line();

  bool failed() const { return failed_; }
  bool ended() const { return ended_; }

 private:
  // Whether a read can start: none has failed and the input has not ended;
  // with `skip_space`, also after passing over white space.
  bool start(bool skip_space);

  bool failed_ = false;
  bool ended_ = false;
};
