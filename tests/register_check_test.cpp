// The register checker run as a clerk runs it, on the sample register with
// one ordinary edit each: its whole report, byte for byte, and its exit
// status. For each rule a row also holds the register as it is once the
// report's advice is followed literally: the checker finds nothing there,
// and the lookups answer every vehicle as the clerk means.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "program_under_test.h"
#include "register/vehicles.h"
#include "saved_as.h"
#include "test_support.h"

namespace {

using test_support::directory;
using test_support::place;
using test_support::temp_dir;

// Reads one file of the sample register as raw bytes. EXAMPLES_DIR is a macro that has to come
// from the build. The function runs while the constants below are initialised, before main, so a
// problem with the sample shows up before the first test starts.
std::string example(const char* name) {
  return test_support::read_file(std::filesystem::path(EXAMPLES_DIR) / name);
}

const std::string stav = example("stav.txt");
const std::string osobne = example("osobne_auta.txt");
const std::string nakladne = example("nakladne_auta.txt");

// The text's lines, numbered from 1, changed one at a time.
std::vector<std::string> lines_of(const std::string& text) {
  // std::getline drops the line feed, keeps an empty line in the middle as an empty string, and
  // adds no extra line for the line feed that ends the text. So "a\n\nb\n" gives three lines: "a",
  // "" and "b". A last line without a line feed is kept too.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
std::string joined(const std::vector<std::string>& lines) {
  // Each line gets a line feed, the last one included, so text that passes through lines_of and
  // back always ends its last line. A row that needs a text cut off without a line feed has to
  // build it directly, as LastCarCutShort does.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
// The new line takes the given number and the lines from there on move down by one. The number may
// be from 1 to one past the last line, which appends.
std::string put_before(const std::string& text, std::size_t number, const std::string& line) {
  std::vector<std::string> lines = lines_of(text);
  lines.insert(lines.begin() + static_cast<long>(number - 1), line);
  return joined(lines);
}
std::string replaced(const std::string& text, std::size_t number, const std::string& line) {
  std::vector<std::string> lines = lines_of(text);
  // at() throws for a line that does not exist, and number 0 wraps round to a huge index and
  // throws as well. Most calls run while the constants are initialised, where an escaping
  // exception ends the program before the first test.
  lines.at(number - 1) = line;
  return joined(lines);
}
std::string removed(const std::string& text, std::size_t number) {
  std::vector<std::string> lines = lines_of(text);
  lines.erase(lines.begin() + static_cast<long>(number - 1));
  return joined(lines);
}
// The status file as two columns a line, number and status, as a
// spreadsheet exports it.
std::string two_columns(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  std::string out;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) out += lines[i] + "\t" + lines[i + 1] + "\n";
  return out;
}
// The car file with its fields parted by `separator`.
std::string separated(const std::string& text, char separator) {
  // Works on a copy and swaps one byte for another, so the length and the line numbers stay as
  // they were. Every space is changed, which is right only because the sample's car fields hold no
  // spaces of their own.
  std::string out = text;
  for (char& c : out) {
    if (c == ' ') c = separator;
  }
  return out;
}
// The car file one field a line.
std::string field_a_line(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c == ' ') c = '\n';
  }
  return out;
}

// A register's three files; std::nullopt for a file that is not there.
struct register_files {
  // The leading :: is needed: inside the struct the plain name would mean the member itself
  // instead of the sample text. The defaults let a row name only the files it changes, in the
  // order of the members: {x} edits the status file and keeps the other two, and {} is the whole
  // sample. An empty string is a file that exists with nothing in it, which differs from
  // std::nullopt.
  std::optional<std::string> stav = ::stav;
  // To change this file alone a row still has to give the status file first, since the members are
  // filled in order; that is why rows for the car file start with stav.
  std::optional<std::string> osobne = ::osobne;
  std::optional<std::string> nakladne = ::nakladne;
};

// One row makes two parameterised tests: the checker run on `edited` must give exactly `report`
// and `status`, and, where `advised` is set, the register put right must be clean and answer like
// `meant`. The struct has to remain an aggregate, because the table fills it by position.
struct check_case {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores only, as GoogleTest requires.
  const char* name;
  register_files edited;
  // Compared after check() has turned CR LF into LF and put <folder> for the temporary folder's
  // path. It holds the findings first and then one line of count for each of the three files, in
  // the order stav, osobne_auta, nakladne_auta, whichever file the findings are in.
  std::string report;  // all of standard output
  // The exit status, as the checker's help text lists them: 0 with no findings, 1 with errors or
  // warnings, 2 when a file or the folder could not be opened or read. A warning alone gives 1
  // too, as in TwoLineHeader.
  int status;
  // The register once the advice is followed literally, and as the clerk
  // means it (by default the sample), where the row tells them.
  std::optional<register_files> advised = std::nullopt;
  // Used only together with `advised`. It differs from the sample where the edit adds a vehicle or
  // a theft that is meant to stay: for TheftReportedByAppending it is the sample with BA456BB
  // stolen, since the plain sample would answer that the car is in order.
  register_files meant = {};
  // GoogleTest finds this by argument-dependent lookup and prints the row's name with it. Without
  // it a failure would show the bytes of the struct.
  friend void PrintTo(const check_case& c, std::ostream* os) { *os << c.name; }
};

// What a run without findings prints: one line for each file and nothing else. Many rows expect
// it, and the second test of a row compares against it, so a change in the checker's summary
// wording has to be made here as well as in the rows.
const std::string clean_report =
    "stav.txt: bez nalezov\nosobne_auta.txt: bez nalezov\nnakladne_auta.txt: bez nalezov\n";


// The output without the carriage returns of a Windows program's lines.
std::string without_crs(std::string text) {
  // Drops a carriage return only where a line feed follows directly, so one inside a line stays
  // and still makes a comparison fail. The bound i + 1 < size keeps a return at the very end from
  // being compared with a byte past the text. For example "a\r\n" becomes "a\n", while "a\rb" is
  // unchanged.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// Runs the checker on the register in a folder of its own. In the report,
// <folder> stands for that folder as the checker names it.
test_support::run_result check(const register_files& files, const std::vector<std::string>& args = {}) {
  // Each call gets a new folder, so no file of an earlier register can be left in it, and a row
  // that takes a file away really runs without it.
  temp_dir dir;
  // The optional is passed on as it is, so a missing file stays missing: NoStatusFile expects the
  // checker to say that stav.txt does not exist. The `directory` value asks for a folder of that
  // name instead of a file.
  place(dir, "stav.txt", files.stav);
  place(dir, "osobne_auta.txt", files.osobne);
  place(dir, "nakladne_auta.txt", files.nakladne);
  // The command may hold two elements, a runner and the checker, so the arguments must be added
  // behind all of it. The checker runs with the new folder as its working directory and empty
  // input, and with no arguments it checks that directory.
  std::vector<std::string> argv = program_under_test::checker_command();
  argv.insert(argv.end(), args.begin(), args.end());
  test_support::run_result result = test_support::run(argv, dir.path(), "");
  // Only standard output is normalised here. The error output is handed back as the program wrote
  // it, so a test that expects text there has to take out the carriage returns itself.
  result.output = without_crs(result.output);
  // The folder is spelled as the checker spells it, which on Windows means with a drive and
  // backslashes. Its name differs from run to run, so a fixed expected text could not contain it.
  const std::string folder = program_under_test::shown_folder(dir.path());
  // Searches from the start again after each replacement until no occurrence is left. This ends
  // because each step removes one occurrence and the text put in, <folder>, does not contain the
  // path itself.
  for (std::size_t at; (at = result.output.find(folder)) != std::string::npos;) {
    result.output.replace(at, folder.size(), "<folder>");
  }
  return result;
}

// What the lookups answer of every vehicle that the meant register's
// status file lists: its status and the details the dialogue prints.
std::string answers(const register_files& files, const std::string& listing) {
  // Calls the lookup classes directly, in this process, instead of starting the program. The scene
  // must be set up before the first lookup and asked for its output after the last one, since it
  // holds the files they read and collects what they print.
  test_support::lookup_scene scene;
  // The braced list needs elements of one type. std::pair deduces const char* from each file name,
  // although the names have different lengths, so the three pairs match.
  for (const auto& [name, text] : {std::pair{"stav.txt", files.stav}, std::pair{"osobne_auta.txt", files.osobne},
                                   std::pair{"nakladne_auta.txt", files.nakladne}}) {
    // A file that is not there is simply not written, so the lookups meet the same register as the
    // checker does in check().
    if (text) scene.write(name, *text);
  }
  std::string out;
  // The vehicles come from the listing and not from `files`, so that a vehicle the register has
  // lost is still asked about. Both registers of a comparison must be given the same listing, or
  // their answers would not line up.
  const std::vector<std::string> lines = lines_of(listing);
  // Walks the listing in pairs of number line and status line and uses only the first of each; the
  // status comes from the lookup. A listing out of step would ask for statuses as if they were
  // vehicles.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    // The number line is the registration number with the kind letter glued to its end: "BA123AAo"
    // gives number "BA123AA" and kind 'o'. The line must not be empty, since back() needs a
    // character and size() - 1 would wrap round.
    const std::string number = lines[i].substr(0, lines[i].size() - 1);
    const char kind = lines[i].back();
    nakl_auto vehicle;
    // The kind is part of the question, because a car and a truck can share a number: NR777XX is
    // in the sample both as an ordinary car and as a stolen truck. The truck object answers the
    // status for both kinds.
    const std::string status = vehicle.zisti_stav(number, std::string(1, kind));
    out += number + kind + ": " + status + "\n";
    // The details are asked for whatever the status is, so a record that the lookups can no longer
    // reach shows up even for a vehicle that is in order. Only 'o' goes to the car file; any other
    // letter is taken as a truck.
    if (kind == 'o') {
      osob_auto car;
      car.bl_info(number);
    } else {
      vehicle.na_bl_info(number);
    }
  }
  // The statuses gathered in `out` come first, then all the printed details together. The details
  // are not beside their vehicle, but since both registers are asked in the same order, two equal
  // strings still mean equal answers for each vehicle.
  return out + scene.output();
}


