// kontrola_registra [FOLDER]: checks the register in FOLDER (by default
// the working directory) for what makes a lookup answer other than the
// clerk meant, and lists it by file and line.

#include <string>
#include <string_view>

#include "checker/progress.h"
#include "checker/register_check.h"
#include "checker/report.h"
#include "console/console.h"
#include "console/orderly_end.h"

namespace {

// The checker's exit statuses.
enum class exit_status : int {
  clean = 0,           // no finding
  findings = 1,        // a chyba or an upozornenie
  unreadable = 2,      // the folder or a file could not be opened or read
  wrong_arguments = 3, // an argument the checker does not know
  output_failure = 4,  // standard output could not be written
  other_failure = 5,   // anything else, such as memory running out
};

constexpr const char* help_lines[] = {
    "Pouzitie: kontrola_registra [PRIECINOK]",
    "",
    "Skontroluje register vozidiel v priecinku PRIECINOK, inak v priecinku, v ktorom",
    "sa spusti: subory stav.txt, osobne_auta.txt a nakladne_auta.txt. Najde zapisy,",
    "na ktore by kontrola vozidla odpovedala inak, nez sa myslelo, a vypise kazdy",
    "na jeden riadok, pri riadku, ktory treba zmenit:",
    "",
    "  SUBOR:RIADOK: chyba: co je zle. Co program odpovie. Co urobit. [pravidlo]",
    "  SUBOR:RIADOK: upozornenie: ... [pravidlo]",
    "",
    "a nakoniec pocty za kazdy subor. Na obrazovke ukaze najviac 20 nalezov",
    "jedneho pravidla; presmerovana do suboru vypise vsetky. Subory len cita.",
    "Kazde pravidlo a co s nim robit opisuje prirucka: vo Windows PRIRUCKA.txt",
    "pri programe (v ponuke Start polozka Prirucka), v Linuxe",
    "/usr/share/doc/kontrola-vozidla/prirucka.md a man kontrola_registra.",
    "",
    "  --help     vypise tento text",
    "  --version  vypise verziu programu",
    "",
    "Navratovy kod:",
    "  0  register je v poriadku",
    "  1  nasli sa chyby alebo upozornenia",
    "  2  priecinok alebo niektory subor sa nepodarilo otvorit alebo precitat",
    "  3  zly argument",
    "  4  vystup sa nepodarilo zapisat",
    "  5  ina chyba, napriklad nedostatok pamate",
};

exit_status check(const std::string& folder) {
  report out(output_is_terminal());
  progress_meter progress(errors_are_terminal());
  check_register(folder, out, progress);
  out.summary();
  if (out.any_failure()) return exit_status::unreadable;
  return out.any_finding() ? exit_status::findings : exit_status::clean;
}

exit_status run(int argc, char** argv) {
  console_setup();
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      for (const char* line : help_lines) say(line);
      return exit_status::clean;
    }
    if (argument == "--version") {
      say("kontrola_registra " KONTROLA_VERSION);
      return exit_status::clean;
    }
    if ((argument.starts_with("-") && argument.size() > 1) || !folder.empty()) {
      say_error({"kontrola_registra: zly argument ", argument,
                 " (kontrola_registra --help vypise pouzitie)"});
      return exit_status::wrong_arguments;
    }
    folder = argument;
  }
  return check(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const exit_status status =
      ended_in_order<exit_status>("kontrola_registra", [&] { return run(argc, argv); });
  // Started from Explorer, the checker has a console window of its own,
  // which closes when it ends: the report waits for a key first.
  if (console_window_is_its_own()) {
    try {
      console_pause();
    } catch (const output_failure&) {
    }
  }
  return static_cast<int>(status);
}
