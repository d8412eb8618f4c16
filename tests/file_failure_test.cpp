// A register file that is missing, or that opens but cannot be read (a
// directory), is reported by its lookup: one line, two pauses, and the
// failure passed on to the caller; on standard error, a note that names
// the file, the folder it was looked for in and the reason.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "expected_output.h"
#include "register/vehicles.h"
#include "test_support.h"

namespace {

struct failure_case {
  const char* name;
  const char* file;
  const char* message;
  std::function<void()> lookup;
  friend void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }
};

const failure_case failure_cases[] = {
    {"Status", "stav.txt", "Subor sa nepodarilo otvorit!\n",
     [] { osob_auto().zisti_stav("AA111", "o"); }},
    {"Car", "osobne_auta.txt", "Subor sa nepodarilo otvorit!\n",
     [] { osob_auto().bl_info("AA111"); }},
    {"Truck", "nakladne_auta.txt", "Subor sa nepodarilo otvorit !\n",
     [] { nakl_auto().na_bl_info("AA111"); }},
};

class file_failure_report : public testing::TestWithParam<failure_case> {};

TEST_P(file_failure_report, OneLineTwoPausesAndPassedOn) {
  const failure_case& c = GetParam();
  for (const bool as_directory : {false, true}) {
    SCOPED_TRACE(as_directory ? "a directory" : "missing");
    test_support::lookup_scene scene;
    if (as_directory) scene.make_directory(c.file);
    EXPECT_THROW(c.lookup(), file_failure);
    EXPECT_EQ(scene.output(), c.message + expected::pause_line + expected::pause_line);
    const std::string failed = as_directory ? "precitat" : "otvorit";
    const std::string reason = as_directory ? "je to priecinok, nie subor" : "subor neexistuje";
    EXPECT_EQ(scene.errors(), "kontrola_vozidla: " + std::string(c.file) + ": subor sa nepodarilo " +
                                  failed + " v priecinku '" +
                                  std::filesystem::current_path().string() + "': " + reason + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, file_failure_report, testing::ValuesIn(failure_cases),
    [](const testing::TestParamInfo<failure_case>& param) { return param.param.name; });

}  // namespace
