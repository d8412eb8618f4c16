#include "edited_register.h"

#include <algorithm>
#include <set>

namespace edited_register {

namespace {

const char* const statuses[] = {"kradnute", "v poriadku", "ok", "neexistuje", "kradnute"};
const char* const towns[] = {"Kosice", "Zilina", "Nitra", "Presov", "Trnava", "Bratislava"};
const char* const loads[] = {"uhlie", "drevo", "stavebny material", "potraviny", "piesok"};

template <std::size_t n>
const char* one_of(const chooser& pick, const char* const (&texts)[n]) {
  return texts[pick(n)];
}

std::string number_of(const chooser& pick) {
  std::string number = "BA";
  for (int i = 0; i < 3; ++i) number += static_cast<char>('0' + pick(10));
  for (int i = 0; i < 2; ++i) number += static_cast<char>('A' + pick(26));
  return number;
}

std::string car_line(const car_record& car) {
  return car.number + " " + std::to_string(car.persons) + " " + std::to_string(car.year) + " " +
         car.engine;
}

// The lines that belong to `owner`, by their places in `lines`.
std::vector<std::size_t> places_of(const std::vector<owned_line>& lines, int owner) {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].owner == owner) places.push_back(i);
  }
  return places;
}

class editor {
 public:
  editor(register_files& files, const chooser& pick, bool car_per_line)
      : r_(files), pick_(pick), car_per_line_(car_per_line) {}

  void edit_status_file() {
    if (r_.statuses.empty()) return;
    const int entry = static_cast<int>(pick_(static_cast<unsigned>(r_.statuses.size())));
    const std::vector<std::size_t> places = places_of(r_.stav, entry);
    const std::size_t key = places.at(0);
    const std::size_t status = places.size() > 1 ? places[1] : key;
    switch (pick_(10)) {
      case 0: {
        const std::size_t at = pick_(static_cast<unsigned>(r_.stav.size() + 1));
        insert(r_.stav, at, "", "an empty line at " + std::to_string(at + 1));
        break;
      }
      case 1: insert(r_.stav, 0, "EC vozidla", "a header row"); break;
      case 2:
        if (status != key) erase(r_.stav, status, "a status line left out");
        break;
      case 3: change(r_.stav[key], r_.stav[key].text + " ", "a blank after a key"); break;
      case 4:
        if (status == key) break;
        change(r_.stav[key], r_.stav[key].text + "\t" + r_.stav[status].text,
               "a key and its status on one line");
        erase(r_.stav, status, "");
        break;
      case 5: {
        std::string text = r_.stav[key].text;
        text.pop_back();
        change(r_.stav[key], text, "a key without its kind letter");
        break;
      }
      case 6: {
        const std::string& text = r_.stav[status].text;
        if (status == key || (text != "kradnute" && text != "neexistuje")) break;
        const char* const ways[] = {"capital", "blank", "mark"};
        const std::string way = ways[pick_(3)];
        std::string changed = text;
        if (way == "capital") changed[0] = static_cast<char>(changed[0] - 'a' + 'A');
        if (way == "blank") changed += ' ';
        if (way == "mark") changed = changed.substr(0, changed.size() - 1) + "\xc3\xa9";
        change(r_.stav[status], changed, "a status misspelt: " + way);
        break;
      }
      case 7:
      case 8: {
        status_entry again = r_.statuses[static_cast<std::size_t>(entry)];
        if (pick_(2) == 0) again.status = again.status == "kradnute" ? "v poriadku" : "kradnute";
        r_.statuses.push_back(again);
        const int owner = static_cast<int>(r_.statuses.size() - 1);
        r_.stav.push_back({again.number + again.kind, owner});
        r_.stav.push_back({again.status, owner});
        r_.edits.push_back("an entry appended again: " + again.number + again.kind + " " + again.status);
        break;
      }
      default:
        if (!r_.stav.empty()) erase(r_.stav, r_.stav.size() - 1, "the last line left out");
        break;
    }
  }

