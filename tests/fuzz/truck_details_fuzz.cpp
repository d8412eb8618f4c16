// The truck lookup on any file content and number, against the same scan
// through std::istringstream.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "register/vehicles.h"

namespace {

std::string reference_details(const std::string& content, const std::string& ec_auta) {
  std::istringstream in(fuzz::as_read(content));
  std::string cislo;
  std::string odkial;
  std::string kam;
  std::string naklad;
  int match_lines = 0;
  while (!in.eof()) {
    // The reads go in file order and a failed one makes the rest fail, so the count tells which
    // fields came: "AB1\na\nb" gives 3, with no naklad.
    int lines = static_cast<bool>(in >> cislo);
    // Takes a single character: after "AB1 x" it is the space, and x becomes odkial.
    in.get();
    lines += static_cast<bool>(std::getline(in, odkial));
    lines += static_cast<bool>(std::getline(in, kam));
    lines += static_cast<bool>(std::getline(in, naklad));
    if (lines > 0 && cislo == ec_auta) {
      match_lines = lines;
      break;
    }
  }
  std::string text = "\tEvidencne cilso vozidla :" + ec_auta + "\n";
  if (match_lines == 0) return text + "\tUdaje o vozidle sa nenasli\n";
  // A getline on a failed stream leaves its string alone, so without these counts a cut record
  // would show an earlier record's text.
  return text + "\tToto vozidlo prevaza : " + (match_lines >= 4 ? naklad : "") + " z " +
         (match_lines >= 2 ? odkial : "") + " do " + (match_lines >= 3 ? kam : "") + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::case_input input = fuzz::split(data, size);
  const std::string expected = reference_details(input.content, input.ec_auta);
  fuzz::in_every_mode(input.extra, [&] {
    // A new scene for each run, so output() holds one lookup's text.
    fuzz::scene scene;
    scene.write_file("nakladne_auta.txt", input.content);
    nakl_auto record;
    record.na_bl_info(input.ec_auta);
    fuzz::check_equal(expected, scene.output(), "truck details");
    fuzz::check_equal("", scene.errors(), "errors");
  });
  return 0;
}
