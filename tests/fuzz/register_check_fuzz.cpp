// The register checker against the lookups, on registers that the input's
// bytes make and edit (see edited_register.h): an edit that changes an
// answer is told at its own line, a clean register or a harmless edit
// gets no chyba.
// An input whose first byte is odd is three files' raw content instead,
// split at the byte FE: the checker must read anything and end.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checker/progress.h"
#include "checker/register_check.h"
#include "checker/report.h"
#include "console/console.h"
#include "fuzz_support.h"
#include "tests/checker_against_lookups.h"

namespace {

void check_raw_files(const std::uint8_t* data, std::size_t size, const fuzz::scene& scene) {
  const char* const names[] = {"stav.txt", "osobne_auta.txt", "nakladne_auta.txt"};
  std::string parts[3];
  int part = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFE && part < 2) {
      ++part;
    } else {
      parts[part] += static_cast<char>(data[i]);
    }
  }
  for (int i = 0; i < 3; ++i) scene.write_file(names[i], parts[i]);
  report out(false);
  progress_meter progress(false);
  check_register("", out, progress);
  out.summary();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::scene scene;
  if (data[0] % 2 != 0) {
    check_raw_files(data + 1, size - 1, scene);
    return 0;
  }
  std::size_t at = 1;
  const edited_register::chooser pick = [&](unsigned n) {
    unsigned value = 0;
    for (int i = 0; i < 2 && at < size; ++i) value = value << 8 | data[at++];
    return n > 0 ? value % n : 0;
  };
  const edited_register::register_files files = edited_register::make(pick, data[0] % 4 != 0);
  const checker_against_lookups::verdict found = checker_against_lookups::judge(files);
  if (!found.agrees) {
    std::fprintf(stderr, "the checker and the lookups disagree:\n%s", found.explanation.c_str());
    std::abort();
  }
  return 0;
}
