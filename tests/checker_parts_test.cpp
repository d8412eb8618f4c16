// What every check of the checker shares: its words for numbers and
// quoted text (counts in Slovak, 1 chyba, 2-4 chyby, 5 and more chyb,
// digits in groups of three, a long text cut at 40 bytes, never inside a
// character), and the table of vehicles, which keeps every vehicle
// however far it grows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "checker/messages.h"
#include "checker/vehicle_table.h"

namespace {

struct count_case {
  std::uint64_t count;
  const char* counted;
  const char* grouped;
};

const count_case count_cases[] = {
    {0, "0 chyb", "0"},           {1, "1 chyba", "1"},
    {2, "2 chyby", "2"},          {4, "4 chyby", "4"},
    {5, "5 chyb", "5"},           {22, "22 chyb", "22"},
    {999, "999 chyb", "999"},     {1000, "1 000 chyb", "1 000"},
    {12345, "12 345 chyb", "12 345"}, {1234567, "1 234 567 chyb", "1 234 567"},
};

TEST(checker_words, CountsInSlovakInGroupsOfThreeDigits) {
  for (const count_case& c : count_cases) {
    EXPECT_EQ(counted(c.count, "chyba", "chyby", "chyb"), c.counted);
    EXPECT_EQ(grouped(c.count), c.grouped);
  }
}

TEST(checker_words, LongTextCutAtFortyBytesNeverInsideACharacter) {
  const std::string forty(40, 'x');
  EXPECT_EQ(shown(forty), "'" + forty + "'");
  EXPECT_EQ(shown(forty + "y"), "'" + forty + "...'");
  // A two-byte letter across the cut goes whole.
  const std::string across = std::string(39, 'x') + "\xc5\xa1" + "y";
  EXPECT_EQ(shown(across), "'" + std::string(39, 'x') + "...'");
  EXPECT_EQ(shown("a\tb\x01"), "'a\\tb\\x01'");
}

// More vehicles than the table was sized for (numbers that only a
// details file holds) grow it step by step; none is lost on the way.
TEST(vehicle_table, KeepsEveryVehicleAsItGrows) {
  constexpr std::uint32_t vehicles = 100000;
  vehicle_table table;
  table.reserve(10);
  for (std::uint32_t i = 1; i <= vehicles; ++i) {
    table.at(vehicle_key("BA" + std::to_string(i), i % 2 == 0 ? 'o' : 'n')).line = i;
  }
  EXPECT_EQ(table.size(), vehicles);
  std::uint32_t kept = 0;
  for (std::uint32_t i = 1; i <= vehicles; ++i) {
    const vehicle_facts* facts = table.find(vehicle_key("BA" + std::to_string(i), i % 2 == 0 ? 'o' : 'n'));
    kept += facts != nullptr && facts->line == i;
  }
  EXPECT_EQ(kept, vehicles);
  EXPECT_EQ(table.find(vehicle_key("BA1", 'o')), nullptr);
}

}  // namespace