// The sample register, as the clerk means it, with vehicles added.
const std::string stav_with_stolen_car = stav + "BA999ZZo\nkradnute\n";
// The record that belongs to the stolen car added above. A row with the entry but not this line
// expects the warning bez-zaznamu; with both, the register is clean again.
const std::string osobne_with_stolen_car = osobne + "BA999ZZ 5 2020 M9999999\n";
// BA456BB reported stolen.
const std::string stav_with_theft = replaced(stav, 4, "kradnute");

// A register whose numbers have no digit: personalised plates.
const std::string personal_stav = "MOJEAUTOo\nkradnute\nKAMIONn\nv poriadku\nDOMAn\nkradnute\nJOZKOo\nv poriadku\n";
// MOJEAUTO and JOZKO end in a capital O, the letter that in lower case marks a car. Their number
// lines MOJEAUTOo and JOZKOo can be told from the numbers themselves only by the case of the last
// letter.
const std::string personal_osobne = "MOJEAUTO 5 2015 M1\nJOZKO 4 2001 M2\n";
const std::string personal_nakladne = "KAMION\nKosice\nPresov\nuhlie\nDOMA\nNitra\nTrnava\ndrevo\n";
// Serves as the clean case, and as both the advised and the meant register of the rows that damage
// one line of it.
const register_files personal{personal_stav, personal_osobne, personal_nakladne};

// Engine numbers shaped like registration numbers, one field a line.
const std::string engines_like_numbers = "BA123AA\n5\n2015\nKE456BB\nBA456BB\n7\n2019\nZA789CC\nNR777XX\n4\n2008\nF2468135\n";

// A registration number of 300 characters, and its record.
const std::string long_number(300, 'L');

