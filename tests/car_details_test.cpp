/*
 * Checks what a car lookup prints, and which fields it fills, for files written into a scene. The
 * cases stand in two tables, each feeding its own parameterized test: files without a bad number
 * must leave standard error empty, the others must end in a note that names a line. Both tests run
 * a case through one helper, while two plain tests cover the record's fields and how far the file
 * is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "expected_output.h"
#include "register/vehicles.h"
#include "test_support.h"

namespace {

using expected::not_found;
using test_support::lookup_scene;

// Builds the text expected for a found car from its number, count, year and engine number; an
// empty string marks a field that the record lacks.
const auto details = expected::car;

// BB222 stands twice with different details, so the expected text shows which of the two records
// was taken.
const std::string cars =
    "AA111 5 2001 M-1\n"
    "BB222 4 1999 M-2\n"
    "BB222 9 2020 M-3\n"
    "CC333 2 2010 M-4\n";

// Numbers are expected by value, not as spelled: -0042 is printed as -42. The first entry becomes
// part of the test's name, so it must be unique within the table and hold only letters, digits and
// underscores.
const expected::details_case car_cases[] = {
    {"FirstRecord", cars, "AA111", details("AA111", "5", "2001", "M-1")},
    {"FirstOfDuplicates", cars, "BB222", details("BB222", "4", "1999", "M-2")},
    {"LastRecord", cars, "CC333", details("CC333", "2", "2010", "M-4")},
    {"LastRecordWithoutFinalBreak", "AA111 5 2001 M-1\nCC333 2 2010 M-4",
     "CC333", details("CC333", "2", "2010", "M-4")},
    {"LastRecordTrailingWhiteSpace", "CC333 2 2010 M-4 \n\n\t \n", "CC333",
     details("CC333", "2", "2010", "M-4")},
    {"OneFieldPerLine", "AA111\n5\n2001\nM-1\nCC333\n\n2\n\t2010\nM-4\n", "CC333",
     details("CC333", "2", "2010", "M-4")},
    {"CommaAfterNumbers", "AA111 5,2001,M-1\nCC333 2,2010,M-4\n", "CC333",
     details("CC333", "2", "2010", "M-4")},
    {"NegativeValuesAndLeadingZeros", "AA111 -3 -0042 M\n", "AA111",
     details("AA111", "-3", "-42", "M")},
    {"CrLfFile", "AA111 5 2001 M-1\r\nCC333 2 2010 M-4\r\n", "CC333",
     details("CC333", "2", "2010", "M-4")},
    {"CaseCounts", cars, "aa111", not_found("aa111")},
    {"EngineNumberIsNoKey", cars, "M-2", not_found("M-2")},
    {"NotInFile", cars, "ZZ999", not_found("ZZ999")},
    {"EmptyFile", "", "AA111", not_found("AA111")},
    {"OnlyWhiteSpace", " \n\t\r\n", "AA111", not_found("AA111")},
    // A record cut short shows only what it holds, never an earlier record's.
    {"CutShortAfterCount", "AA111 5 2001 M-1\nCC333 7", "CC333",
     details("CC333", "7", "", "")},
    {"CutShortAfterYear", "AA111 5 2001 M-1\nCC333 7 1990\n", "CC333",
     details("CC333", "7", "1990", "")},
    {"CutShortAfterNumber", "AA111 5 2001 M-1\nCC333", "CC333",
     details("CC333", "", "", "")},
};

// A damaged number ends the search: nothing of it is shown, and a note on
// standard error tells why.
const expected::details_case damaged_cases[] = {
    {"LettersForCount", "AA111 x 2001 M-1\nCC333 2 2010 M-4\n", "CC333",
     not_found("CC333"), 1},
    {"LettersForCountOfTheMatch", "AA111 5 2001 M-1\nCC333 2 yy M-4\n", "CC333",
     not_found("CC333"), 2},
    {"MissingFieldShiftsWordIntoNumber", "AA111 5 M-1\nCC333 2 2010 M-4\n",
     "CC333", not_found("CC333"), 1},
    {"CountOutOfRange", "AA111 2147483648 2001 M-1\n", "AA111", not_found("AA111"), 1},
    // A magnitude of 2^31 is in range only as the last digits of a negative
    // number.
    {"MoreDigitsAfterTwoToThe31", "AA111 5 -21474836480 M-1\nCC333 2 2010 M-4\n", "CC333",
     not_found("CC333"), 1},
    {"OneFieldALine", "AA111\n5\n2001\nM-1\nCC333\nx\n2010\nM-4\n", "CC333", not_found("CC333"), 6},
    {"LoneSignAtEnd", "AA111 5 -", "AA111", not_found("AA111"), 1},
};

// What a car lookup printed on standard output and on standard error.
struct printed {
  std::string output;
  std::string errors;
};

// Each call has a scene of its own, so no case sees another's file. The result holds its own
// strings, which outlive the scene.
printed look_up(const expected::details_case& c) {
  lookup_scene scene;
  scene.write("osobne_auta.txt", c.file);
  osob_auto record;
  record.bl_info(c.ec_auta);
  return {scene.output(), scene.errors()};
}

class car_details : public testing::TestWithParam<expected::details_case> {};

TEST_P(car_details, PrintsTheMatchingRecord) {
  const printed lookup = look_up(GetParam());
  EXPECT_EQ(lookup.output, GetParam().output);
  // Holds for the cases that find nothing too: a number missing from the file is no error.
  EXPECT_EQ(lookup.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, car_details, testing::ValuesIn(car_cases),
    [](const testing::TestParamInfo<expected::details_case>& param) { return param.param.name; });

class car_details_damaged : public testing::TestWithParam<expected::details_case> {};

TEST_P(car_details_damaged, EndsTheSearchWithANote) {
  const printed lookup = look_up(GetParam());
  EXPECT_EQ(lookup.output, GetParam().output);
  EXPECT_EQ(lookup.errors, expected::damaged_car_note(GetParam().damaged_line));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, car_details_damaged, testing::ValuesIn(damaged_cases),
    [](const testing::TestParamInfo<expected::details_case>& param) { return param.param.name; });

TEST(car_details_fields, HoldTheMatchingRecord) {
  lookup_scene scene;
  scene.write("osobne_auta.txt", cars);
  osob_auto record;
  record.bl_info("BB222");
  // The second BB222 record would give 9, 2020 and M-3.
  EXPECT_EQ(record.max_osob, 4);
  EXPECT_EQ(record.rok_vyroby, 1999);
  EXPECT_EQ(record.ec_motora, "M-2");
}

TEST(car_details_fifo, DoesNotReadPastTheMatch) {
  lookup_scene scene;
  // The line feed after M-2 matters: it ends the word within what is already read, where read_word
  // would otherwise ask the file for more.
  test_support::held_fifo fifo(scene.path() / "osobne_auta.txt",
                               "AA111 5 2001 M-1\nBB222 4 1999 M-2\n");
  osob_auto record;
  record.bl_info("BB222");
  EXPECT_TRUE(fifo.finish()) << "the lookup waited for more of the file";
  EXPECT_EQ(scene.output(), details("BB222", "4", "1999", "M-2"));
}

}  // namespace
