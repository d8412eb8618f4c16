/*
 * Checks zisti_stav, which looks up a vehicle's status in stav.txt, against small files written
 * into a temporary working directory. A file is a run of line pairs, a key of number and kind and
 * then its status; the first pair with a matching key gives the answer, and "neexistuje" stands
 * for no match. The scene must exist before the lookup, since it sets the directory and captures
 * the output.
 */
#include <gtest/gtest.h>

#include <string>

#include "register/vehicles.h"
#include "test_support.h"

namespace {

using test_support::lookup_scene;

// EE555o stands twice with different statuses, so a lookup that kept the last match would fail.
const std::string register_file =
    "AA111o\nkradnute\n"
    "AA111n\nv poriadku\n"
    "BB222o\nv poriadku \n"
    "CC333o\n\n"
    "DD444o\nneexistuje\n"
    "EE555o\nkradnute\n"
    "EE555o\nv poriadku\n"
    "FF666o\nKradnute\n";

// Must stay above status_cases: the table keeps pointers from long_number.c_str(), and these
// globals are initialized in order of definition.
const std::string long_number(100, 'a');
const std::string status_of_4096(4096, 's');

struct status_case {
  const char* name;
  std::string file;
  const char* ec_auta;
  const char* typ;
  std::string status;
  friend void PrintTo(const status_case& c, std::ostream* os) {
    *os << c.name << ": " << c.ec_auta << c.typ;
  }
};

// Keys are every other line from the top. In EmptyLineShiftsPairing the key lines are "AA111o", ""
// and "y", so "BB222o" counts as a status and does not match. StatusLineIsNoKey asks for "kradnut"
// + "e", which equals a status line.
const status_case status_cases[] = {
    {"FirstEntry", register_file, "AA111", "o", "kradnute"},
    {"OtherKindIsItsOwnEntry", register_file, "AA111", "n", "v poriadku"},
    {"LastEntry", register_file, "FF666", "o", "Kradnute"},
    {"TrailingBlankOfStatusStays", register_file, "BB222", "o", "v poriadku "},
    {"EmptyStatusLine", register_file, "CC333", "o", ""},
    {"StatusNeexistuje", register_file, "DD444", "o", "neexistuje"},
    {"FirstOfDuplicateKeys", register_file, "EE555", "o", "kradnute"},
    {"OnlyOtherKindRegistered", register_file, "BB222", "n", "neexistuje"},
    {"Missing", register_file, "ZZ999", "o", "neexistuje"},
    {"CaseCounts", register_file, "aa111", "o", "neexistuje"},
    {"StatusLineIsNoKey", register_file, "kradnut", "e", "neexistuje"},
    {"LastEntryWithoutFinalBreak", "AA111o\nx\nBB222o\nlast", "BB222", "o", "last"},
    // A status line comes back whole up to 4096 bytes, and cut there.
    {"StatusLineWhole", "AA111o\nregistrovane od 2019\n", "AA111", "o", "registrovane od 2019"},
    {"StatusLineOf4096Bytes", "AA111o\n" + status_of_4096 + "\nBB222o\nx\n", "AA111", "o",
     status_of_4096},
    {"StatusLineCutAt4096Bytes", "AA111o\n" + status_of_4096 + "tail\r\n", "AA111", "o",
     status_of_4096},
    {"CrLfFile", "AA111o\r\nx y\r\nBB222o\r\nz\r\n", "BB222", "o", "z"},
    {"LoneCrBelongsToTheLine", "AA111o\r\nx\r\r\n", "AA111", "o", "x\r"},
    {"KeyWithTrailingBlank", "AA111o \nx\n", "AA111", "o", "neexistuje"},
    {"KeyPrefix", "AA11\nx\n", "AA111", "o", "neexistuje"},
    {"KeyLongerThanNumber", "AA1111o\nx\n", "AA111", "o", "neexistuje"},
    {"EmptyLineShiftsPairing", "AA111o\nx\n\nBB222o\ny\n", "BB222", "o", "neexistuje"},
    {"ShiftedKeyReadAsStatus", "\nAA111o\nx\nBB222o\ny\n", "BB222", "o", "neexistuje"},
    {"EmptyFile", "", "AA111", "o", "neexistuje"},
    // Numbers longer than the block search takes.
    {"LongNumber", "AA111o\nx\n" + long_number + "o\ny\n" + long_number + "n\nz\n",
     long_number.c_str(), "n", "z"},
    {"LongNumberOnSecondLine", "x\n" + long_number + "o\n", long_number.c_str(), "o",
     "neexistuje"},
    {"OddLastKeyWithBreak", "AA111o\nx\nBB222o\n", "BB222", "o", "neexistuje"},
    {"OddLastKeyWithoutBreak", "AA111o\nx\nBB222o", "BB222", "o", "neexistuje"},
};

class status_lookup : public testing::TestWithParam<status_case> {};

TEST_P(status_lookup, ReturnsTheStatusLineOfTheFirstMatchingKey) {
  const status_case& c = GetParam();
  lookup_scene scene;
  scene.write("stav.txt", c.file);
  osob_auto record;
  EXPECT_EQ(record.zisti_stav(c.ec_auta, c.typ), c.status);
  EXPECT_EQ(scene.output(), "") << "a lookup that succeeds prints nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, status_lookup, testing::ValuesIn(status_cases),
    [](const testing::TestParamInfo<status_case>& param) { return param.param.name; });

TEST(status_lookup_bytes, NulAndHighBytesCompareAsBytes) {
  lookup_scene scene;
  // The lengths are explicit because a NUL would end a string built from a plain literal: 3 bytes
  // here, and 4 for the status below.
  const std::string number("A\0\xff", 3);
  scene.write("stav.txt", number + "o\n" + std::string("\xc3\xa1\0x", 4) + "\n");
  nakl_auto record;
  EXPECT_EQ(record.zisti_stav(number, "o"), std::string("\xc3\xa1\0x", 4));
}

TEST(status_lookup_twice, SameAnswerAndFieldsUntouched) {
  lookup_scene scene;
  scene.write("stav.txt", register_file);
  nakl_auto record;
  // Values that differ from the defaults, so a lookup that clears or fills these fields shows up.
  record.odkial = "from";
  record.rok_vyroby = 7;
  EXPECT_EQ(record.zisti_stav("AA111", "n"), "v poriadku");
  EXPECT_EQ(record.zisti_stav("AA111", "n"), "v poriadku");
  EXPECT_EQ(record.odkial, "from");
  EXPECT_EQ(record.kam, "");
  EXPECT_EQ(record.naklad, "");
  EXPECT_EQ(record.ec_motora, "");
  EXPECT_EQ(record.rok_vyroby, 7);
}

TEST(status_lookup_fifo, DoesNotReadPastTheMatch) {
  lookup_scene scene;
  // Declared after the scene, so it is destroyed first and its writer is joined before the
  // directory goes.
  test_support::held_fifo fifo(scene.path() / "stav.txt",
                               "AA111o\nx\nBB222o\nkradnute\n");
  osob_auto record;
  EXPECT_EQ(record.zisti_stav("BB222", "o"), "kradnute");
  // A lookup that read on to the end of the file would still return "kradnute", just later, so the
  // answer alone does not settle it.
  EXPECT_TRUE(fifo.finish()) << "the lookup waited for more of the file";
}

}  // namespace