  void edit_car_file() {
    if (r_.cars.empty()) return;
    const int record = static_cast<int>(pick_(static_cast<unsigned>(r_.cars.size())));
    const std::vector<std::size_t> places = places_of(r_.osobne, record);
    const car_record& car = r_.cars[static_cast<std::size_t>(record)];
    switch (pick_(8)) {
      case 0:
        if (car_per_line_) {
          change(r_.osobne[places[0]], car.number + " n/a " + std::to_string(car.year) + " " + car.engine,
                 "persons n/a");
        } else {
          change(r_.osobne[places[1]], "n/a", "persons n/a");
        }
        break;
      case 1:
        if (car_per_line_) {
          std::string text = r_.osobne[places[0]].text;
          std::replace(text.begin(), text.end(), ' ', ',');
          change(r_.osobne[places[0]], text, "a record saved as CSV");
        }
        break;
      case 2:
        if (car_per_line_) {
          change(r_.osobne[places[0]],
                 car.number + " " + std::to_string(car.persons) + " " + std::to_string(car.year),
                 "the engine number left out");
        } else {
          erase(r_.osobne, places[3], "the engine number left out");
        }
        break;
      case 3:
        if (car_per_line_) {
          change(r_.osobne[places[0]], car.number + " " + std::to_string(car.persons) + " " + car.engine,
                 "the year left out");
        } else {
          erase(r_.osobne, places[2], "the year left out");
        }
        break;
      case 4:
      case 5: {
        car_record again = car;
        if (pick_(2) == 0) again.year += 1;
        r_.cars.push_back(again);
        add_car(static_cast<int>(r_.cars.size() - 1));
        r_.edits.push_back("a car appended again: " + car_line(again));
        break;
      }
      case 6: {
        const std::size_t last = r_.cars.size() - 1;
        const car_record& cut = r_.cars[last];
        const std::vector<std::size_t> last_places = places_of(r_.osobne, static_cast<int>(last));
        if (car_per_line_) {
          change(r_.osobne[last_places[0]], cut.number + " " + std::to_string(cut.persons),
                 "the last car cut short");
        } else {
          erase(r_.osobne, last_places[3], "the last car cut short");
          erase(r_.osobne, last_places[2], "");
        }
        break;
      }
      default:
        if (car_per_line_) {
          change(r_.osobne[places[0]], car.number + ", " + std::to_string(car.persons) + " " +
                                           std::to_string(car.year) + " " + car.engine,
                 "a comma after the number");
        }
        break;
    }
  }

  void edit_truck_file() {
    if (r_.trucks.empty()) return;
    const int record = static_cast<int>(pick_(static_cast<unsigned>(r_.trucks.size())));
    const std::vector<std::size_t> places = places_of(r_.nakladne, record);
    const std::size_t detail = places.at(1 + pick_(3));
    switch (pick_(6)) {
      case 0: erase(r_.nakladne, detail, "a detail line left out"); break;
      case 1: insert(r_.nakladne, detail, "Presov", "a line too many", record); break;
      case 2: change(r_.nakladne[places[0]], r_.nakladne[places[0]].text + " ", "a blank after a number"); break;
      case 3: insert(r_.nakladne, detail, "", "an empty line inside a record", record); break;
      case 4: {
        truck_record again = r_.trucks[static_cast<std::size_t>(record)];
        if (pick_(2) == 0) again.load = again.load == "uhlie" ? "drevo" : "uhlie";
        r_.trucks.push_back(again);
        add_truck(static_cast<int>(r_.trucks.size() - 1));
        r_.edits.push_back("a truck appended again: " + again.number);
        break;
      }
      default: {
        const std::vector<std::size_t> last = places_of(r_.nakladne, static_cast<int>(r_.trucks.size() - 1));
        erase(r_.nakladne, last[3], "the last truck cut short");
        erase(r_.nakladne, last[2], "");
        break;
      }
    }
  }

