// The register checker run as a clerk runs it, on the sample register with
// one ordinary edit each: the file and line each finding names, its level
// and rule, the summary and the exit status. A few runs are compared whole,
// byte for byte.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "saved_as.h"
#include "test_support.h"

namespace {

using test_support::directory;
using test_support::place;
using test_support::temp_dir;

std::string example(const char* name) {
  return test_support::read_file(std::filesystem::path(EXAMPLES_DIR) / name);
}

const std::string stav = example("stav.txt");
const std::string osobne = example("osobne_auta.txt");
const std::string nakladne = example("nakladne_auta.txt");

// The text's lines, numbered from 1, changed one at a time.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
std::string line_put_before(const std::string& text, std::size_t number, const std::string& line) {
  std::vector<std::string> lines = lines_of(text);
  lines.insert(lines.begin() + static_cast<long>(number - 1), line);
  return joined(lines);
}
std::string line_replaced(const std::string& text, std::size_t number, const std::string& line) {
  std::vector<std::string> lines = lines_of(text);
  lines.at(number - 1) = line;
  return joined(lines);
}
std::string line_removed(const std::string& text, std::size_t number) {
  std::vector<std::string> lines = lines_of(text);
  lines.erase(lines.begin() + static_cast<long>(number - 1));
  return joined(lines);
}
// The status file as two columns a line, key and status, as a spreadsheet
// exports it.
std::string two_columns(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  std::string out;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) out += lines[i] + "\t" + lines[i + 1] + "\n";
  return out;
}

struct check_case {
  const char* name;
  // Each finding as `FILE:LINE: level [rule]`, a note as `FILE:LINE: poznamka`.
  std::vector<std::string> findings;
  int status;
  std::optional<std::string> stav_file = stav;  // std::nullopt: no file
  std::optional<std::string> car_file = osobne;
  std::optional<std::string> truck_file = nakladne;
  friend void PrintTo(const check_case& c, std::ostream* os) { *os << c.name; }
};

