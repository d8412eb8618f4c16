/*
 * Gives tests a place to run in and a way to capture what happens there. Whole programs go through
 * run, which spawns a child with redirected streams, waits for it and then reads its output back
 * from temporary files. Lookups inside the test process use lookup_scene instead, which changes
 * the process-wide working directory, standard input and console streams, so scenes must not
 * overlap. held_fifo adds a writer thread that shows whether a reader asked for more than it
 * needed.
 */
#include "test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "console/console.h"

namespace fs = std::filesystem;

namespace test_support {

temp_dir::temp_dir() {
  // mkdtemp replaces the six X in place, so pattern holds the real directory name afterwards.
  std::string pattern = (fs::temp_directory_path() / "kontrola.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  path_ = pattern;
}

temp_dir::~temp_dir() {
  std::error_code ignored;
  // A test may have taken rights away; give them back so all can go.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  // The iterator hands out a directory before it descends into it, so the rights added here are in
  // place when it is opened.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add,
                    ignored);
  }
  fs::remove_all(path_, ignored);
}

void temp_dir::write(const std::string& name, const std::string& content) const {
  std::ofstream file(path_ / name, std::ios::binary);
  file << content;
  // The flush brings out errors that buffering would hide; a file that could not be opened ends
  // here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + name);
}

// The old directory is read in the initializer, before the change below, which holds for all
// threads of the process.
working_dir::working_dir(const fs::path& cwd) : previous_(fs::current_path()) {
  fs::current_path(cwd);
}

working_dir::~working_dir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

void detach_stdin_from_terminal() {
  if (!isatty(STDIN_FILENO)) return;
  const int null_fd = open("/dev/null", O_RDONLY);
  if (null_fd < 0) return;
  // Descriptor 0 now reads as an empty file. It was open until here, so null_fd is another number
  // and can be closed. This lasts for the rest of the process.
  dup2(null_fd, STDIN_FILENO);
  close(null_fd);
}

// A file that is missing or cannot be opened gives an empty string, not an error.
std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void place(const temp_dir& dir, const std::string& name, const std::optional<std::string>& content) {
  if (!content) return;
  if (*content == directory) {
    fs::create_directory(dir.path() / name);
  } else {
    dir.write(name, *content);
  }
}

namespace {

// Waits for `pid` at most `timeout_seconds`; kills it after that.
int wait_with_timeout(pid_t pid, int timeout_seconds, bool& timed_out) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int wait_status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &wait_status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      timed_out = true;
      kill(pid, SIGKILL);
      // Collects the killed child, so that no zombie stays behind. The caller gets -1 with
      // timed_out set, not 128 + 9.
      waitpid(pid, &wait_status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A child ended by signal 11 gives 128 + 11 = 139.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

run_result run_once(const std::vector<std::string>& argv, const fs::path& cwd,
                    const std::optional<std::string>& input, output_to output,
                    int timeout_seconds) {
  // Kept apart from cwd, so the captured streams do not appear among the files the program sees
  // there.
  temp_dir io;
  if (input) io.write("stdin", *input);
  const std::string in_path = (io.path() / "stdin").string();
  const std::string out_path = (io.path() / "stdout").string();
  const std::string err_path = (io.path() / "stderr").string();

  // The child carries out these actions in the order they are added.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in_path.c_str(),
                                     O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
  }
  int pipe_ends[2] = {-1, -1};
  if (output == output_to::file || output == output_to::file_with_errors) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else if (output == output_to::closed) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    // A pipe whose reader is gone before the program writes.
    if (pipe(pipe_ends) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    // With no reader left, the child's first write to standard output fails with a broken pipe.
    close(pipe_ends[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  }
  if (output == output_to::file_with_errors) {
    // Shares one open file and so one write position with standard output, which keeps the order
    // of both. It must follow the action that opens standard output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  // Returns the error number itself and does not report through errno, hence the use of error
  // below.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the write end. Closing comes before the throw, so a failed spawn
  // does not leak it.
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  if (error != 0) throw std::system_error(error, std::generic_category(), "spawn " + argv[0]);

  run_result result;
  result.status = wait_with_timeout(pid, timeout_seconds, result.timed_out);
  if (output == output_to::file || output == output_to::file_with_errors) result.output = read_file(out_path);
  if (output != output_to::file_with_errors) result.errors = read_file(err_path);
  return result;
}

// Wine's own failure to reach its server, before the program under it ran:
// the machine's fault, not the program's.
bool lost_wine_server(const std::vector<std::string>& argv, const run_result& result) {
  // rfind from position 0 can match at the start alone, so this is a prefix test. The output is
  // looked at as well because file_with_errors puts standard error there.
  const std::string said = "wine client error:";
  return fs::path(argv.front()).filename() == "wine" &&
         (result.errors.rfind(said, 0) == 0 || result.output.rfind(said, 0) == 0);
}

}  // namespace

run_result run(const std::vector<std::string>& argv, const fs::path& cwd,
               const std::optional<std::string>& input, output_to output,
               int timeout_seconds) {
  run_result result = run_once(argv, cwd, input, output, timeout_seconds);
  // At most three runs in all, each with the full time-out; the last result is returned even if it
  // failed the same way.
  for (int retry = 0; retry < 2 && lost_wine_server(argv, result); ++retry) {
    result = run_once(argv, cwd, input, output, timeout_seconds);
  }
  return result;
}

lookup_scene::lookup_scene() : cwd_(dir_.path()) {
  detach_stdin_from_terminal();
  console_streams(output_.file(), errors_.file());
}

// Runs before the members are destroyed, so the console lets go of the two streams while they
// still exist. After that cwd_ leaves the directory before dir_ removes it.
lookup_scene::~lookup_scene() { console_streams(nullptr, nullptr); }

void lookup_scene::make_directory(const std::string& name) const {
  fs::create_directory(dir_.path() / name);
}

held_fifo::held_fifo(const fs::path& path, std::string content) {
  if (mkfifo(path.c_str(), 0600) != 0) {
    throw std::system_error(errno, std::generic_category(), "mkfifo");
  }
  // Opening a pipe for writing blocks until a reader opens it, so this needs a thread of its own.
  // The pipe is made before the thread starts, so a reader can open it at once.
  writer_ = std::thread([this, path, content = std::move(content)] {
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    if (write(fd, content.data(), content.size()) < 0) {
      // The test fails on what the reader saw.
    }
    std::unique_lock lock(mutex_);
    // wait_for returns the last value of the condition: false means three seconds passed without
    // finish. A request made before the wait begins is seen at once.
    timed_out_ = !finished_.wait_for(lock, std::chrono::seconds(3),
                                     [this] { return finish_requested_; });
    close(fd);
  });
}

// The lock is released before the join because the writer needs it to wake up. After the join
// timed_out_ can be read without it. A second call, as from the destructor, skips the join and
// gives the same answer. A reader must have opened the pipe, or the join waits for one.
bool held_fifo::finish() {
  {
    std::lock_guard lock(mutex_);
    finish_requested_ = true;
  }
  finished_.notify_all();
  if (writer_.joinable()) writer_.join();
  return !timed_out_;
}

held_fifo::~held_fifo() { finish(); }

}  // namespace test_support
