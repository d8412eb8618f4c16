// The status lookup on any file content and number, against a reading of
// the file as pairs of lines. A status line comes back cut to stav_kept
// bytes; nothing is printed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "register/vehicles.h"

namespace {

std::string reference_status(const std::string& content, const std::string& key) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : fuzz::as_read(content)) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] == key) return lines[i + 1].substr(0, stav_kept);
  }
  return "neexistuje";
}

}  // namespace

// The first byte chooses the kind letter; the rest is split as for every
// lookup.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string typ = data[0] % 2 == 0 ? "o" : "n";
  const fuzz::case_input input = fuzz::split(data + 1, size - 1);
  const std::string expected = reference_status(input.content, input.ec_auta + typ);
  fuzz::in_every_mode(input.extra, [&] {
    fuzz::scene scene;
    scene.write_file("stav.txt", input.content);
    osob_auto record;
    const std::string status = record.zisti_stav(input.ec_auta, typ);
    fuzz::check_equal(expected, status, "status");
    fuzz::check_equal("", scene.output(), "output");
    fuzz::check_equal("", scene.errors(), "errors");
  });
  return 0;
}
