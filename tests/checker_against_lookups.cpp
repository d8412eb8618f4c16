#include "checker_against_lookups.h"

#include <fstream>
#include <map>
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

using edited_register::register_files;

void write(const char* name, const std::string& text) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file << text;
}

// What the checker printed, and the lines its chyby name in each file.
struct checked {
  std::string report;
  long findings = 0;
  std::map<std::string, std::vector<std::uint64_t>> chyby;
};

checked run_checker() {
  memory_stream output;
  memory_stream errors;
  console_streams(output.file(), errors.file());
  report out(false);
  progress_meter progress(false);
  check_register("", out, progress);
  out.summary();
  console_streams(nullptr, nullptr);
  checked result;
  result.report = output.text();
  std::istringstream lines(result.report);
  for (std::string line; std::getline(lines, line);) {
    const auto file_end = line.find(':');
    const auto line_end = line.find(": ", file_end + 1);
    if (file_end == std::string::npos || line_end == std::string::npos) continue;
    const std::string level = line.substr(line_end + 2, line.find(':', line_end + 2) - line_end - 2);
    if (level != "chyba" && level != "upozornenie") continue;
    ++result.findings;
    const std::string number = line.substr(file_end + 1, line_end - file_end - 1);
    if (level == "chyba" && !number.empty()) {
      result.chyby[line.substr(0, file_end)].push_back(std::stoull(number));
    }
  }
  return result;
}

// What a details lookup printed.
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

}  // namespace

verdict compare(const register_files& files) {
  write("stav.txt", register_files::text_of(files.stav));
  write("osobne_auta.txt", register_files::text_of(files.osobne));
  write("nakladne_auta.txt", register_files::text_of(files.nakladne));
  const checked checker = run_checker();
  verdict result;
  result.findings = checker.findings;

  // Whether a chyba of `file` names a line at or before `line`.
  const auto told = [&checker](const char* file, std::uint64_t line) {
    const auto at = checker.chyby.find(file);
    if (at == checker.chyby.end()) return false;
    for (const std::uint64_t named : at->second) {
      if (named <= line) return true;
    }
    return false;
  };
  const auto disagree = [&result](const std::string& what) {
    result.agrees = false;
    result.explanation += what + "\n";
  };

  for (std::size_t i = 0; i < files.statuses.size(); ++i) {
    const edited_register::status_entry& entry = files.statuses[i];
    const std::uint64_t last = register_files::last_line_of(files.stav, static_cast<int>(i));
    const std::string status = status_of(entry.number, entry.kind);
    if (last != 0 && status != entry.status && !told("stav.txt", last)) {
      disagree("stav.txt: " + entry.number + entry.kind + " meant '" + entry.status + "', looked up '" +
               status + "', no chyba at or before line " + std::to_string(last));
    }
  }
  for (std::size_t i = 0; i < files.cars.size(); ++i) {
    const edited_register::car_record& car = files.cars[i];
    const std::uint64_t last = register_files::last_line_of(files.osobne, static_cast<int>(i));
    const std::string shown = printed<osob_auto>(&osob_auto::bl_info, car.number);
    const std::string meant =
        expected::car(car.number, std::to_string(car.persons), std::to_string(car.year), car.engine);
    if (last != 0 && shown != meant && !told("osobne_auta.txt", last)) {
      disagree("osobne_auta.txt: " + car.number + " printed\n" + shown + "no chyba at or before line " +
               std::to_string(last));
    }
  }
  for (std::size_t i = 0; i < files.trucks.size(); ++i) {
    const edited_register::truck_record& truck = files.trucks[i];
    const std::uint64_t last = register_files::last_line_of(files.nakladne, static_cast<int>(i));
    const std::string shown = printed<nakl_auto>(&nakl_auto::na_bl_info, truck.number);
    const std::string meant = expected::truck(truck.number, truck.load, truck.from, truck.to);
    if (last != 0 && shown != meant && !told("nakladne_auta.txt", last)) {
      disagree("nakladne_auta.txt: " + truck.number + " printed\n" + shown +
               "no chyba at or before line " + std::to_string(last));
    }
  }
  if (!result.agrees) {
    result.explanation += "edits:";
    for (const std::string& edit : files.edits) result.explanation += " " + edit + ";";
    result.explanation += "\nthe checker's report:\n" + checker.report;
  }
  return result;
}

}  // namespace checker_against_lookups