const check_case check_cases[] = {
    {"SampleRegister", {}, 0},
    // The status file.
    {"HeaderRow", {"stav.txt:1: chyba [posun-parov]"}, 1, "EC vozidla\n" + stav},
    {"EmptyLineBetweenPairs", {"stav.txt:5: chyba [posun-parov]"}, 1, line_put_before(stav, 5, "")},
    {"StatusLineLeftOut", {"stav.txt:3: chyba [posun-parov]"}, 1, line_removed(stav, 4)},
    {"TheftReportedByAppending",
     {"stav.txt:13: chyba [zdvojeny-kluc]", "stav.txt:3: poznamka"}, 1,
     stav + "BA456BBo\nkradnute\n"},
    {"EntryAppendedTwice", {"stav.txt:13: upozornenie [zdvojeny-kluc]", "stav.txt:3: poznamka"}, 1,
     stav + "BA456BBo\nv poriadku\n"},
    {"StatusWithTrailingBlank", {"stav.txt:2: chyba [preklep-stavu]"}, 1,
     line_replaced(stav, 2, "kradnute ")},
    {"StatusWithCapital", {"stav.txt:2: chyba [preklep-stavu]"}, 1,
     line_replaced(stav, 2, "Kradnute")},
    {"StatusWithDiacritics", {"stav.txt:2: chyba [preklep-stavu]"}, 1,
     line_replaced(stav, 2, "kradnut\xc3\xa9")},
    {"StatusWithDiacriticsInCp1250", {"stav.txt:2: chyba [preklep-stavu]"}, 1,
     line_replaced(stav, 2, "KRADNUT\xc9")},
    {"NeexistujeWithCapital", {"stav.txt:4: chyba [preklep-stavu]"}, 1,
     line_replaced(stav, 4, "Neexistuje")},
    {"KeyWithTrailingBlank", {"stav.txt:1: chyba [medzera-v-kluci]"}, 1,
     line_replaced(stav, 1, "BA123AAo ")},
    {"KeyWithTabAfterIt", {"stav.txt:1: chyba [medzera-v-kluci]"}, 1,
     line_replaced(stav, 1, "BA123AAo\t")},
    {"KeyAndStatusOnOneLine", {"stav.txt:1: chyba [posun-parov]"}, 1,
     line_removed(line_replaced(stav, 1, "BA123AAo\tkradnute"), 2)},
    {"TwoColumnExport", {"stav.txt:1: chyba [posun-parov]"}, 1, two_columns(stav)},
    {"KindLetterLeftOut", {"stav.txt:3: chyba [bez-druhu]"}, 1, line_replaced(stav, 3, "BA456BB")},
    {"LastStatusLineMissing", {"stav.txt:11: chyba [bez-stavu]"}, 1, line_removed(stav, 12)},
    {"TwoLineHeader", {"stav.txt:1: upozornenie [nie-kluc]"}, 1, "EC vozidla\nStav\n" + stav},
    {"EmptyPairChangesNothing", {}, 0, line_put_before(line_put_before(stav, 5, ""), 5, "")},
    {"StolenCarWithoutRecord", {"stav.txt:13: upozornenie [bez-zaznamu]"}, 1,
     stav + "BA999ZZo\nkradnute\n"},
    {"RegisteredTruckWithoutRecord", {"stav.txt:13: upozornenie [bez-zaznamu]"}, 1,
     stav + "ZA111ZZn\nv poriadku\n"},
    {"NotRegisteredNeedsNoRecord", {}, 0, stav + "ZA222ZZo\nneexistuje\n"},
    {"RecordWithoutEntryMayBeMeant", {}, 0, stav, osobne + "ZZ000ZZ 2 1999 X1\n"},
    // The passenger car file.
    {"PersonsNotANumber", {"osobne_auta.txt:1: chyba [zle-cislo]"}, 1, stav,
     line_replaced(osobne, 1, "BA123AA n/a 2015 M1234567")},
    {"YearBeyondInt", {"osobne_auta.txt:2: chyba [zle-cislo]"}, 1, stav,
     line_replaced(osobne, 2, "BA456BB 7 99999999999 K7654321")},
    {"RecordSavedAsCsv", {"osobne_auta.txt:1: chyba [csv]"}, 1, stav,
     line_replaced(osobne, 1, "BA123AA,5,2015,M1234567")},
    {"CommaAfterNumber", {"osobne_auta.txt:2: chyba [csv]"}, 1, stav,
     line_replaced(osobne, 2, "BA456BB, 7 2019 K7654321")},
    {"EngineNumberLeftOut", {"osobne_auta.txt:1: chyba [chyba-pole]"}, 1, stav,
     line_replaced(osobne, 1, "BA123AA 5 2015")},
    {"EngineNumberLeftOutOneFieldALine", {"osobne_auta.txt:1: chyba [chyba-pole]"}, 1, stav,
     "BA123AA\n5\n2015\nBA456BB\n7\n2019\nK7654321\nNR777XX\n4\n2008\nF2468135\n"},
    {"FieldTooMany", {"osobne_auta.txt:2: chyba [pole-navyse]"}, 1, stav,
     line_replaced(osobne, 2, "BA456BB 7 2019 K7654321 cierny")},
    {"CarTwiceOtherDetails",
     {"osobne_auta.txt:4: chyba [zdvojene-cislo]", "osobne_auta.txt:2: poznamka"}, 1, stav,
     osobne + "BA456BB 7 2020 K7654321\n"},
    {"CarTwiceSameDetails",
     {"osobne_auta.txt:4: upozornenie [zdvojene-cislo]", "osobne_auta.txt:2: poznamka"}, 1, stav,
     osobne + "BA456BB +7 2019 K7654321\n"},
    {"LastCarCutShort", {"osobne_auta.txt:4: chyba [neuplny-zaznam]"}, 1, stav,
     osobne + "ZZ111ZZ 5"},
    {"OneFieldALineIsFine", {}, 0, stav,
     "BA123AA\n5\n2015\nM1234567\nBA456BB\n7\n2019\nK7654321\nNR777XX\n4\n2008\nF2468135\n"},
    // The truck file.
    {"CargoLineLeftOut", {"nakladne_auta.txt:1: chyba [kratky-zaznam]"}, 1, stav, osobne,
     line_removed(nakladne, 4)},
    {"BlankAfterTruckNumber", {"nakladne_auta.txt:5: chyba [text-za-cislom]"}, 1, stav, osobne,
     line_replaced(nakladne, 5, "KE222KK ")},
    {"LineTooManyInARecord", {"nakladne_auta.txt:5: chyba [dlhy-zaznam]"}, 1, stav, osobne,
     line_put_before(nakladne, 3, "Presov")},
    {"EmptyLineInsideARecord", {"nakladne_auta.txt:9: chyba [dlhy-zaznam]"}, 1, stav, osobne,
     line_put_before(nakladne, 7, "")},
    {"EmptyLinesBetweenRecordsAreFine", {}, 0, stav, osobne,
     line_put_before(line_put_before(nakladne, 9, ""), 5, "  ")},
    {"TruckTwiceOtherDetails",
     {"nakladne_auta.txt:13: chyba [zdvojene-cislo]", "nakladne_auta.txt:5: poznamka"}, 1, stav,
     osobne, nakladne + "KE222KK\nZilina\nPresov\nuhlie\n"},
    {"LastTruckCutShort", {"nakladne_auta.txt:13: chyba [neuplny-zaznam]"}, 1, stav, osobne,
     nakladne + "ZA999ZZ\nZilina\n"},
    // Files that cannot be read; the others are still checked.
    {"NoStatusFile", {"stav.txt: chyba [subor]"}, 2, std::nullopt},
    {"TruckFileIsADirectory",
     {"osobne_auta.txt:1: chyba [zle-cislo]", "nakladne_auta.txt: chyba [subor]"}, 2, stav,
     line_replaced(osobne, 1, "BA123AA n/a 2015 M1234567"), directory},
};

