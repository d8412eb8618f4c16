#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// How a finding weighs: an entry that a lookup will answer wrongly or never
// reach, or one that may be meant but likely is not.
enum class level { chyba, upozornenie };

// The checker's report on standard output: one finding a line, in the form
// compilers and linters use, `FILE:LINE: level: message [rule]`, a note on
// a second place right after its finding, and at the end a summary.
//
// A listing for a person (`capped`: standard output is a terminal) shows
// at most `shown_per_rule` findings of each rule and then says how many
// more there are; redirected, it shows every one.
class report {
 public:
  static constexpr int shown_per_rule = 20;

  explicit report(bool capped) : capped_(capped) {}

  // The files in the order the summary lists them.
  void add_file(const std::string& name);

  void finding(const std::string& file, std::uint64_t line, level weight, std::string_view message,
               std::string_view rule);
  // A second place of the last finding, shown where the finding was.
  void note(const std::string& file, std::uint64_t line, std::string_view message);
  // A file that could not be opened or read.
  void file_failure(const std::string& file, std::string_view message);

  // Ends the listing: the findings held back, then a line for each file.
  void summary();

  bool any_finding() const;
  bool any_file_failure() const;

 private:
  struct counts {
    long chyby = 0;
    long upozornenia = 0;
    bool unreadable = false;
  };

  const bool capped_;
  std::vector<std::string> files_;
  std::map<std::string, counts> per_file_;
  std::map<std::string, long, std::less<>> per_rule_;
  bool last_shown_ = false;
};
