/*
 * Builds a random vehicle register as three text files, can damage it with one hand edit, and
 * turns each file into the bytes of its encoding. One object does the work in a fixed order: it
 * makes the vehicles, lays them out as lines, edits those lines, then saves them with an encoding
 * and line ends. The vehicle list is the answer key, so an edit that changes what the clerk means
 * changes the vehicle too, while a mere slip changes the lines alone. Each laid-out line carries
 * the vehicle and part it came from, which is how an edit finds its target.
 */
#include "edited_register.h"

#include <algorithm>
#include <set>

namespace edited_register {

namespace {

// "kradnute" stands here twice, so a uniform pick gives a stolen vehicle in 2 of 8 cases.
const char* const statuses[] = {"kradnute",   "v poriadku", "ok", "neexistuje", "kradnute",
                                "STK do 2027", "hladane",   "v poriadku, bez pokuty"};
// Some names carry diacritics. Each such letter must also be in cp1250_letters, or a file holding
// it can no longer be saved as Windows-1250.
const char* const towns[] = {"Kosice",   "Zilina",          "Nitra",  "Presov",  "Trnava",
                             "Bratislava", "Banska Bystrica", "Košice", "Žilina", "Trenčín"};
const char* const loads[] = {"uhlie",     "drevo",  "stavebny material", "potraviny",
                             "piesok",    "štrk",   "drevené uhlie",     "kontajner 40 stop"};

// The array length is deduced, so a longer table widens the pick by itself.
template <std::size_t n>
std::string one_of(const chooser& pick, const char* const (&texts)[n]) {
  return texts[pick(n)];
}

std::string letters(const chooser& pick, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('A' + pick(26));
  return out;
}
std::string digits(const chooser& pick, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + pick(10));
  return out;
}

// The shapes of numbers a register may have.
enum class shape { slovak, district, rare, personal, mixed };
// Indexed by the value of `shape` in save(), so the order must follow the enumerators.
const char* const shape_names[] = {"AA999AA", "BA9999AA", "A9999999", "personalised", "mixed"};

// `mixed` leaves the switch: one time in eight it gives a personalised number, else it calls
// itself once with `slovak`. Personalised numbers have 4 + (0 to 4), so 4 to 8 letters, and no
// digit.
std::string number_of(const chooser& pick, shape s) {
  switch (s) {
    case shape::slovak: return letters(pick, 2) + digits(pick, 3) + letters(pick, 2);
    case shape::district: return "BA" + digits(pick, 4) + letters(pick, 2);
    case shape::rare: return letters(pick, 1) + digits(pick, 7);
    case shape::personal: return letters(pick, 4 + static_cast<int>(pick(5)));
    case shape::mixed: break;
  }
  return pick(8) == 0 ? letters(pick, 4 + static_cast<int>(pick(5))) : number_of(pick, shape::slovak);
}

// The code points of UTF-8 text.
std::u32string code_points(const std::string& text) {
  // Expects well-formed UTF-8: the first byte alone decides how many bytes are taken, and
  // continuation bytes are masked without a check.
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
    // ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
      out += first;
      i += 1;
    } else if (first < 0xE0) {
      // For example "š" is C5 A1: 0xC5 & 0x1F is 5, shifted by 6 gives 0x140, and 0xA1 & 0x3F adds
      // 0x21, so U+0161.
      out += char32_t{first & 0x1Fu} << 6 | (byte(1) & 0x3Fu);
      i += 2;
    } else if (first < 0xF0) {
      out += char32_t{first & 0x0Fu} << 12 | char32_t{byte(1) & 0x3Fu} << 6 | (byte(2) & 0x3Fu);
      i += 3;
    } else {
      out += char32_t{first & 0x07u} << 18 | char32_t{byte(1) & 0x3Fu} << 12 | char32_t{byte(2) & 0x3Fu} << 6 |
             (byte(3) & 0x3Fu);
      i += 4;
    }
  }
  return out;
}

// Paired with cp1250_codes by position: 0x10D at index 2 is written as 0xe8 at index 2. A new
// letter needs an entry at the same index in both tables.
constexpr char32_t cp1250_letters[] = {0xE1, 0xE4, 0x10D, 0x10F, 0xE9, 0xED, 0x13A, 0x13E, 0x148, 0xF3, 0xF4,
                                       0x155, 0x161, 0x165, 0xFA, 0xFD, 0x17E, 0xC1, 0xC4, 0x10C, 0x10E, 0xC9,
                                       0xCD, 0x139, 0x13D, 0x147, 0xD3, 0xD4, 0x154, 0x160, 0x164, 0xDA, 0xDD,
                                       0x17D, 0xA0};
