/*
 * Puts one generated register through the checker and through the vehicle lookups, then decides
 * whether the two tell the same story. judge writes the three files, captures the checker's report
 * as text and parses it back into lines, while answers_changed compares what the lookups say with
 * what each vehicle was meant to say. Both sides work from the files in the working directory, so
 * these must be written first. The helpers capture output by pointing the console at memory
 * streams, so calls must not overlap.
 */
#include "checker_against_lookups.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "checker/progress.h"
#include "checker/register_check.h"
#include "checker/report.h"
#include "console/console.h"
#include "expected_output.h"
#include "register/vehicles.h"
#include "tests/memory_stream.h"

namespace checker_against_lookups {

namespace {

using edited_register::register_file;
using edited_register::register_files;

void write(const register_file& file) {
  // Binary mode keeps the line breaks and other bytes exactly as generated, so line numbers and
  // contents match the edit. The stream closes on return, so the bytes are flushed before anything
  // reads the file.
  std::ofstream out(file.name, std::ios::binary | std::ios::trunc);
  out << file.bytes();
}

// A line of the report: a finding or a note.
struct report_line {
  std::string file;
  std::uint64_t line = 0;
  std::string level;  // chyba, upozornenie or poznamka
};

// Keeps only lines shaped "file:number: level: text" and skips the rest, such as a summary. From
// "stav.txt:12: chyba: x" it takes "stav.txt", 12 and "chyba".
std::vector<report_line> read_report(const std::string& report) {
  std::vector<report_line> lines;
  std::istringstream in(report);
  for (std::string text; std::getline(in, text);) {
    const auto file_end = text.find(':');
    const auto line_end = text.find(": ", file_end + 1);
    // An empty number is refused here because std::stoull would throw on it.
    if (file_end == std::string::npos || line_end == std::string::npos || line_end == file_end + 1) continue;
    const std::string number = text.substr(file_end + 1, line_end - file_end - 1);
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    // Without a colon after the level, the count wraps to a huge value and substr takes the rest
    // of the line.
    const std::string level = text.substr(line_end + 2, text.find(':', line_end + 2) - line_end - 2);
    lines.push_back({text.substr(0, file_end), std::stoull(number), level});
  }
  return lines;
}

std::string run_checker() {
  memory_stream output;
  memory_stream errors;
  console_streams(output.file(), errors.file());
  report out(false);
  progress_meter progress(false);
  check_register("", out, progress);
  out.summary();
  // The console must let go of the memory streams before they are destroyed at the end of this
  // function.
  console_streams(nullptr, nullptr);
  return output.text();
}

// The caller names only the record type; the type of the member pointer is deduced from the
// argument.
template <class record, class lookup>
std::string printed(lookup show, const std::string& number) {
  memory_stream output;
  memory_stream errors;
  console_streams(output.file(), errors.file());
  record vehicle;
  (vehicle.*show)(number);
  console_streams(nullptr, nullptr);
  return output.text();
}

std::string status_of(const std::string& number, char kind) {
  memory_stream output;
  memory_stream errors;
  console_streams(output.file(), errors.file());
  const std::string status = osob_auto().zisti_stav(number, std::string(1, kind));
  console_streams(nullptr, nullptr);
  return status;
}

// What the dialogue makes of a status: stolen, not registered, or neither.
int told(const std::string& status) {
  return status == stav_kradnute ? 1 : status == stav_neexistuje ? 2 : 0;
}

// What the lookups answer other than the clerk means, one line a vehicle.
std::string answers_changed(const register_files& files) {
  std::string changed;
  for (const edited_register::vehicle& v : files.vehicles) {
    const std::string status = status_of(v.number, v.kind);
    // Compares outcomes, not wording: two different statuses that are neither stolen nor not
    // registered both give 0 and count as the same answer.
    if (told(status) != told(v.status)) {
      changed += v.number + v.kind + ": meant '" + v.status + "', looked up '" + status + "'\n";
    }
    // A vehicle meant to be unregistered has no details to compare.
    if (told(v.status) == 2) continue;
    if (v.kind == 'o') {
      const std::string shown = printed<osob_auto>(&osob_auto::bl_info, v.number);
      const std::string meant = expected::car(v.number, std::to_string(v.persons), std::to_string(v.year),
                                              files.osobne.as_printed(v.engine));
      if (shown != meant) changed += v.number + " printed\n" + shown;
    } else {
      const std::string shown = printed<nakl_auto>(&nakl_auto::na_bl_info, v.number);
      const std::string meant = expected::truck(v.number, files.nakladne.as_printed(v.load),
                                                files.nakladne.as_printed(v.from), files.nakladne.as_printed(v.to));
      if (shown != meant) changed += v.number + " printed\n" + shown;
    }
  }
  return changed;
}

}  // namespace

verdict judge(const register_files& files) {
  write(files.stav);
  write(files.osobne);
  write(files.nakladne);
  const std::string report = run_checker();
  const std::vector<report_line> lines = read_report(report);
  const std::string changed = answers_changed(files);
  verdict result;
  // An edit marked loses_answer counts as a change even when the comparison above finds no
  // difference.
  result.answers_changed = !changed.empty() || files.change.loses_answer;
  const edited_register::edit& edit = files.change;

  // Whether a chyba, or a note of one, names the edit's line; and the
  // chyby that name another.
  bool named = false;
  std::string elsewhere;
  bool in_chyba = false;
  for (const report_line& line : lines) {
    if (line.level == "chyba") ++result.chyby;
    if (line.level == "upozornenie") ++result.upozornenia;
    // A note belongs to the finding before it, so in_chyba carries over notes: one after a chyba
    // can name the edit's line, one after an upozornenie cannot.
    if (line.level != "poznamka") in_chyba = line.level == "chyba";
    if (!in_chyba) continue;
    const bool at_edit = line.file == edit.file && line.line == edit.line;
    named = named || at_edit;
    // A chyba on another line of the edited file is not collected here; it neither names the edit
    // nor counts as being elsewhere.
    if (line.level == "chyba" && !at_edit && line.file != edit.file) {
      elsewhere += line.file + ":" + std::to_string(line.line) + " ";
    }
  }
  const auto disagree = [&result](const std::string& why) {
    result.agrees = false;
    result.explanation += why + "\n";
  };
  if (edit.file.empty()) {
    if (result.answers_changed) disagree("a register with no edit answers otherwise than meant:\n" + changed);
    // Without an edit even an upozornenie is a disagreement, while an edit that changes no answer
    // may have one.
    if (result.chyby + result.upozornenia > 0) disagree("a register with no edit has findings");
  } else if (result.answers_changed) {
    if (!named) disagree("no chyba names " + edit.file + ":" + std::to_string(edit.line));
    if (!elsewhere.empty()) disagree("chyby in another file: " + elsewhere);
  } else if (result.chyby > 0) {
    disagree("an edit that changes no answer has a chyba");
  }
  // The explanation stays empty on agreement; otherwise the register, edit, answers and report
  // follow the reasons, so a random case can be understood from the message.
  if (!result.agrees) {
    result.explanation += "register: " + files.shape + "\nedit: " +
                          (edit.file.empty() ? std::string("none") : edit.file + ":" + std::to_string(edit.line) + " " + edit.what) +
                          "\nanswers changed:\n" + changed + "the checker's report:\n" + report;
  }
  return result;
}

}  // namespace checker_against_lookups
