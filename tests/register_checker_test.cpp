// The register checker against the lookups themselves: on registers made
// at random in every shape and encoding, clean or with one hand edit whose
// line is known, an edit that changes an answer is told at its own line,
// and a clean register or a harmless edit gets no chyba.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "checker_against_lookups.h"
#include "console/console.h"
#include "test_support.h"

namespace {

using checker_against_lookups::verdict;

edited_register::register_files made(unsigned seed, bool edited) {
  std::mt19937 random(seed);
  const edited_register::chooser pick = [&random](unsigned n) {
    return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
  };
  return edited_register::make(pick, edited);
}

TEST(register_checker, TellsEachEditAtItsLine) {
  test_support::lookup_scene scene;
  int changing = 0;
  for (unsigned seed = 1; seed <= 600; ++seed) {
    const verdict found = checker_against_lookups::judge(made(seed, true));
    EXPECT_TRUE(found.agrees) << "seed " << seed << ":\n" << found.explanation;
    changing += found.answers_changed;
  }
  // Most edits change an answer; the rest must stay quiet.
  EXPECT_GT(changing, 300);
}

TEST(register_checker, CleanRegistersGetNoFinding) {
  test_support::lookup_scene scene;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const verdict found = checker_against_lookups::judge(made(seed, false));
    EXPECT_TRUE(found.agrees) << "seed " << seed << ":\n" << found.explanation;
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