constexpr unsigned char cp1250_codes[] = {0xe1, 0xe4, 0xe8, 0xef, 0xe9, 0xed, 0xe5, 0xbe, 0xf2, 0xf3, 0xf4, 0xe0,
                                          0x9a, 0x9d, 0xfa, 0xfd, 0x9e, 0xc1, 0xc4, 0xc8, 0xcf, 0xc9, 0xcd, 0xc5,
                                          0xbc, 0xd2, 0xd3, 0xd4, 0xc0, 0x8a, 0x8d, 0xda, 0xdd, 0x8e, 0xa0};

// Anything beyond ASCII must be listed in cp1250_letters, so a zero-width space (U+200B) fails.
// saved() relies on this before it settles on Windows-1250.
bool fits_cp1250(const std::string& text) {
  for (const char32_t c : code_points(text)) {
    if (c >= 0x80 && std::find(std::begin(cp1250_letters), std::end(cp1250_letters), c) == std::end(cp1250_letters)) {
      return false;
    }
  }
  return true;
}

std::string to_cp1250(const std::string& text) {
  std::string out;
  for (const char32_t c : code_points(text)) {
    const auto* at = std::find(std::begin(cp1250_letters), std::end(cp1250_letters), c);
    // A code point outside the table is cut to its low byte, which is exact for ASCII. In files
    // made by saved() nothing else gets here, since fits_cp1250 has ruled it out.
    out += at != std::end(cp1250_letters) ? static_cast<char>(cp1250_codes[at - std::begin(cp1250_letters)])
                                          : static_cast<char>(c);
  }
  return out;
}

