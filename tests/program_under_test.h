#pragma once

// The program the end-to-end and terminal tests run: the build next to them
// (KONTROLA_PROGRAM, set by CMake), or another build named at run time.
//
// - KONTROLA_PROGRAM: the program's path;
// - KONTROLA_RUNNER: a command that runs it (wine for a Windows build);
// - KONTROLA_PLATFORM=windows: the program is the Windows build.

#include <cstdlib>
#include <string>
#include <vector>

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

inline bool on_windows() { return environment("KONTROLA_PLATFORM") == "windows"; }

// The program runs under another program (Wine, an emulator), whose memory
// and address space are what the system would measure.
inline bool under_runner() { return !environment("KONTROLA_RUNNER").empty(); }

}  // namespace program_under_test
