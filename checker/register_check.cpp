#include "checker/register_check.h"

#include <algorithm>
#include <vector>

#include "checker/checks.h"
#include "checker/progress.h"
#include "checker/vehicle_table.h"
#include "register/file_source.h"
#include "register/text_file.h"

namespace {

constexpr char status_name[] = "stav.txt";
constexpr char car_name[] = "osobne_auta.txt";
constexpr char truck_name[] = "nakladne_auta.txt";

// Opens and checks one file; false when it could not be opened or read,
// else what the check tells.
bool check_file(const std::string& folder, const std::string& name, vehicle_table& vehicles,
                report& out, progress_meter& progress, bool (*check)(const file_check&)) {
  text_file file;
  if (!file.open(name.c_str())) {
    out.file_failure(name, std::string("subor sa nepodarilo otvorit v priecinku ") +
                               shown(whole_path(folder)) + ": " + failure_reason(file.error()));
    return false;
  }
  const bool told = check(file_check{file, name, vehicles, out, progress});
  progress.clear();
  if (file.read_error()) {
    out.file_failure(name, std::string("subor sa nepodarilo precitat: ") +
                               failure_reason(file.error()));
    return false;
  }
  return told;
}

bool check_statuses(const file_check& check) {
  check_status_file(check);
  return true;
}

}  // namespace

std::string file_in(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
#ifdef _WIN32
  constexpr char separator = '\\';
  const bool ends_in_separator = folder.back() == '\\' || folder.back() == '/' || folder.back() == ':';
#else
  constexpr char separator = '/';
  const bool ends_in_separator = folder.back() == '/';
#endif
  return ends_in_separator ? folder + name : folder + separator + name;
}

void check_register(const std::string& folder, report& out, progress_meter& progress) {
  const std::string status = file_in(folder, status_name);
  const std::string cars = file_in(folder, car_name);
  const std::string trucks = file_in(folder, truck_name);
  for (const std::string* name : {&status, &cars, &trucks}) out.add_file(*name);

  vehicle_table vehicles;
  const bool status_read = check_file(folder, status, vehicles, out, progress, check_statuses);
  const bool cars_in_step = check_file(folder, cars, vehicles, out, progress, check_car_file);
  const bool trucks_in_step = check_file(folder, trucks, vehicles, out, progress, check_truck_file);
  if (status_read) {
    check_missing_details(vehicles, status, cars_in_step, trucks_in_step, cars, trucks, out);
  }
}

void check_missing_details(const vehicle_table& vehicles, const std::string& status_name,
                           bool cars_in_step, bool trucks_in_step, const std::string& car_name,
                           const std::string& truck_name, report& out) {
  struct missing {
    std::uint32_t line;
    bool truck;
    bool stolen;
  };
  std::vector<missing> lines;
  vehicles.for_each([&](const vehicle_facts& facts) {
    const bool in_step = facts.is_truck() ? trucks_in_step : cars_in_step;
    if (facts.status_line == 0 || facts.details_line != 0 || !in_step ||
        facts.status_meaning() == vehicle_facts::not_registered) {
      return;
    }
    lines.push_back({facts.status_line, facts.is_truck(),
                     facts.status_meaning() == vehicle_facts::stolen});
  });
  std::sort(lines.begin(), lines.end(),
            [](const missing& a, const missing& b) { return a.line < b.line; });
  for (const missing& vehicle : lines) {
    out.finding(status_name, vehicle.line, level::upozornenie,
                std::string(vehicle.truck ? "nakladne auto" : "osobne auto") + " z tohto riadku je " +
                    (vehicle.stolen ? "kradnute" : "evidovane") + ", ale " +
                    (vehicle.truck ? truck_name : car_name) +
                    " nema jeho zaznam: program namiesto udajov vypise 'Udaje o vozidle sa nenasli'",
                "bez-zaznamu");
  }
}
