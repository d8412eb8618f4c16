#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/memory_stream.h"

namespace test_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `content` byte for byte to `name` inside the directory.
  void write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

// Runs the process in `cwd` while the object lives, and goes back after.
class working_dir {
 public:
  explicit working_dir(const std::filesystem::path& cwd);
  ~working_dir();
  working_dir(const working_dir&) = delete;
  working_dir& operator=(const working_dir&) = delete;

 private:
  std::filesystem::path previous_;
};

// Makes sure standard input is not a terminal, so that no pause waits.
void detach_stdin_from_terminal();

struct run_result {
  std::string output;  // all of standard output
  std::string errors;  // all of standard error
  int status = -1;  // the exit status; 128 + the signal that ended it
  bool timed_out = false;
};

// Where the program's standard output goes.
// `file_with_errors`: standard error into the same file, in the order
// written, as a console window shows both.
enum class output_to { file, file_with_errors, closed, broken_pipe };

// Runs `argv` in `cwd` with `input` as its standard input (a file, so not a
// terminal; std::nullopt closes standard input), and waits at most
// `timeout_seconds`.
run_result run(const std::vector<std::string>& argv,
               const std::filesystem::path& cwd,
               const std::optional<std::string>& input,
               output_to output = output_to::file, int timeout_seconds = 60);

// Reads a whole file, byte for byte.
std::string read_file(const std::filesystem::path& path);

// Stands, as a file's content, for a directory of the file's name.
inline const std::string directory = "<directory>";

// Puts a register file into `dir`: `content` byte for byte, a directory
// for `directory`, nothing for std::nullopt.
void place(const temp_dir& dir, const std::string& name, const std::optional<std::string>& content);

// A working directory of its own for register lookups, standard output and
// standard error captured, and standard input kept off the terminal so no
// pause waits.
class lookup_scene {
 public:
  lookup_scene();
  ~lookup_scene();
  lookup_scene(const lookup_scene&) = delete;
  lookup_scene& operator=(const lookup_scene&) = delete;

  void write(const std::string& name, const std::string& content) const {
    dir_.write(name, content);
  }
  void make_directory(const std::string& name) const;
  std::string output() const { return output_.text(); }
  std::string errors() const { return errors_.text(); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  temp_dir dir_;
  working_dir cwd_;
  memory_stream output_;
  memory_stream errors_;
};

// A named pipe whose writer hands over `content` and then keeps the pipe
// open until `finish` or a time-out: a reader that wants more than
// `content` (the end of the file included) waits for that time-out.
class held_fifo {
 public:
  held_fifo(const std::filesystem::path& path, std::string content);
  ~held_fifo();
  // Closes the pipe; true when that came before the time-out.
  bool finish();

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  bool finish_requested_ = false;
  bool timed_out_ = false;
  std::thread writer_;
};

}  // namespace test_support
