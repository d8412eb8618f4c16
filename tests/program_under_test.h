#pragma once

// The programs the end-to-end and terminal tests run: the builds next to
// them (KONTROLA_PROGRAM and KONTROLA_CHECKER, set by CMake), or other
// builds named at run time.
//
// - KONTROLA_PROGRAM: the program's path;
// - KONTROLA_CHECKER: the register checker's path;
// - KONTROLA_RUNNER: a command that runs them (wine for a Windows build);
// - KONTROLA_PLATFORM=windows: they are the Windows build.

#include <cstdlib>
#include <string>
#include <vector>

#include "expected_output.h"
#include "test_support.h"

namespace program_under_test {

inline std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The command line that starts the program, without arguments.
inline std::vector<std::string> command() {
  std::vector<std::string> command;
  if (!environment("KONTROLA_RUNNER").empty()) command.push_back(environment("KONTROLA_RUNNER"));
  const std::string chosen = environment("KONTROLA_PROGRAM");
  command.push_back(chosen.empty() ? KONTROLA_PROGRAM : chosen);
  return command;
}

// The command line that starts the register checker, without arguments.
inline std::vector<std::string> checker_command() {
  std::vector<std::string> command;
  if (!environment("KONTROLA_RUNNER").empty()) command.push_back(environment("KONTROLA_RUNNER"));
  const std::string chosen = environment("KONTROLA_CHECKER");
  command.push_back(chosen.empty() ? KONTROLA_CHECKER : chosen);
  return command;
}

inline bool on_windows() { return environment("KONTROLA_PLATFORM") == "windows"; }

// The program runs under another program (Wine, an emulator), whose memory
// and address space are what the system would measure.
inline bool under_runner() { return !environment("KONTROLA_RUNNER").empty(); }

// The output the program gives on the platform under test, from the output
// written here for the program's own pause and line feeds. On Windows the
// program runs the shell's own pause, which prints its own prompt (and,
// with no console to read a key from, no line break), and standard output
// ends lines with CR LF.
inline std::string on_platform(const std::string& output) {
  if (!on_windows()) return output;
  const std::string& own_pause = expected::pause_line;
  const std::string shell_pause = "Press any key to continue... ";
  std::string converted;
  for (std::size_t at = 0; at < output.size();) {
    if (output.compare(at, own_pause.size(), own_pause) == 0) {
      converted += shell_pause;
      at += own_pause.size();
    } else if (output[at] == '\n') {
      converted += "\r\n";
      ++at;
    } else {
      converted += output[at++];
    }
  }
  return converted;
}

// The folder as the program under test names it: under Wine, on drive Z:.
inline std::string shown_folder(const std::filesystem::path& folder) {
  if (!on_windows()) return folder.string();
  std::string shown = "Z:" + folder.string();
  for (char& c : shown) c = c == '/' ? '\\' : c;
  return shown;
}

// A run and its peak memory, measured from a small helper process: a child
// started from the large test process would inherit its peak.
struct peak_run {
  std::string output;
  long peak_kib = 0;
};

inline peak_run run_measured(const std::string& program, const std::filesystem::path& cwd,
                             const std::string& input) {
  test_support::temp_dir measure;
  const std::string peak_file = (measure.path() / "peak").string();
  const auto result = test_support::run({PEAK_MEMORY, peak_file, program}, cwd, input);
  return {result.output, std::stol("0" + test_support::read_file(peak_file))};
}

}  // namespace program_under_test
