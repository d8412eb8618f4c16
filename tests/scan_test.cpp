// The fast scans against the cases that decide between them and the plain
// reads. Every case runs in every mode this machine has (the plain reads
// alone included) and at block sizes that put a block's end inside keys,
// numbers and records, and must print the same every time.

#include "register/scan/scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "expected_output.h"
#include "register/text_file.h"
#include "register/vehicles.h"
#include "test_support.h"

namespace {

using expected::car;
using expected::damaged_car_note;
using expected::not_found;
using expected::truck;
using test_support::lookup_scene;

enum class lookup { status_o, car, truck };

struct scan_case {
  std::string name;
  lookup kind;
  std::string file;
  std::string ec_auta;
  std::string result;  // the status text, or what the details lookup prints
  // The block sizes the case runs at; none: a set that puts a block's end
  // anywhere in a record.
  std::vector<std::size_t> block_sizes = {};
  friend void PrintTo(const scan_case& c, std::ostream* os) { *os << c.name; }
};

// Numbers of one district, as in a real register: they share their start.
std::string cars(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "BA" + std::to_string(1000 + i) + "AA " + std::to_string(2 + i % 5) + " " +
            std::to_string(1990 + i) + " E" + std::to_string(i) + "\n";
  }
  return text;
}

// Numbers and engine numbers of digits alone.
std::string digit_cars(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(1000 + i) + " " + std::to_string(2 + i % 5) + " " +
            std::to_string(1990 + i) + " " + std::to_string(i) + "\n";
  }
  return text;
}

std::string trucks(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "BA" + std::to_string(1000 + i) + "AA\nMesto " + std::to_string(i) + "\nMesto " +
            std::to_string(i + 1) + "\nnaklad " + std::to_string(i) + "\n";
  }
  return text;
}

std::string statuses(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "BA" + std::to_string(1000 + i) + "AAo\n" + (i % 3 == 0 ? "kradnute" : "ok") + "\n";
  }
  return text;
}

// `count` lines or records made by `make` from 0, 1, ... count - 1.
template <class maker>
std::string repeated(int count, maker make) {
  std::string text;
  for (int i = 0; i < count; ++i) text += make(i);
  return text;
}