std::string to_utf16(const std::string& text, bool big) {
  std::string out;
  const auto unit = [&](char32_t u) {
    const char low = static_cast<char>(u & 0xFF);
    const char high = static_cast<char>(u >> 8);
    // The braces build a string of exactly two chars, so the zero high byte of an ASCII character
    // is kept. U+0161 gives 01 61 when big, 61 01 when little.
    out += big ? std::string{high, low} : std::string{low, high};
  };
  for (const char32_t c : code_points(text)) {
    // Beyond 0xFFFF a character takes a surrogate pair. U+1F600 less 0x10000 is 0xF600: its upper
    // bits 0x3D give D83D, its low ten bits 0x200 give DE00.
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

// Which vehicle and which part of its entry or record a line holds.
struct role {
  int owner = -1;  // an index into the vehicles, -1 for none
  int part = 0;    // stav: 0 number line, 1 status; cars: the field, or 0 for a record a line; trucks: 0 number, 1-3 details
};

// A file being laid out and edited: its lines, each with its role.
struct layout {
  // `lines` and `roles` run in parallel, so lines are added and removed through the methods below,
  // which change both. Only the text of a line may be changed directly.
  std::vector<std::string> lines;
  std::vector<role> roles;

  void add(std::string text, role r) {
    lines.push_back(std::move(text));
    roles.push_back(r);
  }
  // An index equal to the number of lines appends. The new line belongs to no vehicle, so find()
  // and owners() pass over it, and later lines move down by one.
  void insert(std::size_t at, std::string text) {
    lines.insert(lines.begin() + static_cast<long>(at), std::move(text));
    roles.insert(roles.begin() + static_cast<long>(at), role{});
  }
  void erase(std::size_t at) {
    lines.erase(lines.begin() + static_cast<long>(at));
    roles.erase(roles.begin() + static_cast<long>(at));
  }
  // The line of `owner`'s `part`, or -1.
  long find(int owner, int part) const {
    for (std::size_t i = 0; i < roles.size(); ++i) {
      if (roles[i].owner == owner && roles[i].part == part) return static_cast<long>(i);
    }
    return -1;
  }
  // Takes one entry for each run of lines with the same owner, in file order: owners 0, 0, -1, 1,
  // 1 give {0, 1}. The last entry is thus the file's last vehicle, which the edits use to tell
  // whether a record follows.
  std::vector<int> owners() const {
    std::vector<int> out;
    for (const role& r : roles) {
      if (r.owner >= 0 && (out.empty() || out.back() != r.owner)) out.push_back(r.owner);
    }
    return out;
  }
};

std::string car_line(const vehicle& car, const std::string& separator) {
  return car.number + separator + std::to_string(car.persons) + separator + std::to_string(car.year) + separator +
         car.engine;
}

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character lie outside A to Z and
// stay as they are.
std::string with_small_letters(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Keeps references to the chooser and the result, so both must outlive it. Nothing is reset
// between steps, so one object serves for one register.
class maker {
 public:
  maker(const chooser& pick, register_files& r) : pick_(pick), r_(r) {}

  void make_vehicles() {
    shape_ = static_cast<shape>(pick_(5));
    const unsigned count = 3 + pick_(30);
    std::set<std::string> numbers;
    // `count` is 3 to 32, but a number entered as both car and truck adds two vehicles at once, so
    // the list can end one above it.
    while (r_.vehicles.size() < count) {
      std::string number = number_of(pick_, shape_);
      // Choices that run out (a fuzzer's short input) make the same
      // number again and again: one made from a count is new.
      for (std::size_t n = numbers.size(); numbers.count(number) != 0; ++n) {
        // With five numbers already taken the first try is "ZZ105ZZ"; if that is taken as well, n
        // goes on to "ZZ106ZZ".
        number = "ZZ" + std::to_string(100 + n) + "ZZ";
      }
      numbers.insert(number);
      const unsigned kinds = pick_(5);  // a car, a truck, now and then both
      for (const char kind : {'o', 'n'}) {
        // Of the five values, 0 and 2 give a car, 1 a truck, 3 and 4 both. No value skips both
        // kinds, so each round adds a vehicle. The two of a pair share the number but get their
        // own status.
        if ((kind == 'o' && kinds == 1) || (kind == 'n' && (kinds == 0 || kinds == 2))) continue;
        vehicle v;
        v.number = number;
        v.kind = kind;
        v.status = one_of(pick_, statuses);
        if (kind == 'o') {
          v.persons = 1 + static_cast<int>(pick_(9));
          // Years run from 1950 to 2024.
          v.year = 1950 + static_cast<int>(pick_(75));
          // Now and then an engine number shaped like a registration number.
          v.engine = pick_(5) == 0 ? number_of(pick_, shape::slovak) : "E" + digits(pick_, 6);
        } else {
          v.from = one_of(pick_, towns);
          v.to = one_of(pick_, towns);
          v.load = one_of(pick_, loads);
        }
        r_.vehicles.push_back(v);
      }
    }
  }

  void lay_out() {
    field_a_line_ = pick_(4) == 0;
    const char* const separators[] = {" ", " ", "  ", "\t"};
    // The array is local but holds pointers to string literals, so separator_ stays valid after
    // the return. A single space is listed twice and comes up half the time.
    separator_ = separators[pick_(4)];
    // Records parted by empty lines, where enough of them show it.
    const auto trucks = std::count_if(r_.vehicles.begin(), r_.vehicles.end(), [](const vehicle& v) { return v.kind == 'n'; });
    // The pick stands before the count, so a choice is drawn however many trucks there are.
    trucks_spaced_ = pick_(4) == 0 && trucks >= 3;
    for (std::size_t i = 0; i < r_.vehicles.size(); ++i) add_vehicle(static_cast<int>(i));
  }

  void add_vehicle(int i) {
    const vehicle& v = r_.vehicles[static_cast<std::size_t>(i)];
    // The status file's key is the number with the kind letter at its end, as in "BA1234CDo". This
    // keeps a car and a truck with the same number apart.
    stav_.add(v.number + v.kind, {i, 0});
    stav_.add(v.status, {i, 1});
    if (v.kind == 'o') {
      if (field_a_line_) {
        const std::string fields[] = {v.number, std::to_string(v.persons), std::to_string(v.year), v.engine};
        // The part numbers are what edit_car_file looks up: 1 persons, 2 year, 3 engine number.
        for (int part = 0; part < 4; ++part) cars_.add(fields[part], {i, part});
      } else {
        // Here only part 0 exists, and find() for another part gives -1. The car edits therefore
        // test field_a_line_ before they look up a field.
        cars_.add(car_line(v, separator_), {i, 0});
      }
    } else {
      const std::string lines[] = {v.number, v.from, v.to, v.load};
      // Spaced, an empty line parts each record from the next.
      if (trucks_spaced_ && !trucks_.lines.empty()) trucks_.add("", {});
      for (int part = 0; part < 4; ++part) trucks_.add(lines[part], {i, part});
    }
  }

  void edit() {
    // An edit that does not suit the chosen vehicle or layout returns before it touches a line,
    // leaving change.file empty for another try. done() fills it and so ends the loop. If all 20
    // tries are declined, the register stays unedited.
    for (int tries = 0; tries < 20 && r_.change.file.empty(); ++tries) {
      switch (pick_(3)) {
        case 0: edit_status_file(); break;
        case 1: edit_car_file(); break;
        default: edit_truck_file(); break;
      }
    }
  }

  void save() {
    r_.stav = saved("stav.txt", stav_);
    r_.osobne = saved("osobne_auta.txt", cars_);
    r_.nakladne = saved("nakladne_auta.txt", trucks_);
    r_.shape = std::string("numbers ") + shape_names[static_cast<int>(shape_)] +
               (field_a_line_ ? ", one car field a line" : ", one car a line") +
               (trucks_spaced_ ? ", trucks spaced" : "");
  }

 private:
  // Settles how one file is saved, after its lines are final. Each file draws its own encoding and
  // line ends, so the three can differ.
  register_file saved(const char* name, const layout& lines) {
    register_file file;
    file.name = name;
    file.lines = lines.lines;
    bool fits = true;
    for (const std::string& line : file.lines) fits = fits && fits_cp1250(line);
    auto saved_as = static_cast<encoding>(pick_(5));
    if (saved_as == encoding::cp1250 && !fits) saved_as = encoding::utf8;
    // A byte order mark put in a line by `copy /b` stays bytes in a file
    // of one byte a character.
    if (saved_as == encoding::cp1250 && name == forced_utf8_) saved_as = encoding::utf8;
    file.saved_as = saved_as;
    file.crlf = pick_(2) == 0;
    // After the Ctrl-Z edit no break may follow, so that the Ctrl-Z is the file's last character.
    // Otherwise four files in five end with a break.
    file.final_break = name == no_final_break_ ? false : pick_(5) != 0;
    return file;
  }

  // Each vehicle in the file is equally likely. A file without any, such as the truck file of a
  // register of cars alone, gives -1, because a pick from 0 has no valid answer.
  int pick_owner(const layout& lines) {
    const std::vector<int> owners = lines.owners();
    return owners.empty() ? -1 : owners[pick_(static_cast<unsigned>(owners.size()))];
  }

  // Takes an index from 0 and stores a line number from 1. The assignment replaces the whole
  // record, setting loses_answer back to false, so a caller that needs the flag sets it
  // afterwards.
  void done(const char* file, long line, std::string what) {
    r_.change = {file, static_cast<std::uint64_t>(line + 1), std::move(what)};
  }

  vehicle& of(int owner) { return r_.vehicles[static_cast<std::size_t>(owner)]; }

  void edit_status_file() {
    const int owner = pick_owner(stav_);
    if (owner < 0) return;
    const long key = stav_.find(owner, 0);
    const long status = stav_.find(owner, 1);
    // These references point into stav_.lines, and inserting, adding or erasing a line can
    // invalidate them. Each case below finishes with them before it does so.
    std::string& key_text = stav_.lines[static_cast<std::size_t>(key)];
    const std::string& status_text = stav_.lines[static_cast<std::size_t>(status)];
    switch (pick_(13)) {
      case 0: {
        // One more position than there are lines, so the empty line can also land at the very end.
        const auto at = static_cast<long>(pick_(static_cast<unsigned>(stav_.lines.size() + 1)));
        stav_.insert(static_cast<std::size_t>(at), "");
        return done("stav.txt", at, "an empty line");
      }
      case 1:
        stav_.insert(0, pick_(2) == 0 ? "EC vozidla" : "Cislo");
        return done("stav.txt", 0, "a header");
      case 2: {
        const bool last_entry = status + 1 == static_cast<long>(stav_.lines.size());
        // A vehicle left on the last line without its status: whether it
        // was one that does not exist, no one can tell.
        if (last_entry && status_text == "neexistuje") return;
        stav_.erase(static_cast<std::size_t>(status));
        // After the erase, index `status` holds the next vehicle's number line, which is the one
        // reported. If the status was the file's last line, nothing is there: with six lines,
        // erasing index 5 leaves five, so the number line is named instead.
        const bool last = status == static_cast<long>(stav_.lines.size());
        done("stav.txt", last ? key : status, "a status line left out");
        r_.change.loses_answer = true;
        return;
      }
      case 3:
        stav_.erase(static_cast<std::size_t>(key));
        // The vehicle's status line has moved up to index `key`, so that is the line reported.
        return done("stav.txt", key, "a number line left out");
      case 4: {
        const char* const blanks[] = {" ", "\t", "\u00a0", "\u200b"};
        const unsigned which = pick_(4);
        key_text += blanks[which];
        // The zero-width space has no entry in cp1250_letters, unlike the no-break space.
        if (which == 3) forced_utf8_ = "stav.txt";
        return done("stav.txt", key, "a blank after a number line");
      }
      case 5:
        // The status must be copied before its line is erased.
        key_text += "\t" + status_text;
        stav_.erase(static_cast<std::size_t>(status));
        return done("stav.txt", key, "a number and its status on one line");
      case 6:
        key_text.pop_back();
        return done("stav.txt", key, "a number line without its kind letter");
      case 7: {
        // These two are single words of small ASCII letters ending in "e". The letter arithmetic
        // below needs that, as a space or an accented letter would turn into other bytes. The
        // vehicle's own status stays as it was: the clerk still means it.
        if (status_text != "kradnute" && status_text != "neexistuje") return;
        std::string& text = stav_.lines[static_cast<std::size_t>(status)];
        const char* const ways[] = {"capital", "blank", "no-break space", "mark", "capitals"};
        const unsigned way = pick_(5);
        if (way == 0) text[0] = static_cast<char>(text[0] - 'a' + 'A');
        if (way == 1) text += ' ';
        if (way == 2) text += "\u00a0";
        // Swaps the final "e" for "é", as in "kradnuté".
        if (way == 3) text = text.substr(0, text.size() - 1) + "\u00e9";
        if (way == 4) {
          for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
        }
        return done("stav.txt", status, std::string("a status misspelt: ") + ways[way]);
      }
      case 8: {
        // A theft reported, or a vehicle found, by appending the vehicle
        // again: the clerk means the new status.
        vehicle& v = of(owner);
        std::string again = v.status;
        // Half the time the status is repeated unchanged. Otherwise a stolen vehicle becomes "v
        // poriadku", and one with any other status becomes stolen.
        if (pick_(2) == 0) again = v.status == "kradnute" ? "v poriadku" : "kradnute";
        stav_.add(v.number + v.kind, {});
        stav_.add(again, {});
        v.status = again;
        return done("stav.txt", static_cast<long>(stav_.lines.size()) - 2, "a vehicle entered again");
      }
      case 9: {
        if (with_small_letters(key_text) == key_text) return;
        const char kind = key_text.back();
        key_text = with_small_letters(key_text.substr(0, key_text.size() - 1)) + kind;
        return done("stav.txt", key, "a number in small letters");
      }
      case 10:
        // Another file joined on with `copy /b`, its byte order mark and
        // all, from this line on.
        key_text = "\ufeff" + key_text;
        forced_utf8_ = "stav.txt";
        return done("stav.txt", key, "a byte order mark before a number line");
      case 11:
        // DOS's copy puts a Ctrl-Z at the end: harmless on a line of its own.
        stav_.add("\x1a", {});
        no_final_break_ = "stav.txt";
        return done("stav.txt", static_cast<long>(stav_.lines.size()) - 1, "a Ctrl-Z on a line of its own");
      default: {
        // Two empty lines between entries change nothing.
        const long at = stav_.find(owner, 0);
        stav_.insert(static_cast<std::size_t>(at), "");
        // Both go in at the same index, pushing the number line down by two. For the first vehicle
        // they open the file.
        stav_.insert(static_cast<std::size_t>(at), "");
        return done("stav.txt", at, "two empty lines between entries");
      }
    }
  }

  void edit_car_file() {
    const int owner = pick_owner(cars_);
    if (owner < 0) return;
    vehicle& car = of(owner);
    const long first = cars_.find(owner, 0);
    // The whole record with one car a line, but just the number with one field a line. Cases that
    // rewrite it as a record must keep to the first layout.
    std::string& line = cars_.lines[static_cast<std::size_t>(first)];
    const std::string sep = separator_;
    const bool last = owner == cars_.owners().back();
    switch (pick_(11)) {
      case 0:
        if (field_a_line_) {
          cars_.lines[static_cast<std::size_t>(cars_.find(owner, 1))] = "n/a";
          return done("osobne_auta.txt", cars_.find(owner, 1), "persons n/a");
        }
        line = car.number + sep + "n/a" + sep + std::to_string(car.year) + sep + car.engine;
        return done("osobne_auta.txt", first, "persons n/a");
      case 1:
        if (field_a_line_) {
          // Eleven digits, above the 2147483647 that a 32-bit int can hold.
          cars_.lines[static_cast<std::size_t>(cars_.find(owner, 2))] = "99999999999";
          return done("osobne_auta.txt", cars_.find(owner, 2), "a year beyond the range");
        }
        line = car.number + sep + std::to_string(car.persons) + sep + "99999999999" + sep + car.engine;
        return done("osobne_auta.txt", first, "a year beyond the range");
      case 2:
        if (field_a_line_) return;
        line = car_line(car, pick_(2) == 0 ? "," : ";");
        return done("osobne_auta.txt", first, "a record saved as CSV");
      case 3:
        if (field_a_line_) return;
        line = car.number + "," + sep + std::to_string(car.persons) + sep + std::to_string(car.year) + sep + car.engine;
        return done("osobne_auta.txt", first, "a comma after the number");
      case 4:
        if (!field_a_line_) {
          line = car.number + sep + std::to_string(car.persons) + sep + std::to_string(car.year);
          return done("osobne_auta.txt", first, "the engine number left out");
        }
        cars_.erase(static_cast<std::size_t>(cars_.find(owner, 3)));
        // With one field a line, the next car's number has moved up to first + 3, into the engine
        // number's place. The last car has no line there, so its number line is named.
        return done("osobne_auta.txt", last ? first : first + 3, "the engine number left out");
      case 5:
        if (!field_a_line_) {
          line = car.number + sep + std::to_string(car.persons) + sep + car.engine;
          return done("osobne_auta.txt", first, "the year left out");
        }
        cars_.erase(static_cast<std::size_t>(cars_.find(owner, 2)));
        // The engine number now stands at first + 2, where the year is expected.
        return done("osobne_auta.txt", first + 2, "the year left out");
      case 6:
        if (field_a_line_) return;
        line += sep + "cierny";
        return done("osobne_auta.txt", first, "a field too many");
      case 7: {
        vehicle again = car;
        if (pick_(2) == 0) again.year += 1;
        if (field_a_line_) {
          for (const std::string& field : {again.number, std::to_string(again.persons), std::to_string(again.year),
                                           again.engine}) {
            cars_.add(field, {});
          }
        } else {
          cars_.add(car_line(again, sep), {});
        }
        // The later record is the one the clerk means, so the vehicle takes over its year, which
        // half the time is one higher.
        car = again;
        return done("osobne_auta.txt", static_cast<long>(cars_.lines.size()) - (field_a_line_ ? 4 : 1),
                    "a car entered again");
      }
      case 8: {
        if (with_small_letters(car.number) == car.number) return;
        const std::size_t at = line.find(car.number);
        // Replaces the number alone, so the capitals of an engine number on the same line stay.
        line.replace(at, car.number.size(), with_small_letters(car.number));
        return done("osobne_auta.txt", first, "a number in small letters");
      }
      case 9:
        line.insert(car.number.size(), "\u00a0");
        return done("osobne_auta.txt", first, "a no-break space after a number");
      default:
        if (!last) return;
        if (field_a_line_) {
          // For the last car the file's final two lines are its year and engine number. Number and
          // persons remain, as in the other layout.
          cars_.erase(cars_.lines.size() - 1);
          cars_.erase(cars_.lines.size() - 1);
        } else {
          line = car.number + sep + std::to_string(car.persons);
        }
        return done("osobne_auta.txt", first, "the last car cut short");
    }
  }

  void edit_truck_file() {
    const int owner = pick_owner(trucks_);
    if (owner < 0) return;
    vehicle& truck = of(owner);
    const long first = trucks_.find(owner, 0);
    std::string& line = trucks_.lines[static_cast<std::size_t>(first)];
    const bool last = owner == trucks_.owners().back();
    switch (pick_(8)) {
      case 0: {
        const int part = 1 + static_cast<int>(pick_(3));
        trucks_.erase(static_cast<std::size_t>(trucks_.find(owner, part)));
        // The line a clerk must change: where the next record's number (or
        // the empty line before it) is read as a detail, or the record
        // itself, the last.
        return done("nakladne_auta.txt", last ? first : first + 3, "a detail line left out");
      }
      case 1: {
        const int part = 1 + static_cast<int>(pick_(3));
        const long at = trucks_.find(owner, part);
        const unsigned kind = pick_(3);
        // The text is a copy, so inserting it into the same list is sound even when it repeats a
        // line of that list.
        const std::string text = kind == 0   ? std::string()
                                 : kind == 1 ? trucks_.lines[static_cast<std::size_t>(at)]
                                             : one_of(pick_, towns);
        trucks_.insert(static_cast<std::size_t>(at), text);
        // A repeated detail is reported at its second copy, at + 1; an empty line or a town is
        // reported where it was put in.
        return done("nakladne_auta.txt", kind == 1 ? at + 1 : at, "a line too many in a record");
      }
      case 2:
        line += pick_(2) == 0 ? " " : " " + truck.from;
        return done("nakladne_auta.txt", first, "text after a truck's number");
      case 3: {
        vehicle again = truck;
        // The new load always differs from the old one: "uhlie" becomes "drevo", anything else
        // becomes "uhlie".
        if (pick_(2) == 0) again.load = again.load == "uhlie" ? "drevo" : "uhlie";
        for (const std::string& text : {again.number, again.from, again.to, again.load}) trucks_.add(text, {});
        truck = again;
        return done("nakladne_auta.txt", static_cast<long>(trucks_.lines.size()) - 4, "a truck entered again");
      }
      case 4:
        if (with_small_letters(line) == line) return;
        line = with_small_letters(line);
        return done("nakladne_auta.txt", first, "a number in small letters");
      case 5:
        line += "\u00a0";
        return done("nakladne_auta.txt", first, "a no-break space after a number");
      case 6: {
        if (!last) return;
        const long to = trucks_.find(owner, 2);
        // The load stands after the destination, so erasing it first leaves index `to` right for
        // the second erase. The number and the place of departure remain.
        trucks_.erase(static_cast<std::size_t>(trucks_.find(owner, 3)));
        trucks_.erase(static_cast<std::size_t>(to));
        return done("nakladne_auta.txt", first, "the last truck cut short");
      }
      default:
        trucks_.insert(static_cast<std::size_t>(first), "");
        return done("nakladne_auta.txt", first, "an empty line between records");
    }
  }

  const chooser& pick_;
  register_files& r_;
  shape shape_ = shape::slovak;
  bool field_a_line_ = false;
  const char* separator_ = " ";
  bool trucks_spaced_ = false;
  layout stav_;
  layout cars_;
  layout trucks_;
  // Names of the files, if any, for which an edit limits how saved() may write them. Both start
  // empty and are set while editing, so edit() has to run before save().
  std::string forced_utf8_;
  std::string no_final_break_;
};

}  // namespace

std::string register_file::bytes() const {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // Without final_break the last line goes unended. A file without lines gives no break at all,
    // at most a byte order mark.
    if (i + 1 < lines.size() || final_break) text += crlf ? "\r\n" : "\n";
  }
  // The line breaks are already in the text, so UTF-16 widens them to two bytes like any
  // character. The mark is put in front after conversion because it is already in its final bytes.
  switch (saved_as) {
    case encoding::utf8: return text;
    case encoding::utf8_with_mark: return "\xef\xbb\xbf" + text;
    case encoding::utf16_little: return "\xff\xfe" + to_utf16(text, false);
    case encoding::utf16_big: return "\xfe\xff" + to_utf16(text, true);
    case encoding::cp1250: return to_cp1250(text);
  }
  return text;
}

std::string register_file::as_printed(const std::string& text) const {
  return saved_as == encoding::cp1250 ? to_cp1250(text) : text;
}

register_files make(const chooser& pick, bool edited) {
  register_files r;
  maker files(pick, r);
  files.make_vehicles();
  files.lay_out();
  if (edited) files.edit();
  files.save();
  return r;
}

}  // namespace edited_register