// The output without the carriage returns of a Windows program's lines.
std::string without_crs(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

struct report_lines {
  std::vector<std::string> findings;  // reduced to `FILE:LINE: level [rule]`
  std::vector<std::string> summary;
};

report_lines read_report(const std::string& output) {
  static const std::regex finding(R"(^([^:]+(?::\d+)?): (chyba|upozornenie): .* (\[[a-z-]+\])$)");
  static const std::regex note(R"(^([^:]+:\d+): poznamka: .*$)");
  report_lines lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::smatch parts;
    if (std::regex_match(line, parts, finding)) {
      lines.findings.push_back(parts[1].str() + ": " + parts[2].str() + " " + parts[3].str());
    } else if (std::regex_match(line, parts, note)) {
      lines.findings.push_back(parts[1].str() + ": poznamka");
    } else {
      lines.summary.push_back(line);
    }
  }
  return lines;
}

// The summary the findings make: a line a file, its counts.
std::vector<std::string> summary_of(const check_case& c) {
  std::vector<std::string> summary;
  for (const char* file : {"stav.txt", "osobne_auta.txt", "nakladne_auta.txt"}) {
    int chyby = 0;
    int upozornenia = 0;
    bool unreadable = false;
    for (const std::string& finding : c.findings) {
      if (finding.rfind(std::string(file) + ":", 0) != 0) continue;
      unreadable = unreadable || finding.ends_with("[subor]");
      if (!unreadable && finding.find(": chyba ") != std::string::npos) ++chyby;
      if (finding.find(": upozornenie ") != std::string::npos) ++upozornenia;
    }
    std::string counts;
    if (chyby > 0) counts = std::to_string(chyby) + (chyby == 1 ? " chyba" : " chyby");
    if (upozornenia > 0) {
      counts += (counts.empty() ? "" : ", ") + std::to_string(upozornenia) +
                (upozornenia == 1 ? " upozornenie" : " upozornenia");
    }
    summary.push_back(std::string(file) + ": " +
                      (unreadable ? "subor sa nepodarilo precitat" : counts.empty() ? "bez nalezov" : counts));
  }
  return summary;
}

class register_check : public testing::TestWithParam<check_case> {};

TEST_P(register_check, FindsTheEditByFileAndLine) {
  const check_case& c = GetParam();
  temp_dir dir;
  place(dir, "stav.txt", c.stav_file);
  place(dir, "osobne_auta.txt", c.car_file);
  place(dir, "nakladne_auta.txt", c.truck_file);
  const auto result = test_support::run(program_under_test::checker_command(), dir.path(), "");
  const report_lines report = read_report(without_crs(result.output));
  EXPECT_EQ(report.findings, c.findings) << result.output;
  EXPECT_EQ(report.summary, summary_of(c)) << result.output;
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, register_check, testing::ValuesIn(check_cases),
    [](const testing::TestParamInfo<check_case>& param) { return param.param.name; });

const std::string clean_report =
    "stav.txt: bez nalezov\nosobne_auta.txt: bez nalezov\nnakladne_auta.txt: bez nalezov\n";