std::string two_digits(int i) {
  return std::string(1, char('0' + i / 10 % 10)) + char('0' + i % 10);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::string with_crlf(const std::string& text) {
  std::string converted;
  for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

// A field of `length` bytes.
std::string long_field(char byte, std::size_t length) { return std::string(length, byte); }

// Numbers of one series: the district and the last digits of every number
// are those of the one asked for, BA..98RH.
std::string series_cars(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "BA" + two_digits(i) + "98RH 4 2001 E" + two_digits(i) + "\n";
  return text;
}

const std::string last_car = car("BA1019AA", "6", "2009", "E19");
const std::string last_truck = truck("BA1019AA", "naklad 19", "Mesto 19", "Mesto 20");

const scan_case scan_cases[] = {
    // Passenger cars: only plain records of digits are passed over fast.
    {"CarLast", lookup::car, cars(20), "BA1019AA", last_car},
    {"CarMissing", lookup::car, cars(20), "BA1099AA", not_found("BA1099AA")},
    {"CarPrefixOfNumbers", lookup::car, cars(20), "BA10", not_found("BA10")},
    {"CarLongerThanNumbers", lookup::car, cars(20), "BA1019AAX", not_found("BA1019AAX")},
    {"CarCrLf", lookup::car, with_crlf(cars(20)), "BA1019AA", last_car},
    {"CarSignsBefore", lookup::car, replaced(cars(20), "BA1003AA 5 1993", "BA1003AA +5 -1993"),
     "BA1019AA", last_car},
    {"CarCommasBefore", lookup::car, replaced(cars(20), "BA1004AA 6 1994 ", "BA1004AA 6,1994,"),
     "BA1019AA", last_car},
    {"CarNineDigits", lookup::car, replaced(cars(20), "BA1005AA 2", "BA1005AA 999999999"),
     "BA1019AA", last_car},
    {"CarLargestInt32", lookup::car,
     replaced(cars(20), "BA1005AA 2 1995", "BA1005AA 2147483647 -2147483648"), "BA1019AA",
     last_car},
    {"CarLeadingZerosBeyondNineDigits", lookup::car,
     replaced(cars(20), "BA1005AA 2", "BA1005AA 000000000002"), "BA1019AA", last_car},
    {"CarOverflowBefore", lookup::car, replaced(cars(20), "BA1005AA 2", "BA1005AA 2147483648"),
     "BA1019AA", not_found("BA1019AA") + damaged_car_note(6)},
    {"CarBelowInt32Before", lookup::car,
     replaced(cars(20), "BA1005AA 2 1995", "BA1005AA 2 -2147483649"), "BA1019AA",
     not_found("BA1019AA") + damaged_car_note(6)},
    {"CarLetterAfterNumberBefore", lookup::car, replaced(cars(20), "BA1005AA 2", "BA1005AA 2x"),
     "BA1019AA", last_car},
    {"CarLettersInNumberBefore", lookup::car, replaced(cars(20), "BA1005AA 2", "BA1005AA x2"),
     "BA1019AA", not_found("BA1019AA") + damaged_car_note(6)},
    {"CarFieldMissingBefore", lookup::car, replaced(cars(20), "BA1005AA 2 ", "BA1005AA "),
     "BA1019AA", not_found("BA1019AA") + damaged_car_note(6)},
    // Numbers of digits only, so that nothing but the count of words tells
    // a record's number from its year.
    {"CarDigitNumbersOverflowInYearBefore", lookup::car,
     replaced(digit_cars(20), "1005 2 1995", "1005 2 99999999999"), "1019",
     not_found("1019") + damaged_car_note(6)},
    {"CarDigitNumbersLast", lookup::car, digit_cars(20), "1019", car("1019", "6", "2009", "19")},
    {"CarLoneCarriageReturnsSeparateFields", lookup::car,
     replaced(digit_cars(20), "1001 3 1991 1\n", "1001\r3\r1991\r1\n"), "1019",
     car("1019", "6", "2009", "19")},
    {"CarOneFieldPerLine", lookup::car,
     replaced(cars(20), "BA1006AA 3 1996 E6\n", "BA1006AA\n\n3\n\t1996\nE6\n"), "BA1019AA",
     last_car},
    {"CarCutShort", lookup::car, cars(20) + "BA1099AA 7", "BA1099AA", car("BA1099AA", "7", "", "")},
    {"CarMatchWithoutFinalBreak", lookup::car, cars(19) + "BA1019AA 6 2009 E19", "BA1019AA",
     last_car},
    // Trucks: every record is a word, one character and three lines.
    {"TruckLast", lookup::truck, trucks(20), "BA1019AA", last_truck},
    {"TruckMissing", lookup::truck, trucks(20), "BA1099AA", not_found("BA1099AA")},
    {"TruckCrLf", lookup::truck, with_crlf(trucks(20)), "BA1019AA", last_truck},
    // Records of 65 bytes: a number line's carriage return at every place
    // of a 64-byte word, its line feed in the next word once.
    {"TruckCrLfAtEveryPlaceOfAWord", lookup::truck,
     repeated(70,
              [](int i) {
                return "BA" + two_digits(i) + "00AA\r\nMesto\r\nMesto\r\nn" + std::string(38, 'x') +
                       "\r\n";
              }) +
         "BAZZZZZZ\r\nA\r\nB\r\nC\r\n",
     "BAZZZZZZ", truck("BAZZZZZZ", "C", "A", "B")},
    // Out of step for a while: the records after the fault are read with
    // a word of a detail line as their number, until a number line comes
    // first in a pass again.
    {"TruckBlanksAroundNumber", lookup::truck,
     replaced(trucks(20), "BA1004AA\n", "\n  BA1004AA \n"), "BA1019AA", last_truck},
    {"TruckEmptyLineShifts", lookup::truck, replaced(trucks(20), "Mesto 4\n", "Mesto 4\n\n"),
     "BA1019AA", last_truck},
    {"TruckNumberAfterBlankShifts", lookup::truck,
     replaced(trucks(20), "BA1019AA\n", "BA1019AA \n"), "BA1019AA",
     truck("BA1019AA", "Mesto 20", "", "Mesto 19")},
    {"TruckNumberAsDetailLine", lookup::truck, trucks(20), "Mesto", not_found("Mesto")},
    {"TruckCutShort", lookup::truck, trucks(20) + "BA1099AA\nZilina", "BA1099AA",
     truck("BA1099AA", "", "Zilina", "")},
    // Status: a shared prefix, pairs and line ends.
    {"StatusLast", lookup::status_o, statuses(20), "BA1019AA", "ok"},
    {"StatusFirst", lookup::status_o, statuses(20), "BA1000AA", "kradnute"},
    {"StatusMissing", lookup::status_o, statuses(20), "BA1099AA", "neexistuje"},
    {"StatusPrefixOfKeys", lookup::status_o, statuses(20), "BA10", "neexistuje"},
    {"StatusCrLf", lookup::status_o, with_crlf(statuses(20)), "BA1018AA", "kradnute"},
    {"StatusKeyAsSecondLine", lookup::status_o,
     replaced(statuses(20), "BA1005AAo\nok\n", "BA1005AAo\nBA1099AAo\nBA1099AAo\nfound\n"),
     "BA1099AA", "found"},
    {"StatusShiftedByEmptyLine", lookup::status_o,
     replaced(statuses(20), "BA1005AAo\n", "\nBA1005AAo\n"), "BA1012AA", "neexistuje"},
    {"StatusKeyWithBlank", lookup::status_o, replaced(statuses(20), "BA1007AAo\n", "BA1007AAo \n"),
     "BA1007AA", "neexistuje"},
    {"StatusKeyOnLastLine", lookup::status_o, statuses(20) + "BA1099AAo", "BA1099AA", "neexistuje"},
    // Shapes that stop or slow a fast path wherever they can.
    {"StatusEveryKeyLineAFilterHit", lookup::status_o,
     repeated(30, [](int i) { return "BA1" + two_digits(i) + "0AAo\nok\n"; }) +
         "BAZZZ0AAo\nfound\n",
     "BAZZZ0AA", "found"},
    {"StatusKeyAsEveryStatusLine", lookup::status_o,
     repeated(40, [](int) { return std::string("\nAo\n"); }) + "Ao\nfound\n", "A", "found"},
    {"CarEveryNumberAFilterHit", lookup::car,
     repeated(30, [](int i) { return "BA" + two_digits(i) + "98RH 2 1990 E1\n"; }) +
         "BAZZ98RH 7 2001 LAST\n",
     "BAZZ98RH", car("BAZZ98RH", "7", "2001", "LAST")},
    {"CarIrregularEvery64Bytes", lookup::car,
     repeated(10,
              [](int i) {
                return "BA" + two_digits(i) + "00AA +5 2001 E1\nBA" + two_digits(i) +
                       "00AB 4,1999,E2\nBA" + two_digits(i) + "00AC 0000000003 2010 E3\n";
              }) +
         "BAZZZZZZ 9 2009 LAST\n",
     "BAZZZZZZ", car("BAZZZZZZ", "9", "2009", "LAST")},
    {"CarOneFieldALine", lookup::car,
     repeated(
         20,
         [](int i) { return "BA" + two_digits(i) + "00AA\n5\n2001\nE" + two_digits(i) + "\n"; }) +
         "BAZZZZZZ\n9\n2009\nLAST\n",
     "BAZZZZZZ", car("BAZZZZZZ", "9", "2009", "LAST")},
    {"TruckEveryNumberAFilterHit", lookup::truck,
     repeated(30, [](int i) { return "BA" + two_digits(i) + "99RH\nMesto\nMesto\nnaklad\n"; }) +
         "BAZZ99RH\nA\nB\nC\n",
     "BAZZ99RH", truck("BAZZ99RH", "C", "A", "B")},
    // Fields that run across many blocks, before the vehicle and as its
    // own, and long lines that the passes take by lines.
    {"CarLongEngineNumberBefore", lookup::car,
     replaced(cars(20), "BA1005AA 2 1995 E5", "BA1005AA 2 1995 " + long_field('E', 3000)),
     "BA1019AA", last_car},
    {"CarLongEngineNumberOfTheMatch", lookup::car,
     cars(19) + "BA1019AA 6 2009 " + long_field('E', 3000) + "\n" + cars(3), "BA1019AA",
     car("BA1019AA", "6", "2009", long_field('E', 3000))},
    {"CarLongNumberBefore", lookup::car,
     replaced(cars(20), "BA1005AA", "BA1005AA" + long_field('A', 3000)), "BA1019AA", last_car},
    {"CarLongYearBefore", lookup::car,
     replaced(cars(20), "BA1005AA 2 1995", "BA1005AA 2 " + long_field('0', 3000) + "1995"),
     "BA1019AA", last_car},
    // An irregular record whose start lies words before its fault, with
    // other words of the record between them.
    {"CarLetterInYearAfterLongNumber", lookup::car,
     replaced(cars(20), "BA1005AA 2 1995", "BA1005AA" + long_field('A', 90) + " 2 19x5"),
     "BA1019AA", not_found("BA1019AA") + damaged_car_note(7)},
    {"CarSignAfterLongNumberAndCount", lookup::car,
     replaced(cars(20), "BA1005AA 2 1995", "BA1005AA" + long_field('A', 100) + " 2 -1995"),
     "BA1019AA", last_car},
    {"CarSeriesSharingTheLastBytes", lookup::car, series_cars(60) + "BAZZ98RH 7 2001 LAST\n",
     "BAZZ98RH", car("BAZZ98RH", "7", "2001", "LAST")},
    {"TruckLongTownBefore", lookup::truck,
     replaced(trucks(20), "Mesto 5\n", long_field('m', 3000) + "\n"), "BA1019AA", last_truck},
    {"TruckLongLinesThroughout", lookup::truck,
     repeated(12,
              [](int i) {
                return "BA" + two_digits(i) + "00AA\n" + long_field('a', 300) + "\n" +
                       long_field('b', 200 + 40 * i) + "\n" + long_field('c', 90) + "\n";
              }) +
         trucks(20),
     "BA1019AA", last_truck},
    {"TruckLongNumberLineBefore", lookup::truck,
     replaced(trucks(20), "BA1005AA\n", "BA1005AA" + long_field('A', 3000) + "\n"), "BA1019AA",
     last_truck},
    {"TruckBlankInLongLinesMatch", lookup::truck,
     repeated(6, [](int) { return "BA0000AA\n" + long_field('a', 400) + "\nx\ny\n"; }) +
         "BAZZZZZZ \nA\nB\nC\n" + trucks(2),
     "BAZZZZZZ", truck("BAZZZZZZ", "B", "", "A")},
    {"StatusLongStatusLineBefore", lookup::status_o,
     replaced(statuses(20), "BA1005AAo\nok\n", "BA1005AAo\n" + long_field('s', 3000) + "\n"),
     "BA1019AA", "ok"},
    {"StatusLongKeyLineBefore", lookup::status_o,
     replaced(statuses(20), "BA1005AAo\n", "BA1005AA" + long_field('o', 3000) + "\n"),
     "BA1019AA", "ok"},
    {"StatusLongPairsThroughout", lookup::status_o,
     repeated(20,
              [](int i) {
                return "BA" + two_digits(i) + "00AAo\n" + long_field('s', 100 + 50 * i) + "\n";
              }) +
         statuses(20) + "BAZZZZZZo\nlast\n",
     "BAZZZZZZ", "last"},
    {"StatusKeyAfterALongLine", lookup::status_o,
     "BA0000AAo\n" + long_field('s', 3000) + "\nBAZZZZZZo\nfound\n", "BAZZZZZZ", "found"},
    {"TruckEmptyLineBeforeEveryOtherNumber", lookup::truck,
     repeated(20,
              [](int i) {
                return (i % 2 == 0 ? "\nBA" : "BA") + two_digits(i) +
                       "00AA\nMesto\nMesto\nnaklad\n";
              }) +
         "BAZZZZZZ\nA\nB\nC\n",
     "BAZZZZZZ", truck("BAZZZZZZ", "C", "A", "B")},
};

// A pass carries its state from one block to the next: where it stands in
// its records, and whether the block ended at a line's start. Text like the
// vehicle sought starts `shift` bytes from a block seam at `seam`: inside a
// long line or word that starts no record, or at the start of a record
// right after a long line. Only the second is the vehicle.
std::vector<scan_case> seam_cases() {
  std::vector<scan_case> cases;
  for (const std::size_t seam : {std::size_t{1024}, text_file::default_block_size}) {
    for (const int shift : {-1, 0, 1}) {
      const std::string at =
          "Seam" + std::to_string(seam) + (shift < 0 ? "Minus1" : shift > 0 ? "Plus1" : "");
      // Bytes before the text that looks like the vehicle: up to the seam,
      // moved by `shift`, less `used` bytes of the file that come first.
      const auto fill = [&](char byte, std::size_t used) {
        return long_field(byte, seam + static_cast<std::size_t>(shift) - used);
      };
      const std::string car_line = "BA0000AA 5 2000 ";
      cases.push_back({"StatusKeyTextInsideALongKeyLine" + at, lookup::status_o,
                       "AAAo\n" + long_field('s', 200) + "\n" + fill('x', 206) +
                           "BA123AAo\nkradnute\n",
                       "BA123AA", "neexistuje", {seam}});
      cases.push_back({"StatusKeyLineAfterALongStatusLine" + at, lookup::status_o,
                       "AAAo\n" + fill('s', 6) + "\nBA123AAo\nkradnute\n", "BA123AA",
                       "kradnute", {seam}});
      // A long record first, which the truck pass goes by lines after.
      const std::string long_truck = "T0\n" + long_field('a', 600) + "\nB\nC\n";
      cases.push_back({"TruckNumberTextInsideALongDetailLine" + at, lookup::truck,
                       long_truck + "T1\nA\n" + fill('x', long_truck.size() + 5) +
                           "BA123AA\nC\nBA123AA\nKosice\nNitra\nuhlie\n",
                       "BA123AA", truck("BA123AA", "uhlie", "Kosice", "Nitra"), {seam}});
      cases.push_back({"TruckNumberLineAfterALongDetailLine" + at, lookup::truck,
                       long_truck + "T1\nA\nB\n" + fill('x', long_truck.size() + 8) +
                           "\nBA123AA\nKosice\nNitra\nuhlie\n",
                       "BA123AA", truck("BA123AA", "uhlie", "Kosice", "Nitra"), {seam}});
      cases.push_back({"CarNumberTextInsideALongEngineNumber" + at, lookup::car,
                       car_line + fill('E', car_line.size()) + "BA123AA\nBA123AA 7 2011 M1\n",
                       "BA123AA", car("BA123AA", "7", "2011", "M1"), {seam}});
      cases.push_back({"CarNumberAfterALongEngineNumber" + at, lookup::car,
                       car_line + fill('E', car_line.size() + 1) + "\nBA123AA 7 2011 M1\n",
                       "BA123AA", car("BA123AA", "7", "2011", "M1"), {seam}});
    }
  }
  return cases;
}

std::vector<scan_case> all_scan_cases() {
  std::vector<scan_case> cases(std::begin(scan_cases), std::end(scan_cases));
  for (scan_case& c : seam_cases()) cases.push_back(std::move(c));
  return cases;
}

std::string run_lookup(lookup kind, const std::string& file, const std::string& ec_auta) {
  lookup_scene scene;
  const char* names[] = {"stav.txt", "osobne_auta.txt", "nakladne_auta.txt"};
  scene.write(names[static_cast<int>(kind)], file);
  switch (kind) {
    case lookup::status_o: return osob_auto().zisti_stav(ec_auta, "o");
    case lookup::car: osob_auto().bl_info(ec_auta); break;
    case lookup::truck: nakl_auto().na_bl_info(ec_auta); break;
  }
  // The note of a damaged record belongs to what a lookup shows.
  return scene.output() + scene.errors();
}

// Runs `check` in every mode this machine has, at block sizes that put a
// block's end anywhere in a record, and puts the defaults back after.
template <class checker>
void in_every_mode(const std::vector<std::size_t>& block_sizes, checker check) {
  for (const scan::mode mode : scan::available_modes()) {
    scan::use(mode);
    for (const std::size_t block_size : block_sizes) {
      SCOPED_TRACE(std::string(scan::name(mode)) + ", block size " + std::to_string(block_size));
      text_file::lookup_block_size = block_size;
      check();
    }
  }
  text_file::lookup_block_size = text_file::default_block_size;
  scan::use(scan::available_modes().back());
}

class scan_modes : public testing::TestWithParam<scan_case> {};

TEST_P(scan_modes, EveryModeAndBlockSizeGivesTheSame) {
  const scan_case& c = GetParam();
  const std::vector<std::size_t> anywhere = {3, 7, 16, 29, 64, 100, text_file::default_block_size};
  in_every_mode(c.block_sizes.empty() ? anywhere : c.block_sizes,
                [&] { EXPECT_EQ(run_lookup(c.kind, c.file, c.ec_auta), c.result); });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, scan_modes, testing::ValuesIn(all_scan_cases()),
    [](const testing::TestParamInfo<scan_case>& param) { return param.param.name; });

// What the plain reads give, alone and in one block.
std::string plain_result(lookup kind, const std::string& file, const std::string& ec_auta) {
  scan::use(scan::mode::off);
  const std::string result = run_lookup(kind, file, ec_auta);
  scan::use(scan::available_modes().back());
  return result;
}

// Records out of step: whatever the plain reads make of them, every mode
// makes too.
TEST(scan_agreement, TruckBlankAfterEveryOtherNumber) {
  const std::string file = repeated(20,
                                    [](int i) {
                                      return "BA" + two_digits(i) + "00AA" +
                                             (i % 2 == 0 ? " " : "") + "\nMesto " + two_digits(i) +
                                             "\nMesto\nnaklad " + two_digits(i) + "\n";
                                    }) +
                           "BAZZZZZZ\nA\nB\nC\n";
  for (const char* ec_auta : {"BAZZZZZZ", "naklad", "BA1900AA"}) {
    SCOPED_TRACE(ec_auta);
    const std::string expected = plain_result(lookup::truck, file, ec_auta);
    in_every_mode({3, 29, 100, text_file::default_block_size},
                  [&] { EXPECT_EQ(run_lookup(lookup::truck, file, ec_auta), expected); });
  }
}

// Registers of a few kilobytes made of the pieces that decide between a
// fast path and the plain reads, at random from a fixed seed: the key and
// numbers that share its probe bytes, signs, commas, long digit runs, CR
// LF and lone carriage returns, empty lines and blanks where they shift a
// record, and long fields. Every mode at every block size must give what
// the plain reads give.
class seeded_register {
 public:
  explicit seeded_register(unsigned seed) : random_(seed) {}

  // One of `pieces`, by the seeded random numbers.
  std::string pick(std::initializer_list<const char*> pieces) {
    const auto at = std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random_);
    return *(pieces.begin() + at);
  }
  std::string line_end() { return pick({"\n", "\n", "\n", "\r\n", " \n", "\n\n"}); }
  // Now and then a field of some hundred bytes, which the passes take by
  // lines or carry across block seams.
  std::string sometimes_long(std::string field) {
    if (std::uniform_int_distribution<int>(0, 7)(random_) == 0) {
      field.append(std::uniform_int_distribution<std::size_t>(60, 400)(random_), 'x');
    }
    return field;
  }
  // The key now and then, mostly numbers that share its probe bytes.
  std::string number() {
    if (std::uniform_int_distribution<int>(0, 59)(random_) == 0) return "BA1234AB";
    return pick({"BA9234AB", "BA1934AB", "BA1234XB", "BA12", "XA1234AB", "BA1234ABC"});
  }

  std::string statuses(int pairs) {
    std::string text;
    for (int i = 0; i < pairs; ++i) {
      text += number() + pick({"o", "o", "n", "o "}) + line_end();
      text += sometimes_long(pick({"ok", "kradnute", "BA1234ABo", ""})) + line_end();
    }
    return text;
  }
  std::string cars(int records) {
    std::string text;
    for (int i = 0; i < records; ++i) {
      text += number() + pick({" ", " ", "\t", "\n"}) +
              pick({"5", "5", "+5", "-3", "12", "0000000003", "99999999999", "5,", "x"});
      text += pick({" ", " ", ",", "\n"}) + pick({"2015", "2015", "0", "123456789", "2015x"});
      text += pick({" ", " ", "  "}) + sometimes_long(pick({"E1", "BA1234AB", "9"})) + line_end();
    }
    return text;
  }
  std::string trucks(int records) {
    std::string text;
    for (int i = 0; i < records; ++i) {
      text += pick({"", "", "", "\n", " "}) + number() + line_end();
      text += sometimes_long(pick({"Kosice", "BA1234AB", "", "a b"})) + line_end();
      text += pick({"Nitra", "", "x"}) + line_end();
      text += pick({"uhlie", "BA1234AB", ""}) + line_end();
    }
    return text;
  }

 private:
  std::mt19937 random_;
};

TEST(scan_agreement, SeededRegisters) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    seeded_register make(seed);
    const std::string files[] = {make.statuses(60), make.cars(60), make.trucks(40)};
    const lookup kinds[] = {lookup::status_o, lookup::car, lookup::truck};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", file " + std::to_string(k));
      const std::string expected = plain_result(kinds[k], files[k], "BA1234AB");
      in_every_mode({5, 61, text_file::default_block_size},
                    [&] { EXPECT_EQ(run_lookup(kinds[k], files[k], "BA1234AB"), expected); });
    }
  }
}

TEST(scan, BestModeIsChosenByDefault) {
  EXPECT_EQ(scan::in_use(), scan::available_modes().back());
  EXPECT_EQ(scan::available_modes().front(), scan::mode::off);
}

}  // namespace
