#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// How a finding weighs: an entry that a lookup will answer wrongly or never
// reach, or one that is odd but answered right.
enum class level { chyba, upozornenie };

// A second place of a finding, shown on its own line after it.
struct note {
  std::uint64_t line = 0;
  std::string message;
};

// One finding about a file: the line a clerk must change, and a message
// of three parts (what is wrong, what the program answers because of it,
// what to do).
struct finding {
  std::uint64_t line = 0;
  level weight = level::chyba;
  std::string message;
  const char* rule = "";
  std::vector<note> notes;
};

// The checker's report on standard output: one finding a line, in the form
// compilers and linters use, `FILE:LINE: level: message [rule]`, its notes
// right after it, and at the end a summary.
//
// A listing for a person (`capped`: standard output is a terminal) shows
// at most `shown_per_rule` findings of each rule and then says how many
// more there are; redirected, it shows every one.
class report {
 public:
  static constexpr long shown_per_rule = 20;

  explicit report(bool capped) : capped_(capped) {}

  // The files in the order the summary lists them.
  void add_file(const std::string& name);

  void add(const std::string& file, const finding& found);
  // Counts a finding in the summary that is not shown.
  void count_unshown(const std::string& file, const finding& found);
  // A file that could not be opened or read.
  void file_failure(const std::string& file, std::string_view message);
  // The register's folder that could not be opened: told alone, no summary.
  void folder_failure(const std::string& folder, std::string_view message);

  // Ends the listing: the findings held back, then a line for each file.
  void summary();

  bool any_finding() const;
  bool any_failure() const;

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
  bool folder_failed_ = false;
};

// A check's findings in the order of their lines: while a finding about a
// stretch of the file waits for the stretch to end, the findings within
// it wait behind it.
class ordered_findings {
 public:
  ordered_findings(report& out, const std::string& file) : out_(out), file_(file) {}
  ~ordered_findings() { release(); }
  ordered_findings(const ordered_findings&) = delete;
  ordered_findings& operator=(const ordered_findings&) = delete;

  void hold() { holding_ = true; }
  void add(finding found);
  // Prints `first`, then what waited behind it, and holds no more.
  void release_after(const finding& first);
  void release();

 private:
  // What waits is bounded: past this many, the rest is counted and told
  // after them.
  static constexpr std::size_t most_held = 1 << 16;
  report& out_;
  const std::string& file_;
  bool holding_ = false;
  std::vector<finding> held_;
  std::uint64_t not_held_ = 0;
};