// A register saved the way the usual tools save text, read as the lookups
// read it: clean in every encoding and with either line end.
TEST(register_check_encodings, CleanRegisterInEveryEncoding) {
  using text_of = std::string (*)(std::u16string_view);
  const text_of savings[] = {
      saved_as::utf8, saved_as::utf8_with_mark, [](std::u16string_view t) { return saved_as::utf16(t); },
      saved_as::utf16_big_endian, saved_as::cp1250};
  const std::u16string files[][2] = {
      {u"stav.txt", u"BA123AAo\nkradnute\nKE111KKn\nv poriadku\nZA777ZZn\nukradnut\u00e9 2019\n"},
      {u"osobne_auta.txt", u"BA123AA 5 2015 M\u00e1\u010d1234567\n"},
      {u"nakladne_auta.txt",
       u"KE111KK\nKo\u0161ice\n\u017dilina\n\u0161trk\nZA777ZZ\n\u017dilina\nTren\u010d\u00edn\ndreven\u00e9 uhlie\n"}};
  for (const text_of save : savings) {
    for (const bool crlf : {false, true}) {
      temp_dir dir;
      for (const auto& file : files) {
        std::u16string text;
        for (const char16_t c : file[1]) text += c == u'\n' && crlf ? std::u16string(u"\r\n") : std::u16string(1, c);
        dir.write(saved_as::utf8(file[0]), save(text));
      }
      const auto result = test_support::run(program_under_test::checker_command(), dir.path(), "");
      EXPECT_EQ(without_crs(result.output), clean_report) << (crlf ? "CR LF" : "LF");
      EXPECT_EQ(result.status, 0);
    }
  }
}

// Registers of the benchmark's shapes, smaller, built clean: rare letters,
// one district, one series (numbers that share their start and their last
// digits).
TEST(register_check_large, CleanRegistersOfTheBenchmarksShapes) {
  for (const char* shape : {"rare", "district", "series"}) {
    SCOPED_TRACE(shape);
    std::string statuses;
    std::string cars;
    std::string trucks;
    const auto number = [shape](int n) {
      char text[32];
      if (std::string(shape) == "rare") {
        std::snprintf(text, sizeof text, "%c%07d", n % 2 == 0 ? 'C' : 'T', n / 2);
      } else {
        std::snprintf(text, sizeof text, std::string(shape) == "series" ? "BA%04d98%c%c" : "BA%04d%c%c",
                      n % 10000, 'A' + n / 10000 % 26, 'A' + n / 260000 % 26);
      }
      return std::string(text);
    };
    for (int i = 0; i < 50000; ++i) {
      const std::string car = number(2 * i);
      const std::string truck = number(2 * i + 1);
      const char* status = i % 97 != 0 ? "ok" : "kradnute";
      statuses += car + "o\n" + status + "\n" + truck + "n\n" + status + "\n";
      cars += car + " " + std::to_string(2 + i % 7) + " " + std::to_string(1950 + i % 75) + " E" +
              std::to_string(100000000 + i) + "\n";
      trucks += truck + "\nMesto " + std::to_string(i % 500) + "\nMesto " + std::to_string(i % 301) +
                "\nnaklad " + std::to_string(i % 40) + "\n";
    }
    temp_dir dir;
    dir.write("stav.txt", statuses);
    dir.write("osobne_auta.txt", cars);
    dir.write("nakladne_auta.txt", trucks);
    const auto result = test_support::run(program_under_test::checker_command(), dir.path(), "");
    EXPECT_EQ(without_crs(result.output), clean_report);
    EXPECT_EQ(result.status, 0);
  }
}

// The checker's memory follows the vehicles, not the bytes: a register of
// a few vehicles and one status line of 48 MB, whose size alone suggests
// millions of vehicles, takes little more than the sample.
TEST(register_check_memory, FollowsTheVehiclesNotTheBytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps memory of its own";
#endif
  if (program_under_test::under_runner()) {
    GTEST_SKIP() << "the memory measured would be the runner's";
  }
  temp_dir sample;
  sample.write("stav.txt", stav);
  sample.write("osobne_auta.txt", osobne);
  sample.write("nakladne_auta.txt", nakladne);
  temp_dir long_line;
  long_line.write("stav.txt", stav + "ZA999ZZo\n" + std::string(48'000'000, 'x') + "\n");
  long_line.write("osobne_auta.txt", osobne + "ZA999ZZ 5 2020 M9999999\n");
  long_line.write("nakladne_auta.txt", nakladne);
  const std::string checker = program_under_test::checker_command().back();
  const auto on_sample = program_under_test::run_measured(checker, sample.path(), "");
  const auto on_long_line = program_under_test::run_measured(checker, long_line.path(), "");
  EXPECT_EQ(without_crs(on_long_line.output), clean_report);
  ASSERT_GT(on_sample.peak_kib, 0);
  constexpr long slack_kib = 8 * 1024;
  EXPECT_LT(on_long_line.peak_kib, on_sample.peak_kib + slack_kib)
      << "peak " << on_long_line.peak_kib << " KiB against " << on_sample.peak_kib << " KiB";
}

