// The pause on a real (pseudo-)terminal: it waits for one key press, takes
// the whole key, and leaves the terminal's settings as it found them, also
// when the user breaks off with Ctrl-C.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "program_under_test.h"
#include "test_support.h"

namespace {

using namespace std::string_literals;
using test_support::temp_dir;

const char pause_prompt[] = "Pokracujte stlacenim lubovolneho klavesu . . .";

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program on a terminal of its own, as its controlling terminal.
class terminal_run {
 public:
  explicit terminal_run(const std::filesystem::path& cwd,
                        const std::vector<std::string>& command = program_under_test::command()) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("openpty");
    }
    tcgetattr(slave_, &before_);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      dup2(slave_, STDERR_FILENO);
      close(master_);
      close(slave_);
      if (chdir(cwd.c_str()) != 0) _exit(127);
      // As a shell starts a program in the foreground: every signal at its
      // default and none blocked, whatever the tests inherited (a run under
      // nohup or in the background ignores some, and the program keeps
      // ignoring a signal that it was started to ignore).
      for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }

  ~terminal_run() {
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }

  void signal(int signal_number) { kill(pid_, signal_number); }

  void send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }

  // Collects output until it holds `text`, or `timeout_ms` pass.
  bool wait_for(const std::string& text, int timeout_ms = 5000) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    while (output_.find(text) == std::string::npos) {
      if (!read_some(deadline)) return false;
    }
    return true;
  }

  // Collects output for `ms` milliseconds.
  void collect_for(int ms) {
    const auto deadline = clock::now() + std::chrono::milliseconds(ms);
    while (read_some(deadline)) {
    }
  }

  bool running() {
    if (exited_) return false;
    const pid_t done = waitpid(pid_, &status_, WNOHANG);
    exited_ = done == pid_;
    return !exited_;
  }

  // The raw wait status once the program has ended.
  int wait_end(int timeout_ms = 5000) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running() && clock::now() < deadline) {
      read_some(clock::now() + std::chrono::milliseconds(10));
    }
    collect_for(50);
    return exited_ ? status_ : -1;
  }

  termios settings() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }
  const termios& settings_before() const { return before_; }
  const std::string& output() const { return output_; }

  // Whatever the program left unread on the terminal.
  std::string unread_input() {
    termios raw = settings();
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &raw);
    std::string left;
    char buffer[64];
    ssize_t got = 0;
    while ((got = read(slave_, buffer, sizeof buffer)) > 0) left.append(buffer, got);
    return left;
  }

 private:
  using clock = std::chrono::steady_clock;

  bool read_some(clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - clock::now());
    if (left.count() <= 0) return false;
    pollfd master{master_, POLLIN, 0};
    if (poll(&master, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[256];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int status_ = 0;
  bool exited_ = false;
  termios before_{};
  std::string output_;
};

class terminal_pause : public testing::Test {
 protected:
  void SetUp() override {
    if (program_under_test::on_windows()) {
      GTEST_SKIP() << "the shell's own pause waits there";
    }
    // A number that is not registered: one pause, then the end.
    dir_.write("stav.txt", "CAR1o\nkradnute\n");
  }

  // Starts the program and answers up to the pause after "not registered".
  void run_to_pause(terminal_run& run) {
    ASSERT_TRUE(run.wait_for("zadaj e c auta"));
    run.send("NONE 1\n");
    ASSERT_TRUE(run.wait_for(pause_prompt));
  }

  temp_dir dir_;
};

TEST_F(terminal_pause, WaitsForOneKeyWithoutEchoThenRestores) {
  terminal_run run(dir_.path());
  run_to_pause(run);
  if (HasFatalFailure()) return;

  run.collect_for(300);
  EXPECT_TRUE(run.running()) << "the pause did not wait";
  EXPECT_TRUE(run.output().ends_with(pause_prompt)) << run.output();
  EXPECT_FALSE(run.settings().c_lflag & ICANON) << "no single-key mode";

  run.send("k");
  const int status = run.wait_end();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(run.output().ends_with(std::string(pause_prompt) + "\r\n"))
      << "the key was echoed or the line not ended: " << run.output();
  EXPECT_TRUE(same_settings(run.settings(), run.settings_before()));
}

// Whatever bytes one key (or a paste) sends, they are one press: the pause
// after the stolen message takes all of them, the details follow, and the
// final pause still waits for a key of its own. A slow terminal or a
// remote session may send a key's bytes in two writes: within the pause's
// window of 50 ms they are still one press, beyond it the second write is
// the next press, which ends the final pause.
struct key_case {
  const char* name;
  std::string bytes;
  std::string later = "";  // written `gap_ms` after `bytes`
  int gap_ms = 0;
  friend void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }
};

constexpr int key_window_ms = 50;

const key_case key_cases[] = {
    {"Letter", "k"},
    {"ArrowUp", "\x1b[A"},
    {"LinuxConsoleF1", "\x1b[[A"},
    {"RxvtAltUp", "\x1b\x1b[A"},
    {"ModifiedF1", "\x1bO5P"},
    {"F5", "\x1b[15~"},
    {"CtrlUp", "\x1b[1;5A"},
    {"TwoByteUtf8", "\xc3\xa1"},
    {"ThreeByteUtf8", "\xe2\x82\xac"},
    {"FourByteUtf8", "\xf0\x9f\x9a\x97"},
    {"PasteWithLineBreak", "ab 1\r2\ncd\r"},
    {"ArrowInTwoWritesWithinTheWindow", "\x1b", "[A", 20},
    {"ArrowInTwoWritesBeyondTheWindow", "\x1b", "[A", 200},
};

