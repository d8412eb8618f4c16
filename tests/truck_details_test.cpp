/*
 * Runs the truck lookup na_bl_info against small registers and compares the whole printed output
 * with the expected text. Each table case pairs a register with the number to look up, and one
 * parameterised test writes it to nakladne_auta.txt before the lookup runs. A separate test feeds
 * the register through a pipe, to show that the lookup stops reading once it has its match.
 */
#include <gtest/gtest.h>

#include <string>

#include "expected_output.h"
#include "register/vehicles.h"
#include "test_support.h"

namespace {

using expected::not_found;
using test_support::lookup_scene;

// Argument order differs from the file: the number, then the record's fourth line, then its second
// and third.
const auto details = expected::truck;

// TT222 stands twice with different details, so a lookup that took the later record would show
// piesok instead of drevo.
const std::string trucks =
    "TT111\nKosice\nBratislava\nuhlie\n"
    "TT222\nZilina\nNitra\ndrevo\n"
    "TT222\nPresov\nTrnava\npiesok\n"
    "TT333\nPoprad\nMartin\nstroje\n";

// The number is read as a word and the three details as lines, which explains the malformed cases.
// With the empty line inside TT111, its details are "a", "" and "b"; "c" is then taken as a
// number, swallowing TT333, d and e as its details, and "f" is the last number tried, so TT333 is
// not found.
const expected::details_case truck_cases[] = {
    {"FirstRecord", trucks, "TT111", details("TT111", "uhlie", "Kosice", "Bratislava")},
    {"FirstOfDuplicates", trucks, "TT222", details("TT222", "drevo", "Zilina", "Nitra")},
    {"LastRecord", trucks, "TT333", details("TT333", "stroje", "Poprad", "Martin")},
    {"LastRecordWithoutFinalBreak", "TT111\na\nb\nc\nTT333\nd\ne\nf", "TT333",
     details("TT333", "f", "d", "e")},
    {"BlanksAndEmptyLinesBeforeNumber", "\n\n  \t TT111\na\nb\nc\n", "TT111",
     details("TT111", "c", "a", "b")},
    {"DetailLinesTakenWhole", "TT111\n  a  b \n\t\nc d\n", "TT111",
     details("TT111", "c d", "  a  b ", "\t")},
    {"EmptyDetailLine", "TT111\na\n\nc\n", "TT111", details("TT111", "c", "a", "")},
    {"CrLfFile", "TT111\r\na\r\nb\r\nc\r\nTT333\r\nd\r\ne\r\nf\r\n", "TT333",
     details("TT333", "f", "d", "e")},
    {"LoneCrStays", "TT111\na\rb\nb\nc\r", "TT111", details("TT111", "c\r", "a\rb", "b")},
    {"CaseCounts", trucks, "tt111", not_found("tt111")},
    {"DetailLineIsNoKey", trucks, "Kosice", not_found("Kosice")},
    {"NotInFile", trucks, "ZZ999", not_found("ZZ999")},
    {"EmptyFile", "", "TT111", not_found("TT111")},
    {"OnlyWhiteSpace", "\n \n\t", "TT111", not_found("TT111")},
    // A record cut short shows only what it holds, never an earlier record's.
    {"CutShortAfterOrigin", "TT111\na\nb\nc\nTT333\nd", "TT333",
     details("TT333", "", "d", "")},
    {"CutShortAfterNumber", "TT111\na\nb\nc\nTT333\n", "TT333",
     details("TT333", "", "", "")},
    {"CutShortNumberAtEnd", "TT111\na\nb\nc\nTT333", "TT333",
     details("TT333", "", "", "")},
    // The file format's own consequences of a malformed record.
    {"EmptyLineInsideRecordShiftsTheRest", "TT111\na\n\nb\nc\nTT333\nd\ne\nf\n",
     "TT333", not_found("TT333")},
    {"TextAfterNumberBecomesOrigin", "TT111 x y\na\nb\nc\n", "TT111",
     details("TT111", "b", "x y", "a")},
    {"CtrlZIsAnOrdinaryCharacter", "TT111\na\x1a" "b\nc\nd\n", "TT111",
     details("TT111", "d", "a\x1a" "b", "c")},
};

class truck_details : public testing::TestWithParam<expected::details_case> {};

TEST_P(truck_details, PrintsTheMatchingRecord) {
  const expected::details_case& c = GetParam();
  lookup_scene scene;
  scene.write("nakladne_auta.txt", c.file);
  nakl_auto record;
  record.na_bl_info(c.ec_auta);
  EXPECT_EQ(scene.output(), c.output);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, truck_details, testing::ValuesIn(truck_cases),
    [](const testing::TestParamInfo<expected::details_case>& param) { return param.param.name; });

TEST(truck_details_fifo, DoesNotReadPastTheMatch) {
  lookup_scene scene;
  // The match is the last record in the pipe, so asking for even one more byte after it would have
  // to wait.
  test_support::held_fifo fifo(scene.path() / "nakladne_auta.txt",
                               "TT111\na\nb\nc\nTT222\nd\ne\nf\n");
  nakl_auto record;
  record.na_bl_info("TT222");
  EXPECT_TRUE(fifo.finish()) << "the lookup waited for more of the file";
  EXPECT_EQ(scene.output(), details("TT222", "f", "d", "e"));
  EXPECT_EQ(record.ec_motora, "") << "a truck never stores an engine number";
}

}  // namespace
