#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// How far a long check is, on standard error when it is a terminal: shown
// once the check has taken a second, a few times a second, on one line
// that the next update overwrites and that is cleared at the end.
class progress_meter {
 public:
  explicit progress_meter(bool shown);
  ~progress_meter() { clear(); }
  progress_meter(const progress_meter&) = delete;
  progress_meter& operator=(const progress_meter&) = delete;

  // The check has reached line `line` of `file`. Cheap to call often: it
  // looks at the clock only every so many calls.
  void at(const std::string& file, std::uint64_t line) {
    if (shown_ && ++calls_ % calls_per_look == 0) look(file, line);
  }
  void clear();

 private:
  static constexpr unsigned calls_per_look = 4096;
  void look(const std::string& file, std::uint64_t line);

  using clock = std::chrono::steady_clock;
  const bool shown_;
  const clock::time_point start_;
  clock::time_point last_;
  unsigned calls_ = 0;
  std::size_t visible_ = 0;  // the length of the line on the terminal
};
