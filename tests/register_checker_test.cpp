// The register checker against the lookups themselves: on registers made
// at random and changed by ordinary edits, every entry that a lookup
// answers other than the clerk meant lies at or after a line that a chyba
// names, in its file; a register with no chyba has none such; and a clean
// register gets no finding at all.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "checker_against_lookups.h"
#include "console/console.h"
#include "test_support.h"

namespace {

using checker_against_lookups::verdict;

TEST(register_checker, AgreesWithTheLookupsOnEditedRegisters) {
  test_support::lookup_scene scene;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    const edited_register::chooser pick = [&random](unsigned n) {
      return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    const edited_register::register_files files = edited_register::make(pick, 1 + seed % 3);
    const verdict found = checker_against_lookups::compare(files);
    EXPECT_TRUE(found.agrees) << "seed " << seed << ": " << found.explanation;
  }
}

TEST(register_checker, CleanRegistersGetNoFinding) {
  test_support::lookup_scene scene;
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::mt19937 random(seed);
    const edited_register::chooser pick = [&random](unsigned n) {
      return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    const verdict found = checker_against_lookups::compare(edited_register::make(pick, 0));
    EXPECT_TRUE(found.agrees) << "seed " << seed << ": " << found.explanation;
    EXPECT_EQ(found.findings, 0) << "seed " << seed << ": " << found.explanation;
  }
}

// A program started from Explorer has a console window of its own, the
// only process on it; from cmd or PowerShell it shares theirs.
TEST(register_checker, WaitsBeforeItsOwnConsoleWindowCloses) {
  EXPECT_TRUE(waits_before_closing(1, true));
  EXPECT_FALSE(waits_before_closing(2, true)) << "started from a shell";
  EXPECT_FALSE(waits_before_closing(1, false)) << "input not from the console";
  EXPECT_FALSE(waits_before_closing(0, false)) << "no console at all";
}

}  // namespace
