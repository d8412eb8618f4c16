// A register as the tools of a clerk save it, run through the built
// program: every vehicle is found whatever the encoding, the first in each
// file included, and its details reach a pipe as the register's text in
// UTF-8 (a file of the ANSI code page: its bytes as they stand). Under Wine,
// the same details on a console read right in a Slovak locale.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "expected_output.h"
#include "program_under_test.h"
#include "saved_as.h"
#include "test_support.h"

namespace {

using namespace std::string_literals;
using expected::ask_details;
using expected::asked;
using expected::pause;
using expected::stolen;
using program_under_test::on_platform;
using test_support::temp_dir;

// The first vehicle of every file is one that is asked for.
const std::u16string stav =
    u"BA123AAo\nkradnute\n"
    u"KE111KKn\nkradnute\n"
    u"BA456BBo\nv poriadku\n"
    u"ZA777ZZn\nv poriadku\n";
const std::u16string osobne =
    u"BA123AA 5 2015 M1234567\n"
    u"BA456BB 7 2019 K7654321\n";
const std::u16string nakladne =
    u"KE111KK\nKošice\nŽilina\nštrk\n"
    u"ZA777ZZ\nŽilina\nTrenčín\ndrevené uhlie\n";

using text_of = std::string (*)(std::u16string_view);

struct encoding_case {
  std::string name;
  text_of save;     // the file's bytes
  text_of printed;  // what the program prints of its text
  bool crlf;
  friend void PrintTo(const encoding_case& c, std::ostream* os) { *os << c.name; }
};

std::u16string with_crlf(std::u16string_view text) {
  std::u16string converted;
  for (const char16_t c : text) converted += c == u'\n' ? u"\r\n" : std::u16string(1, c);
  return converted;
}

std::vector<encoding_case> encoding_cases() {
  const encoding_case savings[] = {
      {"Utf8", saved_as::utf8, saved_as::utf8, false},
      {"Utf8WithMark", saved_as::utf8_with_mark, saved_as::utf8, false},
      {"Utf16", [](std::u16string_view t) { return saved_as::utf16(t); }, saved_as::utf8, false},
      {"Utf16BigEndian", saved_as::utf16_big_endian, saved_as::utf8, false},
      {"Cp1250", saved_as::cp1250, saved_as::cp1250, false},
  };
  std::vector<encoding_case> cases;
  for (const encoding_case& saving : savings) {
    cases.push_back(saving);
    encoding_case crlf = saving;
    crlf.name += "CrLf";
    crlf.crlf = true;
    cases.push_back(crlf);
  }
  return cases;
}

void write_register(const temp_dir& dir, const encoding_case& c) {
  const auto file = [&c](const std::u16string& text) {
    return c.save(c.crlf ? with_crlf(text) : text);
  };
  dir.write("stav.txt", file(stav));
  dir.write("osobne_auta.txt", file(osobne));
  dir.write("nakladne_auta.txt", file(nakladne));
}

class register_encodings : public testing::TestWithParam<encoding_case> {};

TEST_P(register_encodings, EveryVehicleIsFound) {
  const encoding_case& c = GetParam();
  temp_dir dir;
  write_register(dir, c);
  const auto truck = [&c](const char* number, std::u16string_view naklad,
                          std::u16string_view odkial, std::u16string_view kam) {
    return expected::truck(number, c.printed(naklad), c.printed(odkial), c.printed(kam));
  };
  const struct {
    const char* answers;
    std::string output;
  } vehicles[] = {
      {"BA123AA 1\n",
       asked + stolen + pause + expected::car("BA123AA", "5", "2015", "M1234567") + pause},
      {"KE111KK 2\n", asked + stolen + pause + truck("KE111KK", u"štrk", u"Košice", u"Žilina") + pause},
      {"BA456BB 1 1\n",
       asked + ask_details + expected::car("BA456BB", "7", "2019", "K7654321") + pause},
      {"ZA777ZZ 2 1\n",
       asked + ask_details + truck("ZA777ZZ", u"drevené uhlie", u"Žilina", u"Trenčín") + pause},
  };
  for (const auto& vehicle : vehicles) {
    SCOPED_TRACE(vehicle.answers);
    const auto result = test_support::run(program_under_test::command(), dir.path(), vehicle.answers);
    EXPECT_EQ(result.output, on_platform(vehicle.output)) << "standard error: " << result.errors;
    EXPECT_EQ(result.status, 0) << "standard error: " << result.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SavedAs, register_encodings, testing::ValuesIn(encoding_cases()),
    [](const testing::TestParamInfo<encoding_case>& param) { return param.param.name; });

// The program under Wine with its standard output on a raw pseudo-terminal,
// which Wine makes its console, and the answers on a pipe. Returns what the
// terminal received, with the terminal's control sequences taken out.
std::string on_console(const std::filesystem::path& cwd, const std::string& answers,
                       const std::string& locales) {
  int terminal = -1;
  int program_side = -1;
  if (openpty(&terminal, &program_side, nullptr, nullptr, nullptr) != 0) return "openpty failed";
  termios raw{};
  tcgetattr(program_side, &raw);
  cfmakeraw(&raw);
  tcsetattr(program_side, TCSANOW, &raw);
  int input[2] = {-1, -1};
  if (pipe(input) != 0) return "pipe failed";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, program_side, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, terminal);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<std::string> environment = {"LOCPATH=" + locales, "LANG=sk_SK.UTF-8",
                                          "LC_ALL=sk_SK.UTF-8"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view name(*variable);
    if (!name.starts_with("LANG=") && !name.starts_with("LC_") && !name.starts_with("LOCPATH=")) {
      environment.emplace_back(name);
    }
  }
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> command = program_under_test::command();
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(program_side);
  if (error != 0) return "spawn failed";
  if (write(input[1], answers.data(), answers.size()) < 0) return "answers not written";
  close(input[1]);

  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool ended = false;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd output{terminal, POLLIN, 0};
    if (poll(&output, 1, 200) > 0) {
      char buffer[4096];
      const ssize_t got = read(terminal, buffer, sizeof buffer);
      if (got <= 0) break;
      received.append(buffer, static_cast<std::size_t>(got));
    } else if (ended) {
      break;
    } else {
      ended = waitpid(pid, nullptr, WNOHANG) == pid;
    }
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(terminal);
  return std::regex_replace(received, std::regex("\x1b\\[[0-9;?]*[@-~]|\x1b\\][^\x07]*\x07"), "");
}

// Wine shows on its console what a program writes there with WriteConsoleW
// in the terminal's own encoding; bytes that its C runtime passes on, it
// takes as Latin-1 (unlike Windows), so this tells text from bytes, but
// cannot vouch for bytes. The Slovak locale (sk_SK.UTF-8, which
// tests/run_windows_e2e builds into the directory KONTROLA_CONSOLE_LOCALES
// names) gives Wine the code pages of Slovakia: 1250 for ANSI, 852 for the
// console.
TEST(windows_console, ShowsTheRegistersText) {
  const std::string locales = program_under_test::environment("KONTROLA_CONSOLE_LOCALES");
  if (!program_under_test::on_windows() || locales.empty()) {
    GTEST_SKIP() << "the Windows build under Wine, with a Slovak locale";
  }
  const encoding_case savings[] = {
      {"Utf8", saved_as::utf8, saved_as::utf8, true},
      {"Cp1250", saved_as::cp1250, saved_as::cp1250, true},
      {"Utf16", [](std::u16string_view t) { return saved_as::utf16(t); }, saved_as::utf8, true},
  };
  for (const encoding_case& saving : savings) {
    SCOPED_TRACE(saving.name);
    temp_dir dir;
    write_register(dir, saving);
    const std::string shown = on_console(dir.path(), "KE111KK 2\n", locales);
    for (const char* word : {"štrk", "Košice", "Žilina"}) {
      EXPECT_NE(shown.find(word), std::string::npos) << word << " not in:\n" << shown;
    }
  }
}

}  // namespace