class terminal_key : public testing::TestWithParam<key_case> {
 protected:
  void SetUp() override {
    if (program_under_test::on_windows()) {
      GTEST_SKIP() << "the shell's own pause waits there";
    }
    dir_.write("stav.txt", "CAR1o\nkradnute\n");
    dir_.write("osobne_auta.txt", "CAR1 5 2015 M-100\n");
  }

  temp_dir dir_;
};

TEST_P(terminal_key, EndsOnePausePerPress) {
  terminal_run run(dir_.path());
  ASSERT_TRUE(run.wait_for("zadaj e c auta"));
  run.send("CAR1 1\n");
  ASSERT_TRUE(run.wait_for(pause_prompt));

  const key_case& c = GetParam();
  run.send(c.bytes);
  if (!c.later.empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(c.gap_ms));
    run.send(c.later);
  }
  ASSERT_TRUE(run.wait_for("Evidencne cislo motora :M-100\r\n"s + pause_prompt))
      << run.output();
  run.collect_for(300);
  if (c.gap_ms > key_window_ms) {
    EXPECT_FALSE(run.running()) << "the second write did not end the final pause";
  } else {
    EXPECT_TRUE(run.running()) << "the final pause did not wait";
    run.send("k");
  }
  const int status = run.wait_end();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(same_settings(run.settings(), run.settings_before()));
  EXPECT_EQ(run.unread_input(), "") << "part of the key was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, terminal_key, testing::ValuesIn(key_cases),
    [](const testing::TestParamInfo<key_case>& param) { return param.param.name; });

// Every signal that ends the program at a pause gives the terminal back
// first. Ctrl-C and Ctrl-\ come from the terminal, the others from kill.
struct signal_case {
  const char* name;
  int signal_number;
  const char* from_terminal = nullptr;
  friend void PrintTo(const signal_case& c, std::ostream* os) { *os << c.name; }
};

const signal_case signal_cases[] = {
    {"CtrlC", SIGINT, "\x03"},
    {"CtrlBackslash", SIGQUIT, "\x1c"},
    {"Term", SIGTERM},
    {"Hangup", SIGHUP},
    {"User1", SIGUSR1},
    {"User2", SIGUSR2},
    {"Alarm", SIGALRM},
    {"VirtualAlarm", SIGVTALRM},
    {"Profiling", SIGPROF},
};

class terminal_signal : public terminal_pause,
                        public testing::WithParamInterface<signal_case> {};

TEST_P(terminal_signal, EndsTheProgramAndRestoresTheTerminal) {
  const signal_case& c = GetParam();
  terminal_run run(dir_.path());
  run_to_pause(run);
  if (HasFatalFailure()) return;
  run.collect_for(100);
  if (c.from_terminal != nullptr) {
    run.send(c.from_terminal);
  } else {
    run.signal(c.signal_number);
  }
  const int status = run.wait_end();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.signal_number);
  EXPECT_TRUE(same_settings(run.settings(), run.settings_before()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, terminal_signal, testing::ValuesIn(signal_cases),
    [](const testing::TestParamInfo<signal_case>& param) { return param.param.name; });

// The register checker's report on a terminal shows at most 20 findings of
// a rule and says how many more there are and how to see them all.
TEST(terminal_report, ShowsTwentyFindingsOfARule) {
  if (program_under_test::on_windows()) GTEST_SKIP() << "drives a POSIX terminal";
  temp_dir dir;
  std::string statuses;
  std::string cars;
  for (int i = 0; i < 25; ++i) {
    statuses += "BA" + std::to_string(100 + i) + "AAo \nok\n";
    cars += "BA" + std::to_string(100 + i) + "AA 5 2015 M1\n";
  }
  dir.write("stav.txt", statuses);
  dir.write("osobne_auta.txt", cars);
  dir.write("nakladne_auta.txt", "");
  terminal_run run(dir.path(), program_under_test::checker_command());
  ASSERT_TRUE(run.wait_for("nakladne_auta.txt: bez nalezov\r\n")) << run.output();
  const int status = run.wait_end();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string& output = run.output();
  std::size_t shown = 0;
  for (std::size_t at = output.find("[medzera]"); at != std::string::npos;
       at = output.find("[medzera]", at + 1)) {
    ++shown;
  }
  // The 20 findings and the line that tells of the other 5.
  EXPECT_EQ(shown, 21u) << output;
  EXPECT_NE(output.find("stav.txt:39: chyba: "), std::string::npos) << output;
  EXPECT_EQ(output.find("stav.txt:41: chyba: "), std::string::npos) << output;
  EXPECT_NE(output.find("\r\n... a 5 dalsich nalezov [medzera]\r\n"
                        "Vsetky nalezy vypise kontrola presmerovana do suboru, napriklad: "
                        "kontrola_registra > nalezy.txt\r\n"
                        "stav.txt: 25 chyb\r\n"),
            std::string::npos)
      << output;
}

}  // namespace
