#include "checker/report.h"

#include "checker/texts.h"
#include "console/console.h"

void report::add_file(const std::string& name) {
  files_.push_back(name);
  per_file_[name];
}

void report::finding(const std::string& file, std::uint64_t line, level weight,
                     std::string_view message, std::string_view rule) {
  counts& of_file = per_file_[file];
  (weight == level::chyba ? of_file.chyby : of_file.upozornenia) += 1;
  auto at = per_rule_.find(rule);
  if (at == per_rule_.end()) at = per_rule_.emplace(std::string(rule), 0).first;
  const long seen = ++at->second;
  last_shown_ = !capped_ || seen <= shown_per_rule;
  if (!last_shown_) return;
  say({file, ":", std::to_string(line), weight == level::chyba ? ": chyba: " : ": upozornenie: ",
       message, " [", rule, "]"});
}

void report::note(const std::string& file, std::uint64_t line, std::string_view message) {
  if (last_shown_) say({file, ":", std::to_string(line), ": poznamka: ", message});
}

void report::file_failure(const std::string& file, std::string_view message) {
  per_file_[file].unreadable = true;
  last_shown_ = true;
  say({file, ": chyba: ", message, " [subor]"});
}

void report::summary() {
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

bool report::any_file_failure() const {
  for (const auto& [file, of_file] : per_file_) {
    if (of_file.unreadable) return true;
  }
  return false;
}
