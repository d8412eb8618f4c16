// The console of POSIX systems: lines go out as bytes, whatever the
// terminal makes of them, and the pause, where no shell command "pause"
// exists, is the prompt line and one key read straight from the terminal
// without Enter and without echo.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "console/console.h"
#include "console/platform.h"

namespace {

constexpr char prompt[] = "Pokracujte stlacenim lubovolneho klavesu . . .";

// A key press is its first byte and every byte that follows within this
// gap: an escape sequence of any terminal, a letter of several UTF-8 bytes
// and a paste all arrive at once, while a person's next key comes later.
constexpr int key_gap_ms = 50;

// The terminal's settings before the pause and while waiting; the signal
// handler needs both.
termios cooked_settings;
termios raw_settings;

// Every signal that a handler can catch and whose default action ends or
// stops the program. While the pause waits, each gives the terminal back
// first. (SIGTTIN and SIGTTOU are left alone: they stop only a program in
// the background, which does not own the terminal's settings then.)
bool ends_or_stops_program(int signal_number) {
  switch (signal_number) {
    case SIGHUP: case SIGINT: case SIGQUIT: case SIGILL: case SIGTRAP:
    case SIGABRT: case SIGBUS: case SIGFPE: case SIGUSR1: case SIGSEGV:
    case SIGUSR2: case SIGPIPE: case SIGALRM: case SIGTERM: case SIGXCPU:
    case SIGXFSZ: case SIGVTALRM: case SIGPROF: case SIGSYS: case SIGTSTP:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
#ifdef SIGIO
    case SIGIO:
#endif
#ifdef SIGPWR
    case SIGPWR:
#endif
      return true;
    default:
#ifdef SIGRTMIN
      return signal_number >= SIGRTMIN && signal_number <= SIGRTMAX;
#else
      return false;
#endif
  }
}

#ifdef NSIG
constexpr int signal_limit = NSIG;
#else
constexpr int signal_limit = 65;
#endif

struct sigaction previous_actions[signal_limit];
bool handled[signal_limit];
sigset_t handled_set;

void on_ending_signal(int signal_number);

void handle_signal(int signal_number) {
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  // No other handled signal runs in the middle of this one.
  action.sa_mask = handled_set;
  sigdelset(&action.sa_mask, signal_number);
  // Reset to the default at entry and do not block it, so that raising it
  // again in the handler does what the signal would have done.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(signal_number, &action, nullptr);
}

// Gives the terminal back before a signal ends (or stops) the program.
// It runs only while the pause waits: leaving the pause blocks the signals
// before the terminal is restored.
void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &cooked_settings);
  raise(signal_number);
  // Only a stop comes back here, once the program is continued.
  handle_signal(signal_number);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
  errno = saved_errno;
}

void handle_ending_signals() {
  sigemptyset(&handled_set);
  for (int number = 1; number < signal_limit; ++number) {
    handled[number] = false;
    if (!ends_or_stops_program(number)) continue;
    if (sigaction(number, nullptr, &previous_actions[number]) != 0) continue;
    // A signal the program was started to ignore, or that it ignores
    // itself (SIGPIPE), stays ignored.
    handled[number] = previous_actions[number].sa_handler != SIG_IGN;
    if (handled[number]) sigaddset(&handled_set, number);
  }
  for (int number = 1; number < signal_limit; ++number) {
    if (handled[number]) handle_signal(number);
  }
}

void restore_signal_actions() {
  for (int number = 1; number < signal_limit; ++number) {
    if (handled[number]) sigaction(number, &previous_actions[number], nullptr);
  }
}

// Takes whatever the terminal has ready, waiting at most `timeout_ms`
// (no limit when negative) for the first byte. False when nothing came, at
// the terminal's end, or on an error.
bool take_input(int timeout_ms) {
  if (timeout_ms >= 0) {
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    if (poll(&terminal, 1, timeout_ms) <= 0) return false;
  }
  for (;;) {
    unsigned char bytes[256];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

// One key press, with everything that arrives with it, so that nothing of
// it is left for the next pause or for the shell.
void read_key() {
  if (!take_input(-1)) return;
  while (take_input(key_gap_ms)) {
  }
}

void wait_for_key() {
  if (tcgetattr(STDIN_FILENO, &cooked_settings) != 0) return;
  raw_settings = cooked_settings;
  raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;
  handle_ending_signals();
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings) == 0) read_key();
  // No handler may run between the restore and the old actions: a stop
  // there would put the terminal back into the pause's mode on `fg`.
  // A signal that comes meanwhile waits and then does what it did before.
  sigset_t before;
  sigprocmask(SIG_BLOCK, &handled_set, &before);
  tcsetattr(STDIN_FILENO, TCSANOW, &cooked_settings);
  restore_signal_actions();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

bool show_as_text(std::initializer_list<std::string_view>) { return false; }

bool output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }
bool errors_are_terminal() { return isatty(STDERR_FILENO) == 1; }

// A terminal's window belongs to the shell in it, which outlives the
// program.
bool console_window_is_its_own() { return false; }

void console_setup() {
  // A reader that went away turns into a failed write, which the program
  // handles, instead of a signal that kills it.
  std::signal(SIGPIPE, SIG_IGN);
  // Buffers of the program's own: the C library would ask the system what
  // each stream is before its first use to choose them, two calls a
  // stream. Every line is flushed as it ends anyway.
  static char output_buffer[4096];
  static char input_buffer[4096];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  std::setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
}

void console_pause() {
  // The prompt stays alone on its line until the key comes.
  std::FILE* const output = output_stream();
  if (std::fwrite(prompt, 1, sizeof prompt - 1, output) != sizeof prompt - 1 ||
      std::fflush(output) != 0) {
    throw output_failure{};
  }
  if (isatty(STDIN_FILENO)) wait_for_key();
  say("");
}