// Whole runs, byte for byte: a report with a note, a file that cannot be
// opened, and the arguments.
struct whole_case {
  const char* name;
  std::vector<std::string> args;
  std::string output;
  std::string errors;
  int status;
  std::optional<std::string> stav_file = stav;
  friend void PrintTo(const whole_case& c, std::ostream* os) { *os << c.name; }
};

const whole_case whole_cases[] = {
    {"ReportWithANote",
     {},
     "stav.txt:1: upozornenie: na mieste kluca stoji 'EC vozidla', co nie je kluc (cislo vozidla a "
     "za nim pismeno o alebo n): tento par riadkov program nepouzije [nie-kluc]\n"
     "stav.txt:15: chyba: kluc 'BA456BBo' uz stoji na riadku 5 s inym stavom: tento zaznam sa nikdy "
     "neprecita a program povie, ze osobne auto BA456BB je evidovane a nie je kradnute [zdvojeny-kluc]\n"
     "stav.txt:5: poznamka: tu je zaznam kluca 'BA456BBo', ktory program cita\n"
     "stav.txt: 1 chyba, 1 upozornenie\nosobne_auta.txt: bez nalezov\nnakladne_auta.txt: bez nalezov\n",
     "", 1, "EC vozidla\nStav\n" + stav + "BA456BBo\nkradnute\n"},
    {"Version", {"--version"}, "kontrola_registra " KONTROLA_VERSION "\n", "", 0},
    {"UnknownOption", {"--fix"}, "",
     "kontrola_registra: zly argument --fix (kontrola_registra --help vypise pouzitie)\n", 3},
    {"TwoFolders", {".", "."}, "",
     "kontrola_registra: zly argument . (kontrola_registra --help vypise pouzitie)\n", 3},
};

class register_check_whole : public testing::TestWithParam<whole_case> {};

TEST_P(register_check_whole, OutputByteForByte) {
  const whole_case& c = GetParam();
  temp_dir dir;
  place(dir, "stav.txt", c.stav_file);
  dir.write("osobne_auta.txt", osobne);
  dir.write("nakladne_auta.txt", nakladne);
  std::vector<std::string> argv = program_under_test::checker_command();
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const auto result = test_support::run(argv, dir.path(), "");
  EXPECT_EQ(without_crs(result.output), c.output);
  EXPECT_EQ(without_crs(result.errors), c.errors);
  EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, register_check_whole, testing::ValuesIn(whole_cases),
    [](const testing::TestParamInfo<whole_case>& param) { return param.param.name; });

// A folder given on the command line: its files are named by it, and the
// failure to open one says where it was looked for.
TEST(register_check_folder, NamesTheFilesByTheFolder) {
  temp_dir dir;
  std::filesystem::create_directory(dir.path() / "register");
  dir.write("register/stav.txt", "EC vozidla\n" + stav);
  dir.write("register/osobne_auta.txt", osobne);
  std::vector<std::string> argv = program_under_test::checker_command();
  argv.push_back("register");
  const auto result = test_support::run(argv, dir.path(), "");
  const std::string separator = program_under_test::on_windows() ? "\\" : "/";
  const report_lines report = read_report(without_crs(result.output));
  const std::vector<std::string> findings = {"register" + separator + "stav.txt:1: chyba [posun-parov]",
                                             "register" + separator + "nakladne_auta.txt: chyba [subor]"};
  EXPECT_EQ(report.findings, findings) << result.output;
  EXPECT_NE(result.output.find("subor sa nepodarilo otvorit v priecinku '"), std::string::npos);
  EXPECT_NE(result.output.find("register': subor neexistuje [subor]"), std::string::npos) << result.output;
  EXPECT_EQ(result.status, 2);
}

}  // namespace
