// Runs the built program in a fresh directory with real register files and
// piped answers, and compares all of its standard output and its exit
// status.

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "expected_output.h"
#include "program_under_test.h"
#include "saved_as.h"
#include "test_support.h"

namespace {

using test_support::directory;
using test_support::place;
using test_support::temp_dir;

using program_under_test::on_platform;
using program_under_test::on_windows;
using program_under_test::shown_folder;

using expected::ask_details;
using expected::ask_kind;
using expected::ask_number;
using expected::asked;
using expected::pause;
using expected::stolen;
const std::string wrong_kind = "hm asi ste zle zadali skuste znova\n";
const std::string no_car = "osobne auto s danym evidencnym cislom neexistuje \n";
const std::string no_truck = "nakladne auto s danym evidencnym cislom neexistuje \n";
const std::string cannot_open = "Subor sa nepodarilo otvorit!\n";
const std::string cannot_open_trucks = "Subor sa nepodarilo otvorit !\n";

using expected::car;
using expected::not_found;
using expected::truck;

// The register of most cases.
const std::string status_file =
    "CAR1o\nkradnute\n"
    "CAR2o\nv poriadku\n"
    "TRK1n\nkradnute\n"
    "TRK2n\nv poriadku\n"
    "BOTHo\nv poriadku\n"
    "BOTHn\nkradnute\n"
    "GONEo\nneexistuje\n"
    "ODDo\nKradnute\n"
    "CAR9o\nkradnute\n"
    "TRK9n\nv poriadku\n";
const std::string car_file =
    "CAR1 5 2015 M-100\n"
    "CAR2 7 2019 M-200\n"
    "BOTH 4 2008 M-300\n"
    "ODD 2 1990 M-400\n";
const std::string truck_file =
    "TRK1\nKosice\nBratislava\nuhlie\n"
    "TRK2\nZilina\nNitra\ndrevo\n"
    "BOTH\nPresov\nTrnava\npiesok\n";

// Large pieces for the cases that must end in bounded time.
const std::string huge_number(3'000'000, 'N');
const std::string huge_line(30'000'000, 'L');
const std::string nul_number("A\0B", 3);

struct e2e_case {
  const char* name;
  std::optional<std::string> input;  // std::nullopt: standard input closed
  std::string output;
  int status;
  std::vector<std::string> args = {};
  std::optional<std::string> stav = status_file;  // std::nullopt: no file
  std::optional<std::string> osobne = car_file;
  std::optional<std::string> nakladne = truck_file;
  // All of standard error, where a case tells it; <folder> stands for the
  // working folder as the program names it.
  std::optional<std::string> errors = std::nullopt;
  friend void PrintTo(const e2e_case& c, std::ostream* os) { *os << c.name; }
};

// The note on standard error of a register file that cannot be opened
// (`failed` "otvorit") or read ("precitat").
std::string file_note(const char* file, const char* failed, const char* reason) {
  return std::string("kontrola_vozidla: ") + file + ": subor sa nepodarilo " + failed +
         " v priecinku '<folder>': " + reason + "\n";
}
const char* const missing = "subor neexistuje";
const char* const a_directory = "je to priecinok, nie subor";

const e2e_case e2e_cases[] = {
    // The outcomes.
    {"CarNotRegistered", "NONE 1\n", asked + no_car + pause, 1},
    {"TruckNotRegistered", "NONE 2\n", asked + no_truck + pause, 1},
    {"CarOnlyAsTruck", "TRK1\n1\n", asked + no_car + pause, 1},
    {"StatusNeexistuje", "GONE\n1\n", asked + no_car + pause, 1},
    {"StolenCar", "CAR1\n1\n",
     asked + stolen + pause + car("CAR1", "5", "2015", "M-100") + pause, 0},
    {"CarDetailsOnRequest", "CAR2\n1\n1\n",
     asked + ask_details + car("CAR2", "7", "2019", "M-200") + pause, 0},
    {"StolenTruck", "TRK1\n2\n",
     asked + stolen + pause + truck("TRK1", "uhlie", "Kosice", "Bratislava") + pause, 0},
    {"TruckDetailsOnRequest", "TRK2\n2\n1\n",
     asked + ask_details + truck("TRK2", "drevo", "Zilina", "Nitra") + pause, 0},
    {"BothKindsCar", "BOTH\n1\n1\n",
     asked + ask_details + car("BOTH", "4", "2008", "M-300") + pause, 0},
    {"BothKindsTruck", "BOTH\n2\n",
     asked + stolen + pause + truck("BOTH", "piesok", "Presov", "Trnava") + pause, 0},
    {"StolenOnlyInExactCase", "ODD\n1\n", asked + ask_details + pause, 0},
    {"StolenButNoDetailsRecord", "CAR9\n1\n", asked + stolen + pause + not_found("CAR9") + pause, 0},
    {"TruckDetailsNoRecord", "TRK9\n2\n1\n", asked + ask_details + not_found("TRK9") + pause, 0},
    // The details answer.
    {"DetailsNo", "CAR2\n1\n2\n", asked + ask_details + pause, 0},
    {"DetailsZero", "CAR2\n1\n0\n", asked + ask_details + pause, 0},
    {"DetailsSeven", "CAR2\n1\n7\n", asked + ask_details + pause, 0},
    {"DetailsLetters", "CAR2\n1\nano\n", asked + ask_details + pause, 0},
    {"DetailsInputEnded", "CAR2\n1\n", asked + ask_details + pause, 0},
    {"DetailsPlusOne", "CAR2\n1\n+01\n",
     asked + ask_details + car("CAR2", "7", "2019", "M-200") + pause, 0},
    // The kind question.
    {"WrongKinds", "NONE\n0\n3\n-1\n12\n1\n",
     asked + wrong_kind + ask_kind + wrong_kind + ask_kind + wrong_kind + ask_kind +
         wrong_kind + ask_kind + no_car + pause, 1},
    {"KindLettersDropTheLine", "CAR2\nx 2\n1\n2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"KindOutOfRange", "CAR2\n99999999999\n1\n2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    // A kind that does not fit an int fails, and takes the rest of its line.
    {"KindAtTheIntLimits", "CAR2\n2147483648 2\n-2147483649 2\n2147483647\n-2147483648\n1\n2\n",
     asked + wrong_kind + ask_kind + wrong_kind + ask_kind + wrong_kind + ask_kind +
         wrong_kind + ask_kind + ask_details + pause, 0},
    // The rest of the kind answer's line is dropped only after an answer
    // that cannot be read: a wrong number leaves it for the next questions.
    {"WrongKindThenMoreAnswersOnItsLine", "CAR2 3 1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"KindSmallestInt", "CAR2 -2147483648 1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"KindLargestInt", "CAR2 2147483647 1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"KindOnePastTheSmallestDropsItsLine", "CAR2 -2147483649 1 2\n1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"KindOnePastTheLargestDropsItsLine", "CAR2 2147483648 1 2\n1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"KindThatWrapsToOneIsWrong", "CAR2 4294967297 2\n1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"DetailsSmallestInt", "CAR2 1 -2147483648\n", asked + ask_details + pause, 0},
    {"DetailsLargestInt", "CAR2 1 2147483647\n", asked + ask_details + pause, 0},
    {"DetailsOnePastTheSmallest", "CAR2 1 -2147483649\n", asked + ask_details + pause, 0},
    {"DetailsOnePastTheLargest", "CAR2 1 2147483648\n", asked + ask_details + pause, 0},
    {"DetailsThatWrapToOne", "CAR2 1 4294967297\n", asked + ask_details + pause, 0},
    {"KindOneWithLeadingZero", "CAR2\n01\n2\n", asked + ask_details + pause, 0},
    {"KindPlusOne", "CAR2\n+1\n2\n", asked + ask_details + pause, 0},
    {"TwoWordsOnFirstLine", "CAR2 1\n2\n", asked + ask_details + pause, 0},
    {"OneOneAtKindAnswersDetailsToo", "CAR2\n1 1\n",
     asked + ask_details + car("CAR2", "7", "2019", "M-200") + pause, 0},
    {"NumberAfterEmptyLines", "\n\n  CAR2\t1\n2\n", asked + ask_details + pause, 0},
    // Input that ends too soon.
    {"NoInputAtAll", "", ask_number, 3},
    {"InputClosed", std::nullopt, ask_number, 3},
    {"OnlyWhiteSpace", " \n\t\n", ask_number, 3},
    {"InputEndsBeforeKind", "CAR2\n", asked, 3},
    {"InputEndsAfterWrongKind", "CAR2 5", asked + wrong_kind + ask_kind, 3},
    {"InputEndsAfterLetters", "CAR2 x", asked + wrong_kind + ask_kind, 3},
    {"AnswersWithoutFinalBreak", "CAR2 1 1",
     asked + ask_details + car("CAR2", "7", "2019", "M-200") + pause, 0},
    // Register files that cannot be read.
    {"NoStatusFile", "CAR1\n1\n", asked + cannot_open + pause + pause, 2, {},
     std::nullopt, car_file, truck_file, file_note("stav.txt", "otvorit", missing)},
    {"NoStatusFileAfterWrongKind", "CAR1\n4\n1\n",
     asked + wrong_kind + ask_kind + cannot_open + pause + pause, 2, {}, std::nullopt},
    {"StatusFileIsDirectory", "CAR1\n2\n", asked + cannot_open + pause + pause, 2, {},
     directory, car_file, truck_file,
     file_note("stav.txt", on_windows() ? "otvorit" : "precitat", a_directory)},
    {"NoCarFileForStolenCar", "CAR1\n1\n",
     asked + stolen + pause + cannot_open + pause + pause, 2, {}, status_file,
     std::nullopt, truck_file, file_note("osobne_auta.txt", "otvorit", missing)},
    {"NoCarFileOnRequest", "CAR2\n1\n1\n",
     asked + ask_details + cannot_open + pause + pause, 2, {}, status_file,
     std::nullopt},
    {"NoCarFileNotNeeded", "CAR2\n1\n2\n", asked + ask_details + pause, 0, {},
     status_file, std::nullopt},
    {"NoTruckFileForStolenTruck", "TRK1\n2\n",
     asked + stolen + pause + cannot_open_trucks + pause + pause, 2, {}, status_file,
     car_file, std::nullopt, file_note("nakladne_auta.txt", "otvorit", missing)},
    {"TruckFileIsDirectory", "TRK2\n2\n1\n",
     asked + ask_details + cannot_open_trucks + pause + pause, 2, {}, status_file,
     car_file, directory,
     file_note("nakladne_auta.txt", on_windows() ? "otvorit" : "precitat", a_directory)},
    // Whatever is typed, the run ends with the documented output.
    {"BinaryNumber", "\x01\xff\x80\x1b 2\n", asked + no_truck + pause, 1},
    {"NulInNumber", nul_number + " 1\n",
     asked + stolen + pause + car(nul_number, "5", "2015", std::string("M\xff\0", 3)) + pause, 0, {},
     nul_number + "o\nkradnute\n", nul_number + " 5 2015 M\xff" + std::string(1, '\0') + "\n"},
    {"NumberOfMegabytes", huge_number + " 1\n", asked + no_car + pause, 1},
    {"NumberOfMegabytesRegistered", huge_number + "\n2\n",
     asked + stolen + pause + not_found(huge_number) + pause, 0, {},
     huge_number + "n\nkradnute\n"},
    {"LongWhiteSpaceRuns",
     std::string(2'000'000, ' ') + std::string(1'000'000, '\n') + "CAR2" +
         std::string(1'000'000, '\t') + "1 2",
     asked + ask_details + pause, 0},
    {"KindOfThousandsOfDigits", "CAR2 " + std::string(5000, '1') + "\n1 2\n",
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    {"NulAsKind", std::string("CAR2 \0\n1 2\n", 11),
     asked + wrong_kind + ask_kind + ask_details + pause, 0},
    // Whatever the files hold, the run ends with the documented output.
    {"StatusLineOfTensOfMegabytes", "CAR1 1\n",
     asked + stolen + pause + car("CAR1", "5", "2015", "M-100") + pause, 0, {},
     huge_line + "\nx\n" + status_file},
    {"CarWordOfTensOfMegabytes", "CAR1 1\n",
     asked + stolen + pause + car("CAR1", "5", "2015", "M-100") + pause, 0, {},
     status_file, huge_line + " 1 2 M\n" + car_file},
    {"TruckLineOfTensOfMegabytes", "TRK1 2\n",
     asked + stolen + pause + truck("TRK1", "uhlie", "Kosice", huge_line) + pause, 0, {},
     status_file, car_file, "TRK1\nKosice\n" + huge_line + "\nuhlie\n"},
    {"StatusWithoutLineBreaks", "CAR1 1\n", asked + no_car + pause, 1, {},
     "CAR1o kradnute CAR2o x"},
    {"StatusWithLoneCarriageReturns", "CAR1 1\n", asked + no_car + pause, 1, {},
     "CAR1o\rkradnute\r"},
    {"CarsWithoutLineBreaks", "CAR2 1 1\n",
     asked + ask_details + car("CAR2", "7", "2019", "M-200") + pause, 0, {},
     status_file, "CAR1 5 2015 M-100 CAR2 7 2019 M-200"},
    {"TrucksWithoutLineBreaks", "TRK1 2\n",
     asked + stolen + pause + truck("TRK1", "", "uhlie Kosice", "") + pause, 0, {},
     status_file, car_file, "TRK1 uhlie Kosice"},
    {"TrucksWithLoneCarriageReturns", "TRK1 2\n",
     asked + stolen + pause + truck("TRK1", "", "a\rb\rc", "") + pause, 0, {},
     status_file, car_file, "TRK1\na\rb\rc"},
    {"BytesOfAnyKindInDetails", "TRK1 2\n",
     asked + stolen + pause +
         truck("TRK1", std::string("\0\xc3(", 3), "\xff\xfe", "\x1a") + pause, 0, {},
     status_file, car_file, "TRK1\n\xff\xfe\n\x1a\n" + std::string("\0\xc3(\n", 4)},
    {"CarFileIsDirectory", "CAR1\n1\n",
     asked + stolen + pause + cannot_open + pause + pause, 2, {}, status_file, directory,
     truck_file, file_note("osobne_auta.txt", on_windows() ? "otvorit" : "precitat", a_directory)},
    {"DamagedCarNumberNamesItsLine", "CAR2 1 1\n",
     asked + ask_details + not_found("CAR2") + pause, 0, {}, status_file,
     "CAR1 5 2015 M-100\nCAR9\nn/a 2001 M\nCAR2 7 2019 M-200\n", truck_file,
     "kontrola_vozidla: osobne_auta.txt:3: zaznam s chybnym cislom, hladanie skoncilo\n"},
    // Arguments change nothing.
    {"ArgumentsIgnored", "CAR1\n1\n",
     asked + stolen + pause + car("CAR1", "5", "2015", "M-100") + pause, 0,
     {"--help", "stav.txt", "2"}},
};

class e2e : public testing::TestWithParam<e2e_case> {};

TEST_P(e2e, WholeOutputAndExitStatus) {
  const e2e_case& c = GetParam();
  temp_dir dir;
  place(dir, "stav.txt", c.stav);
  place(dir, "osobne_auta.txt", c.osobne);
  place(dir, "nakladne_auta.txt", c.nakladne);
  std::vector<std::string> argv = program_under_test::command();
  argv.insert(argv.end(), c.args.begin(), c.args.end());

  const auto result = test_support::run(argv, dir.path(), c.input);

  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.output, on_platform(c.output)) << "standard error: " << result.errors;
  EXPECT_EQ(result.status, c.status) << "standard error: " << result.errors;
  if (c.errors) {
    std::string errors = *c.errors;
    if (const auto folder = errors.find("<folder>"); folder != std::string::npos) {
      errors.replace(folder, 8, shown_folder(dir.path()));
    }
    EXPECT_EQ(result.errors, on_platform(errors));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, e2e, testing::ValuesIn(e2e_cases),
    [](const testing::TestParamInfo<e2e_case>& param) { return param.param.name; });

// A script's next program reads its input from where the dialogue's last
// answer ended, though the program read ahead of it.
TEST(e2e_input, RestOfTheInputLeftForTheNextProgram) {
  if (on_windows()) GTEST_SKIP() << "the C library of Windows keeps what it read ahead";
  temp_dir dir;
  dir.write("stav.txt", status_file);
  std::vector<std::string> argv = {"/bin/sh", "-c", "\"$@\"; cat", "sh"};
  for (const std::string& word : program_under_test::command()) argv.push_back(word);
  const auto result = test_support::run(argv, dir.path(), "CAR2 1 2 next\nanswers\n");
  EXPECT_EQ(result.output, asked + ask_details + pause + " next\nanswers\n");
  EXPECT_EQ(result.status, 0);
}

// A file that exists but may not be read is reported like a missing one.
TEST(e2e_unreadable, FileWithoutReadPermission) {
  if (geteuid() == 0 || on_windows()) GTEST_SKIP() << "every file is readable here";
  temp_dir dir;
  dir.write("stav.txt", status_file);
  std::filesystem::permissions(dir.path() / "stav.txt", std::filesystem::perms::none);
  const auto result = test_support::run(program_under_test::command(), dir.path(), "CAR1 1\n");
  EXPECT_EQ(result.output, asked + cannot_open + pause + pause);
  EXPECT_EQ(result.status, 2);
}

// Memory that runs out ends the run with status 5 and one note, whether a
// typed answer or the matching record of a register file is too large: not
// as the end of the input, not as a file that cannot be read. A status line
// is never held whole, so even one beyond the memory does not end the run.
struct memory_case {
  const char* name;
  std::string input;
  std::string output;
  int status = 5;
  std::string errors = "kontrola_vozidla: nedostatok pamate\n";
  std::string stav = status_file;
  std::string nakladne = truck_file;
  friend void PrintTo(const memory_case& c, std::ostream* os) { *os << c.name; }
};

// The address space the program gets, and a text that cannot fit in it.
constexpr int memory_limit_kib = 48 * 1024;
const std::string beyond_memory(64 * 1024 * 1024, 'M');

const memory_case memory_cases[] = {
    {"TypedNumber", beyond_memory + " 1\n", ask_number},
    {"MatchingTruckLine", "TRK1 2\n", asked + stolen + pause, 5,
     "kontrola_vozidla: nedostatok pamate\n", status_file,
     "TRK1\n" + beyond_memory + "\nx\ny\n"},
    {"MatchingStatusLineIsNotHeld", "BIG 1 2\n", asked + ask_details + pause, 0, "",
     "BIGo\n" + beyond_memory + "\n"},
};

class e2e_out_of_memory : public testing::TestWithParam<memory_case> {};

TEST_P(e2e_out_of_memory, EndsAsDocumented) {
  // AddressSanitizer reserves terabytes of address space up front, and Wine
  // or an emulator needs far more than the program: none runs under such a
  // limit.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
  if (program_under_test::under_runner()) {
    GTEST_SKIP() << "the program's runner cannot run under an address-space limit";
  }
  const memory_case& c = GetParam();
  temp_dir dir;
  dir.write("stav.txt", c.stav);
  dir.write("nakladne_auta.txt", c.nakladne);
  const std::vector<std::string> argv = {
      "/bin/sh", "-c", "ulimit -v " + std::to_string(memory_limit_kib) + " && exec \"$0\"",
      program_under_test::command().back()};
  const auto result = test_support::run(argv, dir.path(), c.input);
  EXPECT_EQ(result.output, c.output);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    TooLarge, e2e_out_of_memory, testing::ValuesIn(memory_cases),
    [](const testing::TestParamInfo<memory_case>& param) { return param.param.name; });

using program_under_test::peak_run;

peak_run run_measured(const temp_dir& register_dir, const std::string& input) {
  return program_under_test::run_measured(program_under_test::command().back(), register_dir.path(),
                                          input);
}

// What a register can make the program hold, beyond what a register of a
// few lines takes: nothing of a line or word before the vehicle, nothing
// of a status line past what decides it, and a field that it prints at
// most twice, on its way in.
struct peak_case {
  const char* name;
  std::string input;
  std::string output;
  long extra_kib;  // allowed beyond the run on the small register
  std::string stav = status_file;
  std::string osobne = car_file;
  std::string nakladne = truck_file;
  friend void PrintTo(const peak_case& c, std::ostream* os) { *os << c.name; }
};

// A printed field just over 16 MiB, where a string that grows by doubling
// would hold nearly three times its text.
const std::string huge_field(17'000'000, 'F');
constexpr long slack_kib = 4 * 1024;
const long twice_huge_field_kib = 2 * static_cast<long>(huge_field.size()) / 1024;

const peak_case peak_cases[] = {
    {"LinesBeforeTheCar", "CAR1 1\n",
     asked + stolen + pause + car("CAR1", "5", "2015", "M-100") + pause, slack_kib,
     huge_line + "\nx\n" + status_file, huge_line + " 1 2 " + huge_line + "\n" + car_file},
    {"LinesBeforeTheTruck", "TRK1 2\n",
     asked + stolen + pause + truck("TRK1", "uhlie", "Kosice", "Bratislava") + pause, slack_kib,
     huge_line + "\nx\n" + status_file, car_file,
     huge_line + "\n" + huge_line + "\nx\ny\n" + truck_file},
    {"StatusLineAfterTheKey", "BIG 1 2\n", asked + ask_details + pause, slack_kib,
     "BIGo\n" + huge_line + "\n"},
    {"PrintedEngineNumber", "CAR1 1\n",
     asked + stolen + pause + car("CAR1", "5", "2015", huge_field) + pause,
     twice_huge_field_kib + slack_kib, status_file, "CAR1 5 2015 " + huge_field + "\n"},
    {"PrintedTruckLine", "TRK1 2\n",
     asked + stolen + pause + truck("TRK1", "uhlie", "Kosice", huge_field) + pause,
     twice_huge_field_kib + slack_kib, status_file, car_file,
     "TRK1\nKosice\n" + huge_field + "\nuhlie\n"},
    {"PrintedTruckLineOfUtf16", "TRK1 2\n",
     asked + stolen + pause + truck("TRK1", "uhlie", "Kosice", huge_field) + pause,
     twice_huge_field_kib + slack_kib, status_file, car_file,
     saved_as::utf16(u"TRK1\nKosice\n" + std::u16string(huge_field.size(), u'F') + u"\nuhlie\n")},
};

class e2e_memory : public testing::TestWithParam<peak_case> {};

TEST_P(e2e_memory, StaysWithinItsBound) {
  // AddressSanitizer keeps freed memory in quarantine: a text joined from
  // its pieces would count with the pieces.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps what the program frees";
#endif
  if (program_under_test::under_runner()) {
    GTEST_SKIP() << "the memory measured would be the runner's";
  }
  const peak_case& c = GetParam();
  temp_dir large;
  large.write("stav.txt", c.stav);
  large.write("osobne_auta.txt", c.osobne);
  large.write("nakladne_auta.txt", c.nakladne);
  temp_dir small;
  small.write("stav.txt", status_file);
  small.write("osobne_auta.txt", car_file);
  small.write("nakladne_auta.txt", truck_file);

  const peak_run on_large = run_measured(large, c.input);
  const peak_run on_small = run_measured(small, "CAR2 1 2\n");
  EXPECT_EQ(on_large.output, c.output);
  ASSERT_GT(on_small.peak_kib, 0);
  EXPECT_LT(on_large.peak_kib, on_small.peak_kib + c.extra_kib)
      << "peak " << on_large.peak_kib << " KiB against " << on_small.peak_kib << " KiB";
}

INSTANTIATE_TEST_SUITE_P(
    LargeRegisters, e2e_memory, testing::ValuesIn(peak_cases),
    [](const testing::TestParamInfo<peak_case>& param) { return param.param.name; });

// Standard output that cannot be written ends the run quietly, with the
// status for it, and no crash.
class e2e_output_failure : public testing::TestWithParam<test_support::output_to> {};

TEST_P(e2e_output_failure, EndsWithStatusFour) {
  if (on_windows()) GTEST_SKIP() << "closes POSIX file descriptors";
  temp_dir dir;
  dir.write("stav.txt", status_file);
  const auto result =
      test_support::run(program_under_test::command(), dir.path(), "CAR1 1\n", GetParam());
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    ClosedOrBroken, e2e_output_failure,
    testing::Values(test_support::output_to::closed, test_support::output_to::broken_pipe),
    [](const testing::TestParamInfo<test_support::output_to>& param) {
      return param.param == test_support::output_to::closed ? "Closed" : "BrokenPipe";
    });

// The sample register shows what the README promises of it.
struct example_case {
  const char* name;
  const char* input;
  std::string output;
  int status;
  friend void PrintTo(const example_case& c, std::ostream* os) { *os << c.name; }
};

const example_case example_cases[] = {
    {"StolenCar", "BA123AA 1\n",
     asked + stolen + pause + car("BA123AA", "5", "2015", "M1234567") + pause, 0},
    {"CarNotStolen", "BA456BB 1 1\n",
     asked + ask_details + car("BA456BB", "7", "2019", "K7654321") + pause, 0},
    {"StolenTruck", "KE111KK 2\n",
     asked + stolen + pause +
         truck("KE111KK", "stavebny material", "Kosice", "Bratislava") + pause, 0},
    {"TruckNotStolen", "KE222KK 2 1\n",
     asked + ask_details + truck("KE222KK", "potraviny", "Zilina", "Presov") + pause, 0},
    {"BothKindsAsCar", "NR777XX 1 2\n", asked + ask_details + pause, 0},
    {"BothKindsAsTruck", "NR777XX 2\n",
     asked + stolen + pause + truck("NR777XX", "drevo", "Nitra", "Trnava") + pause, 0},
    {"NotRegistered", "ZA999ZZ 1\n", asked + no_car + pause, 1},
    {"CarAskedAsTruck", "BA123AA 2\n", asked + no_truck + pause, 1},
};

class examples : public testing::TestWithParam<example_case> {};

TEST_P(examples, ShowTheirOutcome) {
  const example_case& c = GetParam();
  temp_dir dir;
  for (const char* name : {"stav.txt", "osobne_auta.txt", "nakladne_auta.txt"}) {
    dir.write(name, test_support::read_file(std::filesystem::path(EXAMPLES_DIR) / name));
  }
  const auto result = test_support::run(program_under_test::command(), dir.path(), c.input);
  EXPECT_EQ(result.output, on_platform(c.output)) << "standard error: " << result.errors;
  EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Register, examples, testing::ValuesIn(example_cases),
    [](const testing::TestParamInfo<example_case>& param) { return param.param.name; });

}  // namespace