// The counts in the reports follow from how lines pair up. HeaderRow puts one line above 12, so
// each number line lands where a status is read: the first vehicle and 5 more are lost, 6 in all.
// TwoEmptyLinesBetweenNumberAndStatus shifts the rest by two, the pairs fall back into step, and
// only KE111KK is affected. A row without `advised` skips the second test; register_files{} there
// means that following the advice gives back the sample.
const check_case check_cases[] = {
    {"SampleRegister", {}, clean_report, 0},
    // The status file: a line where a number line belongs.
    {"HeaderRow", {"EC vozidla\n" + stav},
     "stav.txt:1: chyba: Riadok 'EC vozidla' nie je cislo vozidla ani jeho stav. Program preto povie, ze osobne auto BA123AA neexistuje, a od tohto riadku po koniec suboru nenajde dalsich 5 vozidiel. Ak je to nadpis alebo poznamka, riadok zmazte. [riadok-navyse]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{removed("EC vozidla\n" + stav, 1)}},
    {"EmptyLineBetweenEntries", {put_before(stav, 5, "")},
     "stav.txt:5: chyba: Prazdny riadok tam, kde ma byt riadok s cislom vozidla. Program preto povie, ze nakladne auto KE111KK neexistuje, a od tohto riadku po koniec suboru nenajde dalsie 3 vozidla. Riadok zmazte. [prazdny-riadok]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{removed(put_before(stav, 5, ""), 5)}},
    {"EmptyLineBetweenNumberAndStatus", {put_before(stav, 6, "")},
     "stav.txt:6: chyba: Prazdny riadok medzi riadkom s cislom vozidla 'KE111KKn' a jeho stavom. Program preto povie, ze nakladne auto KE111KK nie je kradnute, a od tohto riadku po koniec suboru nenajde dalsie 3 vozidla. Riadok zmazte. [prazdny-riadok]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     register_files{removed(put_before(stav, 6, ""), 6)}},
    {"TwoEmptyLinesBetweenNumberAndStatus", {put_before(put_before(stav, 6, ""), 6, "")},
     "stav.txt:6: chyba: Prazdne riadky 6 a 7 medzi riadkom s cislom vozidla 'KE111KKn' a jeho stavom. Program preto povie, ze nakladne auto KE111KK nie je kradnute. Tieto riadky zmazte. [prazdny-riadok]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
    {"StatusLineLeftOut", {removed(stav, 4)},
     "stav.txt:4: chyba: Riadok s cislom vozidla 'BA456BBo' (riadok 3) nema pod sebou stav, takze program cita tento riadok ako jeho stav. Program preto povie, ze osobne auto BA456BB nie je kradnute, a od tohto riadku po koniec suboru nenajde dalsie 4 vozidla. Nad tento riadok vlozte riadok so stavom vozidla 'BA456BBo'. [bez-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{put_before(removed(stav, 4), 4, "v poriadku")}},
    {"LastStatusLineLeftOut", {removed(stav, 12)},
     "stav.txt:11: chyba: Riadok s cislom vozidla 'NR777XXn' je posledny v subore a nema pod sebou stav. Program preto povie, ze nakladne auto NR777XX neexistuje. Pod tento riadok dopiste stav vozidla. [bez-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{removed(stav, 12) + "kradnute\n"}},
    {"NumberLineLeftOut", {removed(stav, 5)},
     "stav.txt:5: chyba: Stav 'kradnute' nema nad sebou riadok s cislom vozidla. Program preto nenajde vozidlo, ktoremu tento stav patri, a od tohto riadku po koniec suboru nenajde dalsie 3 vozidla. Nad tento riadok napiste cislo vozidla, ktoremu stav patri, a za neho pismeno o (osobne auto) alebo n (nakladne auto). [stav-bez-cisla]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{put_before(removed(stav, 5), 5, "KE111KKn")}},
    {"NumberAndStatusOnOneLine", {removed(replaced(stav, 1, "BA123AAo\tkradnute"), 2)},
     "stav.txt:1: chyba: Cislo vozidla 'BA123AAo' a stav 'kradnute' stoja na jednom riadku. Program preto povie, ze osobne auto BA123AA neexistuje, a od tohto riadku po koniec suboru nenajde dalsich 5 vozidiel. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     register_files{put_before(replaced(removed(replaced(stav, 1, "BA123AAo\tkradnute"), 2), 1, "BA123AAo"), 2,
                               "kradnute")}},
    {"TwoColumnExport", {two_columns(stav)},
     "stav.txt:1: chyba: Cislo vozidla 'BA123AAo' a stav 'kradnute' stoja na jednom riadku. Program preto povie, ze osobne auto BA123AA neexistuje. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt:2: chyba: Cislo vozidla 'BA456BBo' a stav 'v poriadku' stoja na jednom riadku. Program preto povie, ze osobne auto BA456BB neexistuje. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt:3: chyba: Cislo vozidla 'KE111KKn' a stav 'kradnute' stoja na jednom riadku. Program preto povie, ze nakladne auto KE111KK neexistuje. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt:4: chyba: Cislo vozidla 'KE222KKn' a stav 'v poriadku' stoja na jednom riadku. Program preto povie, ze nakladne auto KE222KK neexistuje. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt:5: chyba: Cislo vozidla 'NR777XXo' a stav 'v poriadku' stoja na jednom riadku. Program preto povie, ze osobne auto NR777XX neexistuje. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt:6: chyba: Cislo vozidla 'NR777XXn' a stav 'kradnute' stoja na jednom riadku. Program preto povie, ze nakladne auto NR777XX neexistuje. Stav presunte na samostatny riadok hned pod cislo vozidla. [cislo-a-stav]\n"
     "stav.txt: 6 chyb\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
    {"TwoLineHeader", {"EC vozidla\nStav\n" + stav},
     "stav.txt:1: upozornenie: Riadky 1 a 2 ('EC vozidla') nie su zaznam vozidla. Program ich cita ako zaznam, ktory nikto nehlada, a na ziadne vozidlo neodpovie inak. Ak je to nadpis, mozete ho nechat alebo zmazat. [nie-vozidlo]\n"
     "stav.txt: 1 upozornenie\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
    {"EmptyPairChangesNothing", {put_before(put_before(stav, 5, ""), 5, "")}, clean_report, 0},
    // The status file: a number line or a status written otherwise than meant.
    {"NumberLineWithTrailingBlank", {replaced(stav, 1, "BA123AAo ")},
     "stav.txt:1: chyba: Cislo vozidla 'BA123AAo ' ma na konci medzeru. Program preto povie, ze osobne auto BA123AA neexistuje. Prepiste ho bez medzier na 'BA123AAo'. [medzera]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"NumberLineWithNoBreakSpace", {replaced(stav, 3, "BA456BBo\u00a0")},
     "stav.txt:3: chyba: Cislo vozidla 'BA456BBo\xc2""\xa0""' ma na konci nedelitelnu medzeru. Program preto povie, ze osobne auto BA456BB neexistuje. Znak nie je vidno: prepiste cely riadok znova na 'BA456BBo'. [medzera]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"NumberLineInSmallLetters", {replaced(stav, 3, "ba456bbo")},
     "stav.txt:3: chyba: Cislo vozidla 'ba456bbo' je napisane malymi pismenami, ostatne cisla v registri velkymi. Program preto povie, ze osobne auto BA456BB neexistuje. Prepiste ho velkymi pismenami na 'BA456BBo'. [velke-pismena]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"KindLetterLeftOut", {replaced(stav, 3, "BA456BB")},
     "stav.txt:3: chyba: Za cislom vozidla 'BA456BB' nie je pismeno druhu vozidla (o pre osobne auto, n pre nakladne auto). Program preto povie, ze vozidlo BA456BB neexistuje. Pripiste ho na koniec: 'BA456BBo' alebo 'BA456BBn'. [bez-druhu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"KindLetterInCapitals", {replaced(stav, 3, "BA456BBO")},
     "stav.txt:3: chyba: Riadok 'BA456BBO' nekonci malym pismenom druhu vozidla (o alebo n). Program preto povie, ze osobne auto BA456BB neexistuje. Ak je to vozidlo BA456BB, napiste posledne pismeno male: 'BA456BBo'. Ak je jeho cislo BA456BBO, pripiste za neho o (osobne auto) alebo n (nakladne auto). [velke-pismena]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"ByteOrderMarkInTheMiddle", {stav + "\xef\xbb\xbfZA111ZZo\nv poriadku\n", osobne + "ZA111ZZ 4 2010 M5\n"},
     "stav.txt:13: chyba: Cislo vozidla '\xef""\xbb""\xbf""ZA111ZZo' ma na zaciatku neviditelny znak. Program preto povie, ze osobne auto ZA111ZZ neexistuje. Znak nie je vidno: prepiste cely riadok znova na 'ZA111ZZo'. [medzera]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     register_files{stav + "ZA111ZZo\nv poriadku\n", osobne + "ZA111ZZ 4 2010 M5\n"},
     register_files{stav + "ZA111ZZo\nv poriadku\n", osobne + "ZA111ZZ 4 2010 M5\n"}},
    {"StatusWithTrailingBlank", {replaced(stav, 2, "kradnute ")},
     "stav.txt:2: chyba: Stav 'kradnute ' nie je presne slovo kradnute: ma na konci medzeru. Program preto povie, ze osobne auto BA123AA nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"StatusWithNoBreakSpace", {replaced(stav, 2, "kradnute\u00a0")},
     "stav.txt:2: chyba: Stav 'kradnute\xc2""\xa0""' nie je presne slovo kradnute: ma na konci nedelitelnu medzeru. Program preto povie, ze osobne auto BA123AA nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"StatusWithNoBreakSpaceInCp1250", {replaced(stav, 6, "kradnute\xa0")},
     "stav.txt:6: chyba: Stav 'kradnute\xa0""' nie je presne slovo kradnute: ma na konci nedelitelnu medzeru. Program preto povie, ze nakladne auto KE111KK nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"StatusWithCapital", {replaced(stav, 2, "Kradnute")},
     "stav.txt:2: chyba: Stav 'Kradnute' nie je presne slovo kradnute: ma velke pismena. Program preto povie, ze osobne auto BA123AA nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"StatusWithDiacritics", {replaced(stav, 2, "kradnut\u00e9")},
     "stav.txt:2: chyba: Stav 'kradnut\xc3""\xa9""' nie je presne slovo kradnute: ma diakritiku. Program preto povie, ze osobne auto BA123AA nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"StatusWithDiacriticsInCp1250", {replaced(stav, 2, "KRADNUT\xc9")},
     "stav.txt:2: chyba: Stav 'KRADNUT\xc9""' nie je presne slovo kradnute: ma velke pismena, diakritiku. Program preto povie, ze osobne auto BA123AA nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"NeexistujeWithCapital", {stav + "ZA222ZZo\nNeexistuje\n"},
     "stav.txt:14: chyba: Stav 'Neexistuje' nie je presne slovo neexistuje: ma velke pismena. Program preto povie, ze osobne auto ZA222ZZ nie je kradnute. Prepiste riadok presne na neexistuje: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav + "ZA222ZZo\nneexistuje\n"},
     register_files{stav + "ZA222ZZo\nneexistuje\n"}},
    {"CtrlZGluedToTheLastStatus", {stav.substr(0, stav.size() - 1) + "\x1a"},
     "stav.txt:12: chyba: Stav 'kradnute\\x1a' nie je presne slovo kradnute: ma na konci znak Ctrl-Z. Program preto povie, ze nakladne auto NR777XX nie je kradnute. Prepiste riadok presne na kradnute: malymi pismenami, bez diakritiky a bez medzier. [preklep-stavu]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    {"CtrlZOnALineOfItsOwn", {stav + "\x1a", osobne + "\x1a", nakladne + "\x1a"}, clean_report, 0},
    // The status file: a vehicle entered twice.
    {"TheftReportedByAppending", {stav + "BA456BBo\nkradnute\n"},
     "stav.txt:13: chyba: Vozidlo 'BA456BBo' uz ma zaznam na riadku 3 a program cita len ten prvy. Program preto povie, ze osobne auto BA456BB nie je kradnute. Zistite, ktory stav plati, napiste ho do prveho zaznamu (na riadku 3) a tento zaznam zmazte. [zdvojeny-zaznam]\n"
     "stav.txt:3: poznamka: tu je prvy zaznam vozidla 'BA456BBo', ktory program cita\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav_with_theft},
     register_files{stav_with_theft}},
    {"EntryAppendedTwice", {stav + "BA456BBo\nv poriadku\n"},
     "stav.txt:13: upozornenie: Vozidlo 'BA456BBo' uz ma zaznam na riadku 3 a program cita len ten prvy. Odpovie vsak rovnako, lebo oba stavy znamenaju to iste. Tento zaznam je navyse a mozete ho zmazat; plati prvy. [zdvojeny-zaznam]\n"
     "stav.txt:3: poznamka: tu je prvy zaznam vozidla 'BA456BBo', ktory program cita\n"
     "stav.txt: 1 upozornenie\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav}},
    // The files together.
    {"StolenCarWithoutRecord", {stav_with_stolen_car},
     "stav.txt:13: upozornenie: Osobne auto z tohto riadku je kradnute, ale osobne_auta.txt nema jeho zaznam. Program preto namiesto jeho udajov vypise 'Udaje o vozidle sa nenasli'. Dopiste jeho zaznam do osobne_auta.txt. [bez-zaznamu]\n"
     "stav.txt: 1 upozornenie\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{stav_with_stolen_car, osobne_with_stolen_car},
     register_files{stav_with_stolen_car, osobne_with_stolen_car}},
    {"RegisteredTruckWithoutRecord", {stav + "ZA111ZZn\nv poriadku\n"},
     "stav.txt:13: upozornenie: Nakladne auto z tohto riadku je evidovane, ale nakladne_auta.txt nema jeho zaznam. Program preto namiesto jeho udajov vypise 'Udaje o vozidle sa nenasli'. Dopiste jeho zaznam do nakladne_auta.txt. [bez-zaznamu]\n"
     "stav.txt: 1 upozornenie\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
    {"NotRegisteredNeedsNoRecord", {stav + "ZA222ZZo\nneexistuje\n"}, clean_report, 0},
    {"RecordWithoutEntryMayBeMeant", {stav, osobne + "ZZ000ZZ 2 1999 X1\n"}, clean_report, 0},
    {"CarNumberInSmallLetters", {stav, replaced(osobne, 2, "ba456bb 7 2019 K7654321")},
     "osobne_auta.txt:2: chyba: Cislo vozidla 'ba456bb' je napisane malymi pismenami, ostatne cisla v registri velkymi. Program preto pri osobnom aute BA456BB vypise 'Udaje o vozidle sa nenasli'. Prepiste ho velkymi pismenami na 'BA456BB'. [velke-pismena]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    // Personalised numbers, without a digit.
    {"PersonalNumbers", personal, clean_report, 0},
    {"PersonalNumbersHeaderRow", {"Cislo\n" + personal_stav, personal_osobne, personal_nakladne},
     "stav.txt:1: chyba: Riadok 'Cislo' nie je cislo vozidla ani jeho stav. Program preto povie, ze osobne auto MOJEAUTO neexistuje, a od tohto riadku po koniec suboru nenajde dalsie 3 vozidla. Ak je to nadpis alebo poznamka, riadok zmazte. [riadok-navyse]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     personal, personal},
    {"PersonalNumbersEmptyLine", {put_before(personal_stav, 3, ""), personal_osobne, personal_nakladne},
     "stav.txt:3: chyba: Prazdny riadok tam, kde ma byt riadok s cislom vozidla. Program preto povie, ze nakladne auto KAMION neexistuje, a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Riadok zmazte. [prazdny-riadok]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     personal, personal},
    {"PersonalNumbersKindLetterLeftOut", {replaced(personal_stav, 3, "KAMION"), personal_osobne, personal_nakladne},
     "stav.txt:3: chyba: Riadok 'KAMION' nekonci malym pismenom druhu vozidla (o alebo n). Program preto povie, ze nakladne auto KAMIO neexistuje. Ak je to vozidlo KAMIO, napiste posledne pismeno male: 'KAMIOn'. Ak je jeho cislo KAMION, pripiste za neho o (osobne auto) alebo n (nakladne auto). [velke-pismena]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n",
     1, personal, personal},
    {"PersonalNumbersTruckRecordLineShort", {personal_stav, personal_osobne, removed(personal_nakladne, 3)},
     "nakladne_auta.txt:4: chyba: Zaznam nakladneho auta 'KAMION' (od riadku 1) ma o riadok menej, takze program cita 'DOMA' z tohto riadku ako jeho naklad. Program preto pri nakladnom aute KAMION vypise naklad 'DOMA' z 'Kosice' do 'uhlie', a od tohto riadku po koniec suboru nenajde dalsie vozidlo. Skontrolujte zaznam 'KAMION': ma mat 4 riadky (cislo, odkial, kam, naklad); riadok, ktory v nom nie je, vlozte na jeho miesto. [kratky-zaznam]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1,
     personal, personal},
    // The passenger car file.
    {"PersonsNotANumber", {stav, replaced(osobne, 1, "BA123AA n/a 2015 M1234567")},
     "osobne_auta.txt:1: chyba: Na mieste poctu osob auta 'BA123AA' stoji 'n/a', co nie je cele cislo. Program preto pri osobnom aute BA123AA vypise 'Udaje o vozidle sa nenasli', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Napiste pocet osob cislom. [zle-cislo]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"YearBeyondTheRange", {stav, replaced(osobne, 2, "BA456BB 7 99999999999 K7654321")},
     "osobne_auta.txt:2: chyba: Na mieste roku vyroby auta 'BA456BB' stoji '99999999999', co je prilis velke cislo. Program preto pri osobnom aute BA456BB vypise 'Udaje o vozidle sa nenasli', a od tohto riadku po koniec suboru nenajde dalsie vozidlo. Napiste rok vyroby cislom. [zle-cislo]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"RecordSavedAsCsv", {stav, replaced(osobne, 1, "BA123AA,5,2015,M1234567")},
     "osobne_auta.txt:1: chyba: Polia riadku 'BA123AA,5,2015,M1234567' su oddelene ciarkami (,) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA123AA vypise 'Udaje o vozidle sa nenasli', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Nahradte ciarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"FileSavedAsCsvWithCommas", {stav, separated(osobne, ',')},
     "osobne_auta.txt:1: chyba: Polia riadku 'BA123AA,5,2015,M1234567' su oddelene ciarkami (,) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA123AA vypise 'Udaje o vozidle sa nenasli'. Nahradte ciarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "osobne_auta.txt:2: chyba: Polia riadku 'BA456BB,7,2019,K7654321' su oddelene ciarkami (,) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA456BB vypise 'Udaje o vozidle sa nenasli'. Nahradte ciarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "osobne_auta.txt:3: chyba: Polia riadku 'NR777XX,4,2008,F2468135' su oddelene ciarkami (,) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute NR777XX vypise 'Udaje o vozidle sa nenasli'. Nahradte ciarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 3 chyby\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"FileSavedAsCsvWithSemicolons", {stav, separated(osobne, ';')},
     "osobne_auta.txt:1: chyba: Polia riadku 'BA123AA;5;2015;M1234567' su oddelene bodkociarkami (;) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA123AA vypise 'Udaje o vozidle sa nenasli'. Nahradte bodkociarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "osobne_auta.txt:2: chyba: Polia riadku 'BA456BB;7;2019;K7654321' su oddelene bodkociarkami (;) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA456BB vypise 'Udaje o vozidle sa nenasli'. Nahradte bodkociarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "osobne_auta.txt:3: chyba: Polia riadku 'NR777XX;4;2008;F2468135' su oddelene bodkociarkami (;) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute NR777XX vypise 'Udaje o vozidle sa nenasli'. Nahradte bodkociarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 3 chyby\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"CommaAfterNumber", {stav, replaced(osobne, 2, "BA456BB, 7 2019 K7654321")},
     "osobne_auta.txt:2: chyba: Polia riadku 'BA456BB, 7 2019 K7654321' su oddelene ciarkami (,) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA456BB vypise 'Udaje o vozidle sa nenasli'. Nahradte ciarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"EngineNumberLeftOut", {stav, replaced(osobne, 1, "BA123AA 5 2015")},
     "osobne_auta.txt:1: chyba: V zazname auta 'BA123AA' nie je cislo motora: riadok ma len 3 polia zo 4. Program preto pri osobnom aute BA123AA vypise ako cislo motora 'BA456BB', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Dopiste cislo motora na jeho miesto (poradie poli: cislo, pocet osob, rok vyroby, cislo motora). [malo-poli]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"EngineNumberLeftOutOneFieldALine", {stav, removed(field_a_line(osobne), 4)},
     "osobne_auta.txt:4: chyba: Zaznam auta 'BA123AA' nema cislo motora, takze program cita 'BA456BB' z tohto riadku na jeho mieste. Program preto pri osobnom aute BA123AA vypise ako cislo motora 'BA456BB', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Nad tento riadok vlozte riadok, na ktorom bude cislo motora auta 'BA123AA'. [malo-poli]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     register_files{stav, field_a_line(osobne)}, register_files{stav, field_a_line(osobne)}},
    {"FieldTooMany", {stav, replaced(osobne, 2, "BA456BB 7 2019 K7654321 cierny")},
     "osobne_auta.txt:2: chyba: Riadok zaznamu auta 'BA456BB' ma 5 poli namiesto 4: navyse je 'cierny'. Program preto pri osobnom aute NR777XX vypise 'Udaje o vozidle sa nenasli'. Zaznam ma mat len cislo, pocet osob, rok vyroby a cislo motora: upravte ho tak, aby 'cierny' nebolo samostatne pole. [pole-navyse]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"CarTwiceOtherDetails", {stav, osobne + "BA456BB 7 2020 K7654321\n"},
     "osobne_auta.txt:4: chyba: Vozidlo 'BA456BB' uz ma zaznam na riadku 2 s inymi udajmi a program cita len ten prvy. Program preto pri osobnom aute BA456BB vypise udaje zo zaznamu na riadku 2. Zistite, ktore udaje platia, opravte podla nich prvy zaznam (na riadku 2) a tento zaznam zmazte. [zdvojeny-zaznam]\n"
     "osobne_auta.txt:2: poznamka: tu je prvy zaznam vozidla 'BA456BB', ktory program cita\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"CarTwiceSameDetails", {stav, osobne + "BA456BB +7 2019 K7654321\n"},
     "osobne_auta.txt:4: upozornenie: Vozidlo 'BA456BB' uz ma zaznam na riadku 2 s rovnakymi udajmi a program cita len ten prvy. Vypise vsak rovnake udaje. Tento zaznam je navyse a mozete ho zmazat; plati prvy. [zdvojeny-zaznam]\n"
     "osobne_auta.txt:2: poznamka: tu je prvy zaznam vozidla 'BA456BB', ktory program cita\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 upozornenie\n"
     "nakladne_auta.txt: bez nalezov\n", 1, register_files{}},
    {"LastCarCutShort", {stav + "ZZ111ZZo\nv poriadku\n", osobne + "ZZ111ZZ 5"},
     "osobne_auta.txt:4: chyba: Posledny zaznam osobneho auta 'ZZ111ZZ' nie je uplny: nema rok vyroby a cislo motora. Program preto vypise len to, co v nom je. Dopiste ich na koniec riadku. [neuplny-zaznam]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1,
     register_files{stav + "ZZ111ZZo\nv poriadku\n", osobne + "ZZ111ZZ 5 2020 M1\n"},
     register_files{stav + "ZZ111ZZo\nv poriadku\n", osobne + "ZZ111ZZ 5 2020 M1\n"}},
    {"OneFieldALineIsFine", {stav, field_a_line(osobne)}, clean_report, 0},
    {"EngineNumbersLikeRegistrationNumbers", {stav, engines_like_numbers}, clean_report, 0},
    {"LongNumberWithItsRecord", {stav + long_number + "o\nv poriadku\n", osobne + long_number + " 5 2015 M1\n"},
     clean_report, 0},
    // The truck file.
    {"LoadLineLeftOut", {stav, osobne, removed(nakladne, 4)},
     "nakladne_auta.txt:4: chyba: Zaznam nakladneho auta 'KE111KK' (od riadku 1) ma o riadok menej, takze program cita 'KE222KK' z tohto riadku ako jeho naklad. Program preto pri nakladnom aute KE111KK vypise naklad 'KE222KK' z 'Kosice' do 'Bratislava', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Skontrolujte zaznam 'KE111KK': ma mat 4 riadky (cislo, odkial, kam, naklad); riadok, ktory v nom nie je, vlozte na jeho miesto. [kratky-zaznam]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1, register_files{}},
    {"BlankAfterTruckNumber", {stav, osobne, replaced(nakladne, 5, "KE222KK ")},
     "nakladne_auta.txt:5: chyba: Riadok s cislom nakladneho auta 'KE222KK' ma za cislom medzeru. Program preto pri nakladnom aute KE222KK vypise naklad 'Presov' z '' do 'Zilina', a od tohto riadku po koniec suboru nenajde dalsie vozidlo. Zmazte vsetko za cislom vozidla. [text-za-cislom]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1, register_files{}},
    {"TextAfterTruckNumber", {stav, osobne, removed(replaced(nakladne, 5, "KE222KK Zilina"), 6)},
     "nakladne_auta.txt:5: upozornenie: Za cislom nakladneho auta 'KE222KK' stoji na tom istom riadku 'Zilina'. Program ho vsak cita spravne ako odkial a dalsie zaznamy nepoposuva. Text 'Zilina' presunte na samostatny riadok pod cislo vozidla. [text-za-cislom]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 upozornenie\n", 1,
     register_files{}},
    {"LineTooManyInARecord", {stav, osobne, put_before(nakladne, 3, "Presov")},
     "nakladne_auta.txt:2: chyba: Zaznam nakladneho auta 'KE111KK' (riadky 1 az 5) ma o riadok viac, nez ma mat; navyse je asi tento riadok 'Kosice'. Program preto pri nakladnom aute KE111KK vypise naklad 'Bratislava' z 'Kosice' do 'Presov', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Skontrolujte zaznam: ma mat 4 riadky (cislo, odkial, kam, naklad); riadok, ktory je navyse, presunte tam, kam patri, alebo ho zmazte. [dlhy-zaznam]\n"
     "nakladne_auta.txt:3: poznamka: navyse moze byt aj tento riadok\n"
     "nakladne_auta.txt:4: poznamka: navyse moze byt aj tento riadok\n"
     "nakladne_auta.txt:5: poznamka: navyse moze byt aj tento riadok\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1, register_files{}},
    {"EmptyLineInsideARecord", {stav, osobne, put_before(nakladne, 7, "")},
     "nakladne_auta.txt:7: chyba: Prazdny riadok navyse v zazname nakladneho auta 'KE222KK' (riadky 5 az 9). Program preto pri nakladnom aute KE222KK vypise naklad 'Presov' z 'Zilina' do '', a od tohto riadku po koniec suboru nenajde dalsie vozidlo. Riadok zmazte. [dlhy-zaznam]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1, register_files{}},
    {"EmptyLinesBetweenRecordsAreFine", {stav, osobne, put_before(put_before(nakladne, 9, ""), 5, "  ")}, clean_report, 0},
    {"TruckTwiceOtherDetails", {stav, osobne, nakladne + "KE222KK\nZilina\nPresov\nuhlie\n"},
     "nakladne_auta.txt:13: chyba: Vozidlo 'KE222KK' uz ma zaznam na riadku 5 s inymi udajmi a program cita len ten prvy. Program preto pri nakladnom aute KE222KK vypise udaje zo zaznamu na riadku 5. Zistite, ktore udaje platia, opravte podla nich prvy zaznam (na riadku 5) a tento zaznam zmazte. [zdvojeny-zaznam]\n"
     "nakladne_auta.txt:5: poznamka: tu je prvy zaznam vozidla 'KE222KK', ktory program cita\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1, register_files{}},
    {"LastTruckCutShort", {stav + "ZA999ZZn\nv poriadku\n", osobne, nakladne + "ZA999ZZ\nZilina\n"},
     "nakladne_auta.txt:13: chyba: Posledny zaznam nakladneho auta 'ZA999ZZ' nie je uplny: nema riadky kam a naklad. Program preto vypise len to, co v nom je. Dopiste ich pod neho. [neuplny-zaznam]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1},
    // A vehicle entered again below a fault that puts the lines out of
    // step counts once among the vehicles the fault changes.
    {"EnteredTwiceBelowAHeader", {"EC vozidla\n" + stav + "BA456BBo\nkradnute\n"},
     "stav.txt:1: chyba: Riadok 'EC vozidla' nie je cislo vozidla ani jeho stav. Program preto povie, ze osobne auto BA123AA neexistuje, a od tohto riadku po koniec suboru nenajde dalsich 5 vozidiel. Ak je to nadpis alebo poznamka, riadok zmazte. [riadok-navyse]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
    {"CarEnteredTwiceBelowACsvLine",
     {stav, replaced(osobne, 1, "BA123AA,5,2015,M1234567") + "BA456BB 7 2019 K7654322\n", nakladne},
     "osobne_auta.txt:1: chyba: Polia riadku 'BA123AA,5,2015,M1234567' su oddelene ciarkami (,) namiesto medzier, ako ich uklada Excel do suboru CSV. Program preto pri osobnom aute BA123AA vypise 'Udaje o vozidle sa nenasli', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Nahradte ciarky medzerami; v Exceli ukladajte subor ako Text (oddeleny tabulatormi). [csv]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: 1 chyba\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
    {"TruckEnteredTwiceBelowABlankAfterItsNumber",
     {stav, osobne, replaced(nakladne, 1, "KE111KK ") + "KE222KK\nZilina\nPresov\nzelenina\n"},
     "nakladne_auta.txt:1: chyba: Riadok s cislom nakladneho auta 'KE111KK' ma za cislom medzeru. Program preto pri nakladnom aute KE111KK vypise naklad 'Bratislava' z '' do 'Kosice', a od tohto riadku po koniec suboru nenajde dalsie 2 vozidla. Zmazte vsetko za cislom vozidla. [text-za-cislom]\n"
     "stav.txt: bez nalezov\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: 1 chyba\n", 1},
    // Files and folders that cannot be read.
    {"NoStatusFile", {std::nullopt},
     "stav.txt: chyba: Subor sa nepodarilo otvorit v priecinku '<folder>': subor neexistuje. Program ho preto tiez neprecita a povie, ze sa ho nepodarilo otvorit. Skontrolujte, ci sa subor vola presne tak a ci je v tomto priecinku. [subor]\n"
     "stav.txt: subor sa nepodarilo precitat\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 2},
    {"TruckFileIsADirectory", {stav, osobne, directory},
     // Windows will not open a folder; elsewhere the read fails.
     std::string("nakladne_auta.txt: chyba: Subor sa nepodarilo ") +
         (program_under_test::on_windows() ? "otvorit v priecinku '<folder>'" : "precitat") +
         ": je to priecinok, nie subor. Program ho preto tiez neprecita a povie, ze sa ho nepodarilo otvorit. "
         "Priecinok s tymto nazvom premenujte alebo presunte. [subor]\n"
         "stav.txt: bez nalezov\n"
         "osobne_auta.txt: bez nalezov\n"
         "nakladne_auta.txt: subor sa nepodarilo precitat\n",
     2},
    {"StatusFileInUtf16WithoutMark", {saved_as::utf16(saved_as::to_u16(stav)).substr(2)},
     "stav.txt:1: chyba: Subor je ulozeny v kodovani UTF-16 bez znacky na zaciatku (BOM). Program ho cita po bajtoch a nenajde v nom ziadne vozidlo. Otvorte ho v Poznamkovom bloku a cez Ulozit ako ho ulozte s kodovanim UTF-8. [kodovanie]\n"
     "stav.txt: 1 chyba\n"
     "osobne_auta.txt: bez nalezov\n"
     "nakladne_auta.txt: bez nalezov\n", 1},
};

// Adds nothing to the base class; it gives the parameterised tests below their suite name and
// GetParam() its type.
class register_check : public testing::TestWithParam<check_case> {};

// Checks text, exit status and error output with EXPECT, so a row that fails shows all three
// differences in one run. The error output is compared without any normalising, as it has to be
// empty.
TEST_P(register_check, WholeReport) {
  const check_case& c = GetParam();
  const auto result = check(c.edited);
  const std::string& report = result.output;
  // With this environment variable set to any value, even an empty one, each row also prints its
  // name, exit status and actual report, whether or not it passes. That gives the text in full,
  // with line ends, when the wording of many rows has to be compared or renewed.
  if (std::getenv("KONTROLA_PRINT_REPORTS") != nullptr) {
    std::printf("=== %s %d\n%s", c.name, result.status, report.c_str());
  }
  EXPECT_EQ(report, c.report);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.errors, "");
}

// Shows that the advice is right and not only worded as expected. A clean report alone would not
// be enough: deleting a vehicle's entry altogether could also satisfy the checker, so the answers
// are compared with those of the meant register.
TEST_P(register_check, AdviceFollowedLeavesTheRegisterAnsweredAsMeant) {
  const check_case& c = GetParam();
  // GTEST_SKIP returns from the test, so `advised` is read below only where it holds a register.
  // Rows such as TwoColumnExport, which tell only the report, end here.
  if (!c.advised) GTEST_SKIP() << "no advice to follow";
  const auto result = check(*c.advised);
  EXPECT_EQ(result.output, clean_report);
  EXPECT_EQ(result.status, 0);
  // Taken from the meant register, which must therefore have a status file; `meant` is the sample
  // unless the row says otherwise. A vehicle that the advice wrongly loses is thus still in the
  // list and answered differently.
  const std::string listing = *c.meant.stav;
  EXPECT_EQ(answers(*c.advised, listing), answers(c.meant, listing));
}

// The last argument names each test by its row, for example
// Edits/register_check.WholeReport/HeaderRow, so one row can be chosen with a filter. Without it
// the tests would be numbered, and adding a row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(
    Edits, register_check, testing::ValuesIn(check_cases),
    [](const testing::TestParamInfo<check_case>& param) { return param.param.name; });


// A register saved the way the usual tools save text, read as the lookups
// read it: clean in every encoding and with either line end.
TEST(register_check_encodings, CleanRegisterInEveryEncoding) {
  using text_of = std::string (*)(std::u16string_view);
  // The table holds plain function pointers, so each entry must have exactly the type text_of. The
  // lambda captures nothing, so it converts to such a pointer, and it calls utf16 with the text
  // alone.
  const text_of savings[] = {
      saved_as::utf8, saved_as::utf8_with_mark, [](std::u16string_view t) { return saved_as::utf16(t); },
      saved_as::utf16_big_endian, saved_as::cp1250};
  // Kept as UTF-16 code units, the common form from which each function makes its bytes. The
  // accented letters used all exist in code page 1250, so no encoding loses one. The status with
  // the accent is followed by a year, and the expected clean report shows that it is not taken for
  // a misspelt kradnute.
  const std::u16string files[][2] = {
      {u"stav.txt", u"BA123AAo\nkradnute\nKE111KKn\nv poriadku\nZA777ZZn\nukradnut\u00e9 2019\n"},
      {u"osobne_auta.txt", u"BA123AA 5 2015 M\u00e1\u010d1234567\n"},
      {u"nakladne_auta.txt",
       u"KE111KK\nKo\u0161ice\n\u017dilina\n\u0161trk\nZA777ZZ\n\u017dilina\nTren\u010d\u00edn\ndreven\u00e9 uhlie\n"}};
  // Five encodings with two line ends each make ten registers, and each is checked in a fresh
  // folder. The three files of one register always share encoding and line end.
  for (const text_of save : savings) {
    for (const bool crlf : {false, true}) {
      register_files saved;
      // Points at the members of this round's `saved`, in the same order as the rows of `files`.
      // Both tables have to keep that order, or a text would be saved under another file's name.
      // The sample texts that `saved` starts with are all overwritten.
      std::optional<std::string>* const targets[] = {&saved.stav, &saved.osobne, &saved.nakladne};
      for (int i = 0; i < 3; ++i) {
        std::u16string text;
        // The carriage return is added before the encoding, so in UTF-16 it becomes a unit of two
        // bytes like the other characters. Adding it afterwards as a single byte would shift every
        // later unit by half.
        for (const char16_t c : files[i][1]) text += c == u'\n' && crlf ? std::u16string(u"\r\n") : std::u16string(1, c);
        *targets[i] = save(text);
      }
      const auto result = check(saved);
      EXPECT_EQ(result.output, clean_report) << (crlf ? "CR LF" : "LF");
      EXPECT_EQ(result.status, 0);
    }
  }
}

// A clean register of `vehicles` vehicles in the benchmark's shapes (rare
// letters, one district, one series: numbers that share their start and
// their last digits), half cars, half trucks, every 97th stolen.
register_files benchmark_register(const char* shape, int vehicles) {
  // Gives vehicle n its number. "rare" puts even n under C and odd n under T: 4 is C0000002 and 5
  // is T0000002. Otherwise the last four digits of n come first and the letters count the ten
  // thousands: 12345 is BA2345BA for "district" and BA234598BA for "series". A name other than
  // "rare" and "series" is treated as "district".
  const auto number = [shape](int n) {
    char text[32];
    if (std::string(shape) == "rare") {
      std::snprintf(text, sizeof text, "%c%07d", n % 2 == 0 ? 'C' : 'T', n / 2);
    } else {
      // The first letter changes every 10,000 numbers and the second every 260,000, so the numbers
      // are distinct for n below 10,000 * 26 * 26 = 6,760,000. Beyond that they would repeat, and
      // the checker would report entries made twice. The two formats take the same arguments in
      // the same order, so either can be chosen here.
      std::snprintf(text, sizeof text, std::string(shape) == "series" ? "BA%04d98%c%c" : "BA%04d%c%c", n % 10000,
                    'A' + n / 10000 % 26, 'A' + n / 260000 % 26);
    }
    return std::string(text);
  };
  std::string statuses;
  std::string cars;
  std::string trucks;
  // Each turn adds one car and one truck, so `vehicles` should be even; an odd count is rounded
  // down.
  for (int i = 0; i < vehicles / 2; ++i) {
    // Cars take the even n and trucks the odd ones, so a car and a truck never share a number.
    const std::string car = number(2 * i);
    const std::string truck = number(2 * i + 1);
    // Turn 0 counts as well, and the car and the truck of a turn share the status. For 100,000
    // vehicles there are 50,000 turns, of which 516 are stolen, so 1,032 vehicles.
    const char* status = i % 97 != 0 ? "ok" : "kradnute";
    statuses += car + "o\n" + status + "\n" + truck + "n\n" + status + "\n";
    // Each vehicle gets a record beside its entry, since a registered one without a record would
    // bring a warning and the report would not be clean. The values stay plausible and short: 2 to
    // 8 persons, years 1950 to 2024, and an engine number that differs for each car.
    cars += car + " " + std::to_string(2 + i % 7) + " " + std::to_string(1950 + i % 75) + " E" +
            std::to_string(100000000 + i) + "\n";
    // The four lines of a truck record. The moduli differ, so the same from, to and load do not
    // come back together soon and the records are not copies of each other.
    trucks += truck + "\nMesto " + std::to_string(i % 500) + "\nMesto " + std::to_string(i % 301) + "\nnaklad " +
              std::to_string(i % 40) + "\n";
  }
  return {statuses, cars, trucks};
}

// Registers whose numbers share long beginnings or endings, where a checker that told vehicles
// apart by a part of the number would report duplicates that are not there. The trace names the
// shape in a failure, as the loop runs the same two checks three times.
TEST(register_check_large, CleanRegistersOfTheBenchmarksShapes) {
  for (const char* shape : {"rare", "district", "series"}) {
    SCOPED_TRACE(shape);
    const auto result = check(benchmark_register(shape, 100000));
    EXPECT_EQ(result.output, clean_report);
    EXPECT_EQ(result.status, 0);
  }
}

// A register in UTF-16, as Notepad saves it: each file's units behind a
// byte order mark.
register_files in_utf16(const register_files& files) {
  // Takes the text out of the optional without asking, so it may be used only on a register that
  // has all three files, as benchmark_register returns. utf16 works on 16-bit units, so the text
  // is converted first.
  const auto utf16 = [](const std::optional<std::string>& text) {
    return saved_as::utf16(saved_as::to_u16(*text));
  };
  return {utf16(files.stav), utf16(files.osobne), utf16(files.nakladne)};
}

// The checker's memory follows the vehicles: at most 32 bytes a vehicle
// at its peak, all of the process counted, in UTF-8 and in UTF-16 alike;
// and a register of a few vehicles and one status line of 48 MB, whose
// size alone suggests millions of vehicles, takes little more than the
// sample.
TEST(register_check_memory, ThirtyTwoBytesAVehicleAtMost) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own bookkeeping would be counted in the peak and hide what the checker uses.
  // The skip leaves the test at run time, while the code below is still compiled.
  GTEST_SKIP() << "AddressSanitizer keeps memory of its own";
#endif
  if (program_under_test::under_runner()) GTEST_SKIP() << "the memory measured would be the runner's";
  // Only the path of the checker is wanted, because run_measured starts one program without a
  // runner. After the skip above the command has a single element, so back() is that path.
  const std::string checker = program_under_test::checker_command().back();
  // Large enough for the fixed cost of a process to count for little in the share of each vehicle.
  // It also makes the limit mean something: a car of this register takes 13 bytes in the status
  // file and 27 in the car file, 40 in all, so a checker that held the files in memory would go
  // over 32.
  constexpr int vehicles = 1'000'000;
  const register_files large = benchmark_register("district", vehicles);
  // UTF-16 doubles the size of the files, but the limit stays the same, so it holds only if the
  // checker does not keep the text as it was saved.
  for (const bool utf16 : {false, true}) {
    SCOPED_TRACE(utf16 ? "UTF-16" : "UTF-8");
    // The files are placed here directly, without check(), because the run has to go through the
    // helper that measures memory. The folder belongs to this round, so the two savings do not
    // mix.
    temp_dir dir;
    const register_files saved = utf16 ? in_utf16(large) : large;
    place(dir, "stav.txt", saved.stav);
    place(dir, "osobne_auta.txt", saved.osobne);
    place(dir, "nakladne_auta.txt", saved.nakladne);
    const auto run = program_under_test::run_measured(checker, dir.path(), "");
    // Checked before the memory, since a run that stopped early could use little memory without
    // having read the whole register.
    EXPECT_EQ(without_crs(run.output), clean_report);
    // The peak is in KiB, hence the factor 1024, and the division drops the fraction. A peak of
    // 31,250 KiB is 32,000,000 bytes, exactly 32 a vehicle.
    EXPECT_LE(run.peak_kib * 1024 / vehicles, 32) << "peak " << run.peak_kib << " KiB";
  }
}

// Two runs are compared instead of one held to a fixed figure, so what the process needs merely to
// start, which depends on the system and the build, cancels out.
TEST(register_check_memory, FollowsTheVehiclesNotTheBytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps memory of its own";
#endif
  if (program_under_test::under_runner()) GTEST_SKIP() << "the memory measured would be the runner's";
  // The sample as it is sets the base for the comparison.
  temp_dir sample;
  sample.write("stav.txt", stav);
  sample.write("osobne_auta.txt", osobne);
  sample.write("nakladne_auta.txt", nakladne);
  temp_dir long_line;
  // One vehicle more than the sample, with a status of 48,000,000 letters. At the 13 bytes that an
  // entry with the status ok takes in the large register, a file of this size would hold some 3.7
  // million vehicles, so memory set aside by file size would show up at once.
  long_line.write("stav.txt", stav + "ZA999ZZo\n" + std::string(48'000'000, 'x') + "\n");
  // The added car needs its record, or the checker would warn that it is missing and the report
  // would not be clean.
  long_line.write("osobne_auta.txt", osobne + "ZA999ZZ 5 2020 M9999999\n");
  long_line.write("nakladne_auta.txt", nakladne);
  const std::string checker = program_under_test::checker_command().back();
  const auto on_sample = program_under_test::run_measured(checker, sample.path(), "");
  const auto on_long_line = program_under_test::run_measured(checker, long_line.path(), "");
  // The long status counts as an ordinary one. It resembles neither of the words the program looks
  // for, so no finding about a misspelt status is expected.
  EXPECT_EQ(without_crs(on_long_line.output), clean_report);
  // run_measured puts a 0 before the figure it reads, so an empty one comes out as 0. Stopping
  // here keeps a missing measurement from being used as the base.
  ASSERT_GT(on_sample.peak_kib, 0);
  // 8 MiB allows for differences between two runs, but the long line alone is 46,875 KiB, so a
  // checker that held it whole in memory could not stay within this.
  constexpr long slack_kib = 8 * 1024;
  EXPECT_LT(on_long_line.peak_kib, on_sample.peak_kib + slack_kib)
      << "peak " << on_long_line.peak_kib << " KiB against " << on_sample.peak_kib << " KiB";
}

// Whole runs, byte for byte: the arguments, and a folder given.
struct run_case {
  // Used as the test's name, under the same rule as in check_case: unique, with letters, digits
  // and underscores only.
  const char* name;
  // Added behind the checker's command; the register in the working directory is the sample in
  // every row, so the arguments alone decide the outcome.
  std::vector<std::string> args;
  std::string output;
  // Standard error, kept apart from `output` so that a message that went to the wrong stream makes
  // the row fail.
  std::string errors;
  int status;
  friend void PrintTo(const run_case& c, std::ostream* os) { *os << c.name; }
};

// The two kinds of failure go different ways. A wrong argument is told on standard error with
// status 3 and leaves standard output empty; a folder that does not exist is a finding in the
// report, on standard output, with status 2. In TwoFolders the first folder is accepted and the
// second is the wrong argument. KONTROLA_VERSION must be a string literal from the build, as it is
// joined to the text beside it.
const run_case run_cases[] = {
    {"Help",
     {"--help"},
     "Pouzitie: kontrola_registra [PRIECINOK]\n"
     "\n"
     "Skontroluje register vozidiel v priecinku PRIECINOK, inak v priecinku, v ktorom\n"
     "sa spusti: subory stav.txt, osobne_auta.txt a nakladne_auta.txt. Najde zapisy,\n"
     "na ktore by kontrola vozidla odpovedala inak, nez sa myslelo, a vypise kazdy\n"
     "na jeden riadok, pri riadku, ktory treba zmenit:\n"
     "\n"
     "  SUBOR:RIADOK: chyba: co je zle. Co program odpovie. Co urobit. [pravidlo]\n"
     "  SUBOR:RIADOK: upozornenie: ... [pravidlo]\n"
     "\n"
     "a nakoniec pocty za kazdy subor. Na obrazovke ukaze najviac 20 nalezov\n"
     "jedneho pravidla; presmerovana do suboru vypise vsetky. Subory len cita.\n"
     "Kazde pravidlo a co s nim robit opisuje prirucka: vo Windows PRIRUCKA.txt\n"
     "pri programe (v ponuke Start polozka Prirucka), v Linuxe\n"
     "/usr/share/doc/kontrola-vozidla/prirucka.md a man kontrola_registra.\n"
     "\n"
     "  --help     vypise tento text\n"
     "  --version  vypise verziu programu\n"
     "\n"
     "Navratovy kod:\n"
     "  0  register je v poriadku\n"
     "  1  nasli sa chyby alebo upozornenia\n"
     "  2  priecinok alebo niektory subor sa nepodarilo otvorit alebo precitat\n"
     "  3  zly argument\n"
     "  4  vystup sa nepodarilo zapisat\n"
     "  5  ina chyba, napriklad nedostatok pamate\n",
     "", 0},
    {"Version", {"--version"}, "kontrola_registra " KONTROLA_VERSION "\n", "", 0},
    {"UnknownOption", {"--fix"}, "", "kontrola_registra: zly argument --fix (kontrola_registra --help vypise pouzitie)\n", 3},
    {"TwoFolders", {".", "."}, "", "kontrola_registra: zly argument . (kontrola_registra --help vypise pouzitie)\n", 3},
    {"FolderThatDoesNotExist",
     {"register"},
     "register: chyba: Priecinok neexistuje, takze v nom nie je register na kontrolu. Skontrolujte nazov priecinka a "
     "cestu k nemu. [priecinok]\n",
     "", 2},
};

// A suite of its own, because its parameter is a run_case and the other suite's is a check_case.
class register_check_run : public testing::TestWithParam<run_case> {};

TEST_P(register_check_run, OutputByteForByte) {
  const run_case& c = GetParam();
  // The empty braces give the sample register, which is clean, so an unexpected finding here
  // cannot come from the files.
  const auto result = check({}, c.args);
  EXPECT_EQ(result.output, c.output);
  // check() normalises only standard output, so the line ends of the error output are made alike
  // here, before the messages are compared.
  EXPECT_EQ(without_crs(result.errors), c.errors);
  EXPECT_EQ(result.status, c.status);
}

// As above, the row's name becomes the test's name, for example
// Runs/register_check_run.OutputByteForByte/Help.
INSTANTIATE_TEST_SUITE_P(
    Runs, register_check_run, testing::ValuesIn(run_cases),
    [](const testing::TestParamInfo<run_case>& param) { return param.param.name; });

// Redirected to a file, the report holds every finding of a rule, not the
// 20 a screen shows.
TEST(register_check_redirected, EveryFindingOfARule) {
  // The register and the expected findings are built side by side in one loop, so the line numbers
  // and vehicle numbers in the report cannot drift away from the entries they speak of.
  std::string statuses;
  std::string cars;
  std::string wanted;
  // 25 is above the 20 findings of one rule that the checker shows on a screen, so a report that
  // was cut short would lack the last five. The numbers run from BA100AA to BA124AA.
  for (int i = 0; i < 25; ++i) {
    const std::string number = "BA" + std::to_string(100 + i) + "AA";
    // The blank after the kind letter is the fault, one in each entry. It leaves the lines in
    // step, so each entry yields a finding of its own instead of the first one covering the rest.
    statuses += number + "o \nok\n";
    // The car file is correct, so that the only findings are those of the rule medzera.
    cars += number + " 5 2015 M1\n";
    wanted += "stav.txt:" + std::to_string(2 * i + 1) + ": chyba: Cislo vozidla '" + number +
              "o ' ma na konci medzeru. Program preto povie, ze osobne auto " + number +
              " neexistuje. Prepiste ho bez medzier na '" + number + "o'. [medzera]\n";
  }
  // The truck file is present but empty, which the checker counts as a file without findings. Left
  // out of the braces, it would be the sample's file instead, with trucks that have no entry here.
  const auto result = check({statuses, cars, ""});
  EXPECT_EQ(result.output, wanted +
                               "stav.txt: 25 chyb\n"
                               "osobne_auta.txt: bez nalezov\n"
                               "nakladne_auta.txt: bez nalezov\n");
  EXPECT_EQ(result.status, 1);
}

// The README's sample report, from the four edits it tells of on the
// sample register, is the checker's, byte for byte.
TEST(register_check_readme, SampleReportIsARealOne) {
  const register_files edited{put_before(replaced(stav, 2, "Kradnute"), 6, ""), replaced(osobne, 2, "BA456BB,7,2019,K7654321"),
                              replaced(nakladne, 5, "KE222KK ")};
  const auto result = check(edited);
  EXPECT_EQ(result.status, 1);
  // SOURCE_DIR comes from the build and leads to the source tree, so the test reads the README as
  // it stands there and not a copy.
  const std::string readme = test_support::read_file(std::filesystem::path(SOURCE_DIR) / "README.md");
  // The code fences around the report are part of what is searched for, so the block in the README
  // must hold the whole report and nothing more. When the wording of the checker changes, the text
  // printed on failure can be put into the README as it is.
  EXPECT_NE(readme.find("```\n" + result.output + "```\n"), std::string::npos)
      << "the README does not show this report:\n" << result.output;
}

// A folder given on the command line: its files are named by it, and the
// failure to open one says where it was looked for.
TEST(register_check_folder, NamesTheFilesByTheFolder) {
  // check() is not used here, since it puts the register straight into the working directory,
  // while this test needs it one level below.
  temp_dir dir;
  // The subfolder is made before the two files are written into it. nakladne_auta.txt is left out
  // on purpose, to get the message about a file that cannot be opened.
  std::filesystem::create_directory(dir.path() / "register");
  dir.write("register/stav.txt", "EC vozidla\n" + stav);
  dir.write("register/osobne_auta.txt", osobne);
  std::vector<std::string> argv = program_under_test::checker_command();
  // A relative name: the checker starts in the folder above, so the name can be found only from
  // its working directory.
  argv.push_back("register");
  const auto result = test_support::run(argv, dir.path(), "");
  // The checker joins the folder and the file name with the separator of its own platform, which
  // the expected text has to follow when the Windows build is tested.
  const std::string separator = program_under_test::on_windows() ? "\\" : "/";
  // Two forms of the folder appear in the report. The files are named by the argument as it was
  // typed, while the message about the missing file gives the full path of the folder, so that the
  // reader sees where it was looked for.
  const std::string folder = program_under_test::shown_folder(dir.path() / "register");
  const std::string stav_name = "register" + separator + "stav.txt";
  const std::string truck_name = "register" + separator + "nakladne_auta.txt";
  // The finding in the status file and the failure to open the truck file come first, then the
  // counts of the three files. The missing file does not stop the check of the other two: the
  // header row is still found, and the truck file's count line says that it could not be read.
  EXPECT_EQ(without_crs(result.output),
            stav_name +
                ":1: chyba: Riadok 'EC vozidla' nie je cislo vozidla ani jeho stav. Program preto povie, ze osobne auto "
                "BA123AA neexistuje, a od tohto riadku po koniec suboru nenajde dalsich 5 vozidiel. Ak je to nadpis "
                "alebo poznamka, riadok zmazte. [riadok-navyse]\n" +
                truck_name + ": chyba: Subor sa nepodarilo otvorit v priecinku '" + folder +
                "': subor neexistuje. Program ho preto tiez neprecita a povie, ze sa ho nepodarilo otvorit. "
                "Skontrolujte, ci sa subor vola presne tak a ci je v tomto priecinku. [subor]\n" +
                stav_name + ": 1 chyba\n" + "register" + separator + "osobne_auta.txt: bez nalezov\n" + truck_name +
                ": subor sa nepodarilo precitat\n");
  // The register has an error, which alone would give 1, and a file that could not be opened. The
  // second decides the status.
  EXPECT_EQ(result.status, 2);
}

}  // namespace
