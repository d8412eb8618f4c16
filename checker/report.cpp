/*
 * Turns findings into printed lines and keeps the totals that the summary and the two yes-or-no
 * questions are answered from. A finding is counted for its file and its rule before the cap can
 * silence it, so the totals cover what was not shown. Findings of a check may first pass through a
 * queue that delays them while a stretch is open, then hands them on in the order they came.
 */
#include "checker/report.h"

#include "checker/messages.h"
#include "console/console.h"

void report::add_file(const std::string& name) {
  files_.push_back(name);
  per_file_[name];
}

void report::add(const std::string& file, const finding& found) {
  counts& of_file = per_file_[file];
  (found.weight == level::chyba ? of_file.chyby : of_file.upozornenia) += 1;
  // The map compares with std::less<>, so the rule is looked up as a view; a string is built only
  // for a rule's first finding.
  auto at = per_rule_.find(std::string_view(found.rule));
  if (at == per_rule_.end()) at = per_rule_.emplace(found.rule, 0).first;
  // Counts first, then compares: when capped, the 20th finding of a rule is still printed and the
  // 21st is not, nor are its notes. After 23, summary() tells of 3 more.
  if (++at->second > shown_per_rule && capped_) return;
  say({file, ":", std::to_string(found.line), found.weight == level::chyba ? ": chyba: " : ": upozornenie: ",
       found.message, " [", found.rule, "]"});
  for (const note& second : found.notes) {
    say({file, ":", std::to_string(second.line), ": poznamka: ", second.message});
  }
}

void report::count_unshown(const std::string& file, const finding& found) {
  counts& of_file = per_file_[file];
  (found.weight == level::chyba ? of_file.chyby : of_file.upozornenia) += 1;
}

void report::file_failure(const std::string& file, std::string_view message) {
  per_file_[file].unreadable = true;
  say({file, ": chyba: ", message, " [subor]"});
}

void report::folder_failure(const std::string& folder, std::string_view message) {
  folder_failed_ = true;
  say({folder, ": chyba: ", message, " [priecinok]"});
}

void report::summary() {
  if (folder_failed_) return;
  if (capped_) {
    bool held_back = false;
    for (const auto& [rule, seen] : per_rule_) {
      if (seen <= shown_per_rule) continue;
      say({"... a ", counted(seen - shown_per_rule, "dalsi nalez", "dalsie nalezy", "dalsich nalezov"),
           " [", rule, "]"});
      held_back = true;
    }
    if (held_back) {
      say("Vsetky nalezy vypise kontrola presmerovana do suboru, napriklad: "
          "kontrola_registra > nalezy.txt");
    }
  }
  for (const std::string& file : files_) {
    const counts& of_file = per_file_[file];
    // Unreadable outweighs the counts: findings printed before a read failed get no numbers here.
    if (of_file.unreadable) {
      say({file, ": subor sa nepodarilo precitat"});
    } else if (of_file.chyby == 0 && of_file.upozornenia == 0) {
      say({file, ": bez nalezov"});
    } else {
      std::string numbers;
      if (of_file.chyby > 0) numbers = counted(of_file.chyby, "chyba", "chyby", "chyb");
      if (of_file.upozornenia > 0) {
        numbers += (numbers.empty() ? "" : ", ") +
                   counted(of_file.upozornenia, "upozornenie", "upozornenia", "upozorneni");
      }
      say({file, ": ", numbers});
    }
  }
}

bool report::any_finding() const {
  for (const auto& [file, of_file] : per_file_) {
    if (of_file.chyby > 0 || of_file.upozornenia > 0) return true;
  }
  return false;
}

bool report::any_failure() const {
  if (folder_failed_) return true;
  for (const auto& [file, of_file] : per_file_) {
    if (of_file.unreadable) return true;
  }
  return false;
}

void ordered_findings::add(finding found) {
  if (!holding_) {
    out_.add(file_, found);
  } else if (held_.size() < most_held) {
    held_.push_back(std::move(found));
  } else {
    // Reaches the file's totals but not the rule's, so summary() does not tell of it among the
    // held back; release() does.
    out_.count_unshown(file_, found);
    ++not_held_;
  }
}

void ordered_findings::release_after(const finding& first) {
  out_.add(file_, first);
  release();
}

void ordered_findings::release() {
  for (const finding& found : held_) out_.add(file_, found);
  held_.clear();
  if (not_held_ > 0) {
    say({file_, ": ... a ", counted(not_held_, "dalsi nalez", "dalsie nalezy", "dalsich nalezov"),
         " pod nimi vypise kontrola po oprave riadkov vyssie"});
    // Zeroed so that a later release, the destructor's included, does not tell the same number
    // again.
    not_held_ = 0;
  }
  holding_ = false;
}
