// The register checker run as a clerk runs it, on the sample register with
// one ordinary edit each: the file and line each finding names, its level
// and rule, the summary and the exit status. A few runs are compared whole,
// byte for byte.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "saved_as.h"
#include "test_support.h"

namespace {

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

// Stands for a file name that is a directory.
const std::string directory = "<directory>";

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

void place(const temp_dir& dir, const std::string& name, const std::optional<std::string>& content) {
  if (!content) return;
  if (*content == directory) {
    std::filesystem::create_directory(dir.path() / name);
  } else {
    dir.write(name, *content);
  }
}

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

}  // namespace