  void add_car(int owner) {
    const car_record& car = r_.cars[static_cast<std::size_t>(owner)];
    if (car_per_line_) {
      r_.osobne.push_back({car_line(car), owner});
    } else {
      for (const std::string& field :
           {car.number, std::to_string(car.persons), std::to_string(car.year), car.engine}) {
        r_.osobne.push_back({field, owner});
      }
    }
  }

  void add_truck(int owner) {
    const truck_record& truck = r_.trucks[static_cast<std::size_t>(owner)];
    for (const std::string& line : {truck.number, truck.from, truck.to, truck.load}) {
      r_.nakladne.push_back({line, owner});
    }
  }

 private:
  void note(const std::string& what) {
    if (!what.empty()) r_.edits.push_back(what);
  }
  void insert(std::vector<owned_line>& lines, std::size_t at, const std::string& text,
              const std::string& what, int owner = -1) {
    lines.insert(lines.begin() + static_cast<long>(at), owned_line{text, owner});
    note(what);
  }
  void erase(std::vector<owned_line>& lines, std::size_t at, const std::string& what) {
    lines.erase(lines.begin() + static_cast<long>(at));
    note(what);
  }
  void change(owned_line& line, const std::string& text, const std::string& what) {
    line.text = text;
    note(what);
  }

  register_files& r_;
  const chooser& pick_;
  const bool car_per_line_;
};

}  // namespace

std::string register_files::text_of(const std::vector<owned_line>& lines) {
  std::string text;
  for (const owned_line& line : lines) text += line.text + "\n";
  return text;
}

std::uint64_t register_files::last_line_of(const std::vector<owned_line>& lines, int owner) {
  std::uint64_t last = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].owner == owner) last = i + 1;
  }
  return last;
}

register_files make(const chooser& pick, int edits) {
  register_files r;
  std::set<std::string> numbers;
  const unsigned vehicles = 3 + pick(30);
  const bool car_per_line = pick(4) != 0;
  editor files(r, pick, car_per_line);
  while (numbers.size() < vehicles) {
    std::string number = number_of(pick);
    // Choices that run out (a fuzzer's short input) pick the same number
    // again and again: one made from a count is new, the first count whose
    // number no choice has made already.
    for (std::size_t count = numbers.size(); numbers.count(number) != 0; ++count) {
      number = "BA" + std::to_string(100 + count) + "ZZ";
    }
    numbers.insert(number);
    const unsigned kinds = pick(5);  // a car, a truck, now and then both
    for (const char kind : {'o', 'n'}) {
      if ((kind == 'o' && kinds == 1) || (kind == 'n' && (kinds == 0 || kinds == 2))) continue;
      r.statuses.push_back({number, kind, one_of(pick, statuses)});
      const int owner = static_cast<int>(r.statuses.size() - 1);
      r.stav.push_back({number + kind, owner});
      r.stav.push_back({r.statuses.back().status, owner});
      if (kind == 'o') {
        r.cars.push_back({number, 1 + static_cast<int>(pick(9)), 1950 + static_cast<int>(pick(75)),
                          "E" + std::to_string(100000 + pick(900000))});
        files.add_car(static_cast<int>(r.cars.size() - 1));
      } else {
        r.trucks.push_back({number, one_of(pick, towns), one_of(pick, towns), one_of(pick, loads)});
        files.add_truck(static_cast<int>(r.trucks.size() - 1));
      }
    }
  }
  // One edit a file at most: two edits at one place may together change a
  // value (a status line left out where an empty line was put), which no
  // check can tell from a value meant.
  const unsigned first = pick(3);
  for (int i = 0; i < std::min(edits, 3); ++i) {
    switch ((first + static_cast<unsigned>(i)) % 3) {
      case 0: files.edit_status_file(); break;
      case 1: files.edit_car_file(); break;
      default: files.edit_truck_file(); break;
    }
  }
  return r;
}

}  // namespace edited_register
